// The desktop binary: a window by default, or `--headless` for the runner.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/asset_folder.h"
#include "engine/base/file_utils.h"
#include "engine/demo/demo_application.h"
#include "engine/director/director.h"
#include "engine/platform/desktop/desktop_loop.h"
#include "engine/platform/headless/headless_runner.h"
#include "engine/platform/recording_java_host.h"
#include "game/app/banner_placeholder.h"
#include "game/bridge/ad_service_bridge.h"
#include "game/launch/game_application.h"
#include "game/launch/native_start.h"
#include "game/phases/activities.h"
#include "game/phases/common/phase_traits.h"

namespace {

// Assets are generated beside the binary unless --assets says otherwise.
std::string defaultAssetDir() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? "assets" : (exe.parent_path() / "assets").string();
}

// Settings and screenshots: $XDG_DATA_HOME/tamburel, else ~/.local/share/tamburel.
std::string desktopWritablePath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tamburel";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/tamburel";
  return "tamburel-data";
}

bool parsePixels(const std::string& text, int& out) {
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (errno || end == text.c_str() || *end || v < 0 || v > 100000) return false;
  out = int(v);
  return true;
}

void usage() {
  std::fprintf(
      stderr,
      "usage: tamburel [--headless [--script FILE] [--events FILE] [--store FILE]\n"
      "                [--frame WxH] [--seed N] [--no-gl] [--monkey N]] [--banner-height PX] [--assets DIR]\n"
      "                [--demo] | --activities\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string assets = defaultAssetDir();
  bool headless = false;
  bool demo = false;     // the engine's own demo instead of the game
  int bannerHeight = 0;  // what the ad service reports, in frame pixels
  std::vector<std::string> rest;
  eng::HeadlessOptions options;
  options.appName = "tamburel";
  options.frameWidth = 768;  // the device the game is designed on
  options.frameHeight = 1024;
  std::string error;
  if (!eng::parseHeadlessFlags(args, options, error, &rest)) {
    std::fprintf(stderr, "tamburel: %s\n", error.c_str());
    return 2;
  }
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == "--headless") {
      headless = true;
    } else if (rest[i] == "--demo") {
      demo = true;
    } else if (rest[i] == "--activities") {
      // For the scripts that play every activity: they read the rows from here
      // (level 0: a screen its buttons open, with no level page).
      for (const Activity& a : activities())
        std::printf("%d\t%s\t%s\n", a.level, a.sceneName, a.traits->atlasGroup);
      return 0;
    } else if (rest[i] == "--assets" && i + 1 < rest.size()) {
      assets = rest[++i];
    } else if (rest[i] == "--banner-height" && i + 1 < rest.size()) {
      if (!parsePixels(rest[++i], bannerHeight)) {
        std::fprintf(stderr, "tamburel: --banner-height takes pixels, not \"%s\"\n", rest[i].c_str());
        return 2;
      }
    } else {
      std::fprintf(stderr, "tamburel: unknown argument \"%s\"\n", rest[i].c_str());
      usage();
      return 2;
    }
  }
  // Bad inputs stop here, before anything runs, rather than giving a black screen.
  if (const std::string problem = eng::assetFolderProblem(assets); !problem.empty()) {
    std::fprintf(stderr, "tamburel: the asset folder %s %s\n", assets.c_str(), problem.c_str());
    return 2;
  }
  // The banner squeezes the scene by 1 - banner / frame height; past half the
  // frame nothing is playable any more.
  if (bannerHeight * 2 > options.frameHeight) {
    std::fprintf(stderr, "tamburel: --banner-height %d leaves less than half of the %d pixel frame\n",
                 bannerHeight, options.frameHeight);
    return 2;
  }
  eng::FileUtils::instance().setAssetRoot(assets);
  eng::DemoApplication demoApp;
  tamburel_native_init();
  eng::Application& app = demo ? static_cast<eng::Application&>(demoApp) : *gameApplication();

  // No Java here: the recording host answers for the ad service.
  eng::RecordingJavaHost java;
  java.setAnswer("Get_Banner_Height", std::to_string(bannerHeight));
  if (headless) {
    options.javaHost = &java;
    options.javaEventTypes[AdServiceBridge::kJavaClass] = "ad";
    return eng::runHeadless(app, options);
  }
  eng::JavaHost::install(&java);
  eng::FileUtils::instance().setWritablePath(desktopWritablePath());
  // Where the banner would cover the window, so the squeeze away from it shows.
  if (bannerHeight > 0)
    eng::Director::instance().setNotificationNode(BannerPlaceholder::create(bannerHeight));
  eng::DesktopOptions desktop;
  desktop.viewName = "Tamburel";
  const int code = eng::runDesktop(app, desktop);
  eng::JavaHost::install(nullptr);
  return code;
}
