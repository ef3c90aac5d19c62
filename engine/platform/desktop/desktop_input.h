#pragma once

#include <SDL_keycode.h>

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

}  // namespace eng
