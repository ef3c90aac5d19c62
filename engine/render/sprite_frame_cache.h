#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/sprite_frame.h"

namespace eng {

class Texture2D;

// Frames by asset name. Images packed into atlas pages are listed in
// "atlases.json" in the asset folder (read on first use); every other name is
// its own file and gets a whole-texture frame. Game code keeps asking for the
// image names it always used, wherever the pixels now live.
class SpriteFrameCache {
 public:
  static SpriteFrameCache& instance();

  // The frame for `name`: on the preferred group's page when it is on one,
  // else on its first page, else its own file's. nullptr when missing (logged once).
  SpriteFrame* frameFor(const std::string& name) { return frameFor(name, nullptr); }
  // As above, but a page equal to `preferredPage` wins over the group, so a
  // sprite that swaps images keeps drawing from the page it is on.
  SpriteFrame* frameFor(const std::string& name, const Texture2D* preferredPage);
  // The file frameFor(name) draws from (its page, else its own file), loading nothing but the index.
  std::string fileFor(const std::string& name);
  // The group (as named in the index) whose pages win for names on several pages.
  void setPreferredGroup(const std::string& group) { preferredGroup_ = group; }
  const std::string& preferredGroup() const { return preferredGroup_; }
  // Every page file and every image the index says to preload, in index order
  // (pages marked "preload": false left out).
  std::vector<std::string> imageFiles();
  // The files the scenes of `group` draw from: its pages (those preloaded)
  // and the preloaded images the index gives to it or to no group in
  // particular. What to decode ahead of that group's scenes.
  std::vector<std::string> groupFiles(const std::string& group);

  // Forgets the index and every frame (their textures are released); the
  // index is read again on the next use. For shutdown and tests.
  void removeAll();
  // Drops the frames nobody else holds, then has the texture cache drop the
  // textures nobody else holds, except those of the files in `keep`: what a
  // scene that went away drew from is freed, what the next needs stays.
  void releaseUnused(const std::unordered_set<std::string>& keep);

 private:
  struct Page {
    std::string file, group;
    Size size;
    bool preload = true;  // false: loaded when first drawn, not ahead
  };
  struct Entry {  // one image on one page, as the index lists it
    size_t page = 0;
    Rect rect;
    Vec2 trim;
    Size size;
    bool opaque = false;
    SpriteFrame::Mesh mesh;
    Rect core;                  // opaque core, logical pixels
    RefPtr<SpriteFrame> frame;  // made on first use
  };

  SpriteFrameCache() = default;
  ~SpriteFrameCache() = default;
  void load();
  Entry* chooseEntry(const std::string& name, const Texture2D* preferredPage);  // nullptr: on no page
  SpriteFrame* frameOnPage(const std::string& name, Entry& entry);
  SpriteFrame* standaloneFrame(const std::string& name);

  bool loaded_ = false;
  std::string preferredGroup_;
  std::vector<Page> pages_;
  std::unordered_map<std::string, std::vector<Entry>> entries_;
  std::vector<std::string> preload_;
  std::unordered_map<std::string, std::vector<std::string>> singleGroups_;  // a preloaded image's groups
  std::unordered_map<std::string, RefPtr<SpriteFrame>> standalone_;
  std::unordered_set<std::string> missingPages_;
};

}  // namespace eng
