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
};

const std::map<std::string, Syntax>& syntax() {
  using K = ScriptCommand::Kind;
  static const std::map<std::string, Syntax> table = {
      {"wait", {K::kWait, 1, false}},
      {"tap", {K::kTap, 2, false}},
      {"down", {K::kDown, 2, false}},
      {"move", {K::kMove, 2, false}},
      {"up", {K::kUp, 2, false}},
      {"drag", {K::kDrag, 5, false}},
      {"back", {K::kBack, 0, false}},
      {"background", {K::kBackground, 0, false}},
      {"foreground", {K::kForeground, 0, false}},
      {"dump", {K::kDump, 0, true}},
      {"shot", {K::kShot, 0, true}},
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
  return used == word.size() && std::isfinite(out) && std::fabs(out) < 1e9;
}

}  // namespace

uint64_t framesFor(double seconds, double fps) {
  if (!(seconds > 0)) return 0;
  return uint64_t(std::llround(seconds * fps));
}

ScriptParseResult parseRunnerScript(const std::string& text) {
  ScriptParseResult result;
  std::istringstream lines(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(lines, raw)) {
    ++lineNo;
    const std::string line(trim(raw.substr(0, raw.find('#'))));
    if (line.empty()) continue;
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    auto fail = [&](const std::string& why) {
      result.commands.clear();
      result.error = "line " + std::to_string(lineNo) + ": " + why + ": \"" + line + "\"";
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
      if (in >> extra) return fail("unexpected text after the command");
    }
    switch (s.kind) {
      case ScriptCommand::Kind::kWait:
        if (n[0] < 0) return fail("negative wait");
        cmd.seconds = n[0];
        break;
      case ScriptCommand::Kind::kDrag:
        if (n[4] < 0) return fail("negative drag time");
        cmd.from = Vec2(float(n[0]), float(n[1]));
        cmd.to = Vec2(float(n[2]), float(n[3]));
        cmd.seconds = n[4];
        break;
      default:
        cmd.from = Vec2(float(n[0]), float(n[1]));
        break;
    }
    result.commands.push_back(cmd);
  }
  return result;
}

}  // namespace eng
