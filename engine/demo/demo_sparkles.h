#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/base/ref_ptr.h"
#include "engine/particles/particle_config.h"
#include "engine/render/texture2d.h"
#include "engine/scene/node.h"

namespace eng {

class ParticleSystem;

// The tap burst: coloured stars with white glints among them (the glints
// show where the stars' colour meets its own, on the buddy), two particle
// systems that start over wherever they are asked to, so quick taps never
// pile up bursts. The stars' colour can change; stars still in the air then
// finish in their old colour. Place this node at the origin of the space the
// burst points are given in.
class DemoSparkles : public Node {
 public:
  // From the two plists; waits for the first burstAt(). Auto-released.
  static DemoSparkles* create(const std::string& starsFile, const std::string& glintsFile);

  // Moves the emitter to `point` (this node's space) and restarts it.
  void burstAt(const Vec2& point);
  // Sparkles of `tint` from the next burst on: light at birth, `tint` as they fade.
  void setColour(const Color3B& tint);
  ParticleSystem* getBurst() const { return burst_; }
  ParticleSystem* getGlints() const { return glints_; }

 protected:
  DemoSparkles() = default;
  bool initWithFiles(const std::string& starsFile, const std::string& glintsFile);

 private:
  void adopt(ParticleSystem* burst);

  ParticleSystem* burst_ = nullptr;   // child: the coloured stars
  ParticleSystem* glints_ = nullptr;  // child, drawn over the stars
  ParticleConfig config_;             // the plist's, recoloured for each new burst
  RefPtr<Texture2D> texture_;
};

}  // namespace eng
