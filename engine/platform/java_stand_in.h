#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {

// Plays the Java side of the app where there is none (desktop, headless,
// tests): static "Java" calls are recorded and answered from a table of
// string results (e.g. the banner height the runner was given).
class JavaStandIn {
 public:
  static JavaStandIn& instance();

  struct Call {
    std::string className, method, signature;
    std::vector<std::string> args;
  };
  using Observer = std::function<void(const Call&)>;

  void setObserver(Observer observer) { observer_ = std::move(observer); }
  // What a string-returning method answers; unset methods answer "".
  void setStringResult(const std::string& method, const std::string& value) { results_[method] = value; }

  void callVoid(const std::string& className, const std::string& method, const std::string& signature,
                std::vector<std::string> args = {});
  std::string callString(const std::string& className, const std::string& method,
                         const std::string& signature);

  const std::vector<Call>& calls() const { return calls_; }
  void reset();

 private:
  JavaStandIn() = default;
  void record(Call call);
  std::map<std::string, std::string> results_;
  std::vector<Call> calls_;
  Observer observer_;
};

}  // namespace eng
