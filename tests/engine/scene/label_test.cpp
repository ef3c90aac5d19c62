/*
 * Checks a text label in three ways: the size it takes from its text, what it does when its font
 * file is absent or damaged, and the pixels it puts on the frame. The tests that need a real font
 * skip themselves when it is not installed, and the pixel test also asks for a GL frame. The two
 * failure tests create a pair of labels from the same path, so that the expected single log line
 * also proves the second attempt stays quiet.
 */
#include "engine/scene/label.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "tests/engine/render/gl_test_support.h"
#include "tests/support/log_capture.h"

namespace eng {
namespace {

// Debian's DejaVu (fonts-dejavu-core) stands in for the game's font.
const std::string kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// GTEST_SKIP returns from the function it stands in, so this has to be a macro used directly in
// the test body; inside a helper function it would leave the helper and let the test run on.
#define REQUIRE_FONT() \
  if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "no test font at " << kFont

TEST(LabelLayout, SizesToItsTextAndWrapsInAFixedWidth) {
  REQUIRE_FONT();
  RefPtr<Label> label = Label::createWithTTF("Loading...", kFont, 50);
  ASSERT_TRUE(label->hasFont());
  const Size one = label->getContentSize();
  EXPECT_GT(one.width, 150);
  EXPECT_LT(one.width, 350);
  EXPECT_GT(one.height, 50);
  EXPECT_LT(one.height, 70);
  EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));

  // The label is as wide as its widest line, so repeating the line keeps the width and doubles the
  // height, give or take 2 for rounding.
  label->setString("Loading...\nLoading...");
  EXPECT_EQ(label->getLineCount(), 2u);
  EXPECT_FLOAT_EQ(label->getContentSize().width, one.width);
  EXPECT_NEAR(label->getContentSize().height, 2 * one.height, 2);

  label->setString("one two three four");
  // These words are longer than the text that gave one.width, so they must wrap; the height of 0
  // leaves that side open.
  label->setDimensions(one.width, 0);
  EXPECT_GE(label->getLineCount(), 2u);
  EXPECT_EQ(label->getContentSize().width, one.width);
  // With both sides given, the content size is the box itself, whatever the text needs.
  label->setDimensions(300, 100);
  EXPECT_EQ(label->getContentSize(), Size(300, 100));
}

TEST(LabelLayout, MissingFontGivesAnEmptyLabelAndOneLogLine) {
  test::LogCapture log;
  RefPtr<Label> a = Label::createWithTTF("Hi", "no_such_font.ttf", 20);
  RefPtr<Label> b = Label::createWithTTF("Hi", "no_such_font.ttf", 20);
  log.stop();
  EXPECT_FALSE(a->hasFont());
  EXPECT_EQ(a->getContentSize(), Size());
  EXPECT_EQ(log.lines, std::vector<std::string>{"missing font no_such_font.ttf"});
  // A label without a font must also get through a visit and add no quads.
  Renderer r;
  r.beginFrame({0, 0, 0, 1});
  a->visit(r, AffineTransform::identity(), 255);
  r.endFrame();
  EXPECT_EQ(r.lastFrameStats().quads, 0);
}

// Black text on white: dark ink inside the left-aligned text, none outside its box.
// Files cut short or emptied by a bad download or a full disk: the label is
// empty and says so once, the game goes on.
TEST(LabelLayout, BrokenFontFilesGiveEmptyLabelsAndOneLogLine) {
  REQUIRE_FONT();
  std::ifstream in(kFont, std::ios::binary);
  const std::vector<char> whole{std::istreambuf_iterator<char>(in), {}};
  const std::string dir = ::testing::TempDir();
  struct Case {
    std::string name;
    size_t keep;
  };
  // The name picks how the file is made: garbage.ttf gets 4096 filler bytes and ignores its keep
  // value.
  for (const Case& c : {Case{"empty.ttf", 0}, Case{"third.ttf", whole.size() / 3}, Case{"header.ttf", 12},
                        Case{"garbage.ttf", 0}}) {
    SCOPED_TRACE(c.name);
    const std::string path = dir + "/" + c.name;
    {
      // The inner block closes the stream, so the bytes are on disk before a label opens the file.
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      if (c.name == "garbage.ttf")
        out << std::string(4096, '\x7f');
      else
        out.write(whole.data(), std::streamsize(c.keep));
    }
    std::vector<std::string> logs;
    // The sink writes into this round's logs by reference, so the old one goes back before logs
    // leaves scope.
    LogSink old = setLogSink([&](const std::string& l) { logs.push_back(l); });
    RefPtr<Label> a = Label::createWithTTF("Hello 123", path, 30);
    RefPtr<Label> b = Label::createWithTTF("Hello 123", path, 30);
    setLogSink(old);
    // A font cut to a third may still open (its tables are read on demand);
    // then it must draw whatever glyphs it still has without reading past its end.
    if (a->hasFont()) {
      EXPECT_TRUE(logs.empty());
    } else {
      EXPECT_EQ(logs, std::vector<std::string>{"broken font " + path});
      EXPECT_EQ(a->getContentSize(), Size());
    }
    if (const Font* font = Font::get(path)) {
      // Exactly the 200 by 50 bytes named in the drawLine call, so a glyph drawn beyond the edges
      // would leave the buffer.
      std::vector<uint8_t> bitmap(200 * 50);
      font->drawLine(decodeUtf8("Hello 123"), 30, 2, 0, 40, bitmap.data(), 200, 50);
      EXPECT_GE(font->measure(decodeUtf8("Hello 123"), 30), 0);
    }
  }
}

TEST(LabelPixels, DrawsTextInItsColourInsideItsBox) {
  REQUIRE_FONT();
  REQUIRE_GL(768, 1024);
  Renderer r;
  render_test::setUpRenderer(r, {768, 1024});
  RefPtr<Label> label = Label::createWithTTF("HHHH", kFont, 60);
  label->setTextColor({0, 0, 0, 255});
  label->setPosition(384, 512);
  r.beginFrame({1, 1, 1, 1});
  label->visit(r, AffineTransform::identity(), 255);
  r.endFrame();
  const auto px = r.readFrame();
  const Rect box = label->getBoundingBox();
  int ink = 0, stray = 0;
  // Every second pixel both ways is a quarter of the frame, so 200 dark samples stand for about
  // 800 pixels.
  for (int y = 0; y < 1024; y += 2)
    for (int x = 0; x < 768; x += 2) {
      const bool dark = render_test::pixelAt(px, 768, x, y).r < 128;
      // Rows of the frame count down from the top while the box has y pointing up: row 0 becomes y
      // 1024.
      const bool inside = box.containsPoint({float(x), float(1024 - y)});
      ink += dark && inside;
      stray += dark && !inside;
    }
  EXPECT_GT(ink, 200);
  EXPECT_EQ(stray, 0);
}

}  // namespace
}  // namespace eng
