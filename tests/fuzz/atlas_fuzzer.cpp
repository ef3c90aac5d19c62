// Feeds arbitrary text to the atlas reader and draws a fixed skeleton with
// whatever regions it accepted, so odd sizes, offsets and rotations reach
// the UV and trimming arithmetic.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_pose.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
const char* kSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "b", "parent": "root", "rotation": 30, "scaleX": -1}],
  "slots": [{"name": "s1", "bone": "root", "attachment": "a"}, {"name": "s2", "bone": "b", "attachment": "b"},
            {"name": "s3", "bone": "b", "attachment": "head"}],
  "skins": {"default": {"s1": {"a": {"width": 10, "height": 10}},
                        "s2": {"b": {"width": 20, "height": 5, "rotation": 90}},
                        "s3": {"head": {"width": 0, "height": 7}}}}
})";
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::silenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const eng::SkeletonData skeleton = eng::SkeletonData::parse(kSkeleton, 1, "fuzz.json");
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const eng::Atlas atlas = eng::Atlas::parse(text, "fuzz.atlas");
  if (atlas.empty()) return 0;
  // Lookups are linear; a few are enough to reach the name comparison.
  for (size_t i = 0; i < atlas.regions().size() && i < 16; ++i)
    (void)atlas.findRegion(atlas.regions()[i].name);
  eng::SkeletonPose pose(skeleton);
  eng::SkeletonPose::DrawList drawn;
  pose.appendTo(atlas, drawn);
  return 0;
}
