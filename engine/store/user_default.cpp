#include "engine/store/user_default.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/file_utils.h"
#include "engine/base/log.h"

namespace eng {

UserDefault& UserDefault::instance() {
  static UserDefault u;
  return u;
}

void UserDefault::setFilePath(const std::string& path) {
  path_ = path;
  load();
}

void UserDefault::ensureLoaded() const {
  if (loaded_) return;
  auto* self = const_cast<UserDefault*>(this);
  if (self->path_.empty()) self->path_ = FileUtils::instance().writablePath() + "UserDefault.json";
  self->load();
}

namespace {
// Unsigned numbers above INT64_MAX would wrap when read as signed.
bool fitsInt(const nlohmann::json& v) {
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(INT32_MAX);
  return v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
}
}  // namespace

void UserDefault::load() {
  loaded_ = true;
  values_.clear();
  std::ifstream in(path_);
  if (!in) {
    log("settings: no file at %s, using defaults", path_.c_str());
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  const auto json = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) {
    log("settings: %s is unreadable, using defaults", path_.c_str());
    return;
  }
  int skipped = 0;
  for (const auto& [key, value] : json.items()) {
    if (value.is_boolean())
      values_[key] = value.get<bool>();
    else if (value.is_number_integer() && fitsInt(value))
      values_[key] = int(value.get<int64_t>());
    else
      ++skipped;  // not a value we wrote: the key reads as its default
  }
  if (skipped > 0)
    log("settings: %s has %d values of the wrong type, using defaults for them", path_.c_str(), skipped);
}

bool UserDefault::getBoolForKey(const std::string& key, bool def) const {
  ensureLoaded();
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (const bool* b = std::get_if<bool>(&it->second)) return *b;
  return std::get<int>(it->second) != 0;
}

int UserDefault::getIntegerForKey(const std::string& key, int def) const {
  ensureLoaded();
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (const int* i = std::get_if<int>(&it->second)) return *i;
  return std::get<bool>(it->second) ? 1 : 0;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
  ensureLoaded();
  values_[key] = value;
  save();
  if (observer_) observer_(key, Value(value));
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
  ensureLoaded();
  values_[key] = value;
  save();
  if (observer_) observer_(key, Value(value));
}

bool UserDefault::flush() {
  ensureLoaded();
  return save();
}

bool UserDefault::save() const {
  nlohmann::json json = nlohmann::json::object();
  // Not a structured binding: clang 14 (emscripten's) cannot capture one in a lambda.
  for (const auto& entry : values_) std::visit([&](auto v) { json[entry.first] = v; }, entry.second);
  const std::string tmp = path_ + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    out << json.dump(2) << '\n';
    out.flush();
    if (!out) {
      log("settings: cannot write %s", tmp.c_str());
      std::remove(tmp.c_str());
      return false;
    }
  }
  if (std::rename(tmp.c_str(), path_.c_str()) != 0) {
    log("settings: cannot replace %s", path_.c_str());
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

void UserDefault::clearForTests() {
  values_.clear();
  loaded_ = true;
}

}  // namespace eng
