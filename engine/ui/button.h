#pragma once

#include <string>

#include "engine/base/ref_ptr.h"
#include "engine/ui/widget.h"

namespace eng {
class Sprite;
}

namespace eng::ui {

// A push button drawn from up to three images: normal, pressed (while a
// finger is on it) and disabled (while not bright). Empty names fall back to
// the normal image. Its content size is the normal image's size (0 when the
// image is missing: such a button is never hit). Reports kBegan, kMoved and
// then kEnded (released on the button) or kCancelled (released elsewhere or
// taken over by a scroll view) to one callback; the game tells buttons apart
// by their tags. Children with a negative z-order are drawn under the image.
class Button : public Widget {
 public:
  static Button* create();  // no image yet; auto-released
  // Never null; a missing image gives an empty button. Auto-released.
  static Button* create(const std::string& normal, const std::string& pressed = "",
                        const std::string& disabled = "");

  void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
  void loadTextureNormal(const std::string& file);  // content size follows the new image
  void loadTexturePressed(const std::string& file);
  void loadTextureDisabled(const std::string& file);
  const std::string& getNormalFile() const { return normalFile_; }

  // A small zoom of the image while pressed (the node's own scale is left alone,
  // so the game's pulses on the button are unaffected). Off by default.
  void setPressedActionEnabled(bool enabled) { zoomOnPress_ = enabled; }
  bool isPressedActionEnabled() const { return zoomOnPress_; }
  void setZoomScale(float extra) { zoomExtra_ = extra; }  // 0.1 = 10 % larger while pressed
  float getZoomScale() const { return zoomExtra_; }
  float getImageZoom() const { return zoom_; }  // current zoom of the image, 1 at rest

  // Mirrors the image left to right without touching the node's scale, so
  // scale pulses on the button keep the mirror.
  void setFlippedX(bool flipped);
  bool isFlippedX() const { return flippedX_; }

  void setColor(const Color3B& color) override;
  void draw(Renderer& renderer, const AffineTransform& worldTransform) override;
  void describe(std::vector<std::pair<std::string, std::string>>& out) const override;

 protected:
  Button();
  ~Button() override;
  bool init() override;
  void onLookChanged() override;

 private:
  void showImage();
  void stepZoom(float dt);

  RefPtr<Sprite> image_;  // drawn by the button, not one of its children
  std::string normalFile_, pressedFile_, disabledFile_;
  std::string shownFile_;
  bool zoomOnPress_ = false;
  bool flippedX_ = false;
  float zoomExtra_ = 0.1f;
  float zoom_ = 1.0f;
};

}  // namespace eng::ui
