#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/ref_ptr.h"
#include "engine/particles/particle_config.h"
#include "engine/particles/particle_simulation.h"
#include "engine/render/texture2d.h"
#include "engine/render/vertex.h"
#include "engine/scene/node.h"

namespace eng {

// A particle effect as a node. It emits from its own position; particles
// once born move freely in the world, so moving the emitter (or its parent)
// leaves them where they are, while the emitter's scale, rotation and
// mirroring at their birth shape them. A new system runs at once; it steps
// on the node's per-frame update and draws all its particles in one batch.
class ParticleSystem : public Node {
 public:
  // From a property-list definition (FORMAT.md). Never null: a missing or
  // unreadable file gives an empty system that shows nothing (one log line).
  // Each file is read and parsed once (again only when it changes on disk),
  // so a broken one is logged once, not at every system. Auto-released.
  static ParticleSystem* create(const std::string& plistFile);
  // Forgets the parsed files (at shutdown).
  static void clearFileCache();
  // From a definition already in memory; `texture` may be null (nothing is
  // drawn then). Auto-released.
  static ParticleSystem* createWithConfig(const ParticleConfig& config, Texture2D* texture);

  // No new particles; the live ones run out their lives.
  void stopSystem();
  // Starts over from the beginning, also while running: live particles
  // vanish and emission resumes for the full duration.
  void resetSystem();
  bool isActive() const { return simulation_.isActive(); }  // still emitting
  // Stopped (or its duration over) and no particle left.
  bool isFinished() const { return simulation_.finished(); }
  // When on, the system removes itself from its parent once finished.
  void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }
  bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

  size_t getParticleCount() const { return simulation_.particleCount(); }
  const ParticleSimulation& getSimulation() const { return simulation_; }
  const std::string& getFileName() const { return file_; }
  Texture2D* getTexture() const { return texture_.get(); }
  // The file's blend, adapted to premultiplied textures; may be replaced.
  const BlendFunc& getBlendFunc() const { return blend_; }
  void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }

  void update(float dt) override;
  void draw(Renderer& renderer, const AffineTransform& worldTransform) override;
  void onEnter() override;
  void onExit() override;
  void describe(std::vector<std::pair<std::string, std::string>>& out) const override;

 protected:
  ParticleSystem(const ParticleConfig& config, Texture2D* texture, std::string file);
  ~ParticleSystem() override = default;

 private:
  static RefPtr<Texture2D> loadTexture(const ParticleConfig& config, const std::string& plistFile);

  ParticleSimulation simulation_;
  RefPtr<Texture2D> texture_;
  BlendFunc blend_;
  std::string file_;
  bool autoRemoveOnFinish_ = false;
  std::vector<V3F_C4B_T2F_Quad> quads_;  // reused between frames
};

}  // namespace eng
