#pragma once

#include <functional>
#include <string>

namespace eng {

// printf-style line to the platform log (stderr on desktop, logcat on Android).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces where log lines go; tests capture them, the runner mirrors them into
// its events. An empty sink restores the platform log. Returns the old sink.
using LogSink = std::function<void(const std::string& line)>;
LogSink setLogSink(LogSink sink);

// The tag of the lines in the Android log (the application's name).
void setLogTag(const std::string& tag);

}  // namespace eng
