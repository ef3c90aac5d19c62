/*
 * Exercises the JNI helper and the Java host on a real VM: finding classes, looking up methods,
 * calling from a new thread, clearing exceptions and converting strings. Many steps run inside
 * leavesNoTrace, which compares the ledger's counts before and after, while takeJavaCalls shows
 * which Java methods really ran. Tests may clear or replace the cached class loader, since the
 * fixture caches the game's loader again around each test. The two tests that assert on exact
 * reference counts skip themselves when the ledger is not active.
 */
#include "engine/platform/jni/jni_helper.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/jni/jni_java_host.h"
#include "game/app/game_globals.h"
#include "game/bridge/ad_service_bridge.h"
#include "tests/engine/platform/jni/jni_ref_ledger.h"
#include "tests/engine/platform/jni/test_jvm.h"

namespace {

using eng::JniHelper;
using eng::JniMethodInfo;
using eng::LocalRef;
using jni_test::leavesNoTrace;
using jni_test::takeJavaCalls;

constexpr const char* kCallLog = "org/tamburel/testing/JavaCallLog";

class JniHelperTest : public jni_test::JvmTest {};

// The ledger must see a forgotten reference, or its clean bills mean nothing.
TEST_F(JniHelperTest, LedgerNoticesAForgottenLocalReference) {
  // Without the ledger both counters stay at zero, so leavesNoTrace would report success and the
  // EXPECT_FALSE checks below would fail.
  if (!jni_test::JniRefLedger::active()) GTEST_SKIP() << "no reference ledger under -Xcheck:jni";
  JNIEnv* env = JniHelper::getEnv();
  jstring forgotten = nullptr;
  EXPECT_FALSE(leavesNoTrace([&] { forgotten = env->NewStringUTF("x"); }));
  // Gives back what was leaked on purpose, so that the process-wide count returns to where it was.
  env->DeleteLocalRef(forgotten);
  const char* chars = nullptr;
  // Created outside the measured call, so the reference count does not change there and only the
  // unreleased buffer can make leavesNoTrace fail.
  LocalRef<jstring> text(env, env->NewStringUTF("y"));
  EXPECT_FALSE(leavesNoTrace([&] { chars = env->GetStringUTFChars(text.get(), nullptr); }));
  env->ReleaseStringUTFChars(text.get(), chars);
}

// The app's classes are not on the system class path, so plain FindClass
// misses them; the cached loader finds them.
TEST_F(JniHelperTest, FindsAppClassesOnlyThroughTheCachedLoader) {
  // Drops the loader that SetUp cached. Only classes the VM's own lookup can reach are then found:
  // java/lang/String is, com/perivo/perivosdk is not.
  JniHelper::clearClassLoader();
  EXPECT_TRUE(leavesNoTrace([] { EXPECT_FALSE(JniHelper::findClass("com/perivo/perivosdk")); }));
  EXPECT_TRUE(leavesNoTrace([] { EXPECT_TRUE(JniHelper::findClass("java/lang/String")); }));

  ASSERT_TRUE(JniHelper::setClassLoaderFrom(jni_test::hostActivity()));
  EXPECT_TRUE(leavesNoTrace([] { EXPECT_TRUE(JniHelper::findClass("com/perivo/perivosdk")); }));
  EXPECT_TRUE(leavesNoTrace([] { EXPECT_TRUE(JniHelper::findClass(AppActivityClassName)); }));
  EXPECT_TRUE(leavesNoTrace([] { EXPECT_TRUE(JniHelper::findClass("java/lang/String")); }));
  // A missing class makes the Java side throw, so this also checks that the failed lookup clears
  // the exception and frees its references.
  EXPECT_TRUE(leavesNoTrace([] { EXPECT_FALSE(JniHelper::findClass("com/perivo/NoSuchClass")); }));
}

// An object whose class has no loader of its own (a JDK class) cannot give
// one; the loader in use stays.
TEST_F(JniHelperTest, KeepsTheLoaderWhenANewOneCannotBeHad) {
  JNIEnv* env = JniHelper::getEnv();
  LocalRef<jstring> jdkObject(env, env->NewStringUTF("a String comes from the boot loader"));
  EXPECT_TRUE(leavesNoTrace([&] { EXPECT_FALSE(JniHelper::setClassLoaderFrom(jdkObject.get())); }));
  EXPECT_FALSE(JniHelper::setClassLoaderFrom(nullptr));
  // Still found, so neither of the two failed calls above overwrote the loader cached by SetUp.
  EXPECT_TRUE(JniHelper::findClass("com/perivo/perivosdk"));
}

// What JNI_OnLoad does on Android: take the loading thread's context loader.
TEST_F(JniHelperTest, UsesTheThreadsContextClassLoader) {
  JNIEnv* env = JniHelper::getEnv();
  LocalRef<jclass> threadClass(env, env->FindClass("java/lang/Thread"));
  LocalRef<jobject> thread(
      env, env->CallStaticObjectMethod(
               threadClass.get(),
               env->GetStaticMethodID(threadClass.get(), "currentThread", "()Ljava/lang/Thread;")));
  // JNI allows hardly any calls while an exception is pending, so the test checks here before it
  // goes on.
  ASSERT_FALSE(JniHelper::clearException(env));
  jmethodID getLoader =
      env->GetMethodID(threadClass.get(), "getContextClassLoader", "()Ljava/lang/ClassLoader;");
  jmethodID setLoader =
      env->GetMethodID(threadClass.get(), "setContextClassLoader", "(Ljava/lang/ClassLoader;)V");
  // The context loader belongs to the thread, which outlives this test, so the old one is kept and
  // put back below.
  LocalRef<jobject> previous(env, env->CallObjectMethod(thread.get(), getLoader));
  ASSERT_FALSE(JniHelper::clearException(env));

  JniHelper::clearClassLoader();
  EXPECT_TRUE(JniHelper::useContextClassLoader());  // the system loader: no app classes
  EXPECT_FALSE(JniHelper::findClass("com/perivo/perivosdk"));

  env->CallVoidMethod(thread.get(), setLoader, jni_test::gameClassLoader());
  ASSERT_FALSE(JniHelper::clearException(env));
  EXPECT_TRUE(leavesNoTrace([] { EXPECT_TRUE(JniHelper::useContextClassLoader()); }));
  env->CallVoidMethod(thread.get(), setLoader, previous.get());
  ASSERT_FALSE(JniHelper::clearException(env));
  // The thread has its previous loader again, yet the app class is found: the cache holds the
  // loader it took earlier and does not ask the thread anew.
  EXPECT_TRUE(JniHelper::findClass("com/perivo/perivosdk"));
}

// The game calls from its own thread, which the VM has never seen: it is
// attached on first use and finds the app's classes through the loader.
TEST_F(JniHelperTest, CallsFromANewNativeThread) {
  // The Java side answers sizes as text; the bridge turns "50" into the number 50. The -1 below
  // would show that no result was stored.
  jni_test::setBannerSizes("50", "320");
  int height = -1;
  bool attached = false, pending = true;
  // The thread writes its results into locals that are read only after join, so they need no lock
  // and the expectations run on the test's own thread.
  std::thread game([&] {
    height = AdServiceBridge::Get_Banner_Height();
    JNIEnv* env = nullptr;
    // GetEnv does not attach a thread; it reports JNI_EDETACHED for one the VM does not know.
    // JNI_OK therefore shows that the bridge call before it did the attaching.
    attached = JniHelper::getJavaVM()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK;
    pending = env && env->ExceptionCheck();
  });
  game.join();
  EXPECT_EQ(height, 50);
  EXPECT_TRUE(attached);
  EXPECT_FALSE(pending);
  EXPECT_EQ(takeJavaCalls(), std::vector<std::string>{"perivosdk.Get_Banner_Height()"});
}

TEST_F(JniHelperTest, StaticMethodInfoHoldsTheClassUntilReleased) {
  if (!jni_test::JniRefLedger::active()) GTEST_SKIP() << "no reference ledger under -Xcheck:jni";
  const long before = jni_test::JniRefLedger::localRefs();
  {
    // The inner block ends the life of info, so the count taken after it shows whether the class
    // reference went with it.
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "com/perivo/perivosdk", "Show_Banner_Top", "()V"));
    EXPECT_EQ(info.env, JniHelper::getEnv());
    EXPECT_NE(info.classID, nullptr);
    EXPECT_NE(info.methodID, nullptr);
    // A method ID is not a reference, so a successful lookup adds exactly one: the class.
    EXPECT_EQ(jni_test::JniRefLedger::localRefs(), before + 1);
    // A second lookup into the same info releases the first class.
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "com/perivo/perivosdk", "Coppa_Active", "()V"));
    EXPECT_EQ(jni_test::JniRefLedger::localRefs(), before + 1);
  }
  EXPECT_EQ(jni_test::JniRefLedger::localRefs(), before);
}

