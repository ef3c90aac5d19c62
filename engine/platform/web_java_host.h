#pragma once

#include <map>
#include <string>

#include "engine/platform/java_host.h"

namespace eng {

// The Java side in a browser, where there is none: a void call opens
// nothing (no store page, no dialog, no ad) and is only logged, one line a
// call, so a tester sees what the game asked for; a string method answers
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

 private:
  std::map<std::string, std::string> answers_;
};

}  // namespace eng
