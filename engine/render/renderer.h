#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/vertex.h"

namespace eng {

class DrawCache;
class GLProgram;
class GLProgramState;
class Texture2D;
struct CachedRunTarget;

// Immediate batcher: draws are collected while texture, program state and
// blend function stay the same, and become one draw call when one of them
// changes. The closed batches of a target go to GL together (one vertex
// upload for all of them) on flush(), which every target change, clear,
// readback and endFrame() does first; program states are applied (and their
// uniform callbacks run) then, in draw order. Vertices are in design points
// of the current target. GL state goes through GLStateCache: between batches
// only what differs is set. Blend (GL_ONE, GL_ZERO) is drawn with blending
// off.
// Without a GL context every call is counted as usual but nothing is drawn,
// so the logic-only mode runs the same code.
class Renderer {
 public:
  struct FrameStats {
    int drawCalls = 0;  // batches issued
    int quads = 0;      // quads given to drawQuads
    int triangles = 0;  // triangles given to drawTriangles
    int clears = 0;     // full-target clears issued (the frame's, when not skipped, and explicit ones)
  };
  // An offscreen framebuffer; vertices drawn into it are in its own points,
  // mapped onto all of its pixels.
  struct RenderTarget {
    uint32_t framebuffer = 0;
    int pixelsWide = 0, pixelsHigh = 0;
    Size points;
  };

  // What a GL driver builds a shader variant for: the program, the blend and
  // whether the target is the frame or an offscreen texture (every texture
  // is RGBA with the same sampling, so those do not tell draws apart).
  struct DrawVariant {
    const GLProgram* program = nullptr;
    BlendFunc blend;
    bool offscreen = false;
    // Whether the image's sides are powers of two: a software driver builds
    // its sampling apart for each.
    bool potWidth = false, potHeight = false;
    auto key() const {
      return std::make_tuple(program, blend.src, blend.dst, offscreen, potWidth, potHeight);
    }
    bool operator<(const DrawVariant& o) const { return key() < o.key(); }
  };
  using VariantObserver = std::function<void(const DrawVariant&)>;

  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Exact fit: the design size (points) is stretched over the whole frame (pixels).
  void setDesignSize(const Size& points);
  void setFrameSize(const Size& pixels);
  const Size& designSize() const { return designSize_; }
  const Size& frameSize() const { return frameSize_; }
  // Pixels per point of the current target, the larger axis; text is baked at this density.
  float pixelsPerPoint() const;
  bool hasGL() const;  // a GL context is current; false in the logic-only mode

  // Starts a frame on the framebuffer bound now (the platform's), cleared to
  // `clear` (straight alpha). Resets currentStats(). The clear waits for the
  // first draw: it is skipped when that draw is an unclipped, axis-aligned
  // quad of blend (GL_ONE, GL_ZERO) with the standard program over the whole
  // frame (it replaces every pixel anyway), and issued before the first batch
  // or any flush otherwise.
  void beginFrame(const Color4F& clear);
  // Issues what is pending; lastFrameStats() becomes this frame's counts.
  void endFrame();

  // Queues `count` quads; null texture draws untextured (white), null state the standard program.
  void drawQuads(Texture2D* texture, GLProgramState* state, const BlendFunc& blend,
                 const V3F_C4B_T2F_Quad* quads, size_t count);
  // As drawQuads, for the parts of `whole` around holes that opaque draws
  // later in the same frame fill: as the frame's first draw, it spares the
  // clear exactly when `whole` would.
  void drawQuadsWithHoles(Texture2D* texture, GLProgramState* state, const BlendFunc& blend,
                          const V3F_C4B_T2F_Quad* quads, size_t count, const V3F_C4B_T2F_Quad& whole);
  // Queues indexed triangles; indices refer to `vertices`. Dropped (logged once)
  // when an index is out of range or there are more than 65536 vertices.
  void drawTriangles(Texture2D* texture, GLProgramState* state, const BlendFunc& blend,
                     const V3F_C4B_T2F* vertices, size_t vertexCount, const uint16_t* indices,
                     size_t indexCount);
  void flush();  // issues every pending batch to GL, in order

