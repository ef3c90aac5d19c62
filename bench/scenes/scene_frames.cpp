// Plays the game headless on a runner script and writes what every frame
// cost: wall and CPU time, heap allocations and the heap in use, draw calls and the
// running scene. Under callgrind (started with --instr-atstart=no) it also
// counts the instructions of the frames named by --measure, one dump per
// frame, and of one full-screen blended quad (the fill limit) drawn before the
// first frame. A frame's count includes the touches and keys handled right
// before it: on a device they are dispatched inside the frame.
// scripts/bench_scenes.sh runs it and turns the dumps into a table.
#include <GLES2/gl2.h>
#include <malloc.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name) ((void)(name))
#endif

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "engine/base/file_utils.h"
#include "engine/base/ref_ptr.h"
#include "engine/director/director.h"
#include "engine/platform/headless/headless_runner.h"
#include "engine/platform/recording_java_host.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "game/bridge/ad_service_bridge.h"
#include "game/launch/game_application.h"
#include "game/launch/native_start.h"

namespace {

std::atomic<uint64_t> allocations{0};

}  // namespace

// Every heap allocation of the process is counted, so a frame's count shows
// what steady-state drawing still allocates.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct Options {
  std::string script, framesOut, assets = "assets";
  std::set<uint64_t> measure;  // frames counted under callgrind
  bool fill = false;           // also the fill limit
};

struct FrameRecord {
  uint64_t frame = 0;
  std::string scene;
  double ms = 0;
  uint64_t allocations = 0;
  int drawCalls = 0, quads = 0, triangles = 0;
  bool inputFollows = false;  // the script touches or presses a key right after it
  bool touched = false;       // it handled touches or keys delivered right before it
  size_t textureKB = 0;       // images in texture memory after the frame
  size_t heapKB = 0;          // malloc's bytes in use after the frame, every thread's
  double cpuMs = 0;           // the main thread's CPU time: steadier than wall time on a busy machine
};

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

size_t heapInUseKB() {
  const struct mallinfo2 m = mallinfo2();
  return (m.uordblks + m.hblkhd) / 1024;
}

std::string runningSceneName() {
  eng::Scene* scene = eng::Director::instance().getRunningScene();
  if (!scene) return "none";
  // As the runner's scene event names it: the class of the screen's layer.
  const auto& children = scene->getChildren();
  return children.empty() ? scene->typeName() : children.front()->typeName();
}

// One blended textured quad over the whole frame, after the clear every frame
// does: the least a frame of a full-screen picture can cost.
void drawFillLimit() {
  eng::Director& director = eng::Director::instance();
  const eng::Size design = director.getRenderer().designSize();
  const eng::Size frame = director.getRenderer().frameSize();
  const int w = int(frame.width), h = int(frame.height);
  std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = 100;  // half-transparent, premultiplied: blending has real work
    pixels[i + 1] = 60;
    pixels[i + 2] = 30;
    pixels[i + 3] = 128;
  }
  eng::RefPtr<eng::Texture2D> texture = eng::Texture2D::createWithRGBA(pixels.data(), w, h, false);
  eng::Renderer renderer;
  renderer.setFrameSize(frame);
  renderer.setDesignSize(design);
  eng::V3F_C4B_T2F_Quad quad;
  const eng::Color4B white{255, 255, 255, 255};
  quad.bl = {0, 0, 0, white, 0, 1};
  quad.br = {design.width, 0, 0, white, 1, 1};
  quad.tl = {0, design.height, 0, white, 0, 0};
  quad.tr = {design.width, design.height, 0, white, 1, 0};
  // Once outside the count, so the texture upload and program link are not in it.
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) {
      CALLGRIND_START_INSTRUMENTATION;
      CALLGRIND_ZERO_STATS;
    }
    renderer.beginFrame({0, 0, 0, 1});
    renderer.drawQuads(texture.get(), nullptr, eng::BlendFunc::premultiplied(), &quad, 1);
    renderer.endFrame();
    glFinish();  // llvmpipe rasterises on the flush: keep that inside the count
    if (pass == 1) {
      CALLGRIND_DUMP_STATS_AT("fill");
      CALLGRIND_STOP_INSTRUMENTATION;
    }
  }
}

