/*
 * Composes scripts for the headless runner and plays them through the game binary in a child
 * process. RunnerScript calls append text lines and return the same object, so they chain; nothing
 * is executed until the finished text is passed to run(). RunnerProcess owns a temporary folder
 * through which both sides talk: run() puts the script there, and events() and errors() read back
 * what that run left. variantsBuiltAfterLoading then works on the event list alone.
 */
#include "tests/support/runner_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Four decimals, trailing zeros dropped: "745", "0.0334", "412.5".
std::string num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.4f", v);
  std::string s = b;
  // "%.4f" gives a finite number a decimal point, so the trim cannot eat zeros of the whole part:
  // 700 prints as "700.0000", shrinks to "700." and loses the point next.
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  // A tiny negative such as -0.00001 prints as "-0.0000" and is trimmed to "-0".
  return s == "-0" ? "0" : s;
}

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

}  // namespace

RunnerScript& RunnerScript::line(const std::string& text) {
  out_ << text << "\n";
  return *this;
}

RunnerScript& RunnerScript::wait(double seconds) { return line("wait " + num(seconds)); }

RunnerScript& RunnerScript::tap(Point p) { return line("tap " + num(p.x) + " " + num(p.y)); }

RunnerScript& RunnerScript::drag(Point from, Point to, double seconds) {
  return line("drag " + num(from.x) + " " + num(from.y) + " " + num(to.x) + " " + num(to.y) + " " +
              num(seconds));
}

RunnerScript& RunnerScript::shot(const std::string& name) { return line("shot " + (shots_ / name).string()); }

RunnerScript& RunnerScript::dump(const fs::path& file) { return line("dump " + file.string()); }

RunnerScript& RunnerScript::stroke(Point grab, const std::vector<Point>& path, float step,
                                   const std::string& inHand) {
  line("down " + num(grab.x) + " " + num(grab.y));
  Point at = grab;
  for (Point to : path) {
    const float d = std::hypot(to.x - at.x, to.y - at.y);
    // Rounding up keeps each move within `step`, which must be above zero: 30 points at step 12
    // make 3 moves of 10. A leg of no length still gets one move, and so one frame.
    const int n = std::max(1, int(std::ceil(d / step)));
    for (int i = 1; i <= n; ++i) {
      const float k = float(i) / float(n);
      wait(1.0 / 60);
      line("move " + num(at.x + (to.x - at.x) * k) + " " + num(at.y + (to.y - at.y) * k));
    }
    // The next leg starts here, and so does the lift after the last one; with an empty path the
    // finger lifts at `grab`.
    at = to;
  }
  wait(1.0 / 60);
  if (!inHand.empty()) shot(inHand);
  return line("up " + num(at.x) + " " + num(at.y));
}

RunnerScript& RunnerScript::tapBurst(int taps, const std::function<Point(int)>& at, int shotEvery,
                                     const std::string& prefix) {
  for (int k = 1; k <= taps; ++k) {
    // Just over two frames of 1/60 s. The figure has four decimals because num() writes no more.
    tap(at(k)).wait(0.0334);
    if (k % shotEvery == 0) shot(prefix + std::to_string(k) + ".png");
  }
  return *this;
}

RunnerScript& RunnerScript::toLevel(int level) {
  line("# title screen, play, level select: " + std::to_string(level - 1) + " pages on, level " +
       std::to_string(level) + "'s picture");
  // Each wait lets the screen before it arrive; without them the next tap would come too early.
  // Level 1 needs no paging tap, level 3 needs two.
  wait(12).tap(198, 374).wait(4.5);
  for (int i = 1; i < level; ++i) tap(700, 408).wait(1.2);
  return tap(384, 400);
}

RunnerProcess::RunnerProcess(const std::string& name, const std::string& shots)
    : dir_(fs::temp_directory_path() / ("tamburel-" + name + "-runner-" + std::to_string(getpid()))),
      shots_(shots.empty() ? fs::path() : fs::path(TAMBUREL_BINARY_DIR) / shots) {
  // The folder name repeats when a process id is reused, or when one process makes two runners of
  // the same name; either way the later one starts by emptying it.
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  if (!shots_.empty()) fs::create_directories(shots_);
}

RunnerProcess::~RunnerProcess() {
  // The overload with an error code does not throw on a failed removal; an exception leaving a
  // destructor would end the test process.
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

int RunnerProcess::run(const std::string& script, const std::string& args, const std::string& shell) {
  // The unnamed stream closes at the end of the statement, so the script is complete on disk
  // before the game starts.
  std::ofstream(dir_ / "script.txt") << script;
  if (!shots_.empty()) std::ofstream(shots_ / "script.txt") << script;
  // A game that dies before writing events then yields an empty list, not the events of the run
  // before.
  fs::remove(dir_ / "events.jsonl");
  const std::string cmd = shell + quoted(fs::path(TAMBUREL_BINARY_DIR) / "tamburel") +
                          " --headless --assets " + quoted(TAMBUREL_ASSET_DIR) + " --script " +
                          quoted(dir_ / "script.txt") + " --events " + quoted(dir_ / "events.jsonl") + " " +
                          args + " 2>" + quoted(dir_ / "stderr.txt");
  const int status = std::system(cmd.c_str());
  // std::system returns a wait status, not the exit code: on Linux an exit code of 3 arrives as
  // 768.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<nlohmann::json> RunnerProcess::events() const {
  std::vector<nlohmann::json> out;
  std::ifstream in(dir_ / "events.jsonl");
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

std::string RunnerProcess::errors() const {
  std::ifstream in(dir_ / "stderr.txt");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> variantsBuiltAfterLoading(const std::vector<nlohmann::json>& events) {
  std::vector<std::string> out;
  bool loaded = false;
  for (const auto& e : events) {
    // Stays set from the first scene other than "loading_add" on, so a later loading screen does
    // not hide variants.
    if (e["type"] == "scene" && e["name"] != "loading_add") loaded = true;
    if (loaded && e["type"] == "draw-variant")
      out.push_back(e["program"].get<std::string>() + " blend " + std::to_string(e["blend"][0].get<int>()) +
                    "," + std::to_string(e["blend"][1].get<int>()) + " " + e["target"].get<std::string>() +
                    " " + e.value("image", "") + " at " + std::to_string(e["t"].get<double>()) + " s");
  }
  return out;
}
