// The browser build: the page's canvas, its assets packed at /assets, the
// settings kept in the browser's local storage.
#include <string>

#include "engine/base/file_utils.h"
#include "engine/platform/java_host.h"
#include "engine/platform/web/page_download.h"
#include "engine/platform/web/web_loop.h"
#include "engine/platform/web_java_host.h"
#include "game/app/web_java_answers.h"
#include "game/launch/game_application.h"
#include "game/launch/native_start.h"

int main() {
  eng::FileUtils& files = eng::FileUtils::instance();
  files.setAssetRoot("/assets");
  files.setWritablePath("/home/web_user/tamburel");
  tamburel_native_init();

  // Lives as long as the page: the frames go on after main returns.
  static eng::WebJavaHost java;
  setWebJavaAnswers(java);
  // The host keeps a saved photo in the gallery; a page offers it as a download.
  java.setHandler("SaveImageAndroidJNI", [](const std::string& file) {
    eng::offerDownload(eng::FileUtils::instance().writablePath() + file, file, "image/png");
  });
  eng::JavaHost::install(&java);

  eng::WebOptions options;
  options.viewName = "Tamburel";
  options.designWidth = 768;  // the game's portrait design
  options.designHeight = 1024;
  options.storageKey = "tamburel/UserDefault.json";
  options.storeFile = files.writablePath() + "UserDefault.json";
  return eng::runWeb(*gameApplication(), options);
}
