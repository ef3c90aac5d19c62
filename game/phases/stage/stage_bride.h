#pragma once

#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace eng {
class Layer;
class Sprite;
}  // namespace eng

// What only the stage shows of her, placed in the dress-up's design points
// among its parts. A piece with a choice shows image `choice` of its
// pattern when one was made (1 to `count`) and nothing otherwise; one
// without (count 0) is always there.
struct StagePiece {
  const char* pattern;  // "%d" = the choice
  eng::Vec2 at;         // centre
  int z;                // among the dress-up parts
  const int* choice;    // a phase's global, or null
  const char* mapKey;   // ... or its key in mackup_values
  int count;
};
inline constexpr int kStagePieceCount = 8, kBlinkPiece = 7;  // the closed eyes, shown only in a blink
extern const StagePiece kStagePieces[kStagePieceCount];

// The whole bride on the wedding stage, wearing everything chosen in the
// run: the dress-up bride's parts as that phase restores them (the makeup
// rides along in them), plus what only the stage shows (the nose ring, the
// hand and leg henna with their jewellery, the hair pin, bare feet). Everything is placed
// in the dress-up's design points inside one layer, and that layer is
// scaled up about her feet, so every piece lines up as it does there.
// She blinks and sways a little while the scene runs.
class StageBride : public eng::Node {
 public:
  static StageBride* create();  // auto-released

  static constexpr float kScale = 1.1f;  // of the dress-up bride

  // Where she stands (her feet, in design points) and her parts' layer.
  eng::Layer* parts() const { return parts_; }
  eng::Sprite* body() const { return body_; }
  eng::Sprite* dress() const { return dress_; }
  eng::Sprite* blink() const { return blink_; }
  // Whether a point in the parent's space is on her (body and dress).
  bool isOn(eng::Vec2 pointInParent) const;
  // The images she shows, in the order they were added (for tests).
  std::vector<std::string> wornImages() const;

 protected:
  bool init() override;

 private:
  void addStagePieces();
  void startIdle();

  eng::Layer* parts_ = nullptr;
  eng::Sprite* body_ = nullptr;
  eng::Sprite* dress_ = nullptr;
  eng::Sprite* blink_ = nullptr;
};
