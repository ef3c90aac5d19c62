// The game's bridges against a real JVM: each operation reaches the Java
// method of its exact name and signature (a lookup with any other name or
// signature finds nothing and records nothing), and leaves nothing behind.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/jni/class_loader_cache.h"
#include "engine/platform/jni/jni_env.h"
#include "engine/platform/jni/static_method.h"
#include "game/app/game_globals.h"
#include "game/bridge/ad_service_bridge.h"
#include "game/bridge/bridge_class.h"
#include "tests/engine/platform/jni/test_jvm.h"

namespace {

using jni_test::leavesNoTrace;
using jni_test::takeJavaCalls;
using Calls = std::vector<std::string>;

// One row of the tables below. The name only labels a failure through SCOPED_TRACE; the check
// compares javaCall with the recorded text, so class, method and argument must match to the
// letter.
struct Operation {
  const char* name;
  std::function<void()> run;
  const char* javaCall;  // what the Java side records
};

// The expected strings are written out because the two sides' names differ: Hide_Banner must reach
// hide_Banner, and Show_MoreGames must reach Show_More_Games. admobFullAd belongs to BridgeClass
// but sits here because its call ends in perivosdk, so the test without the ad service has to
// cover it too.
const std::vector<Operation>& adOperations() {
  // Built on the first call and kept for the rest of the process, so callers may hold the returned
  // reference or its address.
  static const std::vector<Operation> ops = {
      {"Get_Banner_Height", [] { AdServiceBridge::Get_Banner_Height(); }, "perivosdk.Get_Banner_Height()"},
      {"Get_Banner_Width", [] { AdServiceBridge::Get_Banner_Width(); }, "perivosdk.Get_Banner_Width()"},
      {"Show_Banner_Top", AdServiceBridge::Show_Banner_Top, "perivosdk.Show_Banner_Top()"},
      {"Show_Banner_Bottom", AdServiceBridge::Show_Banner_Bottom, "perivosdk.Show_Banner_Bottom()"},
      {"Hide_Banner", AdServiceBridge::Hide_Banner, "perivosdk.hide_Banner()"},
      {"Show_Banner", AdServiceBridge::Show_Banner, "perivosdk.Show_Banner()"},
      {"Show_MoreGames", AdServiceBridge::Show_MoreGames, "perivosdk.Show_More_Games()"},
      {"Show_InterstitialAD", AdServiceBridge::Show_InterstitialAD, "perivosdk.Show_Interstitial_AD()"},
      {"Show_BoxAD_Landscape_Right", AdServiceBridge::Show_BoxAD_Landscape_Right,
       "perivosdk.Show_Box_Landscape_Right()"},
      {"Show_BoxAD_Landscape_Left", AdServiceBridge::Show_BoxAD_Landscape_Left,
       "perivosdk.Show_Box_Landscape_Left()"},
      {"Hide_BoxAD", AdServiceBridge::Hide_BoxAD, "perivosdk.Hide_Box()"},
      {"Show_BoxAD_portrait_Top", AdServiceBridge::Show_BoxAD_portrait_Top,
       "perivosdk.Show_Box_portrait_Top()"},
      {"Show_BoxAD_portrait_Center", AdServiceBridge::Show_BoxAD_portrait_Center,
       "perivosdk.Show_Box_portrait_Center()"},
      {"Show_BoxAD_portrait_Bottom", AdServiceBridge::Show_BoxAD_portrait_Bottom,
       "perivosdk.Show_Box_portrait_Bottom()"},
      {"Show_interstitial_Cross_Promotion", AdServiceBridge::Show_interstitial_Cross_Promotion,
       "perivosdk.Show_Cross_Full_AD()"},
      {"Coppa_Active", AdServiceBridge::Coppa_Active, "perivosdk.Coppa_Active()"},
      {"admobFullAd", BridgeClass::admobFullAd, "perivosdk.Show_Interstitial_AD()"},
  };
  return ops;
}

// Rows whose calls end in AppActivity. The missing-class test swaps that class name and expects
// silence from each row, so a call that lands in another class does not belong here.
const std::vector<Operation>& hostOperations() {
  static const std::vector<Operation> ops = {
      {"RateGame", BridgeClass::RateGame, "AppActivity.launchMarket()"},
      {"exitGame", BridgeClass::exitGame, "AppActivity.popup1()"},
      {"SaveMyImage", BridgeClass::SaveMyImage, "AppActivity.SaveImageAndroidJNI(ScreenShot.png)"},
      {"ShareMyImage", BridgeClass::ShareMyImage, "AppActivity.ShareImageAndroidJNI(ScreenShot.png)"},
      {"moreApps", [] { BridgeClass::moreApps("org.example.puzzles"); },
       "AppActivity.moreApps(org.example.puzzles)"},
      {"MoreGame(2)", [] { BridgeClass::MoreGame(2); }, "AppActivity.moreApps(org.tamburel.babycare)"},
  };
  return ops;
}

class BridgeJvmTest : public jni_test::JvmTest {
 protected:
  void TearDown() override {
    AppActivityClassName = savedActivityClass_;
    heightY = savedHeightY_;
    jni_test::JvmTest::TearDown();
  }

