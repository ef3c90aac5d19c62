#include "engine/platform/desktop/background_tracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Change = eng::BackgroundTracker::Change;

// Feeds window events and writes down the changes they cause: "bg", "fg".
std::string run(const std::string& events) {
  eng::BackgroundTracker t;
  std::string out;
  for (char e : events) {
    Change c = Change::kNone;
    switch (e) {
      case 'm':
        c = t.setMinimized(true);
        break;
      case 'r':
        c = t.setMinimized(false);
        break;
      case 'l':
        c = t.setFocused(false);
        break;
      case 'g':
        c = t.setFocused(true);
        break;
    }
    if (c == Change::kToBackground) out += "bg ";
    if (c == Change::kToForeground) out += "fg ";
  }
  return out;
}

TEST(DesktopBackgroundTrackerTest, EachRealChangeIsReportedOnce) {
  const struct {
    const char* events;  // m minimised, r restored, l focus lost, g focus gained
    const char* changes;
  } cases[] = {
      {"", ""},
      {"g", ""},  // starts in the foreground: a first focus event changes nothing
      {"r", ""},
      {"lg", "bg fg "},  // another window clicked, then this one again
      {"mr", "bg fg "},
      {"lmrg", "bg fg "},  // X11's order when minimising and restoring
      {"mlgr", "bg fg "},  // and another order of the same
      {"mm", "bg "},       // repeats change nothing
      {"llgg", "bg fg "},
      {"mrg", "bg fg "},
      {"lmr", "bg "},  // restored but not focused yet: still in the background
      {"mlrglg", "bg fg bg fg "},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.events), c.changes) << c.events;
}

}  // namespace
