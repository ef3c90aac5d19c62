// The app leaves the screen and comes back with a new GL context, as on
// Android, in the middle of the leg-care phase: the frame after is the frame
// before, pixel for pixel, the trimmed strip of the leg (a render texture) included.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/runner_process.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
};

Picture load(const fs::path& png) {
  Picture p;
  int channels = 0;
  unsigned char* data = stbi_load(png.string().c_str(), &p.width, &p.height, &channels, 4);
  if (data) p.rgba.assign(data, data + size_t(p.width) * size_t(p.height) * 4);
  stbi_image_free(data);
  return p;
}

size_t differingPixels(const Picture& a, const Picture& b) {
  if (a.width != b.width || a.height != b.height) return size_t(-1);
  size_t n = 0;
  for (size_t i = 0; i < a.rgba.size(); i += 4)
    if (std::memcmp(&a.rgba[i], &b.rgba[i], 4) != 0) ++n;
  return n;
}

TEST(ContextLossRunner, TheTrimmedLegLooksTheSameInTheNewContext) {
  if (!fs::exists(fs::path(TAMBUREL_ASSET_DIR) / "panel_tool_1.png"))
    GTEST_SKIP() << "the leg-care art is not built yet";
  RunnerProcess game("contextloss", "context_loss_shots");
  RunnerScript s(game.shots());
  s.toLevel(2).wait(3).shot("start.png");
  for (float y : {380.0f, 440.0f}) s.stroke({384, 80}, {{400, y}, {620, y}}).wait(0.1);
  s.wait(2).shot("before.png").line("new-context").wait(0.1).shot("after.png");
  ASSERT_EQ(game.run(s.text()), 0) << game.errors();

  const Picture start = load(game.shots() / "start.png"), before = load(game.shots() / "before.png"),
                after = load(game.shots() / "after.png");
  ASSERT_FALSE(before.rgba.empty());
  EXPECT_GT(differingPixels(start, before), 1000u) << "the trimmer cut nothing: the test shows nothing";
  EXPECT_EQ(differingPixels(before, after), 0u) << "see " << game.shots();
}

}  // namespace
