#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/render/texture2d.h"
#include "engine/render/vertex.h"
#include "engine/scene/node.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_pose.h"

namespace eng {

// A skeletal character as a node: the skeleton's origin is the node's
// position, its y axis points up. Animations play on numbered tracks, lower
// tracks first, each from the setup pose on every frame; the node advances
// them on its per-frame update and draws its region attachments with the
// atlas pages as textures.
class SkeletonAnimation : public Node {
 public:
  // Skeleton JSON and text atlas (FORMAT.md), positions and sizes times
  // `scale`. Never null: a missing or malformed file gives an empty node
  // that shows nothing (a log line says why). Auto-released.
  static SkeletonAnimation* createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                               float scale = 1);

  bool isEmpty() const { return data_->empty(); }
  // Bones, slot colours and attachments back to the setup pose (tracks keep playing).
  void setToSetupPose();
  // Plays animation `name` on `track` from its start, looping or holding its
  // last frame. False (one log line, the track unchanged) for an unknown name.
  bool setAnimation(int track, const std::string& name, bool loop);
  void clearTrack(int track);
  void clearTracks();
  // Name of the animation on `track`, or empty.
  std::string getAnimationName(int track) const;
  // Seconds into the animation on `track` (wrapped when looping); 0 for an empty track.
  float getTrackTime(int track) const;
  void setTimeScale(float scale) { timeScale_ = scale; }  // 1 = as authored
  float getTimeScale() const { return timeScale_; }

  const SkeletonData& getData() const { return *data_; }
  const Atlas& getAtlas() const { return atlas_; }
  const SkeletonPose& getPose() const { return *pose_; }
  // Box around the attachments as posed now, in node space; empty when nothing shows.
  Rect getSkeletonBounds() const;

  void update(float dt) override;
  void draw(Renderer& renderer, const AffineTransform& worldTransform) override;
  // The cores of the attachments shown now at full alpha with the normal
  // blend, each as the upright box inside it as its bone turns it.
  void appendOpaqueCoresInWorld(std::vector<Rect>& out) const override;
  void onEnter() override;
  void onExit() override;
  void describe(std::vector<std::pair<std::string, std::string>>& out) const override;

 protected:
  SkeletonAnimation(SkeletonData data, Atlas atlas, std::string jsonFile, const std::string& atlasFile);
  ~SkeletonAnimation() override = default;

 private:
  struct Track {
    const Animation* animation = nullptr;
    float time = 0;
    bool loop = false;
  };
  void loadPages(const std::string& atlasFile);
  void reportMissingRegions(const std::string& atlasFile) const;
  void pose();  // setup pose, tracks applied, world transforms

  std::unique_ptr<SkeletonData> data_;  // heap: the pose points into it
  Atlas atlas_;
  std::unique_ptr<SkeletonPose> pose_;
  std::vector<RefPtr<Texture2D>> pages_;  // per atlas page; null when the image is missing
  std::map<int, Track> tracks_;
  float timeScale_ = 1;
  std::string file_;
  // Reused between frames, so a steady frame allocates nothing.
  SkeletonPose::DrawList drawList_;
  std::vector<V3F_C4B_T2F> vertices_;
  std::vector<uint16_t> indices_;
};

}  // namespace eng
