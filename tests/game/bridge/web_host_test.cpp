// The game's calls out to Java in the browser build, where a WebJavaHost
// answers: nothing opens, every request is one console line, and the banner
// the game makes room for is 0 pixels high.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/web_java_host.h"
#include "game/app/web_java_answers.h"
#include "game/bridge/ad_service_bridge.h"
#include "game/bridge/bridge_class.h"
#include "tests/support/log_capture.h"

namespace {

class WebHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setWebJavaAnswers(host_);
    eng::JavaHost::install(&host_);
  }
  void TearDown() override { eng::JavaHost::install(nullptr); }
  eng::WebJavaHost host_;
};

TEST_F(WebHostTest, EveryRequestIsOneLineNamingIt) {
  struct Case {
    std::function<void()> call;
    std::string method;
  };
  const std::vector<Case> cases = {
      {[] { BridgeClass::RateGame(); }, "launchMarket()"},
      {[] { BridgeClass::MoreGame(2); }, "moreApps(\"org.tamburel.babycare\")"},
      {[] { BridgeClass::exitGame(); }, "popup1()"},
      {[] { AdServiceBridge::Show_MoreGames(); }, "Show_More_Games()"},
      {[] { AdServiceBridge::Show_InterstitialAD(); }, "Show_Interstitial_AD()"},
      {[] { AdServiceBridge::Show_Banner_Top(); }, "Show_Banner_Top()"},
  };
  for (const Case& c : cases) {
    eng::test::LogCapture log;
    c.call();
    ASSERT_EQ(log.lines.size(), 1u) << c.method;
    EXPECT_NE(log.lines[0].find("." + c.method), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("nothing opens"), std::string::npos) << log.lines[0];
  }
}

TEST_F(WebHostTest, NoBannerSoNoSqueezeAndQueriesAreQuiet) {
  eng::test::LogCapture log;
  EXPECT_EQ(AdServiceBridge::Get_Banner_Height(), 0);
  EXPECT_EQ(AdServiceBridge::Get_Banner_Width(), 0);
  EXPECT_FLOAT_EQ(BridgeClass::scaleMyView(), 1.0f);
  EXPECT_TRUE(log.lines.empty());  // asked every frame: no line each time
}

TEST(WebJavaHostTest, AnUnansweredMethodIsMissing) {
  eng::WebJavaHost host;
  EXPECT_EQ(host.callStaticString("a/B", "nothing"), std::nullopt);
  host.setAnswer("size", "12");
  EXPECT_EQ(host.callStaticString("a/B", "size"), "12");
}

}  // namespace

namespace {

// The page does what it can itself: a saved photo becomes a download.
TEST(WebHost, AMethodGivenToThePageRunsThereWithItsArgument) {
  eng::WebJavaHost host;
  std::vector<std::string> handled;
  host.setHandler("SaveImageAndroidJNI", [&](const std::string& arg) { handled.push_back(arg); });
  eng::JavaHost::install(&host);
  eng::test::LogCapture log;
  BridgeClass::SaveMyImage();
  BridgeClass::ShareMyImage();  // not the page's: only logged
  eng::JavaHost::install(nullptr);
  EXPECT_EQ(handled, std::vector<std::string>{"ScreenShot.png"});
  const std::string all = log.lines.empty() ? "" : log.lines.back();
  EXPECT_NE(all.find("ShareImageAndroidJNI"), std::string::npos) << all;
  EXPECT_NE(all.find("nothing opens"), std::string::npos) << all;
}

}  // namespace
