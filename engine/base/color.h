/*
 * Small colour and blend values that compare member by member. Colours default to opaque white,
 * and BlendFunc to the factors of premultiplied().
 */
#pragma once

#include <cstdint>

namespace eng {

struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color3B&) const = default;
  static constexpr Color3B white() { return {255, 255, 255}; }
  static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color4F&) const = default;
};

// Blend factors as GL enum values, so that core code needs no GL header.
struct BlendFunc {
  uint32_t src = 1;       // GL_ONE: textures are premultiplied
  uint32_t dst = 0x0303;  // GL_ONE_MINUS_SRC_ALPHA
  constexpr bool operator==(const BlendFunc&) const = default;

  static constexpr uint32_t kZero = 0, kOne = 1, kSrcAlpha = 0x0302, kOneMinusSrcAlpha = 0x0303,
                            kDstAlpha = 0x0304, kOneMinusDstAlpha = 0x0305, kSrcColor = 0x0300,
                            kOneMinusSrcColor = 0x0301, kDstColor = 0x0306, kOneMinusDstColor = 0x0307;
  // Source + target * (1 - alpha): the source colour already contains its alpha.
  static constexpr BlendFunc premultiplied() { return {kOne, kOneMinusSrcAlpha}; }
  // The source is multiplied by its alpha here: 200 at alpha 0.5 over 100 gives 100 + 50 = 150.
  static constexpr BlendFunc straightAlpha() { return {kSrcAlpha, kOneMinusSrcAlpha}; }
  // The target keeps its full value, so drawing can only brighten it.
  static constexpr BlendFunc additive() { return {kSrcAlpha, kOne}; }
  // The source replaces the target, whatever its alpha.
  static constexpr BlendFunc disabled() { return {kOne, kZero}; }
};

}  // namespace eng
