#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/java_host.h"

namespace eng {

// Plays the Java side where there is none (desktop, headless runner, tests):
// every call is recorded and handed to the observer, and string methods
// answer from a table the application fills in (unset methods answer "").
class RecordingJavaHost : public JavaHost {
 public:
  struct Call {
    std::string className, method;
    std::string signature;  // the JNI signature the call has on a real VM
    std::vector<std::string> args;
    int repeats = 1;  // identical calls in a row, folded into one record
    bool returnsValue() const {
      return signature.size() < 2 || signature.compare(signature.size() - 2, 2, ")V") != 0;
    }
  };
  using Observer = std::function<void(const Call&)>;

  void callStaticVoid(const std::string& className, const std::string& method) override;
  void callStaticVoid(const std::string& className, const std::string& method,
                      const std::string& arg) override;
  std::optional<std::string> callStaticString(const std::string& className,
                                              const std::string& method) override;

  // What a string method answers from now on.
  void setAnswer(const std::string& method, const std::string& value) { answers_[method] = value; }
  void setObserver(Observer observer) { observer_ = std::move(observer); }
  // The recent calls, oldest first. A query that comes every frame folds into
  // one record (its `repeats` counts), so a steady frame allocates nothing
  // here; of varied calls only the last few thousand are kept.
  const std::vector<Call>& calls() const { return calls_; }
  void reset();  // forgets calls and answers; keeps the observer

 private:
  void record(const std::string& className, const std::string& method, const char* signature,
              const std::string* arg);
  std::map<std::string, std::string> answers_;
  std::vector<Call> calls_;
  Observer observer_;
};

}  // namespace eng
