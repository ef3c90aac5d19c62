/*
 * Checks the atlas text parser on both layouts it reads and on malformed input. Atlas::parse takes
 * the text and a name that it uses in its log line. The result is all or nothing: either pages
 * plus one list of regions, each holding the index of its page, or an empty atlas and a single
 * line in the log. The texts are built in the code, so no image or atlas file is needed.
 */
#include "engine/skeleton/atlas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "tests/support/log_capture.h"

namespace eng {
namespace {

using test::LogCapture;

// The older layout: a blank line, then each page with its regions.
const char* kOldAtlas = R"(
body.png
size: 512,256
format: RGBA8888
filter: Linear,Linear
repeat: none
head
  rotate: false
  xy: 2, 4
  size: 100, 120
  orig: 110, 130
  offset: 3, 5
  index: -1
arm
  rotate: true
  xy: 200, 10
  size: 40, 80
  orig: 40, 80
  offset: 0, 0
  index: 2

extra.png
size: 64,64
format: RGBA8888
filter: Nearest,Nearest
repeat: xy
dot
  xy: 0, 0
  size: 8, 8
)";

// The newer layout: tab-indented page keys, bounds:/offsets:, rotate: 90, CRLF.
const char* kNewAtlas =
    "\xEF\xBB\xBFpage.png\r\n\tsize: 256, 128\r\n\tfilter: Linear, Linear\r\n\tpma: true\r\n"
    "leg\r\n\tbounds: 10, 20, 30, 40\r\n\toffsets: 1, 2, 33, 44\r\n\trotate: 90\r\n"
    "foot\r\n\tbounds: 50, 60, 5, 6\r\n";

TEST(Atlas, ReadsPagesAndRegionsOfTheOlderLayout) {
  const Atlas atlas = Atlas::parse(kOldAtlas, "old.atlas");
  ASSERT_EQ(atlas.pages().size(), 2u);
  EXPECT_EQ(atlas.pages()[0].name, "body.png");
  EXPECT_EQ(atlas.pages()[0].width, 512);
  EXPECT_EQ(atlas.pages()[0].height, 256);
  EXPECT_FALSE(atlas.pages()[0].premultipliedAlpha);
  EXPECT_EQ(atlas.pages()[1].name, "extra.png");
  // Regions of both pages share one list, so two from body.png and one from extra.png make three.
  ASSERT_EQ(atlas.regions().size(), 3u);

  const AtlasRegion* head = atlas.findRegion("head");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->page, 0);
  EXPECT_EQ(head->x, 2);
  EXPECT_EQ(head->y, 4);
  EXPECT_EQ(head->width, 100);
  EXPECT_EQ(head->height, 120);
  EXPECT_EQ(head->originalWidth, 110);
  EXPECT_EQ(head->originalHeight, 130);
  EXPECT_EQ(head->offsetX, 3);
  EXPECT_EQ(head->offsetY, 5);
  EXPECT_FALSE(head->rotated);

  const AtlasRegion* arm = atlas.findRegion("arm");
  ASSERT_NE(arm, nullptr);
  EXPECT_TRUE(arm->rotated);
  EXPECT_EQ(arm->index, 2);

  const AtlasRegion* dot = atlas.findRegion("dot");
  ASSERT_NE(dot, nullptr);
  // A region belongs to the page last opened above it; the blank line before extra.png ends page
  // 0.
  EXPECT_EQ(dot->page, 1);
  EXPECT_EQ(dot->originalWidth, 8);  // untrimmed: the original is the packed size
  EXPECT_EQ(dot->originalHeight, 8);
  EXPECT_EQ(atlas.findRegion("nose"), nullptr);
}

