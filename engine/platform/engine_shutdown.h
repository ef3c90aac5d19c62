#pragma once

#include <cstdint>

namespace eng {

// Ends what the engine holds, in the order that lets each piece go cleanly:
// the running scene and every timer, action and listener, the overlay node,
// the renderer's own texture, the texture and program caches, the sounds; then the frames' pool is
// drained. Call it while the GL context (if any) is still current. The view
// and the sound backend stay as they are. Objects still alive after it are
// leaks: they are logged, and their count is returned.
int64_t shutDownEngine();

}  // namespace eng
