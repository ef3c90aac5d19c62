#pragma once

#include <memory>
#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/sprite.h"
#include "game/widgets/hue_matrix.h"

namespace eng {
class Texture2D;
}

// A sprite whose colours are turned around the colour wheel by an angle, the
// hue, at draw time. Its fragment shader multiplies every texel by a 3 x 3
// colour matrix computed here from the hue and the displayed opacity; a
// colour tint (setColor) has no visible effect, opacity (own or inherited)
// works as on any sprite. All hue sprites share one program, "hue_program"
// in the engine's program cache; each has its own program state, so each
// keeps its own hue.
class SpriteWithHue : public eng::Sprite {
 public:
  // Never null: a missing image gives an empty sprite that draws nothing, as
  // with Sprite::create. Auto-released.
  static SpriteWithHue* create(const std::string& file);
  static SpriteWithHue* create(const std::string& file, const eng::Rect& rect);  // rect in texture pixels
  static SpriteWithHue* createWithTexture(eng::Texture2D* texture);
  static SpriteWithHue* createWithTexture(eng::Texture2D* texture, const eng::Rect& rect);

  static constexpr const char* kProgramKey = "hue_program";

  float getHue() const { return hue_; }  // radians; 0 when made
  void setHue(float radians);            // any value: the angle wraps
  float getAlpha() const;                // displayed opacity (parents' included) / 255
  // What the next draw uploads as "u_hue": the hue matrix times getAlpha().
  const Mat3& getColorMatrix() const { return matrix_->m; }

  // The colour update: the engine calls it whenever the colour or the own or
  // an inherited opacity changes.
  void onColorOrOpacityChanged() override;
  // At hue 0, full opacity and no tint the shader changes no texel: the
  // standard program then draws the same pixels without a matrix per pixel.
  void draw(eng::Renderer& renderer, const eng::AffineTransform& worldTransform) override;
  void describe(std::vector<std::pair<std::string, std::string>>& out) const override;

 protected:
  SpriteWithHue();
  ~SpriteWithHue() override = default;

  bool initWithTexture(eng::Texture2D* texture);
  bool initWithTexture(eng::Texture2D* texture, const eng::Rect& rect);
  void setupDefaultSettings();  // hue 0
  void initShader();            // shared program, own program state, first matrix
  std::string shaderBody() const;
  void updateAlpha();        // "u_alpha" = getAlpha()
  void updateColorMatrix();  // recomputes the matrix and binds it to "u_hue"

 private:
  // The matrix lives apart from the sprite: a queued draw keeps the program
  // state (and its callback) alive until the renderer flushes, and the sprite
  // may be gone by then.
  struct SharedMatrix {
    Mat3 m{};
  };
  // Uploads `m` to `location` as one mat3, row-major storage, untransposed:
  // GL then reads each row as a column, so the shader's matrix times a column
  // vector is the row vector times `m`.
  static void hueUniformCallback(const Mat3& m, int location);

  float hue_ = 0;
  std::shared_ptr<SharedMatrix> matrix_ = std::make_shared<SharedMatrix>();
};

// The fragment shader of the hue sprites (GLSL ES 1.00).
const char* colorRotationShaderBody();
