#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/gl_program_state.h"
#include "engine/render/texture2d.h"
#include "engine/render/vertex.h"

namespace eng {

// What a cached run was drawn on: the frame's clear under it and the frame's size.
struct CachedRunTarget {
  Color4F clear;
  int pixelsWide = 0, pixelsHigh = 0;
  Size points;
  bool operator==(const CachedRunTarget&) const = default;
};

// The picture of one run of draws at the start of a frame, and the run that
// made it. Renderer::endCachedRun() compares each frame's run with it: while
// the run repeats exactly, one unblended full-frame quad of the picture
// stands in for it, so a still background and bride cost one opaque pass
// instead of every layer's blending. Owned by whoever draws the run (a layer).
class DrawCache {
 public:
  DrawCache() = default;
  DrawCache(const DrawCache&) = delete;
  DrawCache& operator=(const DrawCache&) = delete;

  // Frames whose run was drawn from the picture, pictures taken, and
  // pictures mended where the run changed in a small part, so far.
  uint64_t hits() const { return hits_; }
  uint64_t pictures() const { return pictures_; }
  uint64_t repairs() const { return repairs_; }
  // Forgets the run and the picture (the next repeat takes a new one); the counts stay.
  void reset();

 private:
  friend class Renderer;

  // What one batch of the run depends on. The textures and states are held,
  // so none can die and another be made at its address while it is kept.
  struct Batch {
    RefPtr<Texture2D> texture;
    RefPtr<GLProgramState> state;
    uint64_t stateStamp = 0;  // the state's values (and callbacks) as drawn
    BlendFunc blend;
    size_t indexCount = 0;
    size_t vertexBase = 0;
  };
  // The run as last drawn.
  struct Run {
    std::vector<Batch> batches;
    std::vector<V3F_C4B_T2F> vertices;
    std::vector<uint16_t> indices;  // from the run's first vertex
    CachedRunTarget target;
  };

  Run run_;
  bool recorded_ = false;  // run_ holds last frame's run
  // The picture shows run_, taken in context generation pictureGeneration_.
  RefPtr<Texture2D> picture_;
  bool pictureValid_ = false;
  uint32_t pictureGeneration_ = 0;
  uint64_t hits_ = 0, pictures_ = 0, repairs_ = 0;
};

}  // namespace eng
