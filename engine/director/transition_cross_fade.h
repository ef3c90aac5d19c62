#pragma once

#include "engine/base/ref_ptr.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"

namespace eng {

class RenderTexture;

// Scene change that blends the outgoing scene into the incoming one over a
// duration. Both scenes run meanwhile (their timers and actions go on); no
// touch reaches either. The director starts and ends it. With GL the
// outgoing scene is shown as the picture of its last frame, fading out.
class TransitionCrossFade : public Scene {
 public:
  static TransitionCrossFade* create(float seconds, Scene* incoming);  // auto-released
  bool isTransition() const override { return true; }

  void start(Scene* outgoing);  // takes over one reference to outgoing (may be null)
  void finishNow();             // ends at once with the incoming scene shown
  Scene* getInScene() const { return in_; }
  Scene* takeInScene();       // hands the reference to the incoming scene over
  float getProgress() const;  // 0 at the start, 1 at the end

  void onEnter() override;
  void update(float dt) override;
  void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) override;

 protected:
  TransitionCrossFade() = default;
  ~TransitionCrossFade() override;

 private:
  void dropOutScene();
  void pictureFrame(Renderer& renderer);  // canvas_ := the frame drawn so far

  Scene* in_ = nullptr;
  Scene* out_ = nullptr;
  RefPtr<RenderTexture> canvas_;
  float duration_ = 0;
  double elapsed_ = 0;
  bool finished_ = false;
  bool pictured_ = false;  // the outgoing scene's last frame has been copied into canvas_
};

}  // namespace eng
