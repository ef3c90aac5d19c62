#pragma once

#include <functional>
#include <string>

#include "engine/base/ref_ptr.h"
#include "engine/ui/widget.h"

namespace eng {
class Sprite;
}

namespace eng::ui {

// A horizontal slider in its own space: a track image (its size is the
// slider's content size), a progress image drawn from the left end up to the
// value, and a thumb at the value. Dragging the thumb moves it with the
// finger; touching the track elsewhere puts the thumb there. Touch points are
// taken into the slider's own space, so a slider rotated by 90 degrees
// clockwise has its minimum at the top end. Values are clamped to
// [minimum, maximum] (0..100 until set).
class Slider : public Widget {
 public:
  enum class EventType { kValueChanged, kThumbDown, kThumbUp, kThumbCancelled };
  using Callback = std::function<void(Ref* sender, EventType type)>;

  static Slider* create();  // no images yet; auto-released
  // Track, progress and thumb images; never null. Auto-released.
  static Slider* create(const std::string& bar, const std::string& progress, const std::string& thumb);

  void loadBarTexture(const std::string& file);  // content size follows the track image
  void loadProgressBarTexture(const std::string& file);
  // Thumb images; empty pressed or disabled names show the normal image.
  void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                            const std::string& disabled = "");

  void setMinimumValue(float value);  // the maximum is raised to it if lower
  void setMaximumValue(float value);  // the minimum is lowered to it if higher
  float getMinimumValue() const { return min_; }
  float getMaximumValue() const { return max_; }
  void setValue(float value);  // clamped; reports nothing
  float getValue() const { return value_; }
  void setPercent(float percent);  // 0..100 of the range; clamped; reports nothing
  float getPercent() const;

  // Called with kValueChanged whenever a touch changes the value (not for setValue),
  // and with the thumb's down, up and cancel events.
  void addEventListener(Callback callback) { callback_ = std::move(callback); }

  // Touch area: the band the thumb travels through, as wide as the track plus
  // half a thumb at each end and as tall as the taller of track and thumb.
  bool hitTest(const Vec2& worldPoint) const override;
  Vec2 thumbPosition() const;  // thumb centre in the slider's own points

  void onExit() override;
  void draw(Renderer& renderer, const AffineTransform& worldTransform) override;
  void describe(std::vector<std::pair<std::string, std::string>>& out) const override;

 protected:
  Slider();
  ~Slider() override;
  bool init() override;

  bool onTouchBegan(Touch* touch) override;
  void onTouchMoved(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;
  void onTouchCancelled(Touch* touch) override;
  void onLookChanged() override;

 private:
  float fraction() const;
  void moveTo(Touch* touch);  // value under the finger, reported if it changed
  void report(EventType type);
  void layout();

  RefPtr<Sprite> bar_, progress_, thumb_;
  std::string thumbNormal_, thumbPressed_, thumbDisabled_;
  Callback callback_;
  float min_ = 0, max_ = 100, value_ = 0;
  int touchId_ = -1;
  float grabOffset_ = 0;  // finger to thumb centre, so a grabbed thumb does not jump
};

}  // namespace eng::ui
