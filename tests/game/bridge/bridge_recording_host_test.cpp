// The bridges on desktop, where there is no JVM: every call reaches the
// recording host with its exact Java class, name, signature and argument.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/recording_java_host.h"
#include "game/app/game_globals.h"
#include "game/bridge/ad_service_bridge.h"
#include "game/bridge/bridge_class.h"

namespace eng {
// Found by the test framework's printer through the type's namespace.
void PrintTo(const RecordingJavaHost::Call& c, std::ostream* os) {
  *os << c.className << "." << c.method << " " << c.signature;
  for (const auto& a : c.args) *os << " \"" << a << "\"";
}
}  // namespace eng

namespace {

using eng::RecordingJavaHost;

// The Java side these tests install.
RecordingJavaHost& javaHost() {
  // One object, built on first use, serves the whole test program, so recorded calls, answers and
  // observers outlive a single test unless the fixture clears them.
  static RecordingJavaHost h;
  return h;
}

constexpr const char* kAds = "com/perivo/perivosdk";
constexpr const char* kVoid = "()V";
constexpr const char* kText = "()Ljava/lang/String;";
constexpr const char* kTakesText = "(Ljava/lang/String;)V";

struct Expected {
  std::string className, method, signature;
  std::vector<std::string> args;
};

// EXPECT_EQ can compare the two different types because argument-dependent lookup finds this
// operator through Expected, which lives in the same unnamed namespace. All four parts must match,
// with the arguments in order.
bool operator==(const RecordingJavaHost::Call& a, const Expected& e) {
  return a.className == e.className && a.method == e.method && a.signature == e.signature && a.args == e.args;
}

class BridgeRecordingHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    javaHost().reset();
    eng::JavaHost::install(&javaHost());
  }
  // The observer and the log sink may hold lambdas that capture a test's local variables by
  // reference, so both must go before another test can trigger them. heightY gets back the value
  // it had when the fixture was constructed, before the test body could change it.
  void TearDown() override {
    eng::JavaHost::install(nullptr);
    javaHost().reset();
    javaHost().setObserver(nullptr);
    eng::setLogSink(nullptr);
    heightY = savedHeightY_;
  }
  static const std::vector<RecordingJavaHost::Call>& calls() { return javaHost().calls(); }

  const float savedHeightY_ = heightY;
};

