// The asset build's output: every catalogued file of a produced wave is there
// and decodes as the game will read it, and nothing else is.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/file_utils.h"
#include "engine/particles/particle_config.h"
#include "engine/render/font.h"
#include "engine/render/image_decoder.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_pose.h"
#include "tests/assets/asset_catalogue.h"

namespace {

namespace fs = std::filesystem;

const std::string kDir = std::string(TAMBUREL_ASSET_DIR) + "/";

std::vector<unsigned char> bytes(const std::string& name) {
  std::ifstream in(kDir + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<const AssetCatalogue::Entry*> produced(const char* kind) {
  std::vector<const AssetCatalogue::Entry*> out;
  for (const auto& e : AssetCatalogue::shared().entries())
    if (AssetCatalogue::shared().produced(e) && e.kind == kind) out.push_back(&e);
  return out;
}

class BuiltAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::is_directory(kDir)) << kDir << " is missing: build the 'assets' target first";
    oldRoot_ = eng::FileUtils::instance().assetRoot();
    eng::FileUtils::instance().setAssetRoot(kDir);
  }
  void TearDown() override { eng::FileUtils::instance().setAssetRoot(oldRoot_); }

 private:
  std::string oldRoot_;
};

TEST_F(BuiltAssets, EveryProducedFileIsThere) {
  std::vector<std::string> missing;
  for (const auto& e : AssetCatalogue::shared().entries())
    if (AssetCatalogue::shared().produced(e) && !fs::is_regular_file(kDir + e.name))
      missing.push_back(e.name);
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first: " << missing.front();
}

// A file the catalogue does not know is a name the game never asks for: most
// likely a misspelling in a recipe, which leaves the real name unmade.
TEST_F(BuiltAssets, FolderHoldsNothingUncatalogued) {
  for (const auto& f : fs::directory_iterator(kDir)) {
    const std::string name = f.path().filename().string();
    if (name.front() == '.' || !f.is_regular_file()) continue;  // the generator's stamps
    EXPECT_TRUE(AssetCatalogue::shared().contains(name)) << name << " is not in assets/catalogue.json";
  }
}

TEST_F(BuiltAssets, EveryImageDecodesAtItsCataloguedSize) {
  const auto images = produced("image");
  ASSERT_FALSE(images.empty());
  for (const auto* e : images) {
    const auto data = bytes(e->name);
    eng::DecodedImage image;
    std::string error;
    EXPECT_TRUE(eng::decodeImage(data, image, &error)) << e->name << ": " << error;
    if (image.rgba.empty()) continue;
    const int w = image.width, h = image.height;
    const uint8_t* pixels = image.rgba.data();
    EXPECT_EQ(w, e->width) << e->name;
    EXPECT_EQ(h, e->height) << e->name;
    // An image that is fully transparent would draw nothing and be hit nowhere useful.
    bool anyInk = false;
    for (int i = 3; i < w * h * 4 && !anyInk; i += 4) anyInk = pixels[i] > 0;
    EXPECT_TRUE(anyInk) << e->name << " is blank";
  }
}

class BuiltSounds : public BuiltAssets {
 protected:
  void SetUp() override {
    BuiltAssets::SetUp();
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
  }
  void TearDown() override {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    BuiltAssets::TearDown();
  }
};

