/*
 * Holds one process-wide flag that starts false only when ENG_PLAIN_DRAW is defined.
 */
#include "engine/render/draw_shortcuts.h"

namespace eng {

namespace {
#ifdef ENG_PLAIN_DRAW
bool shortcutsOn = false;
#else
bool shortcutsOn = true;
#endif
}  // namespace

bool drawShortcutsOn() { return shortcutsOn; }
void setDrawShortcutsOn(bool on) { shortcutsOn = on; }

}  // namespace eng
