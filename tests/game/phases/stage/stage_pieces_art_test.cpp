// The stage bride's own pieces against the dress-up bride they are laid on,
// placed as the stage places them: paint that leaves its body part (henna
// off the hand or foot, a nose ring off the face, jewellery away from the
// wrist or ankle), or a piece that misses its part altogether, fails.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/image_decoder.h"
#include "game/phases/phase_5_tables.h"
#include "game/phases/stage/stage_bride.h"

namespace {

const std::string kDir = std::string(TAMBUREL_ASSET_DIR) + "/";
constexpr float kHeight = 1024;  // of the dress-up screen its points are in

struct Placed {
  std::shared_ptr<eng::DecodedImage> image;
  float left = 0, top = 0;  // the top-left corner in dress-up screen points (y down)

  // Alpha (0..255) at a screen point; 0 off the image.
  int alphaAt(float x, float y) const {
    const int i = int(std::floor(x - left)), j = int(std::floor(y - top));
    if (!image || i < 0 || j < 0 || i >= image->width || j >= image->height) return 0;
    return image->rgba[size_t(j * image->width + i) * 4 + 3];
  }
};

Placed place(const std::string& name, eng::Vec2 centre) {
  std::ifstream in(kDir + name, std::ios::binary);
  std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto image = std::make_shared<eng::DecodedImage>();
  if (!in.is_open() || !eng::decodeImage(bytes, *image, nullptr)) return {};
  return {image, centre.x - image->width / 2.0f, kHeight - centre.y - image->height / 2.0f};
}

std::string imageOf(const StagePiece& piece, int choice) {
  char name[96];
  std::snprintf(name, sizeof name, piece.pattern, choice);
  return name;
}

// Where each piece may paint, given the body (her picture in the dress-up)
// and her bare feet: a point in dress-up screen points.
using Region = bool (*)(const Placed& body, const Placed& feet, float x, float y);

bool onHand(const Placed& body, const Placed&, float x, float y) {
  // Below the wrists, on her skin, beside her skirt (her legs are in the body picture too).
  return y >= 444 && (x < 300 || x > 492) && body.alphaAt(x, y) > 0;
}
bool roundWrist(const Placed&, const Placed&, float x, float y) {
  const float wristL = 276, wristR = 792 - wristL;
  return y >= 420 && y <= 490 && (std::fabs(x - wristL) <= 26 || std::fabs(x - wristR) <= 26);
}
bool onFoot(const Placed&, const Placed& feet, float x, float y) { return feet.alphaAt(x, y) > 0; }
bool roundFoot(const Placed&, const Placed& feet, float x, float y) {
  for (float dx : {-3.0f, 0.0f, 3.0f})
    for (float dy : {-3.0f, 0.0f, 3.0f})
      if (feet.alphaAt(x + dx, y + dy) > 0) return true;
  return false;
}
bool onFace(const Placed& body, const Placed&, float x, float y) {
  // Inside her face's outline: skin on both sides along the row (the eye
  // openings are holes in the body picture, the eyes drawn under it).
  if (y < 140 || y > 215) return false;
  bool left = false, right = false;
  for (float d = 0; d <= 30 && !(left && right); d += 1) {
    left = left || body.alphaAt(x - d, y) > 0;
    right = right || body.alphaAt(x + d, y) > 0;
  }
  return left && right;
}

struct Case {
  int piece;       // row of kStagePieces
  Region allowed;  // where its paint may be
  Region part;     // the body part it must cover a share of
  float minCover;  // ... this share of that part's pixels, at least
};

TEST(StagePiecesArt, EveryPieceStaysOnItsBodyPartAndCoversIt) {
  const Placed body = place(kDressUpCharacter[0].image, kDressUpCharacter[0].at);
  const Placed feet = place(kStagePieces[2].pattern, kStagePieces[2].at);
  ASSERT_TRUE(body.image && feet.image) << "build the assets first";
  const Case cases[] = {
      {0, onHand, onHand, 0.05f},          // hand henna
      {1, roundWrist, roundWrist, 0.03f},  // hand bangles
      {3, onFoot, onFoot, 0.05f},          // leg henna
      {4, roundFoot, onFoot, 0.02f},       // anklets and toe rings
      {5, onFace, onFace, 0.001f},         // nose ring
  };
  for (const Case& c : cases) {
    const StagePiece& piece = kStagePieces[c.piece];
    for (int choice = 1; choice <= piece.count; ++choice) {
      const std::string name = imageOf(piece, choice);
      const Placed over = place(name, piece.at);
      ASSERT_TRUE(over.image) << name;
      int painted = 0, stray = 0, covered = 0, part = 0;
      // Every pixel of the piece, and the part's pixels under it.
      for (int j = 0; j < over.image->height; ++j) {
        for (int i = 0; i < over.image->width; ++i) {
          const float x = over.left + i + 0.5f, y = over.top + j + 0.5f;
          const bool inPart = c.part(body, feet, x, y);
          const bool paint = over.alphaAt(x, y) > 64;
          part += inPart;
          painted += paint;
          covered += paint && inPart;
          stray += paint && !c.allowed(body, feet, x, y);
        }
      }
      EXPECT_EQ(stray, 0) << name << ": " << stray << " of " << painted
                          << " painted pixels off its body part";
      EXPECT_GE(covered, c.minCover * part) << name << " covers " << covered << " of its part's " << part;
    }
  }
}

TEST(StagePiecesArt, TheHairPinSitsInHerHairWhateverTheStyle) {
  const DressUpCharacterPart& hair = kDressUpCharacter[4];
  const StagePiece& pin = kStagePieces[6];
  ASSERT_STREQ(pin.pattern, "stage_hair_pin_%d.png");
  std::vector<std::string> styles{hair.image};
  for (int n = 1; n <= kDressUpItemCount; ++n) styles.push_back(imageOf({hair.restorePattern}, n));
  for (int choice = 1; choice <= pin.count; ++choice) {
    const Placed over = place(imageOf(pin, choice), pin.at);
    ASSERT_TRUE(over.image) << imageOf(pin, choice);
    for (const std::string& style : styles) {
      const Placed under = place(style, hair.at);
      ASSERT_TRUE(under.image) << style;
      int painted = 0, onHair = 0;
      for (int j = 0; j < over.image->height; ++j)
        for (int i = 0; i < over.image->width; ++i) {
          const float x = over.left + i + 0.5f, y = over.top + j + 0.5f;
          if (over.alphaAt(x, y) <= 64) continue;
          ++painted;
          onHair += under.alphaAt(x, y) > 128;
        }
      EXPECT_GT(painted, 0) << imageOf(pin, choice);
      EXPECT_GE(onHair, 0.5 * painted) << imageOf(pin, choice) << " on " << style << ": " << onHair << " of "
                                       << painted << " pixels in her hair";
    }
  }
}

TEST(StagePiecesArt, TheClosedEyesCoverTheEyesAndStayOnTheFace) {
  const Placed body = place(kDressUpCharacter[0].image, kDressUpCharacter[0].at);
  const StagePiece& lids = kStagePieces[kBlinkPiece];
  const Placed blink = place(lids.pattern, lids.at);
  ASSERT_TRUE(body.image && blink.image);
  // The eyes' middles, from the makeup face through the dress-up's transform.
  auto toDressUp = [](float mx, float my) {
    return eng::Vec2(396 + 0.268f * (mx - 456), 163.57f + 0.268f * (my - 447));
  };
  for (eng::Vec2 eye : {toDressUp(404, 447), toDressUp(508, 447)})
    EXPECT_EQ(blink.alphaAt(eye.x, eye.y), 255) << eye.x << "," << eye.y;
  for (int j = 0; j < blink.image->height; ++j)
    for (int i = 0; i < blink.image->width; ++i) {
      const float x = blink.left + i + 0.5f, y = blink.top + j + 0.5f;
      if (blink.alphaAt(x, y) > 64) {
        EXPECT_TRUE(onFace(body, body, x, y)) << x << "," << y;
      }
    }
}

}  // namespace
