#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/platform/java_host.h"

namespace eng {

// The Java side in a browser, where there is none: a void call opens
// nothing (no store page, no dialog, no ad) and is only logged, one line a
// call, so a tester sees what the game asked for, unless the application
// gave the method the page's own way to do it; a string method answers
// from a table the application fills in, or is missing (nullopt).
class WebJavaHost : public JavaHost {
 public:
  void callStaticVoid(const std::string& className, const std::string& method) override;
  void callStaticVoid(const std::string& className, const std::string& method,
                      const std::string& arg) override;
  std::optional<std::string> callStaticString(const std::string& className,
                                              const std::string& method) override;

  // What a string method answers from now on.
  void setAnswer(const std::string& method, const std::string& value) { answers_[method] = value; }
  // What a void method taking a text does in the page instead of nothing.
  void setHandler(const std::string& method, std::function<void(const std::string& arg)> handler) {
    handlers_[method] = std::move(handler);
  }

 private:
  std::map<std::string, std::string> answers_;
  std::map<std::string, std::function<void(const std::string&)>> handlers_;
};

}  // namespace eng
