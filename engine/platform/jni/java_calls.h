#pragma once

#include <optional>
#include <string>

namespace eng {

// Static Java calls by class path ("com/perivo/perivosdk"), method name and
// JNI signature. With a JavaVM set (JniHelper) they go through JNI; without
// one (desktop, headless, logic tests) to JavaStandIn, which records them.
// A class or method that cannot be found, or a Java method that throws, is
// skipped silently: no exception is left pending, no reference kept.

// Calls a static void method taking no argument ("()V").
void callStaticVoid(const char* className, const char* method, const char* signature);

// Calls a static void method taking one string ("(Ljava/lang/String;)V");
// `arg` is passed as a new Java string, released after the call.
void callStaticVoidString(const char* className, const char* method, const char* signature,
                          const std::string& arg);

// Calls a static method returning a string ("()Ljava/lang/String;"). The text
// ("" for a null string); nullopt when the method is missing or throws.
std::optional<std::string> callStaticString(const char* className, const char* method, const char* signature);

}  // namespace eng
