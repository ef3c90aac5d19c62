#pragma once

#include <string>

// Which images are in texture memory. The menus' page and images stay for the
// whole game; a phase's page and background are decoded ahead of it (on the
// worker thread, while the level select's picture bounces) and released once
// its scene has gone, so the GPU holds the menus plus one phase, never all six.
// The wedding stage is decoded ahead while a button to it bounces, and the
// dress-up it may go back to while the exit popup's yes is taken.
namespace residency {

inline const std::string kMenus = "menus";

// Queues the group's files for decoding on the worker (nothing without GL).
void preload(const std::string& group);
// Releases every image only the caches hold, but the menus' and `group`'s.
// For once the scene before has gone: what it alone drew from is freed.
void keepOnly(const std::string& group);

}  // namespace residency
