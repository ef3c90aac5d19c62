#include "tests/engine/platform/jni/test_jvm.h"

#include <algorithm>
#include <sstream>

#include "engine/platform/jni/jni_helper.h"
#include "engine/platform/jni/jni_java_host.h"
#include "game/app/game_globals.h"
#include "tests/engine/platform/jni/jni_ref_ledger.h"

namespace jni_test {

namespace {

using eng::JniHelper;
using eng::LocalRef;

struct TestJvm {
  JavaVM* vm = nullptr;
  jobject loader = nullptr;    // global
  jobject activity = nullptr;  // global
  std::string error;
};

// A URLClassLoader over the compiled test classes; null on any failure.
jobject newClassLoader(JNIEnv* env, const char* dir) {
  auto failed = [env] { return JniHelper::clearException(env); };
  LocalRef<jclass> fileClass(env, env->FindClass("java/io/File"));
  LocalRef<jstring> path(env, env->NewStringUTF(dir));
  LocalRef<jobject> file(
      env, env->NewObject(fileClass.get(),
                          env->GetMethodID(fileClass.get(), "<init>", "(Ljava/lang/String;)V"), path.get()));
  if (failed()) return nullptr;
  LocalRef<jobject> uri(
      env, env->CallObjectMethod(file.get(), env->GetMethodID(fileClass.get(), "toURI", "()Ljava/net/URI;")));
  if (failed()) return nullptr;
  LocalRef<jclass> uriClass(env, env->FindClass("java/net/URI"));
  LocalRef<jobject> url(
      env, env->CallObjectMethod(uri.get(), env->GetMethodID(uriClass.get(), "toURL", "()Ljava/net/URL;")));
  if (failed()) return nullptr;
  LocalRef<jclass> urlClass(env, env->FindClass("java/net/URL"));
  LocalRef<jobjectArray> urls(env, env->NewObjectArray(1, urlClass.get(), url.get()));
  LocalRef<jclass> loaderClass(env, env->FindClass("java/net/URLClassLoader"));
  LocalRef<jobject> loader(
      env, env->NewObject(loaderClass.get(),
                          env->GetMethodID(loaderClass.get(), "<init>", "([Ljava/net/URL;)V"), urls.get()));
  if (failed() || !loader) return nullptr;
  return env->NewGlobalRef(loader.get());
}

TestJvm start() {
  TestJvm t;
  // A class path with none of the test classes on it (the folder does not exist).
  std::string classPath = "-Djava.class.path=" TAMBUREL_JNI_TEST_CLASSES "/not-on-the-class-path";
  JavaVMOption options[2];
  options[0].optionString = classPath.data();
  options[1].optionString = const_cast<char*>("-Xrs");  // leave the test runner's signals alone
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = 2;
  args.options = options;
  args.ignoreUnrecognized = JNI_FALSE;
  JNIEnv* env = nullptr;
  if (JNI_CreateJavaVM(&t.vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
    t.vm = nullptr;
    t.error = "JNI_CreateJavaVM failed";
    return t;
  }
  t.error = JniRefLedger::install(t.vm);
  if (!t.error.empty()) return t;
  JniHelper::setJavaVM(t.vm);
  static eng::JniJavaHost host;  // the game's calls go through JNI, as on Android
  eng::JavaHost::install(&host);
  t.loader = newClassLoader(env, TAMBUREL_JNI_TEST_CLASSES);
  if (!t.loader) {
    t.error = "cannot make a class loader for " TAMBUREL_JNI_TEST_CLASSES;
    return t;
  }
  // The loader's own class (URLClassLoader) came from the boot loader; the
  // activity class comes from the new one, as an app's activity does.
  LocalRef<jclass> loaderClass(env, env->FindClass("java/lang/ClassLoader"));
  jmethodID loadClass =
      env->GetMethodID(loaderClass.get(), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
  std::string binaryName = AppActivityClassName;
  std::replace(binaryName.begin(), binaryName.end(), '/', '.');
  LocalRef<jstring> name(env, env->NewStringUTF(binaryName.c_str()));
  LocalRef<jclass> activityClass(env,
                                 static_cast<jclass>(env->CallObjectMethod(t.loader, loadClass, name.get())));
  if (JniHelper::clearException(env) || !activityClass) {
    t.error = std::string("tests/engine/platform/jni/java has no host activity class at AppActivityClassName \"") +
              AppActivityClassName + "\"";
    return t;
  }
  LocalRef<jobject> activity(
      env, env->NewObject(activityClass.get(), env->GetMethodID(activityClass.get(), "<init>", "()V")));
  if (JniHelper::clearException(env) || !activity) {
    t.error = "cannot make an AppActivity";
    return t;
  }
  t.activity = env->NewGlobalRef(activity.get());
  if (!JniHelper::setClassLoaderFrom(t.activity)) t.error = "setClassLoaderFrom(activity) failed";
  return t;
}

TestJvm& jvm() {
  static TestJvm t = start();
  return t;
}

}  // namespace

JavaVM* testJavaVM(std::string* error) {
  TestJvm& t = jvm();
  if (error) *error = t.error;
  return t.error.empty() ? t.vm : nullptr;
}

jobject hostActivity() { return jvm().activity; }
jobject gameClassLoader() { return jvm().loader; }

void useGameClassLoader() { JniHelper::setClassLoaderFrom(jvm().activity); }

std::vector<std::string> takeJavaCalls() {
  eng::JniMethodInfo info;
  if (!JniHelper::getStaticMethodInfo(info, "org/tamburel/testing/JavaCallLog", "take",
                                      "()Ljava/lang/String;"))
    return {"(JavaCallLog not found)"};
  LocalRef<jstring> text(info.env,
                         static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID)));
  if (JniHelper::clearException(info.env)) return {"(JavaCallLog.take threw)"};
  std::vector<std::string> calls;
  std::istringstream lines(JniHelper::jstringToString(info.env, text.get()));
  for (std::string line; std::getline(lines, line);) calls.push_back(line);
  return calls;
}

void setBannerSizes(const std::optional<std::string>& height, const std::optional<std::string>& width) {
  eng::JniMethodInfo info;
  ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "com/perivo/perivosdk", "setBannerSizes",
                                             "(Ljava/lang/String;Ljava/lang/String;)V"));
  JNIEnv* env = info.env;
  LocalRef<jstring> h(env, height ? env->NewStringUTF(height->c_str()) : nullptr);
  LocalRef<jstring> w(env, width ? env->NewStringUTF(width->c_str()) : nullptr);
  env->CallStaticVoidMethod(info.classID, info.methodID, h.get(), w.get());
  ASSERT_FALSE(JniHelper::clearException(env));
}

