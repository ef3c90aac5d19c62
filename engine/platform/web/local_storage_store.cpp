/*
 * Mirrors the settings file between the page's memory file system and local storage. attach()
 * writes the saved text to the file, points UserDefault at it and installs an observer; each
 * change reported to that observer runs persist(), which reads the whole file and stores it under
 * the key.
 */
#include "engine/platform/web/local_storage_store.h"

#include <emscripten.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/base/log.h"
#include "engine/store/user_default.h"

namespace eng {

namespace {

// malloc'd text of the item, or null when there is none or no local storage.
// clang-format off
EM_JS(char*, localStorageGet, (const char* key), {
  try {
    var value = window.localStorage.getItem(UTF8ToString(key));
    if (value === null) return 0;
    // lengthBytesUTF8 leaves out the terminating zero, hence the extra byte.
    var length = lengthBytesUTF8(value) + 1;
    var out = _malloc(length);
    stringToUTF8(value, out, length);
    return out;
  } catch (e) {
    return 0;
  }
});
// clang-format on

// clang-format off
EM_JS(int, localStorageSet, (const char* key, const char* value), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

}  // namespace

void LocalStorageStore::attach(const std::string& key, const std::string& path) {
  if (char* saved = localStorageGet(key.c_str())) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the store is pointed at it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << saved;
    std::free(saved);
  }
  UserDefault& store = UserDefault::instance();
  store.setFilePath(path);
  // Key and path are captured by copy because the observer outlives this call.
  store.setObserver([key, path](const std::string&, const UserDefault::Value&) { persist(key, path); });
}

bool LocalStorageStore::persist(const std::string& key, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that could not be opened ends here, so the text saved earlier is not replaced by an
  // empty one.
  if (!in.eof() && in.fail()) return false;
  if (localStorageSet(key.c_str(), text.c_str())) return true;
  static bool told = false;
  if (!told) log("web: no local storage here; the settings last as long as the page");
  told = true;
  return false;
}

}  // namespace eng
