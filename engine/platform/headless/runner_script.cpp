/*
 * Turns script text into a list of commands, or into one error and no commands. Each line loses
 * its comment, its first word is looked up in a table, and the row found there decides whether the
 * rest is read as numbers, a file name or an optional finger. Range checks on times come last,
 * just before the command is added. The first bad line ends the parse.
 */
#include "engine/platform/headless/runner_script.h"

#include <cmath>
#include <map>
#include <sstream>

#include "engine/base/text.h"

namespace eng {

namespace {

struct Syntax {
  ScriptCommand::Kind kind;
  int numbers;  // how many numeric arguments
  bool file;    // takes a file name (the rest of the line)
  bool finger;  // takes an optional finger number after the numbers
};

const std::map<std::string, Syntax>& syntax() {
  using K = ScriptCommand::Kind;
  static const std::map<std::string, Syntax> table = {
      {"wait", {K::kWait, 1, false, false}},
      {"tap", {K::kTap, 2, false, true}},
      {"down", {K::kDown, 2, false, true}},
      {"move", {K::kMove, 2, false, true}},
      {"up", {K::kUp, 2, false, true}},
      {"cancel", {K::kCancel, 2, false, true}},
      {"drag", {K::kDrag, 5, false, true}},
      {"back", {K::kBack, 0, false, false}},
      {"background", {K::kBackground, 0, false, false}},
      {"foreground", {K::kForeground, 0, false, false}},
      {"new-context", {K::kNewContext, 0, false, false}},
      {"dump", {K::kDump, 0, true, false}},
      {"shot", {K::kShot, 0, true, false}},
      {"memory", {K::kMemory, 0, false, false}},
  };
  return table;
}

// A finite number that fits the runner (no NaN, no 1e300 waits).
bool readNumber(std::istringstream& in, double& out) {
  std::string word;
  if (!(in >> word)) return false;
  size_t used = 0;
  try {
    out = std::stod(word, &used);
  } catch (...) {
    return false;
  }
  // stod stops at the first character it cannot use, so "12abc" gives used 2 of 5 and is refused;
  // it also accepts "inf" and "nan", which isfinite turns away.
  return used == word.size() && std::isfinite(out) && std::fabs(out) < 1e9;
}

// A line as quoted in a message: cut to a readable length.
std::string quoted(const std::string& line) {
  if (line.size() <= kMaxQuotedLine) return "\"" + line + "\"";
  return "\"" + line.substr(0, kMaxQuotedLine) + "...\" (" + std::to_string(line.size()) + " characters)";
}

}  // namespace

uint64_t framesFor(double seconds, double fps) {
  // Written as a negation so that NaN, like zero and negatives, gives 0 before the cast to
  // unsigned. At 60 fps, 0.02 seconds is 1.2 frames and rounds to 1.
  if (!(seconds > 0)) return 0;
  return uint64_t(std::llround(seconds * fps));
}

ScriptParseResult parseRunnerScript(const std::string& text) {
  ScriptParseResult result;
  if (text.size() > kMaxScriptBytes) {
    result.error = "longer than " + std::to_string(kMaxScriptBytes) + " bytes";
    return result;
  }
  std::istringstream lines(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(lines, raw)) {
    ++lineNo;
    // Without a '#', find gives npos and substr keeps the whole line. The cut comes before any
    // parsing, so a file name cannot contain '#'.
    const std::string line(trim(raw.substr(0, raw.find('#'))));
    if (line.empty()) continue;
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    auto fail = [&](const std::string& why) {
      result.commands.clear();
      result.error = "line " + std::to_string(lineNo) + ": " + why + ": " + quoted(line);
      return result;
    };
    auto it = syntax().find(verb);
    if (it == syntax().end()) return fail("unknown command");
    const Syntax& s = it->second;
    ScriptCommand cmd{s.kind};
    cmd.line = lineNo;
    double n[5] = {};
    for (int i = 0; i < s.numbers; ++i)
      if (!readNumber(in, n[i])) return fail("expected " + std::to_string(s.numbers) + " numbers");
    if (s.file) {
      std::getline(in, cmd.file);
      cmd.file = std::string(trim(cmd.file));
      if (cmd.file.empty()) return fail("expected a file name");
    } else {
      std::string extra;
      if (s.finger && in >> extra) {
        size_t used = 0;
        long long f = -1;
        try {
          f = std::stoll(extra, &used);
        } catch (...) {
          used = 0;
        }
        // For "1.5", stoll reads 1 and used is 1 of 3, so it fails; a conversion that throws
        // leaves used at 0, which cannot equal the length of a word that was read.
        if (used != extra.size() || f < 0 || f > kMaxFingerId)
          return fail("the finger is a whole number 0.." + std::to_string(kMaxFingerId));
        cmd.finger = int(f);
        extra.clear();
      }
      // After a finger this catches a further word; for commands that take none it is the first
      // look at what is left, so "back 1" fails here.
      if (in >> extra) return fail("unexpected text after the command");
    }
    switch (s.kind) {
      case ScriptCommand::Kind::kWait:
        if (n[0] < 0) return fail("negative wait");
        if (n[0] > kMaxScriptSeconds) return fail("a wait of more than an hour");
        cmd.seconds = n[0];
        break;
      case ScriptCommand::Kind::kDrag:
        if (n[4] < 0) return fail("negative drag time");
        if (n[4] > kMaxScriptSeconds) return fail("a drag of more than an hour");
        cmd.from = Vec2(float(n[0]), float(n[1]));
        cmd.to = Vec2(float(n[2]), float(n[3]));
        cmd.seconds = n[4];
        break;
      // Commands without numbers land here too and get a `from` of (0, 0), since n starts zeroed.
      default:
        cmd.from = Vec2(float(n[0]), float(n[1]));
        break;
    }
    result.commands.push_back(cmd);
  }
  return result;
}

}  // namespace eng