TEST_F(BridgeRecordingHostTest, EachOperationCallsItsJavaMethod) {
  const std::string host = AppActivityClassName;
  // The Java names are spelled out because they don't always follow the C++ ones: Hide_Banner
  // calls hide_Banner, Show_MoreGames calls Show_More_Games, and admobFullAd shares
  // Show_Interstitial_AD with Show_InterstitialAD. A row without an argument list expects a call
  // with no arguments.
  const struct {
    const char* name;
    std::function<void()> run;
    Expected call;
  } cases[] = {
      {"Get_Banner_Height", [] { AdServiceBridge::Get_Banner_Height(); }, {kAds, "Get_Banner_Height", kText}},
      {"Get_Banner_Width", [] { AdServiceBridge::Get_Banner_Width(); }, {kAds, "Get_Banner_Width", kText}},
      {"Show_Banner_Top", AdServiceBridge::Show_Banner_Top, {kAds, "Show_Banner_Top", kVoid}},
      {"Show_Banner_Bottom", AdServiceBridge::Show_Banner_Bottom, {kAds, "Show_Banner_Bottom", kVoid}},
      {"Hide_Banner", AdServiceBridge::Hide_Banner, {kAds, "hide_Banner", kVoid}},
      {"Show_Banner", AdServiceBridge::Show_Banner, {kAds, "Show_Banner", kVoid}},
      {"Show_MoreGames", AdServiceBridge::Show_MoreGames, {kAds, "Show_More_Games", kVoid}},
      {"Show_InterstitialAD", AdServiceBridge::Show_InterstitialAD, {kAds, "Show_Interstitial_AD", kVoid}},
      {"Show_BoxAD_Landscape_Right",
       AdServiceBridge::Show_BoxAD_Landscape_Right,
       {kAds, "Show_Box_Landscape_Right", kVoid}},
      {"Show_BoxAD_Landscape_Left",
       AdServiceBridge::Show_BoxAD_Landscape_Left,
       {kAds, "Show_Box_Landscape_Left", kVoid}},
      {"Hide_BoxAD", AdServiceBridge::Hide_BoxAD, {kAds, "Hide_Box", kVoid}},
      {"Show_BoxAD_portrait_Top",
       AdServiceBridge::Show_BoxAD_portrait_Top,
       {kAds, "Show_Box_portrait_Top", kVoid}},
      {"Show_BoxAD_portrait_Center",
       AdServiceBridge::Show_BoxAD_portrait_Center,
       {kAds, "Show_Box_portrait_Center", kVoid}},
      {"Show_BoxAD_portrait_Bottom",
       AdServiceBridge::Show_BoxAD_portrait_Bottom,
       {kAds, "Show_Box_portrait_Bottom", kVoid}},
      {"Show_interstitial_Cross_Promotion",
       AdServiceBridge::Show_interstitial_Cross_Promotion,
       {kAds, "Show_Cross_Full_AD", kVoid}},
      {"Coppa_Active", AdServiceBridge::Coppa_Active, {kAds, "Coppa_Active", kVoid}},
      {"admobFullAd", BridgeClass::admobFullAd, {kAds, "Show_Interstitial_AD", kVoid}},
      {"RateGame", BridgeClass::RateGame, {host, "launchMarket", kVoid}},
      {"exitGame", BridgeClass::exitGame, {host, "popup1", kVoid}},
      {"SaveMyImage",
       BridgeClass::SaveMyImage,
       {host, "SaveImageAndroidJNI", kTakesText, {"ScreenShot.png"}}},
      {"ShareMyImage",
       BridgeClass::ShareMyImage,
       {host, "ShareImageAndroidJNI", kTakesText, {"ScreenShot.png"}}},
      {"moreApps",
       [] { BridgeClass::moreApps("org.example.puzzles"); },
       {host, "moreApps", kTakesText, {"org.example.puzzles"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the calls would pile up and the second row would see two. The size is asserted
    // before calls()[0] is read, as indexing an empty vector is undefined.
    javaHost().reset();
    c.run();
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0], c.call);
  }
}

// The debug lines come before the call to the host.
TEST_F(BridgeRecordingHostTest, SaveAndShareLogBeforeCallingTheHost) {
  // Both callbacks append to one list, which is what makes the order of log lines and host calls
  // comparable; two lists would lose it.
  std::vector<std::string> journal;
  eng::setLogSink([&](const std::string& line) { journal.push_back("log " + line); });
  javaHost().setObserver([&](const RecordingJavaHost::Call& c) { journal.push_back("call " + c.method); });
  BridgeClass::SaveMyImage();
  BridgeClass::ShareMyImage();
  EXPECT_EQ(journal, (std::vector<std::string>{"log Save Image Android JNI", "call SaveImageAndroidJNI",
                                               "log Share Image Android JNI", "log Share Image Android",
                                               "call ShareImageAndroidJNI"}));
}

TEST_F(BridgeRecordingHostTest, MoreGameOpensTheNumberedAppOnly) {
  // The numbers are 1-based and the package table 0-based, so MoreGame(3) must send
  // kMoreAppsPackages[2].
  for (int n = 1; n <= 4; ++n) {
    javaHost().reset();
    BridgeClass::MoreGame(n);
    ASSERT_EQ(calls().size(), 1u) << n;
    EXPECT_EQ(
        calls()[0],
        (Expected{
            AppActivityClassName, "moreApps", kTakesText, {BridgeClass::kMoreAppsPackages[size_t(n - 1)]}}));
  }
  javaHost().reset();
  // 0 and 5 sit just outside the valid 1 to 4, and INT_MIN is a number from which 1 can't be
  // subtracted without overflow. The calls are not cleared in between, so a single stray one fails
  // the check.
  for (int n : {0, 5, -1, INT_MIN, INT_MAX}) BridgeClass::MoreGame(n);
  EXPECT_TRUE(calls().empty());
}

TEST_F(BridgeRecordingHostTest, BannerSizesAreReadLikeAStreamExtraction) {
  // Leading whitespace and one sign are accepted, then decimal digits up to the first other
  // character: "12.9" gives 12, and "0x20" gives 0 because reading stops at the x. A sign with no
  // digit directly after it, as in "- 3", gives 0.
  const struct {
    const char* text;
    int expected;
  } cases[] = {
      {"50", 50},
      {" 90px", 90},
      {"", 0},
      {"abc", 0},
      {"\t\n 7", 7},
      {"+8", 8},
      {"-3", -3},
      {"- 3", 0},
      {"12.9", 12},
      {"0x20", 0},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      // Out of range: no number rather than a clamped or wrapped one.
      {"2147483648", 0},
      {"-2147483649", 0},
      {"99999999999999999999", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    javaHost().setAnswer("Get_Banner_Height", c.text);
    javaHost().setAnswer("Get_Banner_Width", c.text);
    EXPECT_EQ(AdServiceBridge::Get_Banner_Height(), c.expected);
    EXPECT_EQ(AdServiceBridge::Get_Banner_Width(), c.expected);
  }
}

TEST_F(BridgeRecordingHostTest, BannerSqueezeIsTheFrameShareLeftFree) {
  // The expected value is 1 - banner / heightY, so 100 of 2000 gives 1 - 0.05 = 0.95. An empty
  // answer counts as a height of 0 and leaves the scale at 1.
  const struct {
    const char* banner;
    float heightY, expected;
  } cases[] = {
      {"0", 2000, 1.0f},
      {"", 2000, 1.0f},
      {"100", 2000, 0.95f},
      // No frame height yet: no squeeze instead of a division by zero.
      {"50", 0, 1.0f},
      {"0", 0, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.banner) + " px of " + std::to_string(c.heightY));
    javaHost().setAnswer("Get_Banner_Height", c.banner);
    heightY = c.heightY;
    // EXPECT_EQ compares floats exactly, so rearranging the arithmetic in scaleMyView could fail
    // the 0.95 row through rounding alone.
    EXPECT_EQ(BridgeClass::scaleMyView(), c.expected);
  }
}

}  // namespace
