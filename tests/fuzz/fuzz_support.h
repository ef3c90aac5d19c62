#pragma once

#include <string>

#include "engine/base/log.h"

namespace fuzz {

// Parsers log one line per bad input; at thousands of inputs a second that
// would drown the fuzzer's own output.
inline void silenceLog() {
  eng::setLogSink([](const std::string&) {});
}

}  // namespace fuzz