bool parseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return false;
    const std::string v = argv[++i];
    if (a == "--script") {
      o.script = v;
    } else if (a == "--frames-out") {
      o.framesOut = v;
    } else if (a == "--assets") {
      o.assets = v;
    } else if (a == "--measure") {
      // Frame numbers, comma-separated; "fill" for the fill limit.
      size_t start = 0;
      while (start <= v.size()) {
        const size_t end = std::min(v.find(',', start), v.size());
        const std::string item = v.substr(start, end - start);
        if (item == "fill") {
          o.fill = true;
        } else if (!item.empty()) {
          o.measure.insert(std::strtoull(item.c_str(), nullptr, 10));
        }
        start = end + 1;
      }
    } else {
      return false;
    }
  }
  return !o.script.empty();
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parseArgs(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: tamburel_scene_frames --script FILE [--frames-out FILE.tsv] [--assets DIR]\n"
                 "                             [--measure fill,FRAME,...]\n");
    return 2;
  }
  eng::FileUtils::instance().setAssetRoot(o.assets);
  tamburel_native_init();
  eng::RecordingJavaHost java;
  java.setAnswer("Get_Banner_Height", "0");

  eng::HeadlessOptions options;
  options.appName = "tamburel-bench";
  options.frameWidth = 768;
  options.frameHeight = 1024;
  options.scriptFile = o.script;
  options.javaHost = &java;
  options.javaEventTypes[AdServiceBridge::kJavaClass] = "ad";

  std::vector<FrameRecord> records;
  records.reserve(1 << 16);
  std::chrono::steady_clock::time_point start;
  double cpuStart = 0;
  uint64_t allocationsAtStart = 0;
  bool measuring = false, touched = false;
  uint64_t lastFrame = 0;
  auto startCounting = [&] {
    measuring = true;
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
  };
  options.beforeFrame = [&](uint64_t frame) {
    if (frame == 1 && o.fill) drawFillLimit();
    // Already counting when the frame's input was handled before it.
    if (!measuring && o.measure.count(frame)) startCounting();
    allocationsAtStart = allocations.load(std::memory_order_relaxed);
    start = std::chrono::steady_clock::now();
    cpuStart = threadCpuMs();
  };
  options.afterFrame = [&](uint64_t frame) {
    glFinish();  // the frame's rasterising belongs to it, not to the next one
    const auto end = std::chrono::steady_clock::now();
    const double cpu = threadCpuMs() - cpuStart;
    const uint64_t allocated = allocations.load(std::memory_order_relaxed) - allocationsAtStart;
    if (measuring) {
      const std::string name = "frame " + std::to_string(frame);
      CALLGRIND_DUMP_STATS_AT(name.c_str());
      CALLGRIND_STOP_INSTRUMENTATION;
      measuring = false;
    }
    const eng::Renderer::FrameStats& st = eng::Director::instance().getRenderer().lastFrameStats();
    records.push_back({frame, runningSceneName(),
                       std::chrono::duration<double, std::milli>(end - start).count(), allocated,
                       st.drawCalls, st.quads, st.triangles, false, touched,
                       eng::TextureCache::instance().residentBytes() / 1024, heapInUseKB(), cpu});
    touched = false;
    lastFrame = frame;
  };
  options.beforeInput = [&] {
    if (!records.empty()) records.back().inputFollows = true;
    touched = true;
    if (!measuring && o.measure.count(lastFrame + 1)) startCounting();
  };

  const int code = eng::runHeadless(*gameApplication(), options);
  if (code != 0 || o.framesOut.empty()) return code;
  FILE* out = std::fopen(o.framesOut.c_str(), "w");
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", o.framesOut.c_str());
    return 1;
  }
  std::fprintf(out,
               "frame\tscene\tms\tallocations\tdrawCalls\tquads\ttriangles\tinputFollows\ttouched\ttextureKB"
               "\theapKB\tcpuMs\n");
  for (const FrameRecord& r : records)
    std::fprintf(out, "%llu\t%s\t%.3f\t%llu\t%d\t%d\t%d\t%d\t%d\t%zu\t%zu\t%.3f\n",
                 (unsigned long long)r.frame, r.scene.c_str(), r.ms, (unsigned long long)r.allocations,
                 r.drawCalls, r.quads, r.triangles, r.inputFollows ? 1 : 0, r.touched ? 1 : 0, r.textureKB,
                 r.heapKB, r.cpuMs);
  std::fclose(out);
  return 0;
}
