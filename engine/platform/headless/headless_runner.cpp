#include "engine/platform/headless/headless_runner.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/audio/audio_engine.h"
#include "engine/base/file_utils.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/regular_file.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/platform/application.h"
#include "engine/platform/engine_shutdown.h"
#include "engine/platform/headless/event_log.h"
#include "engine/platform/headless/headless_gl_view.h"
#include "engine/platform/headless/monkey.h"
#include "engine/platform/headless/node_dump.h"
#include "engine/platform/headless/runner_script.h"
#include "engine/platform/java_host.h"
#include "engine/platform/recording_java_host.h"
#include "engine/render/draw_shortcuts.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/store/user_default.h"

namespace eng {

namespace {

// Accepts a decimal number that fills the text to its end: "12x" stops at the x and fails, and an
// empty text fails because nothing was read. strtoll clamps on overflow, so errno is needed to
// tell that case. `out` is left alone on failure.
bool parseInt(const std::string& text, long long lo, long long hi, long long& out) {
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno || end == text.c_str() || *end || v < lo || v > hi) return false;
  out = v;
  return true;
}

// Resident memory of this process in KiB (0 where /proc cannot tell).
long long residentKB() {
  std::ifstream statm("/proc/self/statm");
  long long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  // The kernel counts in pages: with 4096-byte pages, 2500 resident pages give 2500 * 4 = 10000
  // KiB.
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// A stop asked for by a signal (SIGTERM, SIGINT, SIGHUP, SIGQUIT): the run
// notices it between frames, removes its temporary folder and then dies of
// the same signal. A second one while the first waits kills at once.
volatile std::sig_atomic_t stopSignal = 0;
constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

extern "C" void onStopSignal(int sig) {
  if (stopSignal) {
    ::signal(sig, SIG_DFL);
    ::raise(sig);
    return;
  }
  stopSignal = sig;
}

// The simulated clock of the run: advances every frame, also while the game
// is in the background and its own frames stand still.
struct Clock {
  // Whole frames are counted and divided on demand, so a long run gathers no rounding error: 90
  // frames are exactly 1.5 s.
  uint64_t frames = 0;
  double seconds() const { return double(frames) / 60.0; }
};

class Run {
 public:
  Run(Application& app, const HeadlessOptions& o) : app_(app), options_(o) {}

  // `settle` is played before the monkey's first move when there is no script.
  int play(const std::vector<ScriptCommand>& commands, const std::vector<ScriptCommand>& settle) {
    if (!setUp()) return 2;
    app_.applicationDidFinishLaunching();
    // A first scene that waits for its images and its shader variants gets
    // them now: the same first frame on any machine.
    Director::instance().finishWaitingNow();
    for (const ScriptCommand& c : commands) execute(c);
    if (options_.monkeyEvents > 0) monkey(settle);
    tearDown();
    if (!EventLog::instance().writeError().empty()) unwritten_ = true;  // said by the log itself
    return unwritten_ ? kExitUnwritten : 0;
  }

 private:
  bool setUp() {
    EventLog& events = EventLog::instance();
    events.setClock([this] { return clock_.seconds(); });
    if (!options_.eventsFile.empty() && !events.open(options_.eventsFile)) return false;
    events.attachEngineHooks();

    java_ = options_.javaHost ? options_.javaHost : &ownJavaHost_;
    JavaHost::install(java_);
    java_->setObserver([this](const RecordingJavaHost::Call& call) {
      if (call.returnsValue()) return;  // queries (some come every frame) are not events
      auto type = options_.javaEventTypes.find(call.className);
      nlohmann::ordered_json j = {{"type", type == options_.javaEventTypes.end() ? "host" : type->second},
                                  {"method", call.method}};
      if (!call.args.empty()) j["arg"] = call.args.front();
      EventLog::instance().write(j);
    });

    Random::shared().seed(options_.seed);
    AudioEngine::instance().setBackend(nullptr);  // silent; the event log records every call

    std::string writable = options_.storeFile.empty()
                               ? (std::filesystem::temp_directory_path() /
                                  (options_.appName + "-headless-" + std::to_string(getpid())))
                                     .string()
                               : std::filesystem::absolute(options_.storeFile).parent_path().string();
    FileUtils::instance().setWritablePath(writable);
    temporaryWritable_ = options_.storeFile.empty() ? writable : "";
    if (!temporaryWritable_.empty()) catchStopSignals(true);
    UserDefault::instance().setFilePath(options_.storeFile.empty()
                                            ? FileUtils::instance().writablePath() + "UserDefault.json"
                                            : options_.storeFile);

    view_ = std::make_unique<HeadlessGLView>(options_.appName, options_.frameWidth, options_.frameHeight,
                                             options_.gl);
    app_.initGLContextAttrs();
    Director::instance().setOpenGLView(view_.get());
    return true;
  }

  void tearDown() {
    shutDownEngine();
    Director::instance().setOpenGLView(nullptr);
    view_.reset();
    java_->setObserver(nullptr);
    JavaHost::install(nullptr);
    EventLog::instance().close();
    AudioEngine::instance().reset();
    removeTemporaryFolder();
  }

  void removeTemporaryFolder() {
    if (temporaryWritable_.empty()) return;
    catchStopSignals(false);
    std::error_code ec;
    std::filesystem::remove_all(temporaryWritable_, ec);
    temporaryWritable_.clear();
  }

  void catchStopSignals(bool on) {
    for (size_t i = 0; i < std::size(kStopSignals); ++i) {
      if (on) {
        struct sigaction action {};
        action.sa_handler = onStopSignal;
        sigemptyset(&action.sa_mask);
        ::sigaction(kStopSignals[i], &action, &oldActions_[i]);
      } else {
        ::sigaction(kStopSignals[i], &oldActions_[i], nullptr);
      }
    }
  }

  // Not in the handler itself: removing a folder is no work for one.
  void stopOnSignal() {
    const int sig = stopSignal;
    removeTemporaryFolder();
    EventLog::instance().close();
    std::fprintf(stderr, "%s: stopped by signal %d\n", options_.appName.c_str(), sig);
    ::signal(sig, SIG_DFL);
    ::raise(sig);
    std::_Exit(128 + sig);  // a signal that was blocked
  }

  void frame() {
    if (stopSignal) stopOnSignal();
    ++clock_.frames;
    if (options_.beforeFrame) options_.beforeFrame(clock_.frames);
    Director::instance().mainLoop();
    if (options_.afterFrame) options_.afterFrame(clock_.frames);
  }

  void frames(uint64_t n) {
    for (uint64_t i = 0; i < n; ++i) frame();
  }

  // Script points are design points; they go through the device frame's
  // pixels and back, as a real touch does.
  Vec2 throughFrame(Vec2 design) const { return view_->frameToDesign(view_->designToFrame(design)); }

  // Every touch and key event goes through here, so a hook sees each one
  // (a drag's moves too) before the frame that handles it.
  EventDispatcher& input() {
    if (options_.beforeInput) options_.beforeInput();
    return Director::instance().getEventDispatcher();
  }

  void execute(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    switch (c.kind) {
      case K::kWait:
        frames(framesFor(c.seconds));
        break;
      case K::kTap:
        input().touchBegan(c.finger, throughFrame(c.from));
        frame();
        input().touchEnded(c.finger, throughFrame(c.from));
        break;
      case K::kDown:
        input().touchBegan(c.finger, throughFrame(c.from));
        break;
      case K::kMove:
        input().touchMoved(c.finger, throughFrame(c.from));
        break;
      case K::kUp:
        input().touchEnded(c.finger, throughFrame(c.from));
        break;
      case K::kCancel:
        input().touchCancelled(c.finger, throughFrame(c.from));
        break;
      case K::kDrag: {
        input().touchBegan(c.finger, throughFrame(c.from));
        const uint64_t n = std::max<uint64_t>(1, framesFor(c.seconds));
        for (uint64_t i = 1; i <= n; ++i) {
          frame();
          const float k = float(i) / float(n);
          input().touchMoved(c.finger, throughFrame(c.from + (c.to - c.from) * k));
        }
        input().touchEnded(c.finger, throughFrame(c.to));
        break;
      }
      case K::kBack:
        input().keyPressed(KeyCode::kBack);
        input().keyReleased(KeyCode::kBack);
        break;
      case K::kBackground:
        app_.applicationDidEnterBackground();
        break;
      case K::kForeground:
        app_.applicationWillEnterForeground();
        break;
      case K::kNewContext:
        newContext();
        break;
      case K::kDump:
        dump(c.file);
        break;
      case K::kShot:
        shot(c.file);
        break;
      case K::kMemory:
        EventLog::instance().write({{"type", "memory"},
                                    {"residentKB", residentKB()},
                                    {"textureKB", TextureCache::instance().residentBytes() / 1024},
                                    {"decodedOnDemand", TextureCache::instance().decodedOnDemand()}});
        break;
    }
  }

  // What Android does when the app leaves the screen and comes back: the
  // GL context goes with the surface, and the new surface brings another.
  void newContext() {
    Director& director = Director::instance();
    director.contextWillBeLost();
    app_.applicationDidEnterBackground();
    const bool gl = view_->recreateContext();
    app_.applicationWillEnterForeground();
    if (!gl) return;
    director.contextRecreated();
    // Frames here are not on the wall clock: the decodes are waited for, so
    // that a script sees the same frames on any machine.
    TextureCache::instance().finishPreloads();
  }

  // Random events; each command goes to the events log as a script line, so
  // a run that went wrong replays as a script, the settling wait first.
  void monkey(const std::vector<ScriptCommand>& settle) {
    for (const ScriptCommand& c : settle) playLogged(c);
    Monkey monkey(options_.seed);
    for (uint64_t i = 0; i < options_.monkeyEvents; ++i) {
      for (const ScriptCommand& c :
           monkey.next(Director::instance().getRunningScene(), Director::instance().getWinSize()))
        playLogged(c);
    }
  }

  // Plays the command as its logged line reads back (times and points as
  // written), so that a replay of the lines is the same run, frame for frame.
  void playLogged(const ScriptCommand& c) {
    const std::string line = scriptLine(c);
    EventLog::instance().write({{"type", "monkey"}, {"line", line}});
    ScriptParseResult parsed = parseRunnerScript(line);
    if (!parsed.ok()) log("monkey: \"%s\" does not read back: %s", line.c_str(), parsed.error.c_str());
    for (const ScriptCommand& played : parsed.commands) execute(played);
  }

  // What the last frame cost the renderer, beside every dump and shot.
  void frameStats() {
    const Renderer::FrameStats& st = Director::instance().getRenderer().lastFrameStats();
    EventLog::instance().write(
        {{"type", "frame"}, {"drawCalls", st.drawCalls}, {"quads", st.quads}, {"triangles", st.triangles}});
  }

  void dump(const std::string& file) {
    frameStats();
    const std::string text = dumpNodeTree(Director::instance().getRunningScene()).dump(1) + "\n";
    std::string why;
    if (!replaceFile(file, text.data(), text.size(), &why)) unwritable("dump", file, why);
  }

  void shot(const std::string& file) {
    if (!view_->hasGL()) {
      log("shot: no GL here, %s not written", file.c_str());
      return;
    }
    // Draw the current state again so the picture is of this moment.
    Director::instance().drawScene();
    frameStats();
    std::string why;
    if (!Director::instance().getRenderer().saveFramePng(file, &why)) unwritable("shot", file, why);
  }

  // A file the script asked for that could not be written fails the run at its end.
  void unwritable(const char* what, const std::string& file, const std::string& why) {
    log("%s: cannot write %s: %s", what, file.c_str(), why.c_str());
    unwritten_ = true;
  }

  Application& app_;
  HeadlessOptions options_;
  Clock clock_;
  std::unique_ptr<HeadlessGLView> view_;
  std::string temporaryWritable_;
  bool unwritten_ = false;  // a dump or shot could not be written
  struct sigaction oldActions_[std::size(kStopSignals)] = {};
  RecordingJavaHost ownJavaHost_;
  RecordingJavaHost* java_ = nullptr;
};

}  // namespace

bool parseHeadlessFlags(const std::vector<std::string>& args, HeadlessOptions& o, std::string& error,
                        std::vector<std::string>* rest) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (a == "--script") {
      if (!value(o.scriptFile)) return false;
    } else if (a == "--events") {
      if (!value(o.eventsFile)) return false;
    } else if (a == "--store") {
      if (!value(o.storeFile)) return false;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      if (!parseInt(v, 0, UINT32_MAX, n))
        return error = "--seed takes 0..4294967295, not \"" + v + "\"", false;
      o.seed = uint32_t(n);
    } else if (a == "--frame") {
      if (!value(v)) return false;
      const size_t x = v.find('x');
      long long w = 0, h = 0;
      if (x == std::string::npos || !parseInt(v.substr(0, x), 16, 8192, w) ||
          !parseInt(v.substr(x + 1), 16, 8192, h))
        return error = "--frame takes WxH in pixels (16..8192), not \"" + v + "\"", false;
      o.frameWidth = int(w);
      o.frameHeight = int(h);
    } else if (a == "--monkey") {
      if (!value(v)) return false;
      if (!parseInt(v, 1, 100000000, n))
        return error = "--monkey takes 1..100000000 events, not \"" + v + "\"", false;
      o.monkeyEvents = uint64_t(n);
    } else if (a == "--no-gl") {
      o.gl = false;
    } else if (a == "--plain-draw") {
      o.plainDraw = true;
    } else if (rest) {
      rest->push_back(a);
    }
  }
  return true;
}

