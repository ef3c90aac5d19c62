#pragma once

#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

// The runner's events file: one JSON object a line, each stamped with the
// simulated time "t" in seconds. Hooks into the audio facade, the store, the
// log and the director's scene changes while it is open.
class EventLog {
 public:
  static EventLog& instance();

  bool open(const std::string& path);  // false (and a log line) if it cannot be written
  // False when a line or the close could not be written (a full disk): the
  // first such failure is kept in writeError().
  bool close();
  bool isOpen() const { return file_ != nullptr; }
  // Why the file stopped taking lines ("No space left on device"); empty while all went in.
  const std::string& writeError() const { return writeError_; }

  void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
  // Writes {"t": now, ...fields}; fields must be an object with a "type".
  void write(nlohmann::ordered_json fields);

  // Float settings such as 0.2f print as 0.2, not 0.20000000298.
  static double tidy(double value);

  // Subscribes to audio, store, log and scene changes. Undone by close().
  void attachEngineHooks();

 private:
  EventLog() = default;
  void noteWriteError(int error);

  FILE* file_ = nullptr;
  std::string path_;
  std::string writeError_;
  std::function<double()> clock_;
  bool hooked_ = false;
};

}  // namespace eng