  // The draws queued between beginCachedRun() and endCachedRun(cache) form a
  // run that `cache` remembers. When a frame's run repeats the last frame's
  // exactly (textures, program states and their values, blends, vertices,
  // the frame's clear and size), it is dropped and one unblended full-frame
  // quad of the cache's picture is drawn instead. The picture (a copy of the
  // frame so far) is taken the first time a run repeats, so a run that
  // changes every frame costs no more than drawing it. When a run changes
  // only within a small part of the frame (a sprite shown, moved or
  // retextured), the picture is drawn and just that part of the run over it,
  // clipped, and the picture takes that part anew. Only a run that opens
  // the frame on its own target, unclipped, is cached; one that flushes on
  // the way (a clip, a render target, a readback) or draws a render target's
  // texture is drawn as usual and forgotten. Runs nest: a run begun right
  // after another (both opening the frame) ends before it, and the outer
  // run's picture then stands in for the inner one's too.
  void beginCachedRun();
  // A sprite that leaves a hole for `cover` relies on it being drawn later
  // in the same frame, on the same target and unclipped. Debug builds check
  // that: expectCover() notes the promise, noteDrawn() (every node, as it
  // draws) keeps it, and endFrame() stops on one broken or not kept.
  // Release builds do nothing here.
#ifdef NDEBUG
  void expectCover(const void*) {}
  void noteDrawn(const void*) {}
#else
  void expectCover(const void* cover);
  void noteDrawn(const void* node);
#endif
  void endCachedRun(DrawCache& cache);
  // Drops what the renderer keeps between frames (its white texture); made
  // again when needed. For shutdown, while the GL context is current.
  void releaseCachedResources();
  // Sets every pixel of the current target to `color` (straight alpha; stored premultiplied).
  void clear(const Color4F& color);

  // Later draws go to `target` (its own viewport and projection) until the
  // matching pop; works inside and outside a frame. A pushed target starts
  // unclipped; the clips of the target below come back on the pop.
  void pushRenderTarget(const RenderTarget& target);
  void popRenderTarget();  // back to the previous target; ignored when none is pushed
  size_t renderTargetDepth() const { return targets_.size(); }

  // Later draws on the current target land only inside `rectInTargetPoints`
  // (axis-aligned, y up) intersected with the enclosing clips. Pending draws
  // keep the clip they were queued under. beginFrame() drops every clip;
  // clear() ignores them. Without GL the rectangles are only tracked.
  void pushScissor(const Rect& rectInTargetPoints);
  void popScissor();  // back to the enclosing clip; ignored when none is pushed
  // The clip in force, in points of the current target; the whole target
  // (origin 0, 0, its size in points) when none is pushed.
  Rect currentScissor() const;
  size_t scissorDepth() const { return current_.scissors.size(); }  // clips pushed on the current target

  // Issues at once a draw of `state` (null: the standard program) with
  // `blend` on the current target that changes no pixel (every vertex on one
  // point), sampling `texture` (null: a 1 x 1 white one), so that the driver
  // builds that variant now, behind a loading screen, rather than inside the
  // frame that first needs it. A driver may build one for each shape of
  // texture it samples (a power of two a side or not).
  void prepareVariant(GLProgramState* state, const BlendFunc& blend, Texture2D* texture = nullptr);
  // Called the first time each variant reaches GL in this context (a
  // prepared one included); the runner logs them, so a test can tell that
  // none is new after loading.
  void setVariantObserver(VariantObserver observer) { variantObserver_ = std::move(observer); }
  const std::set<DrawVariant>& variantsIssued() const { return variants_; }

  const FrameStats& lastFrameStats() const { return lastStats_; }
  const FrameStats& currentStats() const { return stats_; }

  // Pixels of the current target as RGBA rows, top row first, premultiplied;
  // (x, y) is the top-left pixel. Empty without GL or for an empty rectangle.
  std::vector<uint8_t> readPixels(int x, int y, int width, int height);
  std::vector<uint8_t> readFrame();  // the whole current target
  // Writes the current target as a PNG (straight alpha). False, with the
  // reason in `why`, without GL or when writing fails.
  bool saveFramePng(const std::string& path, std::string* why = nullptr);
  // Copies what the current target shows so far into `texture` (from its
  // bottom-left corner, rows bottom-up as GL keeps them), at most the
  // texture's size. False without GL or for a null texture.
  bool copyTargetInto(Texture2D* texture);

