/*
 * Turns engine activity into JSON lines: observers set on the audio engine, the store, the log,
 * the director and the renderer build an object and pass it to write(), which puts the time in
 * front and flushes the line to one shared file. Opening drops hooks set earlier, so they have to
 * be attached after open(). The first write failure outlives close() and is cleared by the next
 * open(), so a caller can still read it once the run is over.
 */
#include "engine/platform/headless/event_log.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/render/gl_program.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/store/user_default.h"

namespace eng {

EventLog& EventLog::instance() {
  static EventLog e;
  return e;
}

bool EventLog::open(const std::string& path) {
  close();
  writeError_.clear();
  path_ = path;
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) log("events: cannot write %s", path.c_str());
  return file_ != nullptr;
}

// Keeps the first failure and ignores later ones. A zero errno is reported as EIO, so writeError_
// is never left empty after a failure.
void EventLog::noteWriteError(int error) {
  if (!writeError_.empty()) return;
  writeError_ = std::strerror(error ? error : EIO);
  // Said on stderr only: the log sink would write into this very file.
  std::fprintf(stderr, "events: cannot write %s: %s\n", path_.c_str(), writeError_.c_str());
}

bool EventLog::close() {
  // The observers go first, so nothing they report arrives while the file is being closed.
  if (hooked_) {
    AudioEngine::instance().setObserver(nullptr);
    UserDefault::instance().setObserver(nullptr);
    Director::instance().setSceneObserver(nullptr);
    Director::instance().getRenderer().setVariantObserver(nullptr);
    setLogSink(nullptr);
    hooked_ = false;
  }
  // Closing can fail too, and counts as a write error. The stream is gone either way, so file_ is
  // cleared regardless.
  if (file_ && std::fclose(file_) != 0) noteWriteError(errno);
  file_ = nullptr;
  return writeError_.empty();
}

double EventLog::tidy(double v) {
  // JSON has no NaN or infinity, so both become 0.
  if (!std::isfinite(v)) return 0;
  // 0.2f widens to about 0.20000000298; times 1e6 it rounds to 200000, which divides back to 0.2.
  return std::round(v * 1e6) / 1e6;
}

void EventLog::write(nlohmann::ordered_json fields) {
  if (!file_) return;
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["t"] = tidy(clock_ ? clock_() : 0.0);
  for (auto& [k, v] : fields.items()) line[k] = v;
  // Invalid UTF-8 becomes the replacement character; the default handler would throw out of the
  // observer that called.
  const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  // Flushed each line, so a crash still leaves every event before it.
  if (std::fprintf(file_, "%s\n", text.c_str()) < 0 || std::fflush(file_) != 0) noteWriteError(errno);
}

void EventLog::attachEngineHooks() {
  hooked_ = true;
  // An op that matches no branch leaves no line.
  AudioEngine::instance().setObserver([this](const AudioEngine::Call& c) {
    if (c.op == "effect") {
      write({{"type", "effect"},
             {"file", c.file},
             {"loop", c.loop},
             {"pitch", tidy(c.pitch)},
             {"pan", tidy(c.pan)},
             {"gain", tidy(c.gain)},
             {"id", c.id}});
    } else if (c.op == "stop-effect") {
      write({{"type", "stop-effect"}, {"id", c.id}});
    } else if (c.op == "music") {
      nlohmann::ordered_json j = {{"type", "music"}, {"op", c.detail}, {"file", c.file}};
      if (c.detail == "play") j["loop"] = c.loop;
      write(j);
    } else if (c.op == "volume") {
      write({{"type", "volume"}, {"of", c.detail}, {"value", tidy(c.value)}});
    }
  });
  UserDefault::instance().setObserver([this](const std::string& key, const UserDefault::Value& v) {
    nlohmann::ordered_json j = {{"type", "store"}, {"key", key}};
    // The generic lambda accepts whichever type the variant holds.
    std::visit([&](auto value) { j["value"] = value; }, v);
    write(j);
  });
  setLogSink([this](const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    write({{"type", "log"}, {"text", text}});
  });
  Director::instance().setSceneObserver([this](Scene* scene) {
    // A screen is a scene holding one layer of the screen's class.
    const auto& children = scene->getChildren();
    const std::string name = children.empty() ? scene->typeName() : children.front()->typeName();
    write({{"type", "scene"}, {"name", name}});
  });
  // A variant first drawn inside a touch or a scene change costs that frame a shader build.
  Director::instance().getRenderer().setVariantObserver([this](const Renderer::DrawVariant& v) {
    // With potWidth true and potHeight false, the image reads "potxnpot".
    write({{"type", "draw-variant"},
           {"program", v.program->debugName()},
           {"blend", nlohmann::ordered_json::array({v.blend.src, v.blend.dst})},
           {"target", v.offscreen ? "offscreen" : "frame"},
           {"image", std::string(v.potWidth ? "pot" : "npot") + "x" + (v.potHeight ? "pot" : "npot")}});
  });
}

}  // namespace eng
