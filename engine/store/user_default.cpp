/*
 * Holds boolean and integer settings in a map and mirrors it to one JSON file. Getters and setters
 * load the file on first use; setters then change the map, rewrite the whole file and tell the
 * observer. What load() finds at the path decides whether save() may write there, and where it may
 * not, the values live on in the map alone.
 */
#include "engine/store/user_default.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/base/file_utils.h"
#include "engine/base/log.h"
#include "engine/base/regular_file.h"
#include "engine/store/settings_reader.h"

namespace eng {

UserDefault& UserDefault::instance() {
  static UserDefault u;
  return u;
}

void UserDefault::setFilePath(const std::string& path) {
  path_ = path;
  load();
}

// Lets the const getters trigger the first load. The cast is legal because the singleton itself is
// not a const object.
void UserDefault::ensureLoaded() const {
  if (loaded_) return;
  auto* self = const_cast<UserDefault*>(this);
  if (self->path_.empty()) self->path_ = FileUtils::instance().writablePath() + "UserDefault.json";
  self->load();
}

namespace {

// The store holds a handful of keys; anything this large is not ours.
constexpr size_t kMaxFileBytes = 64 * 1024;

}  // namespace

void UserDefault::load() {
  // Set before the read, so a missing or unreadable file is tried once and not again by every
  // getter.
  loaded_ = true;
  leftAlone_ = false;
  values_.clear();
  std::string text;
  switch (readRegularFile(path_, kMaxFileBytes, &text)) {
    case FileRead::kOk:
      break;
    case FileRead::kMissing:
      log("settings: no file at %s, using defaults", path_.c_str());
      return;
    case FileRead::kNotRegular:
      // Never read again, never replaced: whatever it is, it is not ours.
      leftAlone_ = true;
      log("settings: %s is not a regular file, using defaults and leaving it alone", path_.c_str());
      return;
    case FileRead::kTooLarge:
      log("settings: %s is larger than %zu bytes, using defaults", path_.c_str(), kMaxFileBytes);
      return;
    case FileRead::kError:
      // Its keys are still in it: a write would lose them for good.
      leftAlone_ = true;
      // errno has to survive from the read to this call, so nothing that may set it can go in
      // between.
      log("settings: cannot read %s (%s), using defaults and leaving it alone", path_.c_str(),
          std::strerror(errno));
      return;
  }
  SettingsRead read = readSettings(text);
  // read.values is moved from after this, which is why the count logged below comes from values_.
  values_ = std::move(read.values);
  if (!read.isObject) {
    log("settings: %s is unreadable, using defaults", path_.c_str());
  } else if (!read.complete) {
    log("settings: %s is cut short or damaged; kept the %zu values before that, defaults for the rest",
        path_.c_str(), values_.size());
  } else if (read.skipped > 0) {
    log("settings: %s has %d values of the wrong type, using defaults for them", path_.c_str(), read.skipped);
  }
}

// Either stored type answers: an integer 5 reads as true and 0 as false. The default is for absent
// keys only.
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
  // The map changes before this, and the observer runs even if the write fails, so it can read the
  // new value back.
  save();
  if (observer_) observer_(key, Value(value));
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
  ensureLoaded();
  values_[key] = value;
  save();
  if (observer_) observer_(key, Value(value));
}

// A key listed twice ends up with its last value, though the observer hears both. It is first
// called when all values are stored.
void UserDefault::setValues(const std::vector<std::pair<std::string, Value>>& values) {
  ensureLoaded();
  for (const auto& [key, value] : values) values_[key] = value;
  save();
  if (observer_)
    for (const auto& [key, value] : values) observer_(key, value);
}

bool UserDefault::flush() {
  // Without this, a flush before the first read would replace the file with an empty object.
  ensureLoaded();
  return save();
}

bool UserDefault::save() const {
  if (leftAlone_) return false;  // said once when it was found
  // Starting from an object makes an empty map write {} instead of null, which would not read back
  // as an object.
  nlohmann::json json = nlohmann::json::object();
  // Not a structured binding: clang 14 (emscripten's) cannot capture one in a lambda.
  for (const auto& entry : values_) std::visit([&](auto v) { json[entry.first] = v; }, entry.second);
  const std::string text = json.dump(2) + "\n";
  std::string why;
  if (!replaceFile(path_, text.data(), text.size(), &why)) {
    log("settings: %s", why.c_str());
    return false;
  }
  return true;
}

void UserDefault::clearForTests() {
  values_.clear();
  leftAlone_ = false;
  // Keeps the next getter from reading the old file back in.
  loaded_ = true;
}

}  // namespace eng
