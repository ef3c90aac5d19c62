// Feeds arbitrary text to the skeleton reader; whatever it accepts is posed
// at a few times of every animation and turned into quads against a fixed
// atlas that has regions for the usual attachment names.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_pose.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
const char* kAtlas =
    "page.png\nsize: 64, 64\n"
    "a\n  xy: 0, 0\n  size: 8, 8\n"
    "b\n  rotate: true\n  xy: 8, 0\n  size: 8, 16\n  orig: 10, 20\n  offset: 1, 2\n"
    "head\n  xy: 0, 8\n  size: 16, 16\n"
    "body\n  bounds: 16, 16, 32, 32\n  offsets: 0, 0, 40, 40\n  rotate: 90\n";
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::silenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const eng::Atlas atlas = eng::Atlas::parse(kAtlas, "fuzz.atlas");
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const eng::SkeletonData skeleton = eng::SkeletonData::parse(text, 0.5f, "fuzz.json");
  if (skeleton.empty()) return 0;
  eng::SkeletonPose pose(skeleton);
  eng::SkeletonPose::DrawList drawn;
  pose.appendTo(atlas, drawn);
  for (const eng::Animation& a : skeleton.animations()) {
    for (float t : {0.f, 0.3f, a.duration * 0.5f, a.duration, a.duration + 1.7f}) {
      pose.setToSetupPose();
      pose.apply(a, t, true);
      pose.apply(a, t, false);
      pose.updateWorldTransforms();
      drawn.clear();
      pose.appendTo(atlas, drawn);
    }
  }
  return 0;
}
