#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {

class Application;
class RecordingJavaHost;

// Options of the headless runner. The flags are stable: tests and bug
// reports use them. What is not a flag the application sets.
struct HeadlessOptions {
  std::string scriptFile;     // --script FILE; no script: launch and run one second
  std::string eventsFile;     // --events FILE (JSON lines); empty: no events file
  std::string storeFile;      // --store FILE; empty: a fresh store in a temporary folder
  int frameWidth = 0;         // --frame WxH, the simulated device frame in pixels; the
  int frameHeight = 0;        // application sets its default (a run without one fails)
  uint32_t seed = 5489;       // --seed N, the shared random generator's seed
  bool gl = true;             // --no-gl forces the logic-only mode
  bool plainDraw = false;     // --plain-draw: every frame without the frame-cost shortcuts
  uint64_t monkeyEvents = 0;  // --monkey N: N random events (seeded by --seed) instead of a script
  // Not flags. The application's name: the view's, in messages and in the
  // temporary folder's name.
  std::string appName = "app";
  // The Java side the application talks to; its void calls are logged as
  // events. Null: the runner installs a silent one of its own.
  RecordingJavaHost* javaHost = nullptr;
  // Event type of the void calls on a Java class (by class path); calls on
  // other classes are "host" events.
  std::map<std::string, std::string> javaEventTypes;
  // Called around every frame (its number, from 1) and before every touch or
  // key event the script delivers (each move of a drag too): benchmarks
  // measure chosen frames of a real run, with the input those frames handle.
  std::function<void(uint64_t frame)> beforeFrame, afterFrame;
  std::function<void()> beforeInput;
};

// Parses the runner's flags out of argv (those it knows); sets `error` on a
// malformed value. Unknown flags are left for the caller.
bool parseHeadlessFlags(const std::vector<std::string>& args, HeadlessOptions& options, std::string& error,
                        std::vector<std::string>* rest = nullptr);

// The exit code of a run that played its script but could not write its
// events log, or a dump or shot the script asked for (a message says which).
constexpr int kExitUnwritten = 3;

// Plays `app` on simulated time (fixed 1/60 s steps, as fast as the machine
// goes) driven by the script. Returns the process exit code: 0 when the
// script ran, 2 when it could not be read or parsed (nothing is run then),
// kExitUnwritten when an output could not be written. A run with a temporary
// store folder removes it also when SIGTERM, SIGINT, SIGHUP or SIGQUIT stops
// it, then dies of that signal.
int runHeadless(Application& app, const HeadlessOptions& options);

}  // namespace eng
