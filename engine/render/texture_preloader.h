#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/regular_file.h"
#include "engine/render/image_decoder.h"

namespace eng {

// Reads and decodes image files ahead of need, for TextureCache: on one
// worker thread, or, in the browser build (no threads), one file per
// takeFinished() on the caller's thread. Results hold premultiplied pixels,
// ready to upload; uploading stays with the caller (the GL thread). At most a
// few results wait to be taken, so a slow taker does not pile up page after
// page of pixels.
class TexturePreloader {
 public:
  struct Result {
    std::string name;
    bool ok = false;
    bool missing = false;           // the file could not be read (else, when not ok, it is no image)
    FileRead read = FileRead::kOk;  // why it could not be read
    std::string error;              // why it could not be read or is no image
    DecodedImage image;             // premultiplied
  };

  TexturePreloader();
  ~TexturePreloader();  // stop()
  TexturePreloader(const TexturePreloader&) = delete;
  TexturePreloader& operator=(const TexturePreloader&) = delete;

  // Queues `name`, read from the file `path` (FileUtils::fullPath: the worker
  // does not go through FileUtils, whose request observer is not thread-safe).
  void enqueue(const std::string& name, const std::string& path);
  bool isPending(const std::string& name) const;  // queued, being decoded, or decoded and not taken
  bool hasPending() const;
  // Takes `name` out of the work: its result, waited for when being decoded
  // or still queued (the worker does it next); decoded here only where there
  // is no worker thread. nullopt when not pending.
  std::optional<Result> take(const std::string& name);
  // Up to `max` finished results, oldest first.
  std::vector<Result> takeFinished(size_t max);
  // The next result, waited for if none is finished; nullopt when nothing is pending.
  std::optional<Result> takeNext();
  // Drops the queue and what is finished, waits for the file being decoded
  // and joins the worker. Later enqueues start a new one.
  void stop();

  // Reads and decodes one file (any thread).
  static Result decodeFile(const std::string& name, const std::string& path);

 private:
  struct Job {
    std::string name, path;
  };
  void work();
  void startWorker();  // under the lock
  bool readyHas(const std::string& name) const;
  Result popReady(size_t index);  // under the lock; wakes a worker held back by the limit

  // One decoded image waits for its upload while the next is decoded: the
  // decode never runs more than a frame or two ahead of the one-a-frame upload.
  static constexpr size_t kMaxReady = 1;
  mutable std::mutex mutex_;
  std::condition_variable workAvailable_, resultReady_;
  std::deque<Job> queue_;
  std::deque<Result> ready_;
  std::string inFlight_;  // name being decoded; empty when none
  std::string urgent_;    // name a taker waits for: decoded next, past kMaxReady
  bool busy_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace eng
