/*
 * Runs ParticleSystem nodes inside the real frame loop, from a plist on disk to the renderer's
 * draw statistics. The fixture writes a small texture and the effect files into a temporary
 * directory; a test creates a system from such a file, adds it to the layer and advances frames.
 * The node takes its place in the scene as the birth transform of new particles, so moving it
 * affects later births only. The tests count on 60 frames a second when they turn frames into
 * particle counts and lifetimes.
 */
#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/particles/particle_quads.h"
#include "engine/render/png_file.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "tests/engine/base/frame_fixture.h"
#include "tests/engine/particles/plist_fixture.h"

namespace core_test {
namespace {

using eng::ParticleSystem;
using eng::Vec2;

class ParticleSystemTest : public FrameTest {
 protected:
  void SetUp() override {
    settleSharedRenderState();
    FrameTest::SetUp();
    // The process id keeps test processes that run at the same time out of each other's files.
    dir_ = std::filesystem::temp_directory_path() / ("tamburel-particles-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    std::vector<uint8_t> white(8 * 8 * 4, 255);
    ASSERT_TRUE(eng::savePremultipliedPng(path("spark.png"), 8, 8, white));
    layer = runLayerScene();
  }
  void TearDown() override {
    // The cache is shared by the whole process, so textures loaded here would otherwise still be
    // in it for the next test.
    eng::TextureCache::instance().removeAll();
    FrameTest::TearDown();
    std::filesystem::remove_all(dir_);
  }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  std::string write(const std::string& name, const std::string& text) const {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is returned.
    std::ofstream(path(name), std::ios::binary) << text;
    return path(name);
  }
  // 60 particles a second, each living 1 s, no spread, no motion.
  std::string effect(eng::test::PlistEntries extra = {}) const {
    // No emission rate is given, so it follows from 60 particles / 1 s of life = 60 a second.
    eng::test::PlistEntries e = {{"maxParticles", "60"},
                                 {"particleLifespan", "1"},
                                 {"startParticleSize", "10"},
                                 {"finishParticleSize", "-1"},
                                 {"startColorAlpha", "1"},
                                 {"finishColorAlpha", "1"},
                                 {"textureFileName", "<string>spark.png</string>"}};
    // Extra entries come after the defaults, so a key such as particleLifespan can appear twice in
    // the file. The tests rely on the later value winning.
    e.insert(e.end(), extra.begin(), extra.end());
    return write("effect.plist", eng::test::plist(e));
  }

  std::filesystem::path dir_;
  eng::Layer* layer = nullptr;
};

TEST_F(ParticleSystemTest, RunsOnTheFrameLoopAndDrawsInOneCall) {
  ParticleSystem* ps = ParticleSystem::create(effect());
  ASSERT_NE(ps->getTexture(), nullptr);  // found next to the plist
  layer->addChild(ps);
  frames(30);
  // 30 frames are 0.5 s, and 0.5 * 60 = 30 particles.
  EXPECT_NEAR(double(ps->getParticleCount()), 30, 1.5);
  const auto& stats = director().getRenderer().lastFrameStats();
  EXPECT_EQ(stats.drawCalls, 1);
  EXPECT_EQ(size_t(stats.quads), ps->getParticleCount());
}

TEST_F(ParticleSystemTest, StoppedAtOnceShowsNothingUntilReset) {
  ParticleSystem* ps = ParticleSystem::create(effect());
  layer->addChild(ps, 20);
  // Stopped before its first frame, the system has no particles left over to draw.
  ps->stopSystem();
  frames(30);
  EXPECT_FALSE(ps->isActive());
  EXPECT_EQ(ps->getParticleCount(), 0u);
  EXPECT_EQ(director().getRenderer().lastFrameStats().quads, 0);

  ps->setPosition(300, 400);
  ps->resetSystem();
  EXPECT_TRUE(ps->isActive());
  frames(10);
  ASSERT_GT(ps->getParticleCount(), 0u);
  // The new birth frame uses the position set after the stop, not the one the node had when it was
  // added.
  EXPECT_FLOAT_EQ(ps->getSimulation().particles()[0].birth.tx, 300);

  // A restart while running starts over: the old particles are gone.
  ps->resetSystem();
  EXPECT_EQ(ps->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, MovingTheEmitterLeavesLiveParticlesBehind) {
  ParticleSystem* ps = ParticleSystem::create(effect());
  eng::Node* holder = eng::Node::create();
  holder->setPosition(100, 0);
  layer->addChild(holder);
  holder->addChild(ps);
  ps->setPosition(0, 50);
  frames(5);
  const size_t early = ps->getParticleCount();
  ASSERT_GT(early, 0u);
  holder->setPosition(600, 0);  // the parent drags the emitter away
  frames(5);
  const auto& particles = ps->getSimulation().particles();
  size_t left = 0, right = 0;
  for (const auto& p : particles) {
    // The effect has no speed, so pos stays at the birthplace and the birth transform alone
    // decides the world position: (100 + 0, 0 + 50) before the move, (600, 50) after it.
    const Vec2 w = p.birth.apply(p.pos);
    if (w == Vec2(100, 50)) ++left;
    if (w == Vec2(600, 50)) ++right;
  }
  EXPECT_EQ(left, early);
  EXPECT_EQ(right, particles.size() - early);
  EXPECT_GT(right, 0u);
}

TEST_F(ParticleSystemTest, ScaleAndMirroringOfTheEmitterShapeTheQuads) {
  ParticleSystem* ps = ParticleSystem::create(effect({{"speed", "60"}, {"angle", "0"}}));
  ps->setScale(-2, 2);  // mirrored like the shower spray, twice as big
  ps->setPosition(400, 400);
  layer->addChild(ps);
  frames(3);
  ASSERT_GT(ps->getParticleCount(), 0u);
  const auto& p = ps->getSimulation().particles()[0];
  const Vec2 w = p.birth.apply(p.pos);
  EXPECT_LT(w.x, 400);  // moving "right" in a mirrored emitter goes left
  std::vector<eng::V3F_C4B_T2F_Quad> quads;
  eng::appendParticleQuads({p}, eng::AffineTransform::identity(), 1, quads);
  // Size 10 times scale 2 gives 20. Mirroring puts the bottom-right corner to the left of the
  // bottom-left one, hence the absolute value.
  EXPECT_NEAR(std::abs(quads[0].br.x - quads[0].bl.x), 20, 1e-3);
}

TEST_F(ParticleSystemTest, AutoRemoveTakesAFinishedSystemOutOfTheScene) {
  ParticleSystem* ps = ParticleSystem::create(effect({{"duration", "0.1"}, {"particleLifespan", "0.2"}}));
  ps->setAutoRemoveOnFinish(true);
  layer->addChild(ps);
  // 10 frames are 0.17 s, short of the 0.1 + 0.2 s the effect needs; the next 30 bring it to 0.67
  // s. ps must not be used after that, as the system has left the scene and is gone.
  frames(10);
  EXPECT_EQ(layer->getChildrenCount(), 1u);
  frames(30);
  EXPECT_EQ(layer->getChildrenCount(), 0u);  // and the leak check of the fixture sees it gone

  ParticleSystem* kept = ParticleSystem::create(effect({{"duration", "0.1"}, {"particleLifespan", "0.2"}}));
  layer->addChild(kept);
  frames(40);
  EXPECT_TRUE(kept->isFinished());
  EXPECT_EQ(layer->getChildrenCount(), 1u);
}

TEST_F(ParticleSystemTest, DurationEndsEmissionEvenWithoutAutoRemove) {
  ParticleSystem* ps = ParticleSystem::create(effect({{"duration", "0.2"}}));
  layer->addChild(ps);
  frames(20);
  EXPECT_FALSE(ps->isActive());
  // 90 frames in all are 1.5 s, past the 0.2 s of emission plus the last particle's life of 1 s.
  frames(70);
  EXPECT_EQ(ps->getParticleCount(), 0u);
  EXPECT_TRUE(ps->isFinished());
}

TEST_F(ParticleSystemTest, BlendAndEmbeddedTextureComeFromTheFile) {
  std::ifstream in(path("spark.png"), std::ios::binary);
  const std::vector<unsigned char> png((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
  // The image is stored as a gzip stream in base64, which the loader has to undo in reverse order.
  const std::string embedded = eng::test::base64(eng::test::deflateWith(png, 31));
  ParticleSystem* ps = ParticleSystem::create(
      write("embedded.plist", eng::test::plist({{"maxParticles", "5"},
                                                {"particleLifespan", "1"},
                                                {"blendFuncSource", "<integer>770</integer>"},
                                                {"blendFuncDestination", "<integer>1</integer>"},
                                                {"textureFileName", "<string>not_shipped.png</string>"},
                                                {"textureImageData", "<string>" + embedded + "</string>"}})));
  ASSERT_NE(ps->getTexture(), nullptr);
  EXPECT_EQ(ps->getTexture()->pixelsWide(), 8);
  // The file's source factor of 770 becomes kOne, which fits quads whose colour is already
  // multiplied by alpha.
  EXPECT_EQ(ps->getBlendFunc(), (eng::BlendFunc{eng::BlendFunc::kOne, eng::BlendFunc::kOne}));
  EXPECT_EQ(eng::TextureCache::instance().getTextureForKey("not_shipped.png"), nullptr);  // never asked for
}

TEST_F(ParticleSystemTest, MissingOrBrokenFilesGiveAnEmptySystem) {
  // Both paths are built before the loop starts, so the broken file is on disk by then.
  for (const std::string& file : {path("nowhere.plist"), write("broken.plist", "<plist><dict><key>")}) {
    SCOPED_TRACE(file);
    eng::test::LogCapture log;
    ParticleSystem* ps = ParticleSystem::create(file);
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
    layer->addChild(ps);
    // A reset must not make a system without a valid effect start emitting.
    ps->resetSystem();
    frames(10);
    EXPECT_EQ(ps->getParticleCount(), 0u);
    EXPECT_EQ(ps->getTexture(), nullptr);
    EXPECT_EQ(director().getRenderer().lastFrameStats().drawCalls, 0);
    // Taken out so that the next pass draws and counts only its own system.
    ps->removeFromParent();
  }
}

}  // namespace
}  // namespace core_test
