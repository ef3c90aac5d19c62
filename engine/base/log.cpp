/*
 * Formats a line and gives it to the sink, or to the platform log when no sink is set. The sink
 * and tag are made on first use, so logging also works while other globals are being constructed.
 */
#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace eng {

namespace {
LogSink& sink() {
  static LogSink s;
  return s;
}

std::string& tag() {
  static std::string t = "engine";
  return t;
}

void platformLog(const std::string& line) {
#ifdef __ANDROID__
  __android_log_print(ANDROID_LOG_DEBUG, tag().c_str(), "%s", line.c_str());
#else
  std::fprintf(stderr, "%s\n", line.c_str());
#endif
}
}  // namespace

void setLogTag(const std::string& t) { tag() = t; }

void log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  // This pass only measures. It uses up its argument list, so it gets the copy and the second pass
  // the original.
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string line;
  if (n > 0) {
    // One more for the closing zero, which line leaves out.
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    line.assign(buf.data(), static_cast<size_t>(n));
  }
  va_end(args);
  if (sink())
    sink()(line);
  else
    platformLog(line);
}

LogSink setLogSink(LogSink s) {
  LogSink old = std::move(sink());
  sink() = std::move(s);
  return old;
}

}  // namespace eng
