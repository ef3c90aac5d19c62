// The one shutdown: what the engine keeps goes, and what a game leaks is told.
#include "engine/platform/engine_shutdown.h"

#include <gtest/gtest.h>

#include "engine/base/autorelease_pool.h"
#include "engine/base/ref.h"
#include "engine/base/ref_ptr.h"
#include "engine/director/director.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/render/vertex.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "tests/support/log_capture.h"

namespace {

// Draws one untextured quad, as overlays do: the renderer keeps a texture for it.
class PlainQuad : public eng::Node {
 public:
  static PlainQuad* create() { return createAndInit<PlainQuad>(); }
  void draw(eng::Renderer& renderer, const eng::AffineTransform&) override {
    auto v = [](float x, float y) { return eng::V3F_C4B_T2F{x, y, 0, {255, 255, 255, 255}, 0, 0}; };
    const eng::V3F_C4B_T2F_Quad quad{v(0, 0), v(10, 0), v(0, 10), v(10, 10)};
    renderer.drawQuads(nullptr, nullptr, eng::BlendFunc::premultiplied(), &quad, 1);
  }
};

eng::Scene* sceneWith(eng::Node* node) {
  eng::Scene* scene = eng::Scene::create();
  eng::Layer* layer = eng::Layer::create();
  layer->addChild(node);
  scene->addChild(layer);
  return scene;
}

TEST(EngineShutdown, LeavesNothingAliveAfterAPlayThatDrewAndCached) {
  // The live count covers the whole process, so whatever earlier tests left is shut down first. If
  // the count is not 0 here, the later checks would mean nothing, and the ASSERT stops the test.
  eng::shutDownEngine();
  ASSERT_EQ(eng::Ref::liveCount(), 0);
  eng::Director& director = eng::Director::instance();
  director.runWithScene(sceneWith(PlainQuad::create()));
  // This node is handed to the director apart from the scene, so shutdown has a second owner to
  // empty.
  director.setNotificationNode(PlainQuad::create());
  eng::TextureCache::instance().addImage("no_such_image.png");  // a failure is remembered too
  for (int i = 0; i < 3; ++i) director.mainLoop();
  // Guards against an empty proof: a count already at 0 here would make the zero after shutdown
  // worthless.
  EXPECT_GT(eng::Ref::liveCount(), 0);

  // Capturing starts only now, so lines logged while playing, such as for the absent image, stay
  // out of the check.
  eng::test::LogCapture log;
  EXPECT_EQ(eng::shutDownEngine(), 0);
  log.stop();
  EXPECT_EQ(eng::Ref::liveCount(), 0);
  EXPECT_EQ(director.getRunningScene(), nullptr);
  EXPECT_EQ(director.getNotificationNode(), nullptr);
  for (const std::string& line : log.lines) EXPECT_EQ(line.find("still alive"), std::string::npos) << line;
}

TEST(EngineShutdown, TellsHowManyObjectsALeakKeptAlive) {
  eng::shutDownEngine();
  eng::Director& director = eng::Director::instance();
  eng::Node* kept = eng::Node::create();
  kept->retain();  // a reference nobody gives back
  director.runWithScene(sceneWith(kept));
  director.mainLoop();

  eng::test::LogCapture log;
  // The scene and its layer go, and only the node with the extra retain stays, so the result is 1
  // and not 3.
  EXPECT_EQ(eng::shutDownEngine(), 1);
  log.stop();
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], "shutdown: 1 objects still alive (a leak)");
  // Gives the extra reference back, which frees the node and returns the count to 0 for the next
  // test.
  kept->release();
  EXPECT_EQ(eng::Ref::liveCount(), 0);
}

}  // namespace
