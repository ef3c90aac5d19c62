// Every kind of asset, damaged as a copied or tampered asset folder can be:
// each read gives the same empty result as a missing file and one log line
// naming the file, never an exception, a hang or a read of gigabytes.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/sdl/sdl_mixer_backend.h"
#include "engine/base/file_utils.h"
#include "engine/particles/particle_system.h"
#include "engine/render/font.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"
#include "engine/skeleton/skeleton_animation.h"
#include "tests/support/log_capture.h"

namespace {

namespace fs = std::filesystem;

enum class Damage { kFolder, kFifo, kHuge };

class AssetReadErrors : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    root_ = fs::temp_directory_path() / ("core_asset_errors_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    oldRoot_ = eng::FileUtils::instance().assetRoot();
  }
  void TearDown() override {
    eng::FileUtils::instance().setAssetRoot(oldRoot_);
    eng::SpriteFrameCache::instance().removeAll();
    eng::TextureCache::instance().removeAll();
    eng::ParticleSystem::clearFileCache();
    fs::remove_all(root_);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }

  // A fresh asset folder for one case, with `name` damaged in it.
  void damaged(const std::string& folder, const std::string& name, Damage damage) {
    const fs::path dir = root_ / folder;
    fs::create_directories(dir);
    eng::FileUtils::instance().setAssetRoot(dir.string());
    const fs::path path = dir / name;
    switch (damage) {
      case Damage::kFolder:
        fs::create_directories(path);
        break;
      case Damage::kFifo:
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        break;
      case Damage::kHuge:
        std::ofstream(path).put('{');
        fs::resize_file(path, (uintmax_t(1) << 30) + 1);  // sparse: a gigabyte that takes no disk
        break;
    }
  }

  fs::path root_;
  std::string oldRoot_;
};

TEST_F(AssetReadErrors, EveryKindGivesItsEmptyResultAndOneLineNamingTheFile) {
  const struct Kind {
    const char* kind;
    const char* file;
    std::function<bool(const fs::path& dir)> loadsNothing;  // in the asset folder `dir`
  } kinds[] = {
      {"plist", "sparkle.plist",
       [](const fs::path&) {
         eng::ParticleSystem* ps = eng::ParticleSystem::create("sparkle.plist");
         return ps->getTexture() == nullptr;
       }},
      {"skeleton JSON", "rig.json",
       [](const fs::path&) {
         return eng::SkeletonAnimation::createWithJsonFile("rig.json", "rig.atlas", 1)->isEmpty();
       }},
      {"atlas", "demo_buddy.atlas",
       [](const fs::path& dir) {
         fs::copy_file(fs::path(TAMBUREL_ASSET_DIR) / "demo_buddy.json", dir / "demo_buddy.json");
         auto* rig = eng::SkeletonAnimation::createWithJsonFile("demo_buddy.json", "demo_buddy.atlas", 1);
         return rig->getContentSize().width == 0 && rig->getChildren().empty();
       }},
      {"atlas index", "atlases.json",
       [](const fs::path&) {
         eng::SpriteFrameCache::instance().removeAll();
         return eng::SpriteFrameCache::instance().imageFiles().empty();
       }},
      {"page", "atlas_menus.png",
       [](const fs::path&) {
         eng::TextureCache::instance().removeAll();  // it remembers a failure by name
         return eng::TextureCache::instance().addImage("atlas_menus.png") == nullptr;
       }},
      {"font", "font.ttf",
       [](const fs::path& dir) {
         // By its whole path: fonts are kept by name for the process, failures too.
         return eng::Font::get((dir / "font.ttf").string()) == nullptr;
       }},
      {"MP3", "tap.mp3",
       [](const fs::path&) {
         eng::SdlMixerBackend audio;  // sounds are kept by name, failures too
         audio.playEffect(1, "tap.mp3", false, 1, 0, 1);
         audio.playEffect(2, "tap.mp3", false, 1, 0, 1);  // the second try says nothing more
         return true;
       }},
  };
  const struct {
    const char* name;
    Damage damage;
    const char* reason;
  } damages[] = {
      {"folder", Damage::kFolder, "not a regular file"},
      {"FIFO", Damage::kFifo, "not a regular file"},
      {"1 GiB", Damage::kHuge, "larger than"},
  };
  for (const Kind& k : kinds) {
    for (const auto& d : damages) {
      const std::string folder = std::string(k.kind) + " " + d.name;
      SCOPED_TRACE(folder);
      damaged(folder, k.file, d.damage);
      eng::test::LogCapture log;
      EXPECT_TRUE(k.loadsNothing(root_ / folder));
      log.stop();
      ASSERT_EQ(log.lines.size(), 1u) << (log.lines.empty() ? "" : log.lines[0] + " / " + log.lines.back());
      EXPECT_NE(log.lines[0].find(k.file), std::string::npos) << log.lines[0];
      EXPECT_NE(log.lines[0].find(d.reason), std::string::npos) << log.lines[0];
    }
  }
}

// A broken definition is parsed and logged once, not at every effect made from it.
TEST_F(AssetReadErrors, ABrokenPlistIsReadOnceForEveryEffectMadeFromIt) {
  damaged("plist", "broken.plist", Damage::kFolder);
  fs::remove(root_ / "plist" / "broken.plist");
  std::ofstream(root_ / "plist" / "broken.plist") << "<plist><dict><key>";
  std::vector<std::string> asked;
  eng::FileUtils::instance().setRequestObserver([&](const std::string& name) { asked.push_back(name); });
  eng::test::LogCapture log;
  for (int i = 0; i < 5; ++i) eng::ParticleSystem::create("broken.plist");
  log.stop();
  eng::FileUtils::instance().setRequestObserver(nullptr);
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(asked.size(), 5u) << "each effect still asks for its file";
}

}  // namespace
