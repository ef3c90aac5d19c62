#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace eng {

// A particle effect as an editor describes it in its XML property list
// (engine/particles/FORMAT.md lists the keys). Angles are in degrees counter-
// clockwise from +x, distances in points, times in seconds; each "Var" is the
// half-width of a uniform spread around its base value.
struct ParticleConfig {
  enum class EmitterType { Gravity = 0, Radius = 1 };

  // Limits that keep a hostile or mistyped file from exhausting memory or
  // overflowing the arithmetic; values outside are clamped.
  static constexpr int kMaxParticles = 10000;
  static constexpr float kMaxLifespan = 3600;
  static constexpr float kMaxMagnitude = 1e6f;
  static constexpr size_t kMaxImageBytes = 32u << 20;
  // A definition file: room for a large embedded image, far from gigabytes.
  static constexpr size_t kMaxFileBytes = 16u << 20;

  bool valid = false;  // false: the file was missing or unreadable; the effect shows nothing

  int maxParticles = 0;
  float duration = -1;     // seconds of emission; -1 emits until stopped
  float emissionRate = 0;  // particles per second (from the file, or maxParticles / lifespan)
  float lifespan = 0, lifespanVar = 0;
  float angle = 0, angleVar = 0;
  Vec2 sourcePosition, sourcePositionVar;  // the editor's emitter place (unused) and the birth spread

  EmitterType emitterType = EmitterType::Gravity;
  // Gravity mode.
  Vec2 gravity;
  float speed = 0, speedVar = 0;
  float radialAccel = 0, radialAccelVar = 0;
  float tangentialAccel = 0, tangentialAccelVar = 0;
  // Radius mode: particles circle the emitter, from maxRadius to minRadius.
  float maxRadius = 0, maxRadiusVar = 0;
  float minRadius = 0, minRadiusVar = 0;
  float rotatePerSecond = 0, rotatePerSecondVar = 0;

  // Edge length of the particle quad in points; finishSize -1 keeps the start size.
  float startSize = 0, startSizeVar = 0;
  float finishSize = 0, finishSizeVar = 0;
  static constexpr float kSizeSameAsStart = -1;
  // Rotation of the quad, degrees clockwise.
  float rotationStart = 0, rotationStartVar = 0;
  float rotationEnd = 0, rotationEndVar = 0;
  // Straight (not premultiplied) colours, channels 0..1.
  Color4F startColor, startColorVar{0, 0, 0, 0};
  Color4F finishColor, finishColorVar{0, 0, 0, 0};

  // As written in the file (GL enums); the file's alpha-weighted source is
  // meant for straight-alpha textures.
  BlendFunc blendFunc = {BlendFunc::kSrcAlpha, BlendFunc::kOneMinusSrcAlpha};
  std::string textureFileName;
  std::vector<unsigned char> textureImage;  // image file bytes from textureImageData; empty if none

  bool empty() const { return !valid || maxParticles <= 0; }
  // The blend for our premultiplied textures and vertex colours: an alpha-
  // weighted source factor becomes ONE, since the colour already carries alpha.
  BlendFunc premultipliedBlend() const;

  // Reads a definition from plist bytes. Unknown keys are ignored, missing or
  // unreadable values take their defaults, absurd ones are clamped. Bytes
  // that are no property list give an invalid config and one log line naming
  // `sourceName`.
  static ParticleConfig fromPlist(const void* data, size_t size, const std::string& sourceName);
  // The same for an asset read through FileUtils; a missing file gives an
  // invalid config and one log line.
  static ParticleConfig fromFile(const std::string& name);
};

}  // namespace eng
