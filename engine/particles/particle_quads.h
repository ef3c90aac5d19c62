#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/particles/particle.h"
#include "engine/render/vertex.h"

namespace eng {

// Appends one textured quad per visible particle (size > 0, alpha > 0) to
// `out`: corners in world points through each particle's birth frame and
// then `post` (identity unless the drawing root differs from the world),
// colours premultiplied and multiplied by `opacity` (0..1), UVs over the
// whole texture. Returns how many quads were added.
size_t appendParticleQuads(const std::vector<Particle>& particles, const AffineTransform& post, float opacity,
                           std::vector<V3F_C4B_T2F_Quad>& out);

}  // namespace eng
