// A frame's opening run of draws is drawn from a picture of itself while it
// repeats exactly: the pixels must be the same as drawing it, any change in
// what it draws must draw it again, and runs that cannot be pictured safely
// are drawn as usual.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/render/draw_cache.h"
#include "engine/render/gl_program_cache.h"
#include "engine/render/gl_program_state.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"
#include "tests/engine/render/gl_test_support.h"

namespace eng {
namespace {

using render_test::quadOver;
using render_test::solidTexture;

constexpr Size kFrame{96, 128};
constexpr Size kDesign{768, 1024};
constexpr Color4F kClear{0.2f, 0.3f, 0.4f, 1};

using Draw = std::function<void(Renderer&)>;

class CachedRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!render_test::sharedGL(int(kFrame.width), int(kFrame.height))) GTEST_SKIP() << "no GLES2 context";
    render_test::setUpRenderer(r_, kFrame, kDesign);
    glass_ = solidTexture(4, 4, {200, 40, 40, 140});
    ink_ = solidTexture(4, 4, {20, 20, 220, 200});
  }
  // One frame: `run` as a cached run, then `live`; its pixels and counts.
  std::vector<uint8_t> frame(const Draw& run, const Draw& live = {}, const Draw& before = {},
                             Color4F clear = kClear) {
    r_.beginFrame(clear);
    if (before) before(r_);
    r_.beginCachedRun();
    run(r_);
    r_.endCachedRun(cache_);
    if (live) live(r_);
    std::vector<uint8_t> pixels = r_.readFrame();
    r_.endFrame();
    return pixels;
  }
  // The same frame without a cached run.
  std::vector<uint8_t> plain(const Draw& run, const Draw& live = {}, const Draw& before = {},
                             Color4F clear = kClear) {
    r_.beginFrame(clear);
    if (before) before(r_);
    run(r_);
    if (live) live(r_);
    std::vector<uint8_t> pixels = r_.readFrame();
    r_.endFrame();
    return pixels;
  }
  // Two blended quads that overlap, half off the frame's corner.
  Draw backdrop(float x = 100, Texture2D* top = nullptr, BlendFunc blend = BlendFunc::premultiplied(),
                GLProgramState* state = nullptr) {
    return [=, this](Renderer& r) {
      const V3F_C4B_T2F_Quad a = quadOver({-40, -40, 500, 600}), b = quadOver({x, 300, 520, 700});
      r.drawQuads(glass_.get(), nullptr, BlendFunc::premultiplied(), &a, 1);
      r.drawQuads(top ? top : ink_.get(), state, blend, &b, 1);
    };
  }
  // The backdrop and a small quad nudged by `dx`: a change in a small part of the frame.
  Draw smallChange(float dx = 4) {
    return [=, this](Renderer& r) {
      backdrop()(r);
      const V3F_C4B_T2F_Quad q = quadOver({600 + dx, 800, 80, 80});
      r.drawQuads(ink_.get(), nullptr, BlendFunc::premultiplied(), &q, 1);
    };
  }
  Draw liveQuad(float x) {
    return [=, this](Renderer& r) {
      const V3F_C4B_T2F_Quad q = quadOver({x, 200, 150, 150});
      r.drawQuads(ink_.get(), nullptr, BlendFunc::premultiplied(), &q, 1);
    };
  }

  Renderer r_;
  DrawCache cache_;
  RefPtr<Texture2D> glass_, ink_;
};

TEST_F(CachedRunTest, ARepeatedRunIsDrawnFromItsPictureWithTheSamePixels) {
  // The live quad moves every frame; the run under it stays.
  for (int f = 0; f < 5; ++f) {
    const std::vector<uint8_t> cached = frame(backdrop(), liveQuad(10.0f * f));
    const Renderer::FrameStats stats = r_.lastFrameStats();
    EXPECT_EQ(cached, plain(backdrop(), liveQuad(10.0f * f))) << "frame " << f;
    // Frame 0 records the run, frame 1 (the first repeat) takes its picture.
    EXPECT_EQ(cache_.pictures(), f >= 1 ? 1u : 0u) << "frame " << f;
    EXPECT_EQ(cache_.hits(), uint64_t(f >= 2 ? f - 1 : 0)) << "frame " << f;
    if (f >= 2) {
      EXPECT_EQ(stats.quads, 2) << "the picture and the live quad";
      EXPECT_EQ(stats.clears, 0) << "the picture replaces every pixel";
    } else {
      EXPECT_EQ(stats.quads, 3);
    }
  }
}

