#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Application;

// Options of `tamburel --headless`. Stable: tests and bug reports use them.
struct HeadlessOptions {
  std::string scriptFile;  // --script FILE; no script: launch and run one second
  std::string eventsFile;  // --events FILE (JSON lines); empty: no events file
  std::string storeFile;   // --store FILE; empty: a fresh store in a temporary folder
  int bannerHeight = 0;    // --banner-height PX, what the ad service reports
  int frameWidth = 768;    // --frame WxH, the simulated device frame in pixels
  int frameHeight = 1024;
  uint32_t seed = 5489;  // --seed N, the shared random generator's seed
  bool gl = true;        // --no-gl forces the logic-only mode
  // Set by the game, not a flag: Java calls on this class are logged as "ad"
  // events, calls on any other class as "host" events.
  std::string adServiceClass;
};

// Parses the runner's flags out of argv (those it knows); sets `error` on a
// malformed value. Unknown flags are left for the caller.
bool parseHeadlessFlags(const std::vector<std::string>& args, HeadlessOptions& options, std::string& error,
                        std::vector<std::string>* rest = nullptr);

// Plays `app` on simulated time (fixed 1/60 s steps, as fast as the machine
// goes) driven by the script. Returns the process exit code: 0 when the
// script ran, 2 when it could not be read or parsed (nothing is run then).
int runHeadless(Application& app, const HeadlessOptions& options);

}  // namespace eng
