#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/log.h"

namespace eng::test {

// Collects the engine's log lines from construction until stop() or the end
// of its scope; the sink that was there before is put back.
class LogCapture {
 public:
  LogCapture() : old_(setLogSink([this](const std::string& line) { lines.push_back(line); })) {}
  ~LogCapture() { stop(); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void stop() {
    if (stopped_) return;
    stopped_ = true;
    setLogSink(std::move(old_));
  }

  std::vector<std::string> lines;

 private:
  LogSink old_;
  bool stopped_ = false;
};

}  // namespace eng::test