  // GoogleTest constructs a new fixture for each test, so these copies are taken before the test
  // body changes the globals, and TearDown can put them back even after a failed check.
  const char* const savedActivityClass_ = AppActivityClassName;
  const float savedHeightY_ = heightY;
};

TEST_F(BridgeJvmTest, EachOperationCallsItsJavaMethod) {
  for (const auto* table : {&adOperations(), &hostOperations()}) {
    for (const Operation& op : *table) {
      SCOPED_TRACE(op.name);
      EXPECT_TRUE(leavesNoTrace(op.run));
      // Comparing with a one-element list also catches an extra call, not just a wrong one.
      EXPECT_EQ(takeJavaCalls(), Calls{op.javaCall});
    }
  }
}

TEST_F(BridgeJvmTest, ReadsBannerSizesFromTheReturnedText) {
  const struct {
    std::optional<std::string> text;
    // Leading space and trailing text are tolerated, so " 90px" gives 90; text without a number,
    // empty text and a null string all give 0.
    int expected;
  } cases[] = {{"50", 50}, {" 90px", 90}, {"", 0}, {"abc", 0}, {std::nullopt, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.value_or("(null)"));
    jni_test::setBannerSizes(c.text, c.text);
    // The value is checked inside the measured call, so one call serves both expectations.
    EXPECT_TRUE(leavesNoTrace([&] { EXPECT_EQ(AdServiceBridge::Get_Banner_Height(), c.expected); }));
    EXPECT_TRUE(leavesNoTrace([&] { EXPECT_EQ(AdServiceBridge::Get_Banner_Width(), c.expected); }));
  }
}

TEST_F(BridgeJvmTest, BannerSqueezeUsesTheReportedHeight) {
  jni_test::setBannerSizes("100", "");
  heightY = 2000;
  // A banner of 100 on a height of 2000 leaves 1900 / 2000 = 0.95. The comparison is exact, so
  // reordering the float arithmetic in scaleMyView can fail here through rounding alone.
  EXPECT_EQ(BridgeClass::scaleMyView(), 0.95f);
  EXPECT_EQ(takeJavaCalls(), Calls{"perivosdk.Get_Banner_Height()"});
}

// A build without the host's class: the host calls do nothing, quietly.
TEST_F(BridgeJvmTest, MissingHostClassIsASilentNoOp) {
  AppActivityClassName = "org/tamburel/game/NoSuchActivity";
  for (const Operation& op : hostOperations()) {
    SCOPED_TRACE(op.name);
    EXPECT_TRUE(leavesNoTrace(op.run));
  }
  EXPECT_TRUE(takeJavaCalls().empty());
}

// A build without the ad service: nothing happens, the sizes are 0 and the
// scenes keep their full height.
TEST_F(BridgeJvmTest, MissingAdServiceIsASilentNoOp) {
  // Non-zero sizes, so the zeros expected below cannot be mistaken for the Java side's own answer.
  jni_test::setBannerSizes("50", "320");
  eng::ClassLoaderCache::clear();  // the service's class is not on the system class path
  for (const Operation& op : adOperations()) {
    SCOPED_TRACE(op.name);
    EXPECT_TRUE(leavesNoTrace(op.run));
  }
  EXPECT_EQ(AdServiceBridge::Get_Banner_Height(), 0);
  EXPECT_EQ(AdServiceBridge::Get_Banner_Width(), 0);
  heightY = 2000;
  // Had the height of 50 got through, the result would be near 1950 / 2000 = 0.975 instead of 1.
  EXPECT_EQ(BridgeClass::scaleMyView(), 1.0f);
  // The checks above are EXPECTs, which carry on after a failure, so the loader is still restored;
  // an ASSERT in their place could return before this line.
  jni_test::useGameClassLoader();
  EXPECT_TRUE(takeJavaCalls().empty());
}

}  // namespace
