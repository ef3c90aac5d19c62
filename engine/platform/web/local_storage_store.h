#pragma once

#include <string>

namespace eng {

// Keeps the settings store's file in the browser's local storage, under
// `key`, so that it outlives the page: the file is written back from local
// storage before the store first reads it, and copied there after every
// change. Where the page may not use local storage (a private window with it
// off), the settings last as long as the page and one line says so.
class LocalStorageStore {
 public:
  // Restores the file at `path` (in the page's memory file system) and
  // points the store at it.
  static void attach(const std::string& key, const std::string& path);
  // Copies the file as it is now into local storage; false when it cannot.
  static bool persist(const std::string& key, const std::string& path);
};

}  // namespace eng
