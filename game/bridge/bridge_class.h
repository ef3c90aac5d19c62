#pragma once

#include <array>
#include <string>

// The game's calls out to the host activity (static Java methods of the class
// named by AppActivityClassName), and helpers the scenes share: the banner
// squeeze factor, the interstitial request, a screenshot capture and the
// praise sounds. A host method that cannot be found is skipped silently.
class BridgeClass {
 public:
  // Other apps of the same publisher, by store package; MoreGame(n) opens entry n (1..4).
  static constexpr std::array<const char*, 4> kMoreAppsPackages = {
      "org.tamburel.colouring", "org.tamburel.babycare", "org.tamburel.dollhouse", "org.tamburel.cupcakes"};
  static constexpr const char* kScreenShotFile = "ScreenShot.png";

  static void RateGame();                            // host "launchMarket": the game's store page
  static void exitGame();                            // host "popup1": the host's exit dialog
  static void SaveMyImage();                         // host "SaveImageAndroidJNI" with "ScreenShot.png"
  static void ShareMyImage();                        // host "ShareImageAndroidJNI" with "ScreenShot.png"
  static void moreApps(const std::string& package);  // host "moreApps": another app's store page

  // The scene's vertical scale that leaves room for the top banner: 1 - banner
  // height / heightY (frame pixels). 1 without a banner, and 1 while heightY
  // is still 0 (no frame yet) rather than a division by zero.
  static float scaleMyView();
  static void admobFullAd();  // asks the ad service for an interstitial
  // Draws the running scene into a 768 x 1024 (window size) RGBA picture and
  // saves it as "ScreenShot.png" in the writable directory. A failed save is
  // not reported.
  static void CaptureScreen();
  static void MoreGame(int n);  // moreApps with kMoreAppsPackages[n - 1]; nothing for n outside 1..4

  static void Appriciation();        // one of the seven praise sounds, at random
  static void Wrong_Appriciation();  // one of the three mistake sounds, at random
};
