/*
 * Pins actions to the exact frame in which they end or call back, with the scene stepped at 60
 * frames per second. The table test checks the length of single and combined actions. The other
 * two record frame numbers from callbacks, first for instant parts inside a sequence, then for
 * loops that run for three minutes of game time, where a small error per lap would add up.
 */
#include <functional>
#include <vector>

#include "tests/engine/actions/action_fixture.h"

namespace actions_test {
namespace {

using namespace eng;

class ActionTimingTest : public ActionTest {};

TEST_F(ActionTimingTest, EndsInTheFrameItsDurationIsReachedAndNotBefore) {
  struct Case {
    const char* name;
    std::function<FiniteTimeAction*()> make;
    // The frame in which the action must finish: its duration times 60, rounded up, and 1 for
    // actions that take no time.
    int frames;
  };
  const Case cases[] = {
      {"move to 1 s",
       [] {
         return MoveTo::create(1, {100, 0});
       },
       60},
      {"move by 0.5 s",
       [] {
         return MoveBy::create(0.5f, {10, 0});
       },
       30},
      {"rotate by 0.7 s", [] { return RotateBy::create(0.7f, -360); }, 42},
      {"fade 1 s", [] { return FadeTo::create(1, 100); }, 60},
      {"jump 1 s", [] { return JumpBy::create(1, {}, 5, 3); }, 60},
      {"delay 7 s", [] { return DelayTime::create(7); }, 420},
      {"scale pulse 0.3 s + 0.3 s",
       [] {
         return Sequence::create({ScaleTo::create(0.3f, 1.1f), ScaleTo::create(0.3f, 1)});
       },
       36},
      {"wait, jump, wait (title word)",
       [] {
         // 2 + 1 + 1.5 = 4.5 s, or 270 frames.
         return Sequence::create(
             {DelayTime::create(2), JumpBy::create(1, {}, 5, 3), DelayTime::create(1.5f)});
       },
       270},
      {"spawn lasts as its longest part",
       [] {
         return Spawn::create({MoveBy::create(1, {5, 0}), RotateBy::create(0.5f, 90)});
       },
       60},
      {"repeat 3 x 0.5 s",
       [] {
         return Repeat::create(MoveBy::create(0.5f, {1, 0}), 3);
       },
       90},
      {"eased move 1 s",
       [] {
         return EaseBackOut::create(MoveTo::create(1, {0, 50}));
       },
       60},
      {"three frames of 0.35 s",
       [] {
         // Each picture is held for 0.35 s, the last one too: 3 * 0.35 = 1.05 s, or 63 frames.
         return Animate::create({"a.png", "b.png", "c.png"}, 0.35f, false);
       },
       63},
      {"fade in 0 s", [] { return FadeTo::create(0, 255); }, 1},
      {"call", [] { return CallFunc::create([] {}); }, 1},
      {"empty sequence", [] { return Sequence::create({}); }, 1},
      // Parts shorter than a frame hand the rest of the frame on: 0.06 s is 4
      // frames, not one frame per part.
      {"six parts of 0.01 s",
       [] {
         std::vector<FiniteTimeAction*> parts;
         for (int i = 0; i < 6; ++i) parts.push_back(DelayTime::create(0.01f));
         return Sequence::create(parts);
       },
       4},
      {"four moves of 0.025 s",
       [] {
         // Each part is 1.5 frames long. Rounding every part up would take 8 frames; handing the
         // remainder on gives 0.1 s, or 6.
         return Sequence::create({MoveBy::create(0.025f, {1, 0}), MoveBy::create(0.025f, {1, 0}),
                                  MoveBy::create(0.025f, {1, 0}), MoveBy::create(0.025f, {1, 0})});
       },
       6},
      {"nested parts",
       [] {
         // 1 s for the inner sequence plus 0.5 s for the spawn's longer branch makes 1.5 s, or 90
         // frames.
         return Sequence::create(
             {Sequence::create({DelayTime::create(0.5f), DelayTime::create(0.5f)}),
              Spawn::create({DelayTime::create(0.25f),
                             Sequence::create({DelayTime::create(0.25f), DelayTime::create(0.25f)})})});
       },
       90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* node = addNode();
    node->runAction(c.make());
    // Stopping one frame short catches an early end, and the next frame a late one. In rows of one
    // frame this steps nothing, so the action must count as running straight after runAction().
    frames(c.frames - 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    frames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
  }
}

TEST_F(ActionTimingTest, InstantPartsHappenInTheFrameThePartBeforeThemEnds) {
  Node* node = addNode({271, 1500});
  uint64_t calledIn = 0;
  Vec2 seen;
  node->runAction(Sequence::create({EaseBackOut::create(MoveTo::create(1, {271, 808})), CallFunc::create([&] {
                                      calledIn = frameNumber();
                                      seen = node->getPosition();
                                    })}));
  // The 61st frame is a spare: a call put off until after the move's last frame would be recorded
  // as 61 and fail.
  frames(61);
  EXPECT_EQ(calledIn, 60u);
  EXPECT_EQ(seen, Vec2(271, 808));

  std::vector<uint64_t> calls;
  auto note = [&] { return CallFunc::create([&] { calls.push_back(frameNumber()); }); };
  Node* other = addNode();
  other->setVisible(false);
  other->setOpacity(250);
  // Frames have already run in this test, so the expected numbers count from here. The first
  // note() runs in the next frame; the other two share the 30th, because the instant parts and the
  // zero-length fade between them must not cost a frame.
  const uint64_t start = frameNumber();
  other->runAction(Sequence::create({note(), DelayTime::create(0.5f), note(), Place::create({7, 8}),
                                     Show::create(), FadeTo::create(0, 255), note()}));
  bool stateAtLastCall = false;
  other->runAction(Sequence::create({DelayTime::create(0.5f), DelayTime::create(0), CallFunc::create([&] {
                                       stateAtLastCall = other->getPosition() == Vec2(7, 8) &&
                                                         other->isVisible() && other->getOpacity() == 255;
                                     })}));
  frames(40);
  EXPECT_EQ(calls, (std::vector<uint64_t>{start + 1, start + 30, start + 30}));
  EXPECT_TRUE(stateAtLastCall);  // the first sequence ran before the second in that frame
}

TEST_F(ActionTimingTest, LongLoopsKeepToTheFrameClock) {
  Node* node = addNode({286, 70});
  std::vector<uint64_t> ends;
  std::vector<Vec2> restAtEnds;
  // The main screen's fourth title word: wait, hop three times, wait; forever.
  node->runAction(RepeatForever::create(Sequence::create(
      {DelayTime::create(2), JumpBy::create(1, {}, 5, 3), DelayTime::create(1.5f), CallFunc::create([&] {
         ends.push_back(frameNumber());
         restAtEnds.push_back(node->getPosition());
       })})));
  Node* blinker = addNode();
  std::vector<uint64_t> blinks;
  blinker->runAction(RepeatForever::create(Sequence::create(
      {DelayTime::create(0.35f), CallFunc::create([&] { blinks.push_back(frameNumber()); })})));
  // 10800 frames hold 40 laps of 270 frames and 514 whole blinks of 21.
  frames(270 * 40);
  ASSERT_EQ(ends.size(), 40u);
  for (size_t k = 0; k < ends.size(); ++k) {
    EXPECT_EQ(ends[k], 270 * (k + 1));
    // The hops must leave nothing behind, or the word would creep away from its place lap by lap.
    EXPECT_EQ(restAtEnds[k], Vec2(286, 70));
  }
  ASSERT_EQ(blinks.size(), size_t(270 * 40 / 21));
  // 0.35 is not exact in a float, so an error carried from lap to lap could push a later blink off
  // its frame.
  for (size_t k = 0; k < blinks.size(); ++k) EXPECT_EQ(blinks[k], 21 * (k + 1)) << k;
}

}  // namespace
}  // namespace actions_test
