/*
 * Moves each job from queue_ through a decode to ready_, all guarded by one mutex that is released
 * while a file is read and decoded. The worker sleeps on workAvailable_ until there is a job it
 * may start, and takers sleep on resultReady_ until a result arrives. Where there are no threads,
 * the taking methods run the decode themselves.
 */
#include "engine/render/texture_preloader.h"

#include <algorithm>
#include <utility>

#include "engine/base/file_utils.h"
#include "engine/render/texture2d.h"

namespace eng {

namespace {

// The browser build runs without threads: the taker decodes instead.
#ifdef __EMSCRIPTEN__
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

}  // namespace

TexturePreloader::TexturePreloader() = default;

TexturePreloader::~TexturePreloader() { stop(); }

TexturePreloader::Result TexturePreloader::decodeFile(const std::string& name, const std::string& path) {
  Result r;
  r.name = name;
  // A folder, a FIFO or a read error is a value here: nothing may escape the worker.
  FileBytes read = FileUtils::instance().readAssetPath(path, kMaxAssetBytes);
  if (!read.ok()) {
    // Set for every failed read, not just an absent file; `read` tells the cases apart.
    r.missing = true;
    r.read = read.status;
    r.error = read.reason();
    return r;
  }
  r.ok = Texture2D::decodePremultiplied(read.bytes, r.image, &r.error);
  // A result that is not ok carries no pixels, whatever the decode had already written.
  if (!r.ok) r.image = {};
  return r;
}

// Does not look for duplicates: callers check isPending() first, or the name is decoded twice.
void TexturePreloader::enqueue(const std::string& name, const std::string& path) {
  std::lock_guard lock(mutex_);
  queue_.push_back({name, path});
  if (kThreads) {
    startWorker();
    workAvailable_.notify_one();
  }
}

void TexturePreloader::startWorker() {
  // Not joinable before the first job and again after stop(), which moves the thread out, so
  // either way a new worker starts.
  if (worker_.joinable()) return;
  stopping_ = false;
  worker_ = std::thread([this] { work(); });
}

void TexturePreloader::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    workAvailable_.wait(lock, [&] {
      // With kMaxReady at 1, one untaken result holds the worker back until popReady() wakes it,
      // unless the front job is the one a taker is blocked on.
      return stopping_ || (!queue_.empty() && (ready_.size() < kMaxReady || queue_.front().name == urgent_));
    });
    if (stopping_) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    // Set under the same lock that removed the job from the queue, so isPending() never finds the
    // name in none of the three places.
    inFlight_ = job.name;
    busy_ = true;
    lock.unlock();
    Result result = decodeFile(job.name, job.path);
    lock.lock();
    busy_ = false;
    inFlight_.clear();
    ready_.push_back(std::move(result));
    resultReady_.notify_all();
  }
}

// Takes no lock itself; the caller must hold mutex_.
bool TexturePreloader::readyHas(const std::string& name) const {
  return std::any_of(ready_.begin(), ready_.end(), [&](const Result& r) { return r.name == name; });
}

bool TexturePreloader::isPending(const std::string& name) const {
  std::lock_guard lock(mutex_);
  return (busy_ && inFlight_ == name) || readyHas(name) ||
         std::any_of(queue_.begin(), queue_.end(), [&](const Job& j) { return j.name == name; });
}

bool TexturePreloader::hasPending() const {
  std::lock_guard lock(mutex_);
  return busy_ || !queue_.empty() || !ready_.empty();
}

TexturePreloader::Result TexturePreloader::popReady(size_t index) {
  Result r = std::move(ready_[index]);
  ready_.erase(ready_.begin() + std::ptrdiff_t(index));
  workAvailable_.notify_one();
  return r;
}

std::optional<TexturePreloader::Result> TexturePreloader::take(const std::string& name) {
  std::unique_lock lock(mutex_);
  // Gives ready_.size() when the name is not there, which the callers below test for.
  auto findReady = [&] {
    return size_t(
        std::find_if(ready_.begin(), ready_.end(), [&](const Result& r) { return r.name == name; }) -
        ready_.begin());
  };
  // Being decoded: that decode is as good as any, wait for it.
  resultReady_.wait(lock, [&] { return !(busy_ && inFlight_ == name); });
  if (const size_t i = findReady(); i < ready_.size()) return popReady(i);
  auto queued = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.name == name; });
  if (queued == queue_.end()) return std::nullopt;
  Job job = std::move(*queued);
  queue_.erase(queued);
  if (kThreads && worker_.joinable()) {
    // Still queued: the worker decodes it next, past the limit on waiting
    // results, and the caller waits; the caller's thread (the one that
    // draws) never decodes.
    queue_.push_front(std::move(job));
    // Say A is finished and untaken, B is queued and C is wanted: C goes ahead of B, is decoded
    // although ready_ is full, and is taken from index 1, leaving A in place. A decode already
    // running is finished first.
    urgent_ = name;
    workAvailable_.notify_one();
    resultReady_.wait(lock, [&] { return findReady() < ready_.size(); });
    urgent_.clear();
    return popReady(findReady());
  }
  // No worker: taken from the queue, so it is decoded only here.
  lock.unlock();
  return decodeFile(job.name, job.path);
}

std::vector<TexturePreloader::Result> TexturePreloader::takeFinished(size_t max) {
  std::unique_lock lock(mutex_);
  // Without a worker each call decodes at most one file, and only when nothing is finished, so a
  // frame pays for one decode. With a worker this never waits and may return nothing.
  if (!kThreads && ready_.empty() && !queue_.empty() && max > 0) {
    Job job = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    Result r = decodeFile(job.name, job.path);
    lock.lock();
    ready_.push_back(std::move(r));
  }
  std::vector<Result> out;
  while (out.size() < max && !ready_.empty()) out.push_back(popReady(0));
  return out;
}

std::optional<TexturePreloader::Result> TexturePreloader::takeNext() {
  std::unique_lock lock(mutex_);
  if (ready_.empty() && !busy_ && !queue_.empty() && !kThreads) {
    Job job = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    return decodeFile(job.name, job.path);
  }
  // The second condition ends the wait when no job is left that could produce a result.
  resultReady_.wait(lock, [&] { return !ready_.empty() || (!busy_ && queue_.empty()); });
  if (ready_.empty()) return std::nullopt;
  return popReady(0);
}

void TexturePreloader::stop() {
  std::thread worker;
  {
    std::lock_guard lock(mutex_);
    queue_.clear();
    stopping_ = true;
    // Moved out so the join can happen without the lock, which the worker needs to store its last
    // result and see stopping_; joining under it would deadlock.
    worker = std::move(worker_);
    workAvailable_.notify_all();
  }
  if (worker.joinable()) worker.join();
  std::lock_guard lock(mutex_);
  // Cleared only after the join, because a decode that was under way still adds its result.
  ready_.clear();
  inFlight_.clear();
  busy_ = false;
  stopping_ = false;
}

}  // namespace eng
