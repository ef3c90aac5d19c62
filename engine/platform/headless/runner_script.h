#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace eng {

// One line of a headless runner script. Points are design points with the
// origin at the bottom left; times are seconds of simulated time.
struct ScriptCommand {
  enum class Kind {
    kWait,
    kTap,
    kDown,
    kMove,
    kUp,
    kCancel,
    kDrag,
    kBack,
    kBackground,
    kForeground,
    kNewContext,
    kDump,
    kShot,
    kMemory
  };
  Kind kind;
  Vec2 from, to;       // tap/down/move/up/cancel use `from`; drag goes from -> to
  double seconds = 0;  // wait, drag
  std::string file;    // dump, shot
  int finger = 0;      // tap/down/move/up/cancel/drag: which finger (0..kMaxFingerId)
  int line = 0;        // 1-based, for messages
};

// Limits a script is checked against before anything runs.
constexpr size_t kMaxScriptBytes = 1 << 20;
constexpr double kMaxScriptSeconds = 3600;  // one wait or drag: a simulated hour
// Finger ids as platforms give them: a browser numbers every new touch
// afresh, so any id an int holds is allowed.
constexpr int kMaxFingerId = std::numeric_limits<int>::max();
constexpr size_t kMaxQuotedLine = 80;  // a rejected line is quoted this far

struct ScriptParseResult {
  std::vector<ScriptCommand> commands;
  std::string error;  // "line 3: ..." when the script is unusable; empty when fine
  bool ok() const { return error.empty(); }
};

// Parses a whole script. Blank lines and text after '#' are skipped. An
// unknown or malformed line, a wait or drag over kMaxScriptSeconds or a text
// over kMaxScriptBytes makes the whole script unusable, so a run never starts
// half-understood. Finger commands take an optional last number, the finger.
ScriptParseResult parseRunnerScript(const std::string& text);

// Frames that `seconds` of simulated time take at `fps` (rounded to nearest).
uint64_t framesFor(double seconds, double fps = 60.0);

}  // namespace eng
