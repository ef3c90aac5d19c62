#pragma once

namespace eng {

// What a draw costs on the software rasteriser the frame cost is measured
// with (llvmpipe with one thread, under callgrind): about 55 instructions a
// blended pixel and 78,000 a quad's setup. So a quad costs what some 1,400
// blended pixels do, and splitting a draw into more quads pays only where it
// leaves out more pixels than that. The one figure behind the atlas packer's
// meshes and cores, the skeleton parts' meshes and cores (tools/assetgen reads
// it from here) and the holes sprites leave under their covers.
inline constexpr int kQuadCostInPixels = 1400;

// A hole cut under a cover (or a core worth noting) costs up to four more quads.
inline constexpr int kMinHolePixels = 4 * kQuadCostInPixels;

}  // namespace eng
