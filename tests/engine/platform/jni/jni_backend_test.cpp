/*
 * Runs the native side of the Java bridge against a real Java VM and checks both its results and
 * what it leaves behind. Classes are found through a cached class loader, methods are looked up on
 * those classes, and the host object calls them and keeps the lookups. Most calls are wrapped in
 * leavesNoTrace, which runs a function and tells whether JNI resources it took are still held. The
 * Java side logs the calls it receives, and takeJavaCalls hands that log over. The cached loader
 * is shared state, so tests that clear it set it again before they look for app classes.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/jni/class_loader_cache.h"
#include "engine/platform/jni/jni_env.h"
#include "engine/platform/jni/jni_java_host.h"
#include "engine/platform/jni/static_method.h"
#include "game/app/game_globals.h"
#include "game/bridge/ad_service_bridge.h"
#include "tests/engine/platform/jni/jni_ref_ledger.h"
#include "tests/engine/platform/jni/test_jvm.h"

namespace {

using eng::LocalRefGuard;
using eng::StaticMethod;
using jni_test::leavesNoTrace;
using jni_test::takeJavaCalls;

constexpr const char* kCallLog = "org/tamburel/testing/JavaCallLog";

class JniBackendTest : public jni_test::JvmTest {};

// The ledger must see a forgotten reference, or its clean bills mean nothing.
TEST_F(JniBackendTest, LedgerNoticesAForgottenLocalReference) {
  if (!jni_test::JniRefLedger::active()) GTEST_SKIP() << "no reference ledger under -Xcheck:jni";
  JNIEnv* env = eng::jni::currentEnv();
  jstring forgotten = nullptr;
  EXPECT_FALSE(leavesNoTrace([&] { forgotten = env->NewStringUTF("x"); }));
  // The reference was left on purpose to be noticed; it is deleted by hand so that this test leaks
  // nothing itself.
  env->DeleteLocalRef(forgotten);
  const char* chars = nullptr;
  // The string is made outside the measured function, so the only thing left over inside it is the
  // character buffer. This shows that the ledger watches buffers as well as local references.
  LocalRefGuard<jstring> text(env, env->NewStringUTF("y"));
  EXPECT_FALSE(leavesNoTrace([&] { chars = env->GetStringUTFChars(text.get(), nullptr); }));
  env->ReleaseStringUTFChars(text.get(), chars);
}

// The app's classes are not on the system class path, so plain FindClass
// misses them; the cached loader finds them.
TEST_F(JniBackendTest, FindsAppClassesOnlyThroughTheCachedLoader) {
  eng::ClassLoaderCache::clear();
  EXPECT_TRUE(leavesNoTrace([] { EXPECT_FALSE(eng::ClassLoaderCache::findClass("com/perivo/perivosdk")); }));
  EXPECT_TRUE(leavesNoTrace([] { EXPECT_TRUE(eng::ClassLoaderCache::findClass("java/lang/String")); }));

  // The activity's class was loaded by the app's loader, so that loader can be had from the
  // object. Everything below depends on it, hence the ASSERT.
  ASSERT_TRUE(eng::ClassLoaderCache::useLoaderOf(jni_test::hostActivity()));
  EXPECT_TRUE(leavesNoTrace([] { EXPECT_TRUE(eng::ClassLoaderCache::findClass("com/perivo/perivosdk")); }));
  EXPECT_TRUE(leavesNoTrace([] { EXPECT_TRUE(eng::ClassLoaderCache::findClass(AppActivityClassName)); }));
  EXPECT_TRUE(leavesNoTrace([] { EXPECT_TRUE(eng::ClassLoaderCache::findClass("java/lang/String")); }));
  EXPECT_TRUE(
      leavesNoTrace([] { EXPECT_FALSE(eng::ClassLoaderCache::findClass("com/perivo/NoSuchClass")); }));
}

// An object whose class has no loader of its own (a JDK class) cannot give
// one; the loader in use stays.
TEST_F(JniBackendTest, KeepsTheLoaderWhenANewOneCannotBeHad) {
  JNIEnv* env = eng::jni::currentEnv();
  LocalRefGuard<jstring> jdkObject(env, env->NewStringUTF("a String comes from the boot loader"));
  EXPECT_TRUE(leavesNoTrace([&] { EXPECT_FALSE(eng::ClassLoaderCache::useLoaderOf(jdkObject.get())); }));
  EXPECT_FALSE(eng::ClassLoaderCache::useLoaderOf(nullptr));
  // An app class is still found, which proves that neither failed call above replaced or cleared
  // the loader.
  EXPECT_TRUE(eng::ClassLoaderCache::findClass("com/perivo/perivosdk"));
}

// What JNI_OnLoad does on Android: take the loading thread's context loader.
TEST_F(JniBackendTest, UsesTheThreadsContextClassLoader) {
  JNIEnv* env = eng::jni::currentEnv();
  LocalRefGuard<jclass> threadClass(env, env->FindClass("java/lang/Thread"));
  LocalRefGuard<jobject> thread(
      env, env->CallStaticObjectMethod(
               threadClass.get(),
               env->GetStaticMethodID(threadClass.get(), "currentThread", "()Ljava/lang/Thread;")));
  // Most JNI functions must not be called while an exception is pending, so each call into Java
  // here is followed by this check.
  ASSERT_FALSE(eng::jni::clearException(env));
  jmethodID getLoader =
      env->GetMethodID(threadClass.get(), "getContextClassLoader", "()Ljava/lang/ClassLoader;");
  jmethodID setLoader =
      env->GetMethodID(threadClass.get(), "setContextClassLoader", "(Ljava/lang/ClassLoader;)V");
  // The thread goes on to run other tests, so its own context loader is kept here and put back
  // below.
  LocalRefGuard<jobject> previous(env, env->CallObjectMethod(thread.get(), getLoader));
  ASSERT_FALSE(eng::jni::clearException(env));

  eng::ClassLoaderCache::clear();
  EXPECT_TRUE(eng::ClassLoaderCache::useContextLoader());  // the system loader: no app classes
  EXPECT_FALSE(eng::ClassLoaderCache::findClass("com/perivo/perivosdk"));

  env->CallVoidMethod(thread.get(), setLoader, jni_test::gameClassLoader());
  ASSERT_FALSE(eng::jni::clearException(env));
  EXPECT_TRUE(leavesNoTrace([] { EXPECT_TRUE(eng::ClassLoaderCache::useContextLoader()); }));
  env->CallVoidMethod(thread.get(), setLoader, previous.get());
  ASSERT_FALSE(eng::jni::clearException(env));
  // The thread has its old loader back by now, so finding the class shows that the cache holds the
  // loader it took and does not ask the thread again.
  EXPECT_TRUE(eng::ClassLoaderCache::findClass("com/perivo/perivosdk"));
}

// The game calls from its own thread, which the VM has never seen: it is
// attached on first use and finds the app's classes through the loader.
TEST_F(JniBackendTest, CallsFromANewNativeThread) {
  jni_test::setBannerSizes("50", "320");
  // These starting values are the opposite of what is expected, so the test cannot pass if the
  // thread's body never fills them in.
  int height = -1;
  bool attached = false, pending = true;
  std::thread game([&] {
    height = AdServiceBridge::Get_Banner_Height();
    JNIEnv* env = nullptr;
    // GetEnv does not attach a thread, it only reports its state. JNI_OK therefore means that the
    // bridge call attached it and left it attached. This has to be asked on the thread itself, as
    // attachment belongs to a thread.
    attached = eng::jni::javaVM()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK;
    pending = env && env->ExceptionCheck();
  });
  // Joining comes before the checks: it makes the thread's writes visible here and ensures that
  // the Java call has been logged.
  game.join();
  EXPECT_EQ(height, 50);
  EXPECT_TRUE(attached);
  EXPECT_FALSE(pending);
  EXPECT_EQ(takeJavaCalls(), std::vector<std::string>{"perivosdk.Get_Banner_Height()"});
}

TEST_F(JniBackendTest, StaticMethodHoldsTheClassUntilReleased) {
  if (!jni_test::JniRefLedger::active()) GTEST_SKIP() << "no reference ledger under -Xcheck:jni";
  const long before = jni_test::JniRefLedger::localRefs();
  {
    StaticMethod info = eng::lookupStaticMethod("com/perivo/perivosdk", "Show_Banner_Top", "()V");
    ASSERT_TRUE(info);
    EXPECT_EQ(info.env, eng::jni::currentEnv());
    EXPECT_NE(info.cls.get(), nullptr);
    EXPECT_NE(info.id, nullptr);
    // The one new reference is the class. A method id is not a reference, so it adds nothing to
    // the count.
    EXPECT_EQ(jni_test::JniRefLedger::localRefs(), before + 1);
    // A second lookup into the same one releases the first class.
    info = eng::lookupStaticMethod("com/perivo/perivosdk", "Coppa_Active", "()V");
    ASSERT_TRUE(info);
    EXPECT_EQ(jni_test::JniRefLedger::localRefs(), before + 1);
  }
  // The end of the block destroyed `info`, and its guard gave the class back.
  EXPECT_EQ(jni_test::JniRefLedger::localRefs(), before);
}

TEST_F(JniBackendTest, FailedLookupsLeaveNothingBehind) {
  // The cases fail at different points: at the class, at the method's name, at its signature, or
  // on a null argument. A return type is part of a JNI signature, so Get_Banner_Height, which
  // returns a string, is not found as "()V".
  struct Case {
    const char *className, *method, *signature;
  } cases[] = {
      {"com/perivo/NoSuchClass", "Show_Banner_Top", "()V"},
      {"com/perivo/perivosdk", "No_Such_Method", "()V"},
      {"com/perivo/perivosdk", "Show_Banner_Top", "(Ljava/lang/String;)V"},  // right name, wrong signature
      {"com/perivo/perivosdk", "Get_Banner_Height", "()V"},
      {"com/perivo/perivosdk", "Show_Banner_Top", "not a signature"},
      {nullptr, "Show_Banner_Top", "()V"},
      {"com/perivo/perivosdk", nullptr, "()V"},
  };
  for (const Case& c : cases) {
    // Null names are replaced by a word, since building a std::string from a null pointer is
    // undefined.
    SCOPED_TRACE(std::string(c.className ? c.className : "null") + " " + (c.method ? c.method : "null") +
                 " " + c.signature);
    // Declared outside the measured function, so a class reference wrongly kept in it would still
    // be held when the traces are compared.
    StaticMethod info;
    EXPECT_TRUE(leavesNoTrace([&] { info = eng::lookupStaticMethod(c.className, c.method, c.signature); }));
    EXPECT_FALSE(info);
    EXPECT_EQ(info.env, nullptr);
    EXPECT_EQ(info.cls.get(), nullptr);
  }
  EXPECT_TRUE(takeJavaCalls().empty());
}

TEST_F(JniBackendTest, MissingMethodsAreSilentNoOps) {
  eng::JniJavaHost host;
  EXPECT_TRUE(leavesNoTrace([&] { host.callStaticVoid("com/perivo/perivosdk", "No_Such_Method"); }));
  // Show_Banner_Top exists, but not with a string parameter. Passing a text changes the signature
  // that is looked up, so this is a miss like an unknown name.
  EXPECT_TRUE(
      leavesNoTrace([&] { host.callStaticVoid("com/perivo/perivosdk", "Show_Banner_Top", "a text"); }));
  EXPECT_TRUE(leavesNoTrace([&] { host.callStaticVoid(AppActivityClassName, "launchMarket", "a text"); }));
  EXPECT_TRUE(leavesNoTrace(
      [&] { EXPECT_EQ(host.callStaticString("com/perivo/perivosdk", "Show_Banner_Top"), std::nullopt); }));
  EXPECT_TRUE(leavesNoTrace([&] {
    EXPECT_EQ(host.callStaticString("com/perivo/NoSuchClass", "Get_Banner_Height"), std::nullopt);
  }));
  EXPECT_TRUE(takeJavaCalls().empty());
}

// A method is looked up once, also when it is missing: some calls come every frame.
TEST_F(JniBackendTest, TheHostKeepsWhatItLookedUp) {
  eng::JniJavaHost host;
  for (int i = 0; i < 3; ++i) {
    host.callStaticVoid("com/perivo/perivosdk", "Show_Banner_Top");
    host.callStaticVoid("com/perivo/perivosdk", "No_Such_Method");
    EXPECT_TRUE(host.callStaticString("com/perivo/perivosdk", "Get_Banner_Height").has_value()) << i;
  }
  // Three different methods were asked for, and the missing one takes an entry too, so its failed
  // lookup is not repeated.
  EXPECT_EQ(host.cachedMethods(), 3u);
  // Only the two existing methods reach Java, three times each. Taking the log also empties it, so
  // the check further down sees just the one later call.
  EXPECT_EQ(takeJavaCalls().size(), 6u);
  // Another loader may mean other classes of the same names: looked up again.
  jni_test::useGameClassLoader();
  host.callStaticVoid("com/perivo/perivosdk", "Show_Banner_Top");
  // The count is 1 and not 4: a change of loader drops all the old entries, since their classes
  // came from the earlier loader.
  EXPECT_EQ(host.cachedMethods(), 1u);
  EXPECT_EQ(takeJavaCalls().size(), 1u);
}

// An exception thrown by the Java side is not left pending on the game's thread.
TEST_F(JniBackendTest, JavaExceptionsDoNotStayPending) {
  eng::JniJavaHost host;
  EXPECT_TRUE(leavesNoTrace([&] { host.callStaticVoid(kCallLog, "fail"); }));
  // A string method that throws has no usable result, so the caller gets nullopt, the same as for
  // a missing method.
  EXPECT_TRUE(
      leavesNoTrace([&] { EXPECT_EQ(host.callStaticString(kCallLog, "failWithText"), std::nullopt); }));
}

TEST_F(JniBackendTest, ConvertsJavaStrings) {
  JNIEnv* env = eng::jni::currentEnv();
  // A null Java string becomes an empty one, so callers cannot tell the two apart.
  EXPECT_EQ(eng::jni::toString(env, nullptr), "");
  // The last text has three-byte sequences, for which JNI's modified UTF-8 and standard UTF-8 are
  // the same, so it must come back byte for byte.
  for (const char* text :
       {"", " 90px", "Dulhan \xe0\xa4\xa6\xe0\xa5\x81\xe0\xa4\xb2\xe0\xa5\x8d\xe0\xa4\xb9\xe0\xa4\xa8"}) {
    LocalRefGuard<jstring> s(env, env->NewStringUTF(text));
    EXPECT_TRUE(leavesNoTrace([&] { EXPECT_EQ(eng::jni::toString(env, s.get()), text); }));
  }
}

}  // namespace
