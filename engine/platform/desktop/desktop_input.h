#pragma once

#include <SDL_keycode.h>

#include <cstdint>
#include <map>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/key_code.h"

namespace eng {

// The engine's key for an SDL key: Escape and Backspace are the back key, as
// Android's back button; kUnknown for keys the game does not use.
KeyCode keyCodeForSdlKey(SDL_Keycode key);

// A mouse position in window points (what SDL reports) as frame pixels: on a
// HiDPI screen the GL drawable has more pixels than the window has points.
// An empty size leaves the point as it is.
Vec2 windowPointToFramePixel(Vec2 point, Size windowPoints, Size drawablePixels);

// SDL's finger ids (large and arbitrary) as the engine's touch ids: the
// smallest free one from 1 up (0 is the mouse), for as long as the finger is
// down. At most kMaxFingers fingers at once; more are ignored.
class FingerIds {
 public:
  static constexpr int kMaxFingers = 10;
  int down(int64_t sdlFinger);        // the new id, or -1 when all are taken
  int find(int64_t sdlFinger) const;  // -1 for a finger that is not down
  int up(int64_t sdlFinger);          // the id it had (now free), or -1
  std::vector<int> takeAll();         // the ids of every finger down, all now free
  size_t count() const { return ids_.size(); }

 private:
  std::map<int64_t, int> ids_;
};

}  // namespace eng
