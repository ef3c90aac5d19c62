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
  if (windowPoints.empty() || drawablePixels.empty()) return point;
  return {point.x * drawablePixels.width / windowPoints.width,
          point.y * drawablePixels.height / windowPoints.height};
}

}  // namespace eng