// The text starts with a byte order mark and ends its lines in CRLF, and neither may stay in a
// name. `bounds` gives x, y, width and height in one line, and `offsets` gives the two offsets and
// then the original size, so 1, 2, 33, 44 means offset 1, 2 in an original of 33 x 44.
TEST(Atlas, ReadsTheNewerLayout) {
  const Atlas atlas = Atlas::parse(kNewAtlas, "new.atlas");
  ASSERT_EQ(atlas.pages().size(), 1u);
  EXPECT_EQ(atlas.pages()[0].name, "page.png");
  EXPECT_EQ(atlas.pages()[0].width, 256);
  EXPECT_TRUE(atlas.pages()[0].premultipliedAlpha);
  const AtlasRegion* leg = atlas.findRegion("leg");
  ASSERT_NE(leg, nullptr);
  EXPECT_EQ(leg->x, 10);
  EXPECT_EQ(leg->y, 20);
  EXPECT_EQ(leg->width, 30);
  EXPECT_EQ(leg->height, 40);
  EXPECT_EQ(leg->offsetX, 1);
  EXPECT_EQ(leg->offsetY, 2);
  EXPECT_EQ(leg->originalWidth, 33);
  EXPECT_EQ(leg->originalHeight, 44);
  // `rotate: 90` sets the same flag as `rotate: true` in the older layout.
  EXPECT_TRUE(leg->rotated);
  ASSERT_NE(atlas.findRegion("foot"), nullptr);
  // Without an `offsets` line the original size is the packed one, here 5 wide.
  EXPECT_EQ(atlas.findRegion("foot")->originalWidth, 5);
}

TEST(Atlas, MalformedTextGivesAnEmptyAtlasAndOneLogLine) {
  std::string tooMany = "p.png\nsize: 8,8\n";
  // The loop runs to the limit inclusive, which makes one region more than is allowed.
  for (int i = 0; i <= Atlas::kMaxRegions; ++i) tooMany += "r\n xy: 0,0\n";
  std::string tooManyPages;
  // Each page needs the blank line in front, or its name would be read as part of the page before.
  for (int i = 0; i <= Atlas::kMaxPages; ++i) tooManyPages += "\np" + std::to_string(i) + ".png\nsize: 8,8\n";
  // In most cases a valid page comes first and the fault later, so an empty result shows that what
  // was already read is thrown away too.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"only blank lines", "\n\n  \n"},
      {"property before a page", "size: 8, 8\np.png\n"},
      {"bad number", "p.png\nsize: 8, 8\nr\n  xy: a, 2\n"},
      {"missing number", "p.png\nsize: 8\n"},
      {"extra number", "p.png\nsize: 8, 8, 8\n"},
      {"number with junk", "p.png\nsize: 8x, 8\n"},
      {"negative size", "p.png\nsize: 8, 8\nr\n  size: -4, 4\n"},
      {"huge page", "p.png\nsize: 100000, 8\n"},
      {"overflowing number", "p.png\nsize: 99999999999999999999, 8\n"},
      {"unsupported rotate", "p.png\nsize: 8, 8\nr\n  rotate: 45\n"},
      {"short bounds", "p.png\nsize: 8, 8\nr\n  bounds: 1, 2, 3\n"},
      {"too many regions", tooMany},
      {"too many pages", tooManyPages},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    // A new capture for each case, so the count below is of that case's lines alone.
    LogCapture log;
    const Atlas atlas = Atlas::parse(text, "bad.atlas");
    EXPECT_TRUE(atlas.empty());
    EXPECT_TRUE(atlas.regions().empty());
    // Fatal on failure, because the next line reads the first entry.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("bad.atlas"), std::string::npos);
  }
}

TEST(Atlas, UnknownKeysAndAPageWithoutSizeAreAccepted) {
  LogCapture log;
  const Atlas atlas = Atlas::parse(
      "p.png\nformat: RGBA4444\nscale: 0.5\nr\n  xy: 1,1\n  size: 2,2\n  split: 1,1,1,1\n  pad: 0,0,0,0\n",
      "a");
  // Keys the parser does not know are passed over silently, both on the page (`scale`) and in a
  // region (`split`, `pad`).
  EXPECT_TRUE(log.lines.empty());
  ASSERT_FALSE(atlas.empty());
  EXPECT_EQ(atlas.pages()[0].width, 0);  // the loader fills it in from the image
  EXPECT_NE(atlas.findRegion("r"), nullptr);
}

}  // namespace
}  // namespace eng
