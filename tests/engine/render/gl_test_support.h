#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/render/vertex.h"

namespace eng {
class EglContext;
class Renderer;
class Texture2D;
}  // namespace eng

namespace render_test {

// One GL context for the whole test binary, resized as tests need; nullptr
// when the machine has no GL (the pixel tests then skip).
eng::EglContext* sharedGL(int width, int height);

// Skips the current test unless a GL context of the frame size can be had.
#define REQUIRE_GL(width, height)                                                        \
  do {                                                                                   \
    if (!render_test::sharedGL(width, height)) GTEST_SKIP() << "no GLES2 context (EGL)"; \
  } while (0)

// A renderer set up for an exact-fit frame of `frame` pixels over `design` points.
void setUpRenderer(eng::Renderer& r, eng::Size frame, eng::Size design = {768, 1024});

// A quad over `r` (points) showing a whole texture upright, in colour `c`.
eng::V3F_C4B_T2F_Quad quadOver(const eng::Rect& r, eng::Color4B c = {255, 255, 255, 255});

// A texture of one colour (straight alpha), not cached.
eng::Texture2D* solidTexture(int w, int h, eng::Color4B color);

// Pixel (x, y), origin top left, of an RGBA top-down buffer `width` wide.
eng::Color4B pixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y);
// Frame pixel under design point p of an exact-fit frame (pixel centres).
eng::Color4B framePixelAtPoint(const std::vector<uint8_t>& rgba, eng::Size frame, eng::Size design,
                               eng::Vec2 p);

// Channels within `tolerance` of each other.
::testing::AssertionResult near(eng::Color4B actual, eng::Color4B expected, int tolerance = 2);

// Folder for files the tests write (created on demand).
std::string scratchDir();

}  // namespace render_test