TEST_F(CachedRunTest, AnyChangeInWhatTheRunDrawsDrawsItAgain) {
  RefPtr<Texture2D> other = solidTexture(4, 4, {20, 220, 20, 200});
  RefPtr<GLProgramState> own =
      GLProgramState::create(GLProgramCache::instance().getProgram(GLProgramCache::kPositionTextureColor));
  own->setUniformFloat("u_unused", 1);
  struct Case {
    const char* what;
    Draw changed;
    Color4F clear = kClear;
    bool mended = false;  // the change is small: the picture is mended where it lies
  };
  const Case cases[] = {
      {"a quad moved", backdrop(101)},
      {"another texture", backdrop(100, other.get())},
      {"another blend", backdrop(100, nullptr, BlendFunc::disabled())},
      {"another program state", backdrop(100, nullptr, BlendFunc::premultiplied(), own.get())},
      {"the frame's clear", backdrop(), {0.9f, 0.9f, 0.1f, 1}},
      {"a small part moved", smallChange(), kClear, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cache_.reset();
    const uint64_t before = cache_.hits(), repairs = cache_.repairs();
    for (int f = 0; f < 3; ++f) frame(c.mended ? smallChange(0) : backdrop());
    const uint64_t hits = cache_.hits();
    ASSERT_EQ(hits, before + 1);
    EXPECT_EQ(frame(c.changed, liveQuad(5), {}, c.clear), plain(c.changed, liveQuad(5), {}, c.clear));
    EXPECT_EQ(cache_.hits(), hits);
    EXPECT_EQ(cache_.repairs(), repairs + (c.mended ? 1 : 0));
    // Repeated, the changed run is drawn from its mended picture at once, or
    // gets a picture of its own on its first repeat.
    EXPECT_EQ(frame(c.changed, {}, {}, c.clear), plain(c.changed, {}, {}, c.clear));
    EXPECT_EQ(frame(c.changed, {}, {}, c.clear), plain(c.changed, {}, {}, c.clear));
    EXPECT_EQ(cache_.hits(), hits + (c.mended ? 2 : 1));
  }
}

TEST_F(CachedRunTest, ASmallChangeIsDrawnOverThePictureOnlyWhereItLies) {
  // A full-frame backdrop with a small sprite that moves, shows, changes and goes.
  const auto run = [this](float x, bool shown, Texture2D* look) -> Draw {
    return [=, this](Renderer& r) {
      const V3F_C4B_T2F_Quad whole = quadOver({0, 0, 768, 1024}), small = quadOver({x, 400, 96, 96});
      r.drawQuads(glass_.get(), nullptr, BlendFunc::disabled(), &whole, 1);
      if (shown) r.drawQuads(look, nullptr, BlendFunc::premultiplied(), &small, 1);
      backdrop()(r);  // more drawn over it
    };
  };
  RefPtr<Texture2D> other = solidTexture(4, 4, {20, 220, 20, 200});
  const Draw steps[] = {run(100, true, ink_.get()), run(130, true, ink_.get()), run(130, true, other.get()),
                        run(130, false, nullptr), run(300, true, ink_.get())};
  for (int f = 0; f < 2; ++f) frame(steps[0]);
  ASSERT_EQ(cache_.pictures(), 1u);
  for (const Draw& step : steps) {
    const uint64_t repairs = cache_.repairs(), hits = cache_.hits();
    EXPECT_EQ(frame(step, liveQuad(5)), plain(step, liveQuad(5)));
    EXPECT_EQ(frame(step, liveQuad(6)), plain(step, liveQuad(6))) << "the mended picture is right";
    EXPECT_EQ(cache_.repairs() + cache_.hits(), repairs + hits + 2);
  }
  EXPECT_EQ(cache_.pictures(), 1u) << "never pictured whole again";
  EXPECT_GE(cache_.repairs(), 4u);
  // A change over most of the frame is drawn as usual, then pictured again.
  const Draw moved = [this](Renderer& r) {
    const V3F_C4B_T2F_Quad whole = quadOver({0, 0, 768, 1024}, {200, 200, 200, 255});
    r.drawQuads(glass_.get(), nullptr, BlendFunc::disabled(), &whole, 1);
  };
  const uint64_t repairs = cache_.repairs();
  for (int f = 0; f < 3; ++f) EXPECT_EQ(frame(moved), plain(moved));
  EXPECT_EQ(cache_.repairs(), repairs);
  EXPECT_EQ(cache_.pictures(), 2u);
}

TEST_F(CachedRunTest, AnOuterRunPicturesTheInnerRunsPictureAndWhatIsOverIt) {
  DrawCache outer;
  const auto nested = [&](const Draw& live) {
    r_.beginFrame(kClear);
    r_.beginCachedRun();
    r_.beginCachedRun();
    backdrop()(r_);
    r_.endCachedRun(cache_);
    live(r_);
    r_.endCachedRun(outer);
    std::vector<uint8_t> pixels = r_.readFrame();
    r_.endFrame();
    return pixels;
  };
  // Still: the inner run is pictured, then the whole frame is.
  for (int f = 0; f < 6; ++f) EXPECT_EQ(nested(liveQuad(5)), plain(backdrop(), liveQuad(5))) << "frame " << f;
  EXPECT_GE(outer.hits(), 1u);
  EXPECT_EQ(r_.lastFrameStats().drawCalls, 1) << "one picture";
  // What is over the inner run moves: the outer one draws it, over the inner picture.
  const uint64_t innerHits = cache_.hits(), outerHits = outer.hits();
  for (int f = 0; f < 3; ++f)
    EXPECT_EQ(nested(liveQuad(20.0f + 30 * f)), plain(backdrop(), liveQuad(20.0f + 30 * f)));
  EXPECT_EQ(cache_.hits(), innerHits + 3);
  EXPECT_EQ(outer.hits(), outerHits);
}

TEST_F(CachedRunTest, AStateWhoseValuesChangeDrawsAgainThoughItIsTheSameObject) {
  RefPtr<GLProgramState> own =
      GLProgramState::create(GLProgramCache::instance().getProgram(GLProgramCache::kPositionTextureColor));
  const Draw run = backdrop(100, nullptr, BlendFunc::premultiplied(), own.get());
  for (int f = 0; f < 3; ++f) frame(run);
  ASSERT_EQ(cache_.hits(), 1u);
  own->setUniformCallback("u_unused", [](GLProgram*, int) {});  // what it uploads changed
  frame(run);
  EXPECT_EQ(cache_.hits(), 1u);
  own->setUniformFloat("u_other", 2);
  frame(run);
  EXPECT_EQ(cache_.hits(), 1u);
}

TEST_F(CachedRunTest, RunsThatCannotBePicturedAreDrawnAsUsual) {
  RefPtr<Texture2D> target = Texture2D::createRenderTarget(8, 8);
  const struct Case {
    const char* what;
    Draw run, before;
  } cases[] = {
      {"something drawn before it", backdrop(), liveQuad(0)},
      {"a clip inside it",
       [&](Renderer& r) {
         backdrop()(r);
         r.pushScissor({0, 0, 300, 300});
         liveQuad(20)(r);
         r.popScissor();
       },
       {}},
      {"a render target's texture in it",
       [&](Renderer& r) {
         backdrop()(r);
         const V3F_C4B_T2F_Quad q = quadOver({0, 0, 200, 200});
         r.drawQuads(target.get(), nullptr, BlendFunc::premultiplied(), &q, 1);
       },
       {}},
      {"nothing drawn", [](Renderer&) {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cache_.reset();
    for (int f = 0; f < 4; ++f)
      EXPECT_EQ(frame(c.run, liveQuad(7), c.before), plain(c.run, liveQuad(7), c.before));
    EXPECT_EQ(cache_.hits(), 0u);
    EXPECT_EQ(cache_.pictures(), 0u);
  }
}

TEST_F(CachedRunTest, ANewDesignSizeTakesANewPicture) {
  for (int f = 0; f < 3; ++f) frame(backdrop());
  ASSERT_EQ(cache_.hits(), 1u);
  r_.setDesignSize({384, 512});  // the same vertices land elsewhere
  EXPECT_EQ(frame(backdrop()), plain(backdrop()));
  EXPECT_EQ(cache_.hits(), 1u);
  r_.setDesignSize(kDesign);
}

}  // namespace
}  // namespace eng
