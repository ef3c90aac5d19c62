/*
 * Feeds names to FileUtils while a watcher is alive and checks which ones it keeps. FileUtils is
 * one shared instance, so the first test puts its root and observer back at the end.
 */
#include "tests/assets/uncatalogued_requests.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/file_utils.h"
#include "tests/assets/shipped_assets.h"

namespace {

TEST(UncataloguedRequests, KeepsEachMisspeltNameOnceAndLetsCataloguedOnesPass) {
  auto& files = eng::FileUtils::instance();
  const std::string oldRoot = files.assetRoot();
  files.setAssetRoot("/tmp/tamburel-assets");
  std::vector<std::string> seenByPrevious;
  // Installed before the watcher, which therefore forwards to it. It sees nine names, the eight
  // noted and the one read, store path included, because note() forwards before it filters.
  auto old = files.setRequestObserver([&](const std::string& n) { seenByPrevious.push_back(n); });
  {
    UncataloguedRequests watch;
    for (const char* n :
         {"tap button.mp3", "Main_Speaker_OFF.png", "bg_main.png", "tap_button.mp3", "Main_Speaker_OFF.png",
          "/tmp/tamburel-assets/Level_7.png", "/tmp/tamburel-assets/Level_6.png", "/home/player/store.json"})
      files.noteRequest(n);
    // Seven of the eight names count as assets; the repeated one is kept once, and names under the
    // root lose that prefix.
    EXPECT_EQ(watch.names(),
              (std::vector<std::string>{"Main_Speaker_OFF.png", "tap_button.mp3", "Level_7.png"}));
    EXPECT_EQ(watch.requests(), 7u);  // the store path is no asset
    EXPECT_EQ(watch.summary(), "\"Main_Speaker_OFF.png\", \"tap_button.mp3\", \"Level_7.png\"");
    // a real read goes through the same door
    files.readBytes("Mahedi_UI.jsn");
    EXPECT_EQ(watch.names().back(), "Mahedi_UI.jsn");
  }
  // the observer that was there before still saw everything and is back in place
  EXPECT_EQ(seenByPrevious.size(), 9u);
  files.noteRequest("x");
  EXPECT_EQ(seenByPrevious.size(), 10u);
  // The lambda refers to the local seenByPrevious, so it must not stay installed after this test.
  files.setRequestObserver(std::move(old));
  files.setAssetRoot(oldRoot);
}

TEST(UncataloguedRequests, KeepsNamesTheShippedFolderHoldsNeitherAsFileNorOnAPage) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("tamburel-shipped-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "bg_main.png") << "png";
  std::ofstream(dir / "atlases.json") << R"({"frames": {"Main_Speaker_ON.png": []}})";
  // Built only after both files are written, since the folder is read just once.
  const ShippedAssets shipped(dir.string());
  {
    UncataloguedRequests watch(AssetCatalogue::shared(), &shipped);
    for (const char* n :
         {"bg_main.png", "Main_Speaker_ON.png", "atlases.json", "tap button.mp3", "tap button.mp3"})
      eng::FileUtils::instance().noteRequest(n);
    // The second name passes through its key in "frames" alone, even with an empty list.
    EXPECT_EQ(watch.unshipped(), (std::vector<std::string>{"tap button.mp3"}));
    EXPECT_TRUE(watch.names().empty());
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
