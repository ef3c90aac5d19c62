#pragma once

#include <optional>
#include <string>

namespace eng {

// The Java side of the app as native code sees it: static methods of the
// host's classes, by slash-separated class path ("org/example/Host") and
// method name, in the three shapes the app uses. A class or method that is
// missing, or a method that throws, is skipped: nothing is left pending.
//
// Backends: the JNI host on Android (and in the JVM tests), the recording
// host everywhere else (desktop, headless runner, logic tests).
class JavaHost {
 public:
  virtual ~JavaHost() = default;

  virtual void callStaticVoid(const std::string& className, const std::string& method) = 0;  // "()V"
  // "(Ljava/lang/String;)V"
  virtual void callStaticVoid(const std::string& className, const std::string& method,
                              const std::string& arg) = 0;
  // "()Ljava/lang/String;": the text ("" for a null string); nullopt when the
  // method is missing or throws.
  virtual std::optional<std::string> callStaticString(const std::string& className,
                                                      const std::string& method) = 0;

  // The host calls go to; a silent recording host until one is installed.
  static JavaHost& current();
  // Not owned; it must stay alive while installed. Null: back to the silent one.
  static void install(JavaHost* host);
};

}  // namespace eng
