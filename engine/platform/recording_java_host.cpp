/*
 * Stands in for Java by noting each call with its JNI signature and answering string calls from a
 * table. The three call shapes meet in record(), which either raises the repeat count of the
 * newest record or appends a new one, and then tells the observer.
 */
#include "engine/platform/recording_java_host.h"

namespace eng {

namespace {
constexpr size_t kKeptCalls = 4096;
}

void RecordingJavaHost::callStaticVoid(const std::string& className, const std::string& method) {
  record(className, method, "()V", nullptr);
}

void RecordingJavaHost::callStaticVoid(const std::string& className, const std::string& method,
                                       const std::string& arg) {
  record(className, method, "(Ljava/lang/String;)V", &arg);
}

std::optional<std::string> RecordingJavaHost::callStaticString(const std::string& className,
                                                               const std::string& method) {
  record(className, method, "()Ljava/lang/String;", nullptr);
  // The table is keyed by the method name alone, so equally named methods of two classes share one
  // answer.
  auto it = answers_.find(method);
  return it == answers_.end() ? std::string() : it->second;
}

void RecordingJavaHost::record(const std::string& className, const std::string& method, const char* signature,
                               const std::string* arg) {
  if (!calls_.empty()) {
    Call& last = calls_.back();
    const bool sameArgs = arg ? last.args.size() == 1 && last.args[0] == *arg : last.args.empty();
    if (sameArgs && last.method == method && last.className == className && last.signature == signature) {
      ++last.repeats;
      if (observer_) observer_(last);
      return;
    }
  }
  // At 4096 records the oldest 2048 go in one step, so the remaining ones are shifted once per
  // 2048 new records and not at every call.
  if (calls_.size() >= kKeptCalls) calls_.erase(calls_.begin(), calls_.begin() + kKeptCalls / 2);
  Call call{className, method, signature, {}};
  if (arg) call.args.push_back(*arg);
  calls_.push_back(std::move(call));
  if (observer_) observer_(calls_.back());
}

void RecordingJavaHost::reset() {
  answers_.clear();
  calls_.clear();
}

}  // namespace eng
