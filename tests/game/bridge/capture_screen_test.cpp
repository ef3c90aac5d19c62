#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/file_utils.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/render/renderer.h"
#include "engine/scene/sprite.h"
#include "game/bridge/bridge_class.h"
#include "tests/engine/base/frame_fixture.h"
#include "tests/engine/render/gl_test_support.h"

namespace {

using render_test::near;
using render_test::pixelAt;

constexpr eng::Color4B kRed{255, 0, 0, 255}, kClear{0, 0, 0, 0};

class CaptureScreenTest : public core_test::FrameTest {
 protected:
  void SetUp() override {
    core_test::FrameTest::SetUp();
    savedWritable_ = eng::FileUtils::instance().writablePath();
    dir_ = render_test::scratchDir() + "capture/";
    std::filesystem::remove_all(dir_);
    eng::FileUtils::instance().setWritablePath(dir_);
    eng::setLogSink([this](const std::string& line) { log_.push_back(line); });
  }
  void TearDown() override {
    eng::setLogSink(nullptr);
    eng::FileUtils::instance().setWritablePath(savedWritable_);
    core_test::FrameTest::TearDown();
  }

  std::string savedWritable_, dir_;
  std::vector<std::string> log_;
};

// A frame of any size gives a picture of the 768 x 1024 design space, with
// the scene where it stands in design points.
TEST_F(CaptureScreenTest, SavesTheRunningSceneAsA768By1024Png) {
  REQUIRE_GL(768, 1024);
  // The first sprite drawn makes the renderer's shared program state, which
  // it keeps; that is not the capture's to give back.
  runLayerScene()->addChild(eng::Sprite::createWithTexture(render_test::solidTexture(2, 2, kRed)));
  frames(1);
  director().reset();
  baseline_ = eng::Ref::liveCount();

  for (const eng::Size frame : {eng::Size(768, 1024), eng::Size(1080, 1920)}) {
    SCOPED_TRACE(std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)));
    REQUIRE_GL(int(frame.width), int(frame.height));
    render_test::setUpRenderer(director().getRenderer(), frame);
    eng::Layer* layer = runLayerScene();
    eng::Sprite* box = eng::Sprite::createWithTexture(render_test::solidTexture(200, 200, kRed));
    box->setPosition(200, 300);  // covers x 100..300, y 200..400 (y up)
    layer->addChild(box);
    frames(1);
    log_.clear();

    BridgeClass::CaptureScreen();
    frames(1);  // the frame's end releases the offscreen target

    const std::string path = dir_ + "ScreenShot.png";
    EXPECT_EQ(log_, std::vector<std::string>{"File path ::  " + path});
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr) << path;
    const std::vector<uint8_t> px(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    EXPECT_EQ(w, 768);
    EXPECT_EQ(h, 1024);
    EXPECT_EQ(n, 4);  // saved with alpha
    auto at = [&](int x, int yUp) { return pixelAt(px, w, x, h - 1 - yUp); };
    EXPECT_TRUE(near(at(200, 300), kRed));
    EXPECT_TRUE(near(at(102, 202), kRed));
    EXPECT_TRUE(near(at(297, 397), kRed));
    EXPECT_TRUE(near(at(96, 300), kClear));
    EXPECT_TRUE(near(at(200, 404), kClear));
    EXPECT_TRUE(near(at(700, 1000), kClear));
    director().reset();
  }
}

}  // namespace