 private:
  struct TargetState {
    uint32_t framebuffer = 0;
    int pixelsWide = 0, pixelsHigh = 0;
    Size points;
    // Clips pushed on this target, each already intersected with the ones
    // below; a saved target keeps them for its pop.
    std::vector<Rect> scissors;
  };
  struct Batch {
    RefPtr<Texture2D> texture;  // retained: a sprite may die before the flush
    RefPtr<GLProgramState> state;
    BlendFunc blend;
    // Indices count from vertexBase, shared by the batches of a run of at
    // most 65536 vertices, so the attributes are pointed anew only per run.
    size_t vertexBase = 0, firstIndex = 0, indexCount = 0;
  };
  // The frame's clear: not yet decided by a first draw, or to be issued.
  enum class FrameClear { kNone, kUndecided, kPending };
  // Where a cached run being queued began (it opens the frame: at index 0).
  struct RunStart {
    bool active = false;
    bool flushed = false;  // a flush issued part of it: it cannot be dropped
    FrameClear clear = FrameClear::kNone;
    FrameStats stats;
  };
  bool sameRun(const DrawCache& cache) const;
  CachedRunTarget runTarget() const;  // what the run being queued is drawn on
  void recordRun(DrawCache& cache) const;
  void takePicture(DrawCache& cache);
  void drawPicture(DrawCache& cache);
  // The pixels (x, y, width, height, from the bottom left) outside which the
  // queued run draws what the cache's run drew; false when that is too much
  // of the frame for mending to pay.
  bool changedPixels(const DrawCache& cache, int box[4]) const;
  // Draws the cache's picture with the queued run over it inside `box`, and
  // copies that part of the frame into the picture.
  void repairPicture(DrawCache& cache, const RunStart& run, const int box[4]);
  // Makes the open batch one that takes `vertexCount` more vertices with these
  // settings; returns the index of its first vertex among vertices_.
  size_t prepareBatch(Texture2D* texture, GLProgramState* state, const BlendFunc& blend, size_t vertexCount);
  void closeBatch();
  // Whether the first draw of a frame, `quad`, replaces every pixel of the target.
  bool replacesTarget(const V3F_C4B_T2F_Quad& quad, GLProgramState* state, const BlendFunc& blend) const;
  void noteFirstDraw(bool replacesTarget);
  void issueClear(const Color4F& color);
  void bindTarget(TargetState target);  // makes `target` current: framebuffer and viewport
  void applyScissor();                  // sets GL's scissor test and box from the current target's clips
  // Pixels per point along each axis of the current target (1 where it has
  // no size): the exact fit may stretch the design space unevenly.
  Vec2 pixelsPerPointXY() const;
  void issue(const Batch& batch);
  void noteVariant(const DrawVariant& variant);
  void ensureBuffers();
  Texture2D* whiteTexture();

  Size designSize_;  // points; none until the view or a test sets it
  Size frameSize_;
  TargetState current_;
  std::vector<TargetState> targets_;  // saved states under the pushed targets

  // Pending work: closed batches plus the open one (open_ tells).
  std::vector<Batch> batches_;
  bool open_ = false;
  size_t vertexBase_ = 0;  // of the run new batches join
  FrameClear frameClear_ = FrameClear::kNone;
  std::vector<RunStart> runs_;                   // begun and not yet ended, innermost last
  std::vector<const Texture2D*> picturesDrawn_;  // cached runs' pictures this frame
  bool inFrame_ = false;                         // between beginFrame() and endFrame()
  Color4F frameClearColor_;
  std::vector<V3F_C4B_T2F> vertices_;
  std::vector<uint16_t> indices_;

  FrameStats stats_, lastStats_;
  RefPtr<Texture2D> white_;
  uint32_t vbo_ = 0, ibo_ = 0, buffersGeneration_ = 0;
  float projection_[16] = {};  // of the target being flushed
  bool warnedBadIndices_ = false;
  std::set<DrawVariant> variants_;  // of the context of variantsGeneration_
  uint32_t variantsGeneration_ = 0;
  VariantObserver variantObserver_;
#ifndef NDEBUG
  struct CoverPromise {
    const void* cover;
    size_t targetDepth;
  };
  std::vector<CoverPromise> coverPromises_;
#endif
};

}  // namespace eng
