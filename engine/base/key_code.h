#pragma once

namespace eng {

// Keys the game reacts to. The platform maps its own codes onto these:
// Android's back key, and Escape or Backspace on the desktop, become kBack.
enum class KeyCode { kUnknown, kBack, kMenu, kEnter, kSpace, kF12 };

}  // namespace eng