int runHeadless(Application& app, const HeadlessOptions& options) {
  const char* name = options.appName.c_str();
  if (options.plainDraw) setDrawShortcutsOn(false);
  if (options.frameWidth < 1 || options.frameHeight < 1) {
    std::fprintf(stderr, "%s: no frame size for the headless run\n", name);
    return 2;
  }
  std::vector<ScriptCommand> commands, settle;
  if (!options.scriptFile.empty()) {
    std::string text;
    const char* why = nullptr;
    switch (readRegularFile(options.scriptFile, kMaxScriptBytes, &text)) {
      case FileRead::kOk:
        break;
      case FileRead::kMissing:
        why = "no such file";
        break;
      case FileRead::kNotRegular:
        why = "not a regular file";
        break;
      case FileRead::kTooLarge:
        why = "longer than the limit of 1 MiB";
        break;
      case FileRead::kError:
        why = "cannot be read";
        break;
    }
    if (why) {
      std::fprintf(stderr, "%s: script %s: %s\n", name, options.scriptFile.c_str(), why);
      return 2;
    }
    ScriptParseResult parsed = parseRunnerScript(text);
    if (!parsed.ok()) {
      std::fprintf(stderr, "%s: %s: %s\n", name, options.scriptFile.c_str(), parsed.error.c_str());
      return 2;
    }
    commands = std::move(parsed.commands);
  } else if (options.monkeyEvents == 0) {
    commands.push_back({ScriptCommand::Kind::kWait, {}, {}, 1.0});
  } else {
    settle.push_back({ScriptCommand::Kind::kWait, {}, {}, 0.5});  // the first scene settles in
  }
  // The events file is made or replaced; only ever a regular file of ours.
  if (!options.eventsFile.empty() && !regularOrAbsent(options.eventsFile)) {
    std::fprintf(stderr, "%s: events %s: not a regular file\n", name, options.eventsFile.c_str());
    return 2;
  }
  Run run(app, options);
  return run.play(commands, settle);
}

}  // namespace eng
