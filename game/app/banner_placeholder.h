#pragma once

#include "engine/scene/node.h"

// Where the ad service's top banner would cover the window: a plain strip of
// the banner's height in frame pixels, drawn over every scene, so that the
// game's squeeze away from the banner can be seen on the desktop.
class BannerPlaceholder : public eng::Node {
 public:
  static BannerPlaceholder* create(int bannerPixels);  // auto-released
  void visit(eng::Renderer& renderer, const eng::AffineTransform& parentTransform,
             uint8_t parentOpacity) override;

 private:
  BannerPlaceholder() = default;
  int pixels_ = 0;
};
