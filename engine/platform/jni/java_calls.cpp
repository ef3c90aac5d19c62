/*
 * Each function follows the same path: without a VM the call goes to JavaStandIn, otherwise the
 * method is looked up, called, and any exception cleared. A failed lookup ends the call quietly,
 * since getStaticMethodInfo has already cleared its own exception.
 */
#include "engine/platform/jni/java_calls.h"

#include "engine/platform/java_stand_in.h"
#include "engine/platform/jni/jni_helper.h"

namespace eng {

void callStaticVoid(const char* className, const char* method, const char* signature) {
  if (!JniHelper::getJavaVM()) return JavaStandIn::instance().callVoid(className, method, signature);
  JniMethodInfo info;
  if (!JniHelper::getStaticMethodInfo(info, className, method, signature)) return;
  info.env->CallStaticVoidMethod(info.classID, info.methodID);
  // An exception thrown on the Java side must not stay pending on the game's
  // thread: every later JNI call would be undefined.
  JniHelper::clearException(info.env);
}

void callStaticVoidString(const char* className, const char* method, const char* signature,
                          const std::string& arg) {
  if (!JniHelper::getJavaVM()) return JavaStandIn::instance().callVoid(className, method, signature, {arg});
  JniMethodInfo info;
  if (!JniHelper::getStaticMethodInfo(info, className, method, signature)) return;
  // The guard frees the string on every way out. On a natively attached thread, local references
  // would otherwise pile up until it detaches.
  LocalRef<jstring> text(info.env, info.env->NewStringUTF(arg.c_str()));
  // NewStringUTF returns null with an OutOfMemoryError pending.
  if (!text) {
    JniHelper::clearException(info.env);
    return;
  }
  info.env->CallStaticVoidMethod(info.classID, info.methodID, text.get());
  JniHelper::clearException(info.env);
}

std::optional<std::string> callStaticString(const char* className, const char* method,
                                            const char* signature) {
  // Without a VM the result is never nullopt: a method with no answer set gives "".
  if (!JniHelper::getJavaVM()) return JavaStandIn::instance().callString(className, method, signature);
  JniMethodInfo info;
  if (!JniHelper::getStaticMethodInfo(info, className, method, signature)) return std::nullopt;
  LocalRef<jstring> result(
      info.env, static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID)));
  // The exception is checked first because the result means nothing after a throw. A null string
  // without an exception becomes "" below.
  if (JniHelper::clearException(info.env)) return std::nullopt;
  return JniHelper::jstringToString(info.env, result.get());
}

}  // namespace eng
