/*
 * Narrows down what is wrong with a folder step by step, from its type through opening and listing
 * to entering, and returns the first failure as text.
 */
#include "engine/base/asset_folder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

std::string assetFolderProblem(const std::string& dir) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "is not a folder";
  DIR* d = ::opendir(dir.c_str());
  if (!d) return std::string("cannot be read (") + std::strerror(errno) + ")";
  bool any = false;
  // readdir returns null both at the end and on an error; only errno tells them apart, so it
  // starts at zero.
  errno = 0;
  while (const dirent* e = ::readdir(d)) {
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
      any = true;
      break;
    }
  }
  // Saved before closedir, which may change errno.
  const int listError = errno;
  ::closedir(d);
  if (!any && listError) return std::string("cannot be read (") + std::strerror(listError) + ")";
  if (!any) return "is empty";
  // Listed but not entered (no search permission): every asset would be missing.
  if (::access(dir.c_str(), X_OK) != 0)
    return std::string("cannot be entered (") + std::strerror(errno) + ")";
  return "";
}

}  // namespace eng
