/*
 * Converts live particles into vertex quads for the renderer. Each particle that passes the
 * visibility checks gets one premultiplied colour for all four corners, which are rotated around
 * its position and then mapped through its birth frame and the caller's transform. Quads are
 * appended, so earlier contents of the output survive.
 */
#include "engine/particles/particle_quads.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

size_t appendParticleQuads(const std::vector<Particle>& particles, const AffineTransform& post, float opacity,
                           std::vector<V3F_C4B_T2F_Quad>& out) {
  const size_t before = out.size();
  opacity = std::clamp(opacity, 0.f, 1.f);
  for (const Particle& p : particles) {
    const float a = p.color.a * opacity;
    if (p.size <= 0 || a <= 0) continue;
    const Color4B color{toByte(p.color.r * a), toByte(p.color.g * a), toByte(p.color.b * a), toByte(a)};
    // An alpha below about 0.002 passes the test above but rounds to byte 0, so it is skipped
    // here.
    if (color.a == 0) continue;

    const float h = p.size * 0.5f;
    // Clockwise rotation in a y-up frame.
    const float rad = -p.rotation * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    // The birth frame applies first, then post; swapping them would misplace particles under
    // another root.
    const AffineTransform m = post.after(p.birth);
    auto corner = [&](float dx, float dy, float u, float v) {
      const Vec2 local(p.pos.x + dx * cs - dy * sn, p.pos.y + dx * sn + dy * cs);
      const Vec2 w = m.apply(local);
      V3F_C4B_T2F vert;
      vert.x = w.x;
      vert.y = w.y;
      vert.color = color;
      vert.u = u;
      vert.v = v;
      return vert;
    };
    V3F_C4B_T2F_Quad q;
    q.bl = corner(-h, -h, 0, 1);
    q.br = corner(h, -h, 1, 1);
    q.tl = corner(-h, h, 0, 0);
    q.tr = corner(h, h, 1, 0);
    out.push_back(q);
  }
  return out.size() - before;
}

}  // namespace eng
