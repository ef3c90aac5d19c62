/*
 * Holds the process-wide pointer to the installed host; the silent fallback is created on first
 * use and then reused.
 */
#include "engine/platform/java_host.h"

#include "engine/platform/recording_java_host.h"

namespace eng {

namespace {
JavaHost* gInstalled = nullptr;
}

JavaHost& JavaHost::current() {
  if (gInstalled) return *gInstalled;
  static RecordingJavaHost silent;
  return silent;
}

void JavaHost::install(JavaHost* host) { gInstalled = host; }

}  // namespace eng
