#pragma once

#include <optional>
#include <string>
#include <vector>

namespace eng {

// Where asset names are read from when they are not files below a folder
// (an Android app's assets live inside its package). Calls may come from
// any thread (the texture preloader's worker reads through it too).
class FileSource {
 public:
  virtual ~FileSource() = default;
  // The whole asset `name` (relative, as the game names it); nullopt when
  // it is missing or cannot be read whole.
  virtual std::optional<std::vector<unsigned char>> read(const std::string& name) const = 0;
  virtual bool exists(const std::string& name) const = 0;
};

}  // namespace eng
