// Taps that lock input for a moment (a page turn, a category, a door) while
// another finger is down, or whose own lift comes during that lock, or by
// touch ids never seen before as browsers number them: once the lock is over,
// every phase must answer a one-finger tap again. Played in the real binary;
// each row's script stays in the build folder (locked_lifts/ROW/script.txt).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/runner_process.h"

namespace {

struct Probe {
  float x, y;
  int finger;
};

struct Row {
  const char* name;
  int level;                    // on the level select
  double settle;                // seconds until the phase takes touches
  void (*play)(RunnerScript&);  // brings the phase where the row starts (none when null)
  const char* locks;            // the fingers and the tap that locks (none when empty)
  std::vector<Probe> probes;    // each must be heard, one after another
  const char* logged;           // a line the probes must log (none when null)
};

constexpr Probe kHandThumb{179, 84, 0}, kItemNext{717, 73, 0}, kItemBack{51, 73, 0};
constexpr RunnerScript::Point kToolSlot{384, 80}, kWaxStick{470, 200};

// Leg care: the trimmer and the wax stick over every row of the leg; then the
// wax strip dropped on it finishes and locks input with the finger still
// down, and that finger lifts during the lock.
void legCareStripFinishedUnderTheFinger(RunnerScript& s) {
  for (RunnerScript::Point grab : {kToolSlot, kWaxStick}) {
    for (float y : {380.0f, 440.0f, 500.0f, 560.0f, 620.0f, 680.0f})
      s.stroke(grab, {{400, y}, {620, y}}).wait(0.1);
    s.wait(1.5);
  }
  s.line("# the lock").stroke(kToolSlot, {{425, 545}});
}

// Makeup: the door opened and the first tool chosen, so that the fan's arrows turn pages.
void makeupFirstTool(RunnerScript& s) { s.tap(165, 587).wait(1.1).tap(105, 845).wait(1.2); }

const std::vector<Row>& rows() {
  static const std::vector<Row> table = {
      {"hand_slider_held_next_by_second_finger",
       1,
       3,
       nullptr,
       "down 168 939\nmove 250 939\nwait 0.1\ntap 717 73 1\nwait 0.1\nup 250 939\n",
       {kHandThumb, kItemNext, kItemBack, {462, 317, 0}},
       "Which_Layer 3"},
      {"hand_next_by_growing_ids",
       1,
       3,
       nullptr,
       "tap 717 73 1\n",
       {{717, 73, 2}, {51, 73, 3}, {51, 73, 4}},
       "Which_Layer 1"},
      {"hand_next_cancelled_in_its_lock",
       1,
       3,
       nullptr,
       "down 717 73 1\nwait 0.1\ncancel 717 73 1\n",
       {{51, 73, 2}, {179, 84, 3}},
       "Which_Layer 1"},
      {"leg_care_strip_finished_under_the_finger",
       2,
       3,
       legCareStripFinishedUnderTheFinger,
       "",
       {{384, 80, 1}, {384, 80, 2000}},
       nullptr},
      {"leg_mehndi_category_by_finger_1",
       3,
       3,
       nullptr,
       "tap 79 578 1\n",
       {{79, 427, 0}, {717, 73, 2000000000}},
       nullptr},
      {"hair_arrow_by_growing_ids", 5, 3, nullptr, "tap 717 73 5\n", {{51, 73, 6}, {68, 266, 7}}, nullptr},
      {"dress_up_left_door_by_finger_1",
       6,
       3.2,
       nullptr,
       "tap 591 506 1\n",
       {{751, 506, 0}, {591, 506, 2}},
       nullptr},
      {"makeup_next_by_growing_ids",
       4,
       2.3,
       makeupFirstTool,
       "tap 716 38 1\n",
       {{45, 38, 2}, {716, 38, 3}},
       nullptr},
  };
  return table;
}

std::string scriptOf(const Row& row, const std::filesystem::path& shots) {
  RunnerScript s(shots);
  s.toLevel(row.level).wait(row.settle);
  if (row.play) row.play(s);
  if (*row.locks) s.line("# the lock").line(row.locks);
  s.wait(1.5);
  s.line("memory  # from here on, each tap must be answered");
  for (const Probe& p : row.probes)
    s.line("tap " + std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.finger))
        .wait(1.5);
  return s.text();
}

class LockedLifts : public ::testing::TestWithParam<size_t> {};

TEST_P(LockedLifts, EveryTapAfterTheLockIsAnswered) {
  const Row& row = rows()[GetParam()];
  RunnerProcess game(row.name, std::string("locked_lifts/") + row.name);
  ASSERT_EQ(game.run(scriptOf(row, game.shots()), "--no-gl"), 0) << game.errors();
  const auto events = game.events();
  const auto marker =
      std::find_if(events.begin(), events.end(), [](const auto& e) { return e["type"] == "memory"; });
  ASSERT_NE(marker, events.end());
  int taps = 0;
  bool logged = row.logged == nullptr;
  for (auto e = marker; e != events.end(); ++e) {
    if ((*e)["type"] == "effect" && (*e)["file"] == "tap button.mp3") ++taps;
    if (row.logged && (*e)["type"] == "log" && (*e)["text"] == row.logged) logged = true;
  }
  EXPECT_EQ(taps, int(row.probes.size())) << "taps heard after the lock";
  EXPECT_TRUE(logged) << "never logged \"" << row.logged << "\"";
}

INSTANTIATE_TEST_SUITE_P(Phases, LockedLifts, ::testing::Range(size_t(0), rows().size()),
                         [](const auto& info) { return std::string(rows()[info.param].name); });

}  // namespace
