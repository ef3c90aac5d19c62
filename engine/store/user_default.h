#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/store/settings_reader.h"

namespace eng {

// The persistent key/value store: boolean and integer keys in one small JSON
// file at the platform's writable path. Every write replaces the file
// atomically (temporary file, then rename), so a crash never leaves it torn.
// A missing or unreadable file gives the defaults and one log line; a damaged
// one keeps every key that still reads. Only a regular file is read or
// replaced: anything else at the path (a link, FIFO, device, folder) gives the
// defaults, one log line, and is never touched; the store then lives in memory.
// So is a file that exists but cannot be read (a permission or I/O error):
// replacing it would lose the keys in it.
class UserDefault {
 public:
  static UserDefault& instance();

  void setFilePath(const std::string& path);  // loads it; the default is writable path + "UserDefault.json"
  const std::string& getFilePath() const { return path_; }

  bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
  int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
  void setBoolForKey(const std::string& key, bool value);
  void setIntegerForKey(const std::string& key, int value);
  // Sets several keys with one write of the file, so a crash keeps all or none.
  void setValues(const std::vector<std::pair<std::string, SettingValue>>& values);
  bool flush();  // writes now; false (and a log line, once for a path left alone) if it cannot be written

  using Value = SettingValue;
  using Observer = std::function<void(const std::string& key, const Value& value)>;
  void setObserver(Observer observer) { observer_ = std::move(observer); }

  void clearForTests();  // forgets all values, keeps the path

 private:
  UserDefault() = default;
  void load();
  void ensureLoaded() const;
  bool save() const;

  std::string path_;
  std::map<std::string, Value> values_;
  mutable bool loaded_ = false;
  bool leftAlone_ = false;  // something not ours sits at the path
  Observer observer_;
};

}  // namespace eng