TEST_F(BuiltSounds, EveryEffectDecodesAndIsShort) {
  int freq = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_NE(Mix_QuerySpec(&freq, &format, &channels), 0);
  const double bytesPerSecond = double(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  const auto sounds = produced("sound");
  ASSERT_GE(sounds.size(), 14u);
  for (const auto* e : sounds) {
    Mix_Chunk* chunk = Mix_LoadWAV((kDir + e->name).c_str());
    EXPECT_NE(chunk, nullptr) << e->name << ": " << Mix_GetError();
    if (!chunk) continue;
    const double seconds = chunk->alen / bytesPerSecond;
    EXPECT_GT(seconds, 0.1) << e->name;
    // The trimmer buzzes on for as long as it waits (5.26 s) before it may start again.
    EXPECT_LT(seconds, e->name == "hair trimmer.mp3" ? 5.5 : 4.0) << e->name << " is too long for an effect";
    Mix_FreeChunk(chunk);
  }
}

TEST_F(BuiltSounds, BackgroundMusicIsAboutAMinute) {
  for (const auto* e : produced("music")) {
    Mix_Music* music = Mix_LoadMUS((kDir + e->name).c_str());
    ASSERT_NE(music, nullptr) << e->name << ": " << Mix_GetError();
    const double seconds = Mix_MusicDuration(music);
    EXPECT_GT(seconds, 50) << e->name;
    EXPECT_LT(seconds, 75) << e->name;
    Mix_FreeMusic(music);
  }
}

TEST_F(BuiltAssets, ParticleDefinitionsReadWithACataloguedTexture) {
  const auto plists = produced("particle");
  // The game's five, and the engine demo's own.
  ASSERT_EQ(std::count_if(plists.begin(), plists.end(), [](const auto* e) { return e->wave != "demo"; }), 5);
  for (const auto* e : plists) {
    const auto c = eng::ParticleConfig::fromFile(e->name);
    ASSERT_TRUE(c.valid) << e->name;
    EXPECT_GT(c.maxParticles, 0) << e->name;
    EXPECT_GT(c.lifespan, 0) << e->name;
    EXPECT_GT(c.startSize, 0) << e->name;
    const auto* tex = AssetCatalogue::shared().find(c.textureFileName);
    ASSERT_NE(tex, nullptr) << e->name << " names the uncatalogued texture " << c.textureFileName;
    EXPECT_TRUE(AssetCatalogue::shared().produced(*tex)) << c.textureFileName;
  }
  // The sparkles are short bursts; the shower sprays until it is stopped, the stage's petals fall while it
  // lasts.
  for (const char* burst : {"MV_ToolCompleteParticle.plist", "toolComplete.plist", "finalparticle.plist"}) {
    const auto c = eng::ParticleConfig::fromFile(burst);
    EXPECT_GT(c.duration, 0) << burst;
    EXPECT_LE(c.duration, 1.5) << burst;
  }
  EXPECT_EQ(eng::ParticleConfig::fromFile("Shower_Particle.plist").duration, -1);
  EXPECT_EQ(eng::ParticleConfig::fromFile("stage_petals.plist").duration, -1);
}

TEST_F(BuiltAssets, BrideSkeletonPlaysAnimation1WithEveryRegionInItsAtlas) {
  const auto json = bytes("Mahedi_UI.json");
  const auto data = eng::SkeletonData::parse(
      std::string_view(reinterpret_cast<const char*>(json.data()), json.size()), 1.0f, "Mahedi_UI.json");
  ASSERT_FALSE(data.empty());
  const auto* anim = data.findAnimation("Animation_1");
  ASSERT_NE(anim, nullptr);
  EXPECT_GE(anim->duration, 2.0f);
  EXPECT_FALSE(anim->bones.empty());
  // She blinks: the eyes close and open again within the loop.
  ASSERT_EQ(anim->attachments.size(), 1u);
  bool closes = false;
  for (const auto& k : anim->attachments[0].keys) closes |= k.name == "eyes_closed";
  EXPECT_TRUE(closes);
  EXPECT_EQ(anim->attachments[0].keys.back().name, "eyes_open");

  const auto atlasText = bytes("Mahedi_UI.atlas");
  const auto atlas = eng::Atlas::parse(
      std::string_view(reinterpret_cast<const char*>(atlasText.data()), atlasText.size()), "Mahedi_UI.atlas");
  ASSERT_EQ(atlas.pages().size(), 1u);
  const auto* page = AssetCatalogue::shared().find(atlas.pages()[0].name);
  ASSERT_NE(page, nullptr) << atlas.pages()[0].name;
  EXPECT_EQ(atlas.pages()[0].width, page->width);
  const auto* skin = data.defaultSkin();
  ASSERT_NE(skin, nullptr);
  for (size_t slot = 0; slot < skin->attachments.size(); ++slot) {
    for (const auto& [name, a] : skin->attachments[slot]) {
      const auto* r = atlas.findRegion(a.path.empty() ? a.name : a.path);
      ASSERT_NE(r, nullptr) << name;
      EXPECT_EQ(r->width, int(a.width)) << name;
      EXPECT_EQ(r->height, int(a.height)) << name;
      EXPECT_LE(r->x + r->width, page->width) << name;
      EXPECT_LE(r->y + r->height, page->height) << name;
    }
  }
}

// The bride's skeleton, its atlas and its decoded page, as the title loads them.
struct Bride {
  eng::SkeletonData data;
  eng::Atlas atlas;
  eng::DecodedImage page;
};

void loadBride(std::optional<Bride>& out) {
  const auto json = bytes("Mahedi_UI.json");
  const auto atlasText = bytes("Mahedi_UI.atlas");
  out.emplace(Bride{
      eng::SkeletonData::parse(std::string_view(reinterpret_cast<const char*>(json.data()), json.size()),
                               1.0f, "Mahedi_UI.json"),
      eng::Atlas::parse(std::string_view(reinterpret_cast<const char*>(atlasText.data()), atlasText.size()),
                        "Mahedi_UI.atlas"),
      {}});
  ASSERT_FALSE(out->data.empty());
  ASSERT_EQ(out->atlas.pages().size(), 1u);
  std::string error;
  ASSERT_TRUE(eng::decodeImage(bytes(out->atlas.pages()[0].name), out->page, &error)) << error;
}

uint8_t alphaAt(const eng::DecodedImage& page, const eng::AtlasRegion& r, int x, int y) {
  return page.rgba[(size_t(r.y + y) * page.width + r.x + x) * 4 + 3];
}

// The top-left corner of a part's image box in its bone's space (a point a pixel).
eng::Vec2 topLeftOf(const eng::Attachment& a, const eng::AtlasRegion& r) {
  if (!a.isMesh()) return {a.x - a.width / 2, a.y + a.height / 2};
  return {a.meshVertices[0].x - a.meshUvs[0].x * r.width, a.meshVertices[0].y + a.meshUvs[0].y * r.height};
}

// How many of a mesh's triangles hold the uv point strictly inside, and how
// many hold it counting their edges.
struct MeshHits {
  int inside = 0, touching = 0;
};
MeshHits meshHits(const eng::Attachment& a, double px, double py) {
  MeshHits hits;
  for (size_t t = 0; t + 2 < a.meshTriangles.size(); t += 3) {
    double e[3];
    for (int k = 0; k < 3; ++k) {
      const eng::Vec2 &u = a.meshUvs[a.meshTriangles[t + k]],
                      &v = a.meshUvs[a.meshTriangles[t + (k + 1) % 3]];
      e[k] = (v.x - u.x) * (py - u.y) - (v.y - u.y) * (px - u.x);
    }
    hits.inside += (e[0] > 0 && e[1] > 0 && e[2] > 0) || (e[0] < 0 && e[1] < 0 && e[2] < 0);
    hits.touching += (e[0] >= 0 && e[1] >= 0 && e[2] >= 0) || (e[0] <= 0 && e[1] <= 0 && e[2] <= 0);
  }
  return hits;
}

// Whether the point `p` (skeleton space) lies, in `pose`, well inside the
// alpha-255 pixels of a part drawn after slot `after`: every texel filtering
// could read there, and those next to them, are opaque.
bool underOpaquePart(const eng::SkeletonData& data, const eng::Atlas& atlas, const eng::DecodedImage& page,
                     const eng::SkeletonPose& pose, size_t after, eng::Vec2 p) {
  for (size_t s = after + 1; s < pose.slots().size(); ++s) {
    const eng::Attachment* a = pose.slots()[s].attachment;
    if (!a || pose.slots()[s].color.a < 1 || data.slots()[s].blend != eng::SlotBlend::Normal) continue;
    const auto* r = atlas.findRegion(a->path.empty() ? a->name : a->path);
    if (!r || r->rotated) continue;
    const eng::Vec2 topLeft = topLeftOf(*a, *r);
    const eng::Vec2 local = pose.bones()[data.slots()[s].bone].world.inverted().apply(p);
    const int x = int(std::floor(local.x - topLeft.x)), y = int(std::floor(topLeft.y - local.y));
    bool opaque = true;
    for (int ny = y - 1; ny <= y + 1 && opaque; ++ny)
      for (int nx = x - 1; nx <= x + 1 && opaque; ++nx)
        opaque = nx >= 0 && ny >= 0 && nx < r->width && ny < r->height && alphaAt(page, *r, nx, ny) == 255;
    if (opaque) return true;
  }
  return false;
}

TEST_F(BuiltAssets, BrideMeshesCoverEveryVisiblePixelOfTheirPartsOnce) {
  // A part drawn as a mesh leaves out its empty corners and holes, and what
  // the parts drawn over it hide in every pose (the veil behind the skirt);
  // it must still draw every other visible pixel, and the pixels filtering
  // blends its edges into, exactly once (twice would blend a seam darker).
  std::optional<Bride> bride;
  ASSERT_NO_FATAL_FAILURE(loadBride(bride));
  const auto& [data, atlas, page] = *bride;
  // Her idle loop, frame by frame at 60 Hz.
  const auto* idle = data.findAnimation("Animation_1");
  ASSERT_NE(idle, nullptr);
  std::vector<eng::SkeletonPose> poses;
  for (float t = 0; t <= idle->duration; t += 1 / 60.0f) {
    poses.emplace_back(data);
    poses.back().apply(*idle, t, true);
    poses.back().updateWorldTransforms();
  }
  int meshes = 0;
  long drawn = 0, boxes = 0, hidden = 0;
  const auto& skin = data.defaultSkin()->attachments;
  for (size_t slotIndex = 0; slotIndex < skin.size(); ++slotIndex)
    for (const auto& [name, a] : skin[slotIndex]) {
      if (!a.isMesh()) continue;
      ++meshes;
      const auto* r = atlas.findRegion(a.path);
      ASSERT_NE(r, nullptr) << name;
      ASSERT_FALSE(r->rotated) << name;
      // Drawn plain, it is the box it was cut from: the part's whole image.
      const eng::Vec2 topLeft = topLeftOf(a, *r);
      EXPECT_NEAR(a.box.minX(), topLeft.x, 1e-3) << name;
      EXPECT_NEAR(a.box.maxY(), topLeft.y, 1e-3) << name;
      EXPECT_EQ(a.box.size, eng::Size(float(r->width), float(r->height))) << name;
      auto ink = [&](int x, int y) {  // the pixel or one next to it is visible
        for (int ny = std::max(0, y - 1); ny <= std::min(r->height - 1, y + 1); ++ny)
          for (int nx = std::max(0, x - 1); nx <= std::min(r->width - 1, x + 1); ++nx)
            if (alphaAt(page, *r, nx, ny)) return true;
        return false;
      };
      for (int y = 0; y < r->height; ++y)
        for (int x = 0; x < r->width; ++x) {
          // Pixel centre in the part's uv space: strictly inside counts for
          // "twice", on an edge too for "misses" (a seam belongs to one side).
          const auto [inside, touching] = meshHits(a, (x + 0.5) / r->width, (y + 0.5) / r->height);
          drawn += touching > 0;
          ASSERT_LE(inside, 1) << name << " pixel " << x << "," << y << " is drawn twice";
          if (ink(x, y) && touching == 0) {
            // Left out: it must be hidden in every pose.
            const eng::Vec2 local = topLeftOf(a, *r) + eng::Vec2(x + 0.5f, -y - 0.5f);
            const int bone = data.slots()[slotIndex].bone;
            for (const auto& pose : poses)
              ASSERT_TRUE(
                  underOpaquePart(data, atlas, page, pose, slotIndex, pose.bones()[bone].world.apply(local)))
                  << name << " misses pixel " << x << "," << y << ", which is not hidden in every pose";
            ++hidden;
          }
        }
      boxes += long(r->width) * r->height;
    }
  EXPECT_GE(meshes, 5);
  EXPECT_GT(hidden, 20000) << "the veil and the hair behind her should be left out where she hides them";
  EXPECT_LT(drawn, boxes * 9 / 10) << "the meshes should leave out a good part of the boxes";
}

TEST_F(BuiltAssets, BrideCoresLieOnOpaquePixelsOfTheirParts) {
  // What the title does not draw under the bride's cores must be hidden by
  // her: every pixel filtering reads inside a core is fully opaque.
  std::optional<Bride> bride;
  ASSERT_NO_FATAL_FAILURE(loadBride(bride));
  const auto& [data, atlas, page] = *bride;
  int cores = 0;
  double area = 0;
  for (const auto& slot : data.defaultSkin()->attachments)
    for (const auto& [name, a] : slot) {
      if (a.core.size.empty()) continue;
      ++cores;
      area += a.core.size.width * a.core.size.height;
      const auto* r = atlas.findRegion(a.path);
      ASSERT_NE(r, nullptr) << name;
      ASSERT_FALSE(r->rotated) << name;
      ASSERT_EQ(r->width, int(a.width)) << name;  // a point a pixel
      const eng::Vec2 topLeft = topLeftOf(a, *r);
      if (a.isMesh()) {
        for (size_t i = 0; i < a.meshVertices.size(); ++i) {
          ASSERT_NEAR(a.meshVertices[i].x, topLeft.x + a.meshUvs[i].x * a.width, 1e-3) << name;
          ASSERT_NEAR(a.meshVertices[i].y, topLeft.y - a.meshUvs[i].y * a.height, 1e-3) << name;
        }
      } else {
        ASSERT_EQ(a.rotation, 0) << name;
        ASSERT_EQ(a.scaleX, 1) << name;
        ASSERT_EQ(a.scaleY, 1) << name;
      }
      const double x0 = a.core.minX() - topLeft.x, x1 = a.core.maxX() - topLeft.x;
      const double y0 = topLeft.y - a.core.maxY(), y1 = topLeft.y - a.core.minY();
      // A sample at x reads the texels at floor(x - 0.5) and the next one.
      const int tx0 = int(std::floor(x0 - 0.5)), tx1 = int(std::floor(x1 - 0.5)) + 1;
      const int ty0 = int(std::floor(y0 - 0.5)), ty1 = int(std::floor(y1 - 0.5)) + 1;
      ASSERT_GE(tx0, 0) << name;
      ASSERT_GE(ty0, 0) << name;
      ASSERT_LT(tx1, r->width) << name;
      ASSERT_LT(ty1, r->height) << name;
      for (int y = ty0; y <= ty1; ++y)
        for (int x = tx0; x <= tx1; ++x) {
          ASSERT_EQ(alphaAt(page, *r, x, y), 255) << name << " core reads pixel " << x << "," << y;
          // A mesh leaves out what later parts hide; it must still draw its whole core.
          if (a.isMesh()) {
            ASSERT_GT(meshHits(a, (x + 0.5) / r->width, (y + 0.5) / r->height).touching, 0)
                << name << " mesh leaves out pixel " << x << "," << y << " of its core";
          }
        }
    }
  // The skirt, the head and the torso hide most of her middle.
  EXPECT_GE(cores, 3);
  EXPECT_GE(area, 40000);
}

TEST_F(BuiltAssets, FontIsATrueTypeFontWithTheLoadingLabelsLetters) {
  const auto font = bytes("BD_Cartoon_Shout_0.ttf");
  const auto info = eng::Font::fromBytes(font, "BD_Cartoon_Shout_0.ttf");
  ASSERT_TRUE(info);
  for (char ch : std::string("Loading...0123456789"))
    EXPECT_TRUE(info->hasGlyph(char32_t(ch))) << "no glyph for '" << ch << "'";
  EXPECT_TRUE(fs::is_regular_file(kDir + "BD_Cartoon_Shout_0.LICENSE.txt"));
}

}  // namespace