::testing::AssertionResult leavesNoTrace(const std::function<void()>& call) {
  const long refs = JniRefLedger::localRefs(), utf = JniRefLedger::utfBuffers();
  call();
  JNIEnv* env = JniHelper::getEnv();
  if (!env) return ::testing::AssertionFailure() << "no JNIEnv on this thread";
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return ::testing::AssertionFailure() << "a Java exception was left pending";
  }
  if (JniRefLedger::localRefs() != refs)
    return ::testing::AssertionFailure()
           << JniRefLedger::localRefs() - refs << " local reference(s) left behind";
  if (JniRefLedger::utfBuffers() != utf)
    return ::testing::AssertionFailure()
           << JniRefLedger::utfBuffers() - utf << " UTF-8 buffer(s) not released";
  return ::testing::AssertionSuccess();
}

void JvmTest::SetUp() {
  std::string error;
  ASSERT_NE(testJavaVM(&error), nullptr) << error;
  useGameClassLoader();
  ASSERT_TRUE(JniHelper::hasClassLoader());
  takeJavaCalls();
  setBannerSizes("", "");
}

void JvmTest::TearDown() {
  JNIEnv* env = JniHelper::getEnv();
  ASSERT_NE(env, nullptr);
  EXPECT_FALSE(JniHelper::clearException(env)) << "the test ended with a Java exception pending";
  useGameClassLoader();
}

}  // namespace jni_test
