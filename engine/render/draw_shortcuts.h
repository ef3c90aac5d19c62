#pragma once

namespace eng {

// The frame-cost shortcuts: the frame's clear left out under a full-frame
// opaque first draw, still runs drawn from a picture (Renderer::beginCachedRun),
// what covers hide left out (Sprite::setCoveredBy), atlas frames and skeleton
// parts drawn as their meshes, opaque images drawn unblended, sprites at
// opacity 0 skipped.
// Each is meant to change no pixel. With them off, every frame is drawn the
// plain way, to compare against, or to tell whether a fault is a shortcut's.
// On unless the build or the runner's --plain-draw turns them off.
bool drawShortcutsOn();
void setDrawShortcutsOn(bool on);

}  // namespace eng
