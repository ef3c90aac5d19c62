/*
 * Reads and replaces whole files through POSIX calls, accepting only regular ones. Reading opens
 * first, then checks type and size on the descriptor, and returns either every byte or a status
 * with no bytes. Replacing writes a temporary neighbour and renames it over the target, removing
 * it again if the write, close or rename fails.
 */
#include "engine/base/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace eng {

std::string FileBytes::reason() const {
  switch (status) {
    case FileRead::kOk:
      return "";
    case FileRead::kMissing:
      return "file missing";
    case FileRead::kNotRegular:
      return "not a regular file";
    case FileRead::kTooLarge:
      return "larger than " + std::to_string(maxBytes) + " bytes";
    case FileRead::kError:
      return changed ? "changed while read" : std::strerror(error);
  }
  return "";
}

FileBytes readFileBytes(const std::string& path, size_t maxBytes, Links links) {
  FileBytes r;
  r.maxBytes = maxBytes;
  // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer, since the type can only
  // be checked afterwards.
  const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == Links::kRefuse ? O_NOFOLLOW : 0);
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) {
    r.error = errno;
    // With O_NOFOLLOW, a link as the last part of the path fails with ELOOP, hence "not regular"
    // rather than an error.
    r.status = errno == ENOENT                    ? FileRead::kMissing
               : errno == ELOOP || errno == ENXIO ? FileRead::kNotRegular
                                                  : FileRead::kError;
    return r;
  }
  struct stat st {};
  // Asks the descriptor, not the path, so the file checked is the file read even if the path is
  // swapped meanwhile.
  if (::fstat(fd, &st) != 0) {
    r.error = errno;
    r.status = FileRead::kError;
  } else if (!S_ISREG(st.st_mode)) {
    r.status = FileRead::kNotRegular;
  } else if (size_t(st.st_size) > maxBytes) {
    r.status = FileRead::kTooLarge;
  } else {
    // One byte more than the file tells one that grew while read.
    const size_t expected = size_t(st.st_size);
    // For a 10-byte file the buffer holds 11: reading 10 means unchanged, 11 that it grew, 9 that
    // it shrank.
    r.bytes.resize(expected + 1);
    size_t got = 0;
    r.status = FileRead::kOk;
    while (got < r.bytes.size()) {
      const ssize_t n = ::read(fd, r.bytes.data() + got, r.bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        r.error = errno;
        r.status = FileRead::kError;
      }
      if (n <= 0) break;
      got += size_t(n);
    }
    if (r.ok() && got != expected) {
      r.status = FileRead::kError;
      r.changed = true;
    }
    if (!r.ok()) got = 0;
    r.bytes.resize(got);
  }
  ::close(fd);
  return r;
}

FileRead readRegularFile(const std::string& path, size_t maxBytes, std::string* text) {
  FileBytes r = readFileBytes(path, maxBytes, Links::kRefuse);
  if (r.ok()) text->assign(r.bytes.begin(), r.bytes.end());
  // Set again because the close after the failure may have changed errno; it is 0 when the file
  // changed while read.
  if (r.status == FileRead::kError) errno = r.error;  // callers may name it
  return r.status;
}

bool regularOrAbsent(const std::string& path) {
  struct stat st {};
  // lstat judges a link itself, so even a dangling one counts as present and is refused.
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  return S_ISREG(st.st_mode);
}

namespace {

bool writeAll(int fd, const unsigned char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as failure, or the loop might never end.
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

}  // namespace

bool replaceFile(const std::string& path, const void* data, size_t size, std::string* why) {
  auto fail = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  if (!regularOrAbsent(path)) return fail(path + " is not a regular file");
  const std::string tmp = path + ".tmp";
  const int fd =
      ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot write " + tmp + ": " + std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(tmp + " is not a regular file");
  }
  const bool written = writeAll(fd, static_cast<const unsigned char*>(data), size);
  // Saved before close can overwrite it.
  const int writeError = errno;
  // close comes first in the condition so that it runs even after a failed write; its own failure
  // counts too, as delayed write errors can surface there.
  if (::close(fd) != 0 || !written) {
    const int error = written ? errno : writeError;
    std::remove(tmp.c_str());
    return fail("cannot write " + tmp + ": " + std::strerror(error));
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    std::remove(tmp.c_str());
    return fail("cannot replace " + path + ": " + std::strerror(error));
  }
  return true;
}

}  // namespace eng
