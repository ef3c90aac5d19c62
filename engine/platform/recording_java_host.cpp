#include "engine/platform/recording_java_host.h"

namespace eng {

namespace {
constexpr size_t kKeptCalls = 4096;
}

void RecordingJavaHost::callStaticVoid(const std::string& className, const std::string& method) {
  record({className, method, "()V", {}});
}

void RecordingJavaHost::callStaticVoid(const std::string& className, const std::string& method,
                                       const std::string& arg) {
  record({className, method, "(Ljava/lang/String;)V", {arg}});
}

std::optional<std::string> RecordingJavaHost::callStaticString(const std::string& className,
                                                               const std::string& method) {
  record({className, method, "()Ljava/lang/String;", {}});
  auto it = answers_.find(method);
  return it == answers_.end() ? std::string() : it->second;
}

void RecordingJavaHost::record(Call call) {
  if (calls_.size() >= kKeptCalls) calls_.erase(calls_.begin(), calls_.begin() + kKeptCalls / 2);
  calls_.push_back(std::move(call));
  if (observer_) observer_(calls_.back());
}

void RecordingJavaHost::reset() {
  answers_.clear();
  calls_.clear();
}

}  // namespace eng
