#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/base/ref_ptr.h"
#include "engine/particles/particle_config.h"
#include "engine/render/texture2d.h"
#include "engine/scene/node.h"

namespace eng {

class ParticleSystem;

// The tap burst: one particle system that starts over wherever it is asked
// to (so quick taps never pile up bursts), in a colour that can change. A
// burst still in the air when the colour changes finishes in its old colour.
// Place this node at the origin of the space the burst points are given in.
class DemoSparkles : public Node {
 public:
  // From the plist; waits for the first burstAt(). Auto-released.
  static DemoSparkles* create(const std::string& plistFile);

  // Moves the emitter to `point` (this node's space) and restarts it.
  void burstAt(const Vec2& point);
  // Sparkles of `tint` from the next burst on: light at birth, `tint` as they fade.
  void setColour(const Color3B& tint);
  ParticleSystem* getBurst() const { return burst_; }

 protected:
  DemoSparkles() = default;
  bool initWithFile(const std::string& plistFile);

 private:
  void adopt(ParticleSystem* burst);

  ParticleSystem* burst_ = nullptr;  // child
  ParticleConfig config_;            // the plist's, recoloured for each new burst
  RefPtr<Texture2D> texture_;
};

}  // namespace eng
