/*
 * Holds the table that lets one test body run against three item page phases, and the harness
 * steps such a test goes through. Each row pairs a scene factory with tap points, selection
 * globals and overlay name patterns, all indexed by set. SetUp sends the log into log_, enter
 * starts a row's scene and drops the records of that start, and pageTo then moves forward from
 * page 1.
 */
#include "tests/game/phases/item_phase_fixture.h"

#include <filesystem>

#include "game/app/game_globals.h"
#include "game/phases/phase_1.h"
#include "game/phases/phase_3.h"
#include "game/phases/phase_4.h"
#include "game/shell/screen_effects.h"
#include "tests/assets/asset_catalogue.h"

using namespace eng;

const std::vector<ItemPhaseCase>& itemPhaseCases() {
  static const std::vector<ItemPhaseCase> cases = {
      {"phase_1",
       [] { return phase_1::createScene(); },
       {{306, 317}, {462, 317}},
       {&which_hand, &which_braslet},
       {"Hand_%d.png", "braslet_%d.png"}},
      {"phase_3",
       [] { return phase_3::createScene(); },
       {{79, 427}, {79, 578}},
       {&which_leg_mehndi, &which_leg_braslet},
       {"Leg_%d.png", "Leg_ornament_%d.png"}},
      {"phase_4",
       [] { return phase_4::createScene(); },
       {{68, 266}, {68, 388}, {68, 518}},
       {&which_hair_decoration, &which_hair_pin, &which_veni},
       {"use_hairdecoration_%d.png", "use_hairpin_%d.png", "use_veni_%d.png"}},
  };
  return cases;
}

Vec2 ItemPhaseHarness::slot(int item) {
  const ItemStrip::Slot& s = ItemStrip::slotOf(item);
  return s.position;
}

void ItemPhaseHarness::SetUp() {
  PhaseHarness::SetUp();
  // The sink captures this fixture, so TearDown must put the old one back; gtest runs TearDown
  // even after the skip below.
  oldSink_ = setLogSink([this](const std::string& line) { log_.push_back(line); });
  // Taps find thumbnails by their images' sizes. Until the item art is made
  // there is nothing to tap; once the catalogue says it is made, it must be there.
  if (!AssetCatalogue::shared().producedWaves().count("items") &&
      !std::filesystem::exists(std::filesystem::path(TAMBUREL_ASSET_DIR) / "phase_1_thumb_1_1.png"))
    GTEST_SKIP() << "the item art is not made yet";
}

void ItemPhaseHarness::TearDown() {
  setLogSink(oldSink_);
  PhaseHarness::TearDown();
}

ItemPagePhase* ItemPhaseHarness::enter(const ItemPhaseCase& c) {
  enterScene(c.scene());
  clearRecords();
  log_.clear();
  return phase();
}

// Taps next page - 1 times, so 3 means two taps and 1 means none; it doesn't look at the page
// shown.
void ItemPhaseHarness::pageTo(int page) {
  for (int p = 1; p < page; ++p) {
    tapAt(kNext);
    seconds(0.85);
  }
}

int ItemPhaseHarness::praises() const {
  int n = 0;
  for (const char* f : kPraiseSounds) n += count(f);
  return n;
}

// The pattern must contain "%d": "Hand_%d.png" with 7 splits at index 5 and gives "Hand_7.png".
std::string ItemPhaseHarness::filled(const std::string& pattern, int n) {
  const size_t at = pattern.find("%d");
  return pattern.substr(0, at) + std::to_string(n) + pattern.substr(at + 2);
}
