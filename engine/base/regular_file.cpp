/*
 * Vets a path before its contents are used. The type and size checks run on the opened descriptor,
 * not the path, so they describe the very file that is read.
 */
#include "engine/base/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace eng {

FileRead readRegularFile(const std::string& path, size_t maxBytes, std::string* text) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; O_NOFOLLOW makes a link as the
  // last component fail with ELOOP.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return FileRead::kMissing;
    return errno == ELOOP || errno == ENXIO ? FileRead::kNotRegular : FileRead::kError;
  }
  struct stat st {};
  FileRead result = FileRead::kOk;
  if (::fstat(fd, &st) != 0) {
    result = FileRead::kError;
  } else if (!S_ISREG(st.st_mode)) {
    result = FileRead::kNotRegular;
  } else if (size_t(st.st_size) > maxBytes) {
    result = FileRead::kTooLarge;
  } else {
    // One byte more than the cap tells a file that grew while read.
    text->resize(maxBytes + 1);
    size_t got = 0;
    // A read may return fewer bytes than asked, so it repeats until end of file, an error or a
    // full buffer.
    while (got < text->size()) {
      const ssize_t n = ::read(fd, text->data() + got, text->size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += size_t(n);
    }
    text->resize(got);
    if (got > maxBytes) result = FileRead::kTooLarge;
  }
  ::close(fd);
  return result;
}

bool regularOrAbsent(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  return S_ISREG(st.st_mode);
}

}  // namespace eng
