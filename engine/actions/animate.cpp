#include "engine/actions/animate.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_frame.h"
#include "engine/scene/sprite.h"

namespace eng {

Animate* Animate::create(std::vector<std::string> files, float delayPerFrame, bool restoreOriginalFrame) {
  auto* a = new Animate();
  a->delay_ = std::max(0.0f, delayPerFrame);
  a->initWithDuration(float(double(a->delay_) * double(files.size())));
  a->files_ = std::move(files);
  a->restore_ = restoreOriginalFrame;
  a->autorelease();
  return a;
}

Animate::~Animate() { dropOriginal(); }

void Animate::dropOriginal() {
  originalFrame_.reset();
  originalFile_.clear();
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  dropOriginal();
  sprite_ = dynamic_cast<Sprite*>(target);
  shown_ = -1;
  if (sprite_ && restore_) {
    originalFile_ = sprite_->getFileName();
    originalFrame_ = sprite_->getSpriteFrame();
  }
}

void Animate::stop() {
  dropOriginal();
  sprite_ = nullptr;
  shown_ = -1;
  ActionInterval::stop();
}

void Animate::update(float t) {
  if (!sprite_ || files_.empty()) return;
  if (t == 1.0f && restore_) {
    // The very frame it had (the same page, so the batch holds); a missing
    // image by its name, so the sprite reports its file as before.
    if (originalFrame_)
      sprite_->setSpriteFrame(originalFrame_.get());
    else
      sprite_->setTexture(originalFile_);
    shown_ = -1;
    return;
  }
  const int n = int(files_.size());
  // The small bias keeps a frame change that falls on a frame step from
  // slipping a step late through float rounding of t.
  const int index = t >= 1.0f ? n - 1 : std::clamp(int(std::floor(double(t) * n + 1e-5)), 0, n - 1);
  if (index == shown_) return;
  shown_ = index;
  sprite_->setTexture(files_[size_t(index)]);
}

}  // namespace eng
