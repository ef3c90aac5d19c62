/*
 * Starts the JVM for the tests, connects the engine to it and offers helpers to read the Java call
 * log, set banner sizes and detect leaks. The accessors go through jvm(), whose first use runs
 * start(): VM, ledger, engine, class loader, then activity, as each step builds on earlier ones. A
 * failure is stored as text, which testJavaVM turns into a null result. JvmTest puts the loader,
 * log and banner sizes into a known state before each test.
 */
#include "tests/engine/platform/jni/test_jvm.h"

#include <algorithm>
#include <sstream>

#include "engine/platform/jni/class_loader_cache.h"
#include "engine/platform/jni/jni_env.h"
#include "engine/platform/jni/jni_java_host.h"
#include "engine/platform/jni/static_method.h"
#include "game/app/game_globals.h"
#include "tests/engine/platform/jni/jni_ref_ledger.h"

namespace jni_test {

namespace {

using eng::LocalRefGuard;

// An empty error means that everything is ready. After a late failure vm can be set while loader
// or activity is still null, so error has to be looked at first.
struct TestJvm {
  JavaVM* vm = nullptr;
  jobject loader = nullptr;    // global
  jobject activity = nullptr;  // global
  std::string error;
};

// A URLClassLoader over the compiled test classes; null on any failure.
jobject newClassLoader(JNIEnv* env, const char* dir) {
  // Tells whether a Java exception was pending and clears it, so that the early returns leave none
  // behind.
  auto failed = [env] { return eng::jni::clearException(env); };
  LocalRefGuard<jclass> fileClass(env, env->FindClass("java/io/File"));
  LocalRefGuard<jstring> path(env, env->NewStringUTF(dir));
  LocalRefGuard<jobject> file(
      env, env->NewObject(fileClass.get(),
                          env->GetMethodID(fileClass.get(), "<init>", "(Ljava/lang/String;)V"), path.get()));
  if (failed()) return nullptr;
  // For an existing directory File.toURI ends the path with a slash. URLClassLoader needs that
  // slash to treat the URL as a folder of classes; without it the URL is taken for a JAR file.
  LocalRefGuard<jobject> uri(
      env, env->CallObjectMethod(file.get(), env->GetMethodID(fileClass.get(), "toURI", "()Ljava/net/URI;")));
  if (failed()) return nullptr;
  LocalRefGuard<jclass> uriClass(env, env->FindClass("java/net/URI"));
  LocalRefGuard<jobject> url(
      env, env->CallObjectMethod(uri.get(), env->GetMethodID(uriClass.get(), "toURL", "()Ljava/net/URL;")));
  if (failed()) return nullptr;
  LocalRefGuard<jclass> urlClass(env, env->FindClass("java/net/URL"));
  // The third argument fills the one-element array with the URL, so no separate store is needed.
  LocalRefGuard<jobjectArray> urls(env, env->NewObjectArray(1, urlClass.get(), url.get()));
  LocalRefGuard<jclass> loaderClass(env, env->FindClass("java/net/URLClassLoader"));
  LocalRefGuard<jobject> loader(
      env, env->NewObject(loaderClass.get(),
                          env->GetMethodID(loaderClass.get(), "<init>", "([Ljava/net/URL;)V"), urls.get()));
  if (failed() || !loader) return nullptr;
  // The guards free their local references on return; the global reference outlives them and is
  // valid on every thread.
  return env->NewGlobalRef(loader.get());
}

TestJvm start() {
  TestJvm t;
  // A class path with none of the test classes on it (the folder does not exist).
  std::string classPath = "-Djava.class.path=" TAMBUREL_JNI_TEST_CLASSES "/not-on-the-class-path";
  JavaVMOption options[2];
  // Points into classPath, which must therefore stay alive and unchanged until JNI_CreateJavaVM
  // has returned.
  options[0].optionString = classPath.data();
  options[1].optionString = const_cast<char*>("-Xrs");  // leave the test runner's signals alone
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = 2;
  args.options = options;
  // Makes the VM refuse to start on an option it does not know instead of ignoring it.
  args.ignoreUnrecognized = JNI_FALSE;
  JNIEnv* env = nullptr;
  if (JNI_CreateJavaVM(&t.vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
    t.vm = nullptr;
    t.error = "JNI_CreateJavaVM failed";
    return t;
  }
  // The hooks go in before the engine uses the VM. A reference made before this point and deleted
  // after it would push the count below zero.
  t.error = JniRefLedger::install(t.vm);
  if (!t.error.empty()) return t;
  eng::jni::setJavaVM(t.vm);
  // Static because install receives a pointer that is still used after this function has returned.
  static eng::JniJavaHost host;  // the game's calls go through JNI, as on Android
  eng::JavaHost::install(&host);
  t.loader = newClassLoader(env, TAMBUREL_JNI_TEST_CLASSES);
  if (!t.loader) {
    t.error = "cannot make a class loader for " TAMBUREL_JNI_TEST_CLASSES;
    return t;
  }
  // The loader's own class (URLClassLoader) came from the boot loader; the
  // activity class comes from the new one, as an app's activity does.
  LocalRefGuard<jclass> loaderClass(env, env->FindClass("java/lang/ClassLoader"));
  jmethodID loadClass =
      env->GetMethodID(loaderClass.get(), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
  std::string binaryName = AppActivityClassName;
  // ClassLoader.loadClass takes names with dots, whereas JNI lookups use slashes:
  // "com/perivo/perivosdk" would become "com.perivo.perivosdk".
  std::replace(binaryName.begin(), binaryName.end(), '/', '.');
  LocalRefGuard<jstring> name(env, env->NewStringUTF(binaryName.c_str()));
  LocalRefGuard<jclass> activityClass(
      env, static_cast<jclass>(env->CallObjectMethod(t.loader, loadClass, name.get())));
  if (eng::jni::clearException(env) || !activityClass) {
    t.error =
        std::string("tests/engine/platform/jni/java has no host activity class at AppActivityClassName \"") +
        AppActivityClassName + "\"";
    return t;
  }
  LocalRefGuard<jobject> activity(
      env, env->NewObject(activityClass.get(), env->GetMethodID(activityClass.get(), "<init>", "()V")));
  if (eng::jni::clearException(env) || !activity) {
    t.error = "cannot make an AppActivity";
    return t;
  }
  t.activity = env->NewGlobalRef(activity.get());
  if (!eng::ClassLoaderCache::useLoaderOf(t.activity)) t.error = "setClassLoaderFrom(activity) failed";
  return t;
}

TestJvm& jvm() {
  // A function-local static is initialised once, even when threads race for it. A failed start is
  // kept as well and not tried again.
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

void useGameClassLoader() { eng::ClassLoaderCache::useLoaderOf(jvm().activity); }

std::vector<std::string> takeJavaCalls() {
  eng::StaticMethod info =
      eng::lookupStaticMethod("org/tamburel/testing/JavaCallLog", "take", "()Ljava/lang/String;");
  // Failures come back as an entry in parentheses, because an empty list would read as "no calls
  // were made" and let such a check pass.
  if (!info) return {"(JavaCallLog not found)"};
  LocalRefGuard<jstring> text(
      info.env, static_cast<jstring>(info.env->CallStaticObjectMethod(info.cls.get(), info.id)));
  if (eng::jni::clearException(info.env)) return {"(JavaCallLog.take threw)"};
  std::vector<std::string> calls;
  std::istringstream lines(eng::jni::toString(info.env, text.get()));
  // The log is one text with a call on each line: "a\nb\n" gives two entries and an empty text
  // gives none.
  for (std::string line; std::getline(lines, line);) calls.push_back(line);
  return calls;
}

void setBannerSizes(const std::optional<std::string>& height, const std::optional<std::string>& width) {
  eng::StaticMethod info = eng::lookupStaticMethod("com/perivo/perivosdk", "setBannerSizes",
                                                   "(Ljava/lang/String;Ljava/lang/String;)V");
  // A fatal assertion in a helper returns from the helper only; the calling test goes on with the
  // failure recorded.
  ASSERT_TRUE(info);
  JNIEnv* env = info.env;
  // nullopt reaches Java as null, which is distinct from an empty string.
  LocalRefGuard<jstring> h(env, height ? env->NewStringUTF(height->c_str()) : nullptr);
  LocalRefGuard<jstring> w(env, width ? env->NewStringUTF(width->c_str()) : nullptr);
  env->CallStaticVoidMethod(info.cls.get(), info.id, h.get(), w.get());
  ASSERT_FALSE(eng::jni::clearException(env));
}

::testing::AssertionResult leavesNoTrace(const std::function<void()>& call) {
  const long refs = JniRefLedger::localRefs(), utf = JniRefLedger::utfBuffers();
  call();
  JNIEnv* env = eng::jni::currentEnv();
  if (!env) return ::testing::AssertionFailure() << "no JNIEnv on this thread";
  // Checked first and cleared, so that the one failure is reported here and the exception does not
  // disturb later JNI calls.
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return ::testing::AssertionFailure() << "a Java exception was left pending";
  }
  // Compares for inequality, so a surplus deletion is caught too and reported as -1. With the
  // ledger inactive both readings are 0 and only the exception check has effect.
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
  // Must come before the two helper calls below, which look up app classes through the cached
  // loader.
  useGameClassLoader();
  ASSERT_TRUE(eng::ClassLoaderCache::has());
  takeJavaCalls();
  setBannerSizes("", "");
}

void JvmTest::TearDown() {
  JNIEnv* env = eng::jni::currentEnv();
  ASSERT_NE(env, nullptr);
  // Also clears the exception, so that it cannot carry over into the next test.
  EXPECT_FALSE(eng::jni::clearException(env)) << "the test ended with a Java exception pending";
  useGameClassLoader();
}

}  // namespace jni_test
