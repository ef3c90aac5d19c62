// Feeds arbitrary text to the runner's script parser and checks what it
// accepts against the limits the runner relies on.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/headless/runner_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const eng::ScriptParseResult r =
      eng::parseRunnerScript(std::string(reinterpret_cast<const char*>(data), size));
  if (!r.ok() && (!r.commands.empty() || r.error.size() > 2 * eng::kMaxQuotedLine + 100)) __builtin_trap();
  for (const eng::ScriptCommand& c : r.commands) {
    if (!(c.seconds >= 0 && c.seconds <= eng::kMaxScriptSeconds)) __builtin_trap();
    if (c.finger < 0) __builtin_trap();
    if (!std::isfinite(c.from.x) || !std::isfinite(c.from.y) || !std::isfinite(c.to.x) ||
        !std::isfinite(c.to.y))
      __builtin_trap();
    (void)eng::framesFor(c.seconds);
  }
  return 0;
}