TEST_F(JniHelperTest, FailedLookupsLeaveNothingBehind) {
  // The cases fail at different stages: unknown class, unknown method, wrong signature, malformed
  // signature and null names. The return type is part of a signature, so Get_Banner_Height, which
  // returns a String, is not found as "()V".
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
    // Null names are replaced by the word "null", because building a std::string from a null
    // pointer is undefined.
    SCOPED_TRACE(std::string(c.className ? c.className : "null") + " " + (c.method ? c.method : "null") +
                 " " + c.signature);
    JniMethodInfo info;
    EXPECT_TRUE(leavesNoTrace(
        [&] { EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, c.className, c.method, c.signature)); }));
    EXPECT_EQ(info.env, nullptr);
    EXPECT_EQ(info.classID, nullptr);
    EXPECT_EQ(info.methodID, nullptr);
  }
  EXPECT_TRUE(takeJavaCalls().empty());
}

TEST_F(JniHelperTest, MissingMethodsAreSilentNoOps) {
  // The host derives the signature from the shape of the call: no argument gives "()V", a text
  // gives "(Ljava/lang/String;)V". Show_Banner_Top with a text is thus a missing method although
  // the name exists.
  eng::JniJavaHost host;
  EXPECT_TRUE(leavesNoTrace([&] { host.callStaticVoid("com/perivo/perivosdk", "No_Such_Method"); }));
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
TEST_F(JniHelperTest, TheHostKeepsWhatItLookedUp) {
  eng::JniJavaHost host;
  for (int i = 0; i < 3; ++i) {
    host.callStaticVoid("com/perivo/perivosdk", "Show_Banner_Top");
    host.callStaticVoid("com/perivo/perivosdk", "No_Such_Method");
    EXPECT_TRUE(host.callStaticString("com/perivo/perivosdk", "Get_Banner_Height").has_value()) << i;
  }
  // Three methods, the missing one included, make three entries however often they are called. The
  // log has 6 calls: 3 rounds of the 2 methods that exist.
  EXPECT_EQ(host.cachedMethods(), 3u);
  EXPECT_EQ(takeJavaCalls().size(), 6u);
  // Another loader may mean other classes of the same names: looked up again.
  jni_test::useGameClassLoader();
  host.callStaticVoid("com/perivo/perivosdk", "Show_Banner_Top");
  // Down from 3 to 1: setting the loader drops the old entries, even when it is the same loader,
  // and only the method just called is back.
  EXPECT_EQ(host.cachedMethods(), 1u);
  EXPECT_EQ(takeJavaCalls().size(), 1u);
}

// An exception thrown by the Java side is not left pending on the game's thread.
TEST_F(JniHelperTest, JavaExceptionsDoNotStayPending) {
  eng::JniJavaHost host;
  EXPECT_TRUE(leavesNoTrace([&] { host.callStaticVoid(kCallLog, "fail"); }));
  // A string method that throws answers nullopt, the same as a missing one.
  EXPECT_TRUE(
      leavesNoTrace([&] { EXPECT_EQ(host.callStaticString(kCallLog, "failWithText"), std::nullopt); }));
}

TEST_F(JniHelperTest, ConvertsJavaStrings) {
  JNIEnv* env = JniHelper::getEnv();
  EXPECT_EQ(JniHelper::jstringToString(env, nullptr), "");
  // Covers empty text, a leading space that must not be trimmed, and three-byte UTF-8 sequences,
  // which JNI's modified UTF-8 encodes just like standard UTF-8.
  for (const char* text :
       {"", " 90px", "Dulhan \xe0\xa4\xa6\xe0\xa5\x81\xe0\xa4\xb2\xe0\xa5\x8d\xe0\xa4\xb9\xe0\xa4\xa8"}) {
    LocalRef<jstring> s(env, env->NewStringUTF(text));
    EXPECT_TRUE(leavesNoTrace([&] { EXPECT_EQ(JniHelper::jstringToString(env, s.get()), text); }));
  }
}

}  // namespace
