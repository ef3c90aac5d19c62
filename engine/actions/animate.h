#pragma once

#include <string>
#include <vector>

#include "engine/actions/action.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/sprite_frame.h"

namespace eng {

class Sprite;
class SpriteFrame;

// Flip-book animation: shows image files one after the other on a Sprite, each
// for `delayPerFrame` seconds (duration: frames x delay). The first frame shows
// on the first step. Ends on the last frame, or, with restoreOriginalFrame, on
// the image the sprite had before it started. Stopped early, it leaves the
// frame it was showing. A target that is not a Sprite is left alone.
class Animate : public ActionInterval {
 public:
  // Files are loaded by name when shown; a missing one leaves an empty sprite. Auto-released.
  static Animate* create(std::vector<std::string> files, float delayPerFrame, bool restoreOriginalFrame);

  void startWithTarget(Node* target) override;  // remembers the sprite's image for restoring
  void stop() override;  // never touches the sprite: it may be stopped while the sprite is being destroyed
  void update(float t) override;

  const std::vector<std::string>& getFiles() const { return files_; }
  float getDelayPerFrame() const { return delay_; }

 protected:
  Animate() = default;
  ~Animate() override;

 private:
  void dropOriginal();

  std::vector<std::string> files_;
  float delay_ = 0;
  bool restore_ = false;
  Sprite* sprite_ = nullptr;  // the target as a sprite, or null
  int shown_ = -1;            // index of the frame on the sprite
  std::string originalFile_;
  RefPtr<SpriteFrame> originalFrame_;  // while running, for restoring
};

}  // namespace eng
