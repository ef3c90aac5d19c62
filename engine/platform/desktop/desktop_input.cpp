/*
 * Translates SDL's keys, mouse positions and finger ids into the engine's own. The first two
 * depend only on their arguments, while FingerIds keeps a table: down() adds a finger, find()
 * reads it, and up() or takeAll() frees the ids.
 */
#include "engine/platform/desktop/desktop_input.h"

namespace eng {

KeyCode keyCodeForSdlKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
      return KeyCode::kBack;
    case SDLK_MENU:
      return KeyCode::kMenu;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::kEnter;
    case SDLK_SPACE:
      return KeyCode::kSpace;
    case SDLK_F12:
      return KeyCode::kF12;
    default:
      return KeyCode::kUnknown;
  }
}

Vec2 windowPointToFramePixel(Vec2 point, Size windowPoints, Size drawablePixels) {
  // The division below needs a window size that is not zero.
  if (windowPoints.empty() || drawablePixels.empty()) return point;
  return {point.x * drawablePixels.width / windowPoints.width,
          point.y * drawablePixels.height / windowPoints.height};
}

int FingerIds::down(int64_t sdlFinger) {
  if (auto it = ids_.find(sdlFinger); it != ids_.end()) return it->second;  // a repeated down
  // With ids 1 and 3 in use, a new finger gets 2. The nested search stays cheap because the table
  // never holds more than kMaxFingers entries.
  for (int id = 1; id <= kMaxFingers; ++id) {
    bool taken = false;
    for (const auto& [finger, used] : ids_) taken |= used == id;
    if (!taken) return ids_[sdlFinger] = id;
  }
  return -1;
}

int FingerIds::find(int64_t sdlFinger) const {
  const auto it = ids_.find(sdlFinger);
  return it == ids_.end() ? -1 : it->second;
}

std::vector<int> FingerIds::takeAll() {
  std::vector<int> ids;
  // In the order of SDL's finger ids, not of the touch ids.
  for (const auto& [finger, id] : ids_) ids.push_back(id);
  ids_.clear();
  return ids;
}

int FingerIds::up(int64_t sdlFinger) {
  const auto it = ids_.find(sdlFinger);
  if (it == ids_.end()) return -1;
  const int id = it->second;
  ids_.erase(it);
  return id;
}

}  // namespace eng
