#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

// Writes a script for the game's headless runner, line by line. Shots go to
// the folder given here; strokes are one finger, one move per frame.
class RunnerScript {
 public:
  struct Point {
    float x, y;
  };

  explicit RunnerScript(std::filesystem::path shots) : shots_(std::move(shots)) {}

  RunnerScript& line(const std::string& text);
  RunnerScript& wait(double seconds);
  RunnerScript& tap(Point p);
  RunnerScript& tap(float x, float y) { return tap(Point{x, y}); }
  RunnerScript& drag(Point from, Point to, double seconds);
  RunnerScript& shot(const std::string& name);  // a file in the shots folder
  RunnerScript& dump(const std::filesystem::path& file);
  // Finger down on `grab`, through `path` at most `step` points a frame, up
  // at the end; a screenshot `inHand` (if named) just before the lift.
  RunnerScript& stroke(Point grab, const std::vector<Point>& path, float step = 12,
                       const std::string& inHand = "");
  // `taps` taps as fast as a child hammers, one every other frame, the k-th
  // (from 1) at `at(k)`; a shot "<prefix><k>.png" after every `shotEvery`-th.
  RunnerScript& tapBurst(int taps, const std::function<Point(int)>& at, int shotEvery,
                         const std::string& prefix);
  // From launch: the title screen, Play, the level select paged on to
  // `level`, and its picture tapped. The caller waits for the phase.
  RunnerScript& toLevel(int level);

  std::string text() const { return out_.str(); }

 private:
  std::filesystem::path shots_;
  std::ostringstream out_;
};

// Runs the real binary headless on a script, in a temporary folder of this
// process's own (other builds may run the same test at once), and reads the
// events it wrote. The script is also kept beside the shots, to replay by hand.
class RunnerProcess {
 public:
  // `name` names the temporary folder; `shots` is a folder in the build
  // folder (none when empty).
  RunnerProcess(const std::string& name, const std::string& shots);
  ~RunnerProcess();
  RunnerProcess(const RunnerProcess&) = delete;
  RunnerProcess& operator=(const RunnerProcess&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  const std::filesystem::path& shots() const { return shots_; }
  // The game's exit code, or -1 when it did not exit normally; `args` are
  // more flags for the runner; `shell` runs in the same shell just before it
  // (limits: "ulimit -f 64;").
  int run(const std::string& script, const std::string& args = "", const std::string& shell = "");
  // The events of the last run, in order.
  std::vector<nlohmann::json> events() const;
  // What the game wrote on stderr in the last run.
  std::string errors() const;

 private:
  std::filesystem::path dir_, shots_;
};

// The shader variants a run first drew after its first loading screen (the
// runner's "draw-variant" events once the title screen is up), each as
// "program blend src,dst target": every one of them made some frame of play
// wait for the driver to build it.
std::vector<std::string> variantsBuiltAfterLoading(const std::vector<nlohmann::json>& events);
