#pragma once

#include <cstddef>
#include <string>

namespace eng {

enum class FileRead { kOk, kMissing, kNotRegular, kTooLarge, kError };

// Reads a file only if it is a regular one: a link, FIFO, device or folder is
// refused before it is read (opening those can block, never end or touch
// hardware), and so is a file over `maxBytes`. `text` holds the bytes on kOk.
FileRead readRegularFile(const std::string& path, size_t maxBytes, std::string* text);

// True when nothing is at `path` or a regular file is: what may be replaced
// or written over.
bool regularOrAbsent(const std::string& path);

}  // namespace eng
