#pragma once

#include <string>

namespace eng {

class Application;

// How the browser build runs. The caller has set FileUtils' asset root (the
// packed asset folder) and writable path before.
struct WebOptions {
  std::string viewName;
  std::string canvas = "#canvas";  // CSS selector of the page's canvas
  float designWidth = 0;           // the shape the canvas keeps on the page
  float designHeight = 0;
  std::string storageKey;  // local storage item that keeps the settings file
  std::string storeFile;   // the settings file in the page's memory
};

// Runs `app` in the page: the WebGL view on the canvas, Web Audio, the
// settings kept in local storage, launch, then the game's fixed frames on
// the browser's animation frames (on timers where the page asks for them,
// as the browser test does for its virtual time). Returns at once, leaving the page's
// runtime running the frames: 0, or 1 when there is no WebGL or the launch
// failed. The page can read how it goes in `Module.engineState` (scene,
// frames, first frame time, frame work time, memory).
int runWeb(Application& app, const WebOptions& options);

}  // namespace eng
