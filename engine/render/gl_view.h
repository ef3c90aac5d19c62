#pragma once

#include <string>

#include "engine/base/geometry.h"

namespace eng {

enum class ResolutionPolicy {
  kExactFit,  // each axis stretched to the frame: nothing cropped, no border
};

// Framebuffer bits the game asks for when its surface is made.
struct GLContextAttrs {
  int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

// The render view: the platform's surface (a window, an Android surface, or
// an offscreen one) and the mapping between its pixels and design points.
class GLView {
 public:
  virtual ~GLView() = default;

  const std::string& getViewName() const { return viewName_; }
  // Frame size in pixels.
  Size getFrameSize() const { return frameSize_; }
  virtual void setFrameSize(float width, float height);

  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  // Design size in points, as the application set it; the frame size until set.
  Size getDesignResolutionSize() const { return designSize_.empty() ? frameSize_ : designSize_; }
  float getScaleX() const { return scaleX_; }  // frame pixels per design point
  float getScaleY() const { return scaleY_; }

  // Platform pixels (origin top left, y down) to design points (origin bottom
  // left, y up), and back.
  Vec2 frameToDesign(Vec2 pixel) const;
  Vec2 designToFrame(Vec2 point) const;

  virtual bool hasGL() const = 0;  // false in the logic-only headless mode
  virtual void makeCurrent() {}
  virtual void swapBuffers() {}
  // Platform events (window, input); false once the user closed the view.
  virtual bool pollEvents() { return true; }
  virtual void end() {}

 protected:
  explicit GLView(std::string name) : viewName_(std::move(name)) {}
  void updateScale();

 private:
  std::string viewName_;
  Size frameSize_;
  Size designSize_;
  float scaleX_ = 1, scaleY_ = 1;
};

}  // namespace eng
