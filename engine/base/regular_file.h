#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace eng {

enum class FileRead { kOk, kMissing, kNotRegular, kTooLarge, kError };

// Whether a symbolic link may stand at the path. Files the game writes (the
// store, its own outputs) refuse one, so nothing is written through a link;
// assets may be links to regular files, as a copied asset folder can hold.
enum class Links { kRefuse, kFollow };

// A whole file as read, or why not. Never thrown: every read of a file
// reports its failure here, whatever thread it runs on.
struct FileBytes {
  FileRead status = FileRead::kMissing;
  int error = 0;                     // errno of a kError
  size_t maxBytes = 0;               // the limit it was read under
  bool changed = false;              // kError because it grew or shrank while read
  std::vector<unsigned char> bytes;  // the whole file on kOk

  bool ok() const { return status == FileRead::kOk; }
  // For a log line: "file missing", "not a regular file", "larger than 1048576 bytes",
  // "Permission denied", "changed while read".
  std::string reason() const;
};

// Reads a file only if it is a regular one: a FIFO, device or folder (and a
// link, unless followed) is refused before it is read (opening those can
// block, never end or touch hardware), and so is a file over `maxBytes`. A
// file that grows or shrinks while it is read, or an I/O error, is kError.
FileBytes readFileBytes(const std::string& path, size_t maxBytes, Links links = Links::kFollow);

// The same, as text, refusing links (the runner's script, the store).
FileRead readRegularFile(const std::string& path, size_t maxBytes, std::string* text);

// True when nothing is at `path` or a regular file is: what may be replaced
// or written over.
bool regularOrAbsent(const std::string& path);

// Replaces `path` with `data` whole: written to "path.tmp", then renamed over
// it, so a crash or a full disk never leaves it torn. Refuses (false, with
// the reason in `why`) when something other than a regular file is at
// either path, or when any write, the close or the rename fails.
bool replaceFile(const std::string& path, const void* data, size_t size, std::string* why);

}  // namespace eng
