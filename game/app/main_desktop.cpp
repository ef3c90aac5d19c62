// The desktop binary: a window by default, or `--headless` for the runner.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/file_utils.h"
#include "engine/demo/demo_application.h"
#include "engine/platform/desktop/desktop_loop.h"
#include "engine/platform/headless/headless_runner.h"
#include "engine/platform/java_stand_in.h"
#include "game/app/game_application.h"
#include "game/app/native_start.h"
#include "game/bridge/ad_service_bridge.h"

namespace {

// Assets are generated beside the binary unless --assets says otherwise.
std::string defaultAssetDir() {
  // With the error_code overload a failed read does not throw but falls back to "assets" under the
  // working directory. A binary at /opt/game/tamburel gives /opt/game/assets.
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? "assets" : (exe.parent_path() / "assets").string();
}

// Settings and screenshots: $XDG_DATA_HOME/tamburel, else ~/.local/share/tamburel.
std::string desktopWritablePath() {
  // An empty variable counts as unset; otherwise the path would become "/tamburel" at the file
  // system root.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tamburel";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/tamburel";
  return "tamburel-data";
}

void usage() {
  std::fprintf(
      stderr,
      "usage: tamburel [--headless [--script FILE] [--events FILE] [--store FILE]\n"
      "                [--banner-height PX] [--frame WxH] [--seed N] [--no-gl]] [--assets DIR] [--demo]\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string assets = defaultAssetDir();
  bool headless = false;
  bool demo = false;  // the engine's own demo instead of the game
  std::vector<std::string> rest;
  eng::HeadlessOptions options;
  std::string error;
  // The engine's parser runs first, and the loop below judges only what it leaves in rest. Bad
  // flags end with status 2 in either place.
  if (!eng::parseHeadlessFlags(args, options, error, &rest)) {
    std::fprintf(stderr, "tamburel: %s\n", error.c_str());
    return 2;
  }
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == "--headless") {
      headless = true;
    } else if (rest[i] == "--demo") {
      demo = true;
    } else if (rest[i] == "--assets" && i + 1 < rest.size()) {
      // Stepping i here keeps the directory name from being read as a flag. A trailing "--assets"
      // without a value fails the bounds test and is reported as unknown. If the flag is repeated,
      // the last one wins.
      assets = rest[++i];
    } else {
      std::fprintf(stderr, "tamburel: unknown argument \"%s\"\n", rest[i].c_str());
      usage();
      return 2;
    }
  }
  eng::FileUtils::instance().setAssetRoot(assets);
  // Built even when the game is chosen. It lives in main's frame, so the reference app stays valid
  // through either run call.
  eng::DemoApplication demoApp;
  // Runs with --demo too, and comes before gameApplication() is dereferenced below, which happens
  // only without --demo.
  tamburel_native_init();
  eng::Application& app = demo ? static_cast<eng::Application&>(demoApp) : *gameApplication();
  options.adServiceClass = AdServiceBridge::kJavaClass;
  if (headless) return eng::runHeadless(app, options);

  eng::FileUtils::instance().setWritablePath(desktopWritablePath());
  // No Java here: the stand-in answers for the ad service.
  eng::JavaStandIn::instance().setStringResult("Get_Banner_Height", std::to_string(options.bannerHeight));
  eng::DesktopOptions desktop;
  desktop.viewName = "Tamburel";
  desktop.bannerHeight = options.bannerHeight;
  return eng::runDesktop(app, desktop);
}
