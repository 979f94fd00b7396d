// Writing a command's output: a file is replaced in one rename, so a reader of it never sees
// half of it and a failed write leaves the old one; what is not a plain file is never replaced.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kit/host_files.h"

namespace kit {

namespace {

std::string SystemError() {
  return std::strerror(errno);
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<size_t>(n);
  }
  return true;
}

// A device, a pipe or an open descriptor's name (/dev/stdout): opened and written to as it is.
bool WriteThrough(const std::string& path, bool truncate, std::span<const uint8_t> bytes,
                  std::string& error) {
  const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | (truncate ? O_TRUNC : 0));
  if (fd < 0) {
    error = path + ": cannot open for writing (" + SystemError() + ")";
    return false;
  }
  const bool written = WriteAll(fd, bytes);
  const std::string write_error = written ? "" : SystemError();
  const bool closed = close(fd) == 0;
  if (!written || !closed) {
    error = path + ": write failed (" + (written ? SystemError() : write_error) + ")";
    return false;
  }
  return true;
}

// The names under which a process finds its own open descriptors.
bool NamesADescriptor(const std::string& path) {
  return path.starts_with("/dev/std") || path.starts_with("/dev/fd/") ||
         path.starts_with("/proc/self/fd/");
}

// A fresh file beside the target, renamed over it when complete. `mode` is the old file's, or
// the one an ordinary new file gets.
bool ReplaceWhole(const std::string& path, std::span<const uint8_t> bytes, const struct stat* old,
                  std::string& error) {
  const std::filesystem::path target(path);
  std::filesystem::path directory = target.parent_path();
  if (directory.empty()) directory = ".";
  std::string temporary = (directory / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    error = path + ": cannot create a file in " + directory.string() + " (" + SystemError() + ")";
    return false;
  }
  mode_t mode;
  if (old) {
    mode = old->st_mode & 07777;
    // Root replacing someone's file gives it back to them; for anyone else this fails, and
    // the file is theirs as any file they write.
    if (fchown(fd, old->st_uid, old->st_gid) != 0) mode &= ~mode_t{06000};
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  const bool written = WriteAll(fd, bytes);
  const bool moded = fchmod(fd, mode) == 0;
  const bool synced = written && fsync(fd) == 0;
  const std::string write_error = synced ? "" : SystemError();
  const bool closed = close(fd) == 0;
  if (!written || !synced || !closed || !moded) {
    error = path + ": write failed (" + (synced ? SystemError() : write_error) + ")";
    unlink(temporary.c_str());
    return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = path + ": cannot replace (" + SystemError() + ")";
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

bool IsDevice(mode_t mode) {
  return S_ISCHR(mode) || S_ISBLK(mode) || S_ISFIFO(mode) || S_ISSOCK(mode);
}

}  // namespace

bool WriteHostFileAtomic(const std::string& path, std::span<const uint8_t> bytes,
                         std::string& error) {
  struct stat entry {};
  if (lstat(path.c_str(), &entry) != 0) {
    if (errno == ENOENT) return ReplaceWhole(path, bytes, nullptr, error);
    error = path + ": cannot write there (" + SystemError() + ")";
    return false;
  }
  if (S_ISDIR(entry.st_mode)) {
    error = path + ": is a directory; give the name of the file to write";
    return false;
  }
  if (IsDevice(entry.st_mode)) return WriteThrough(path, false, bytes, error);
  if (S_ISLNK(entry.st_mode)) {
    struct stat target {};
    const bool resolves = stat(path.c_str(), &target) == 0;
    if (resolves && IsDevice(target.st_mode)) return WriteThrough(path, false, bytes, error);
    if (resolves && S_ISREG(target.st_mode) && NamesADescriptor(path)) {
      return WriteThrough(path, true, bytes, error);
    }
    error = path +
            ": is a symbolic link; name the file it leads to, or remove the link, to write there";
    return false;
  }
  if (!S_ISREG(entry.st_mode)) {
    error = path + ": is not a regular file; remove it or choose another output";
    return false;
  }
  return ReplaceWhole(path, bytes, &entry, error);
}

bool OutputReplacesInput(const std::string& output, const std::string& input) {
  struct stat out {};
  if (stat(output.c_str(), &out) != 0 || !(S_ISREG(out.st_mode) || S_ISDIR(out.st_mode))) {
    return false;
  }
  std::error_code ec;
  std::filesystem::path at = std::filesystem::weakly_canonical(input, ec);
  if (ec) at = std::filesystem::absolute(input, ec);
  while (true) {
    struct stat here {};
    if (stat(at.c_str(), &here) == 0 && here.st_dev == out.st_dev && here.st_ino == out.st_ino) {
      return true;
    }
    if (!at.has_relative_path()) return false;
    at = at.parent_path();
  }
}

}  // namespace kit
