#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/ui/widget.h"

namespace eng::ui {
class Button;
class ScrollView;
}  // namespace eng::ui

// The column of buttons the dress-up and makeup phases scroll behind their
// item panel's door: the buttons, their stands, the scroll view and the
// drop-in that rains the buttons into it.

// A push button of `image` with `tag`, enabled, at the mean design scale.
eng::ui::Button* createLookButton(const std::string& image, int tag, eng::ui::Widget::TouchCallback onTouch);

// Puts the "stand.png" the button stands on under it (z-order -1), its
// centre `offset` from the button's centre in the button's unscaled points.
void addStand(eng::ui::Button* button, eng::Vec2 offset);

// A vertical scroll view at `at` (design points, its lower-left corner), at
// the mean design scale, bouncing, with an invisible scroll bar. Its window
// is `widthFactor` times the first button's width by 660 design points; its
// content is the first button's width by `count` times its height.
eng::ui::ScrollView* createLookScrollView(eng::Vec2 at, float widthFactor, const eng::ui::Button* first,
                                          int count);

// Places the buttons top to bottom, each one its own height below the one
// before, from the top of a content `innerHeight` high, in the column at
// design x `x`; each starts 1100 points above its place and falls into it
// in 1 s.
void dropInColumn(const std::vector<eng::ui::Button*>& buttons, float innerHeight, float x);

inline constexpr float kDropInHeight = 1100;  // points, not design-scaled
inline constexpr float kDropInSeconds = 1.0f;
