#pragma once

#include <climits>
#include <memory>

#include "engine/base/key_code.h"
#include "engine/scene/node.h"

namespace eng {

class DrawCache;
class Event;

// A full-window node that screens derive from. Placed by its lower-left
// corner; its anchor point is the pivot of scale and rotation, so anchor
// (0.5, 0) with a vertical scale squeezes it toward the bottom edge.
class Layer : public Node {
 public:
  static Layer* create();  // auto-released

  // Back and other keys reach onKeyReleased() while enabled.
  void setKeypadEnabled(bool enabled);
  bool isKeypadEnabled() const { return keypadEnabled_; }
  virtual void onKeyReleased(KeyCode key, Event* event);
  void cleanup() override;  // also ends key handling

  // Children with a z-order below `z` are the layer's backdrop: while what
  // they draw repeats from frame to frame, one opaque picture of it is drawn
  // instead (Renderer::beginCachedRun), which spares the blending of every
  // still layer under a screen's live controls. It works where the layer
  // opens its frame (a screen's layer); INT_MIN, the default, turns it off.
  void setCachedBelowZ(int z);
  int cachedBelowZ() const { return cachedBelowZ_; }
  const DrawCache* drawCache() const { return cache_.get(); }  // null while off
  // All the layer draws as one more cached run, around the backdrop's: while
  // nothing of it moves (a popup standing over a still screen), each frame
  // is one picture. Off by default; turning it off drops its picture.
  void setCachedWhole(bool on);
  const DrawCache* wholeDrawCache() const { return wholeCache_.get(); }  // null while off

  void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) override;

 protected:
  Layer();
  ~Layer() override;
  void reachingZ(Renderer& renderer, int z) override;  // ends the cached run at the cut
  bool init() override;

 private:
  bool keypadEnabled_ = false;
  void endRun(Renderer& renderer);  // once a visit

  int cachedBelowZ_ = INT_MIN;
  std::unique_ptr<DrawCache> cache_, wholeCache_;
  bool inRun_ = false;  // between beginCachedRun and endCachedRun within a visit
};

}  // namespace eng
