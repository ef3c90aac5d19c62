/*
 * Both kinds of call go through record, which stores the call and then tells the observer. A
 * string answer is looked up after that, so an observer can still set it.
 */
#include "engine/platform/java_stand_in.h"

namespace eng {

JavaStandIn& JavaStandIn::instance() {
  static JavaStandIn j;
  return j;
}

void JavaStandIn::callVoid(const std::string& cls, const std::string& method, const std::string& sig,
                           std::vector<std::string> args) {
  record({cls, method, sig, std::move(args)});
}

void JavaStandIn::record(Call call) {
  // Some calls come every frame; keep only the recent ones.
  if (calls_.size() >= 4096) calls_.erase(calls_.begin(), calls_.begin() + 2048);
  calls_.push_back(std::move(call));
  // The reference points into calls_, so an observer must copy what it wants to keep.
  if (observer_) observer_(calls_.back());
}

std::string JavaStandIn::callString(const std::string& cls, const std::string& method,
                                    const std::string& sig) {
  record({cls, method, sig, {}});
  // Results are keyed by method name alone; classes sharing a method name share the answer.
  auto it = results_.find(method);
  return it == results_.end() ? std::string() : it->second;
}

void JavaStandIn::reset() {
  // The observer stays set.
  results_.clear();
  calls_.clear();
}

}  // namespace eng
