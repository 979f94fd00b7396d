// Reading an input whole, but never more of it than any file the toolkit takes can hold: a
// damaged or hostile file of gigabytes is refused before a byte of it is read.
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kit/host_files.h"

namespace kit {

namespace {

std::string LimitText(size_t limit) {
  const std::string bytes = std::to_string(limit) + " bytes";
  if (limit == 0 || limit % (size_t{1} << 20) != 0) return bytes;
  return std::to_string(limit >> 20) + " MiB (" + bytes + ")";
}

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

}  // namespace

bool ReadHostFileLimited(const std::string& path, size_t limit, Bytes& bytes, std::string& reason) {
  bytes.clear();
  const Descriptor file{open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) {
    reason = std::string("cannot open (") + std::strerror(errno) + ")";
    return false;
  }
  struct stat status {};
  if (fstat(file.fd, &status) != 0) {
    reason = std::string("cannot read (") + std::strerror(errno) + ")";
    return false;
  }
  if (S_ISDIR(status.st_mode)) {
    reason = "is a directory, not a file";
    return false;
  }
  const bool regular = S_ISREG(status.st_mode);
  if (regular && static_cast<uint64_t>(status.st_size) > limit) {
    reason = "the file is " + std::to_string(status.st_size) + " bytes long, more than the " +
             LimitText(limit) + " the toolkit reads of such a file; it was not read";
    return false;
  }
  // A regular file is read in one piece of its size; anything else in pieces, one byte past the
  // limit at most, so that a device without end stops there.
  bytes.resize(regular ? static_cast<size_t>(status.st_size) + 1 : size_t{64} << 10);
  size_t got = 0;
  while (true) {
    if (got == bytes.size()) {
      if (got > limit) break;
      bytes.resize(std::min(bytes.size() * 2, limit + 1));
    }
    const ssize_t n = read(file.fd, bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      reason = std::string("read error (") + std::strerror(errno) + ")";
      bytes.clear();
      return false;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  if (got > limit) {
    reason = "longer than the " + LimitText(limit) +
             " the toolkit reads of such a file; nothing of it was used";
    bytes.clear();
    return false;
  }
  bytes.resize(got);
  bytes.shrink_to_fit();
  return true;
}

bool ReadHostFile(const std::string& path, Bytes& bytes, std::string& error, size_t limit) {
  if (ReadHostFileLimited(path, limit, bytes, error)) return true;
  error = path + ": " + error;
  return false;
}

}  // namespace kit
