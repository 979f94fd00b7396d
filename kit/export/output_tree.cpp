/*
 * Collects an export in a hidden staging directory and swaps it in for the target at the end. The
 * calls go Begin, any number of Write, then Commit; staging_ is empty until Begin has made the
 * directory, and committed_ tells the destructor whether it is still there to remove. Begin writes
 * the marker file first, so a committed tree is recognised as replaceable by the next export.
 */
#include "kit/export/output_tree.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace kit::exporter {

namespace fs = std::filesystem;

namespace {

// Refusing a leading '.' rules out "." and ".." as well as hidden names.
bool SafePart(const std::string& part) {
  if (part.empty() || part.front() == '.') return false;
  for (unsigned char c : part) {
    if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
  }
  return true;
}

// A target that this export may replace: not there, an empty directory, or an earlier export.
bool Replaceable(const fs::path& target, std::string& error) {
  std::error_code ec;
  // symlink_status does not follow links, so a link to a directory is seen as a link and refused
  // below.
  const fs::file_status status = fs::symlink_status(target, ec);
  if (ec || status.type() == fs::file_type::not_found) return true;
  if (status.type() == fs::file_type::directory) {
    if (fs::is_empty(target, ec) || fs::exists(target / OutputTree::kMarkerName, ec)) return true;
    error = target.string() +
            ": exists and is not an earlier export; remove it or choose another output";
    return false;
  }
  if (status.type() == fs::file_type::symlink) {
    error = target.string() +
            ": is a symbolic link; an export replaces no link, so name the directory itself";
    return false;
  }
  error = target.string() + ": exists and is not a directory; remove it or choose another output";
  return false;
}

}  // namespace

bool IsSafeRelativeName(const std::string& name) {
  if (name.empty()) return false;
  size_t start = 0;
  while (true) {
    const size_t slash = name.find('/', start);
    // A leading, doubled or trailing '/' yields an empty part, so "/a", "a//b" and "a/" all fail.
    const std::string part = name.substr(start, slash == std::string::npos ? slash : slash - start);
    if (!SafePart(part)) return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

// Trailing slashes go because "out/" would have an empty filename() and itself as parent; "/"
// alone is kept.
OutputTree::OutputTree(std::string target) : target_(std::move(target)) {
  while (target_.size() > 1 && target_.back() == '/') target_.pop_back();
}

// Uses the error_code overload so that a failed clean-up does not throw from a destructor.
OutputTree::~OutputTree() {
  if (!staging_.empty() && !committed_) {
    std::error_code ec;
    fs::remove_all(staging_, ec);
  }
}

bool OutputTree::Begin(std::string& error) {
  const fs::path target(target_);
  if (!Replaceable(target, error)) return false;
  fs::path parent = target.parent_path();
  if (parent.empty()) parent = ".";
  std::error_code ec;
  if (!fs::is_directory(parent, ec)) {
    error = parent.string() + ": no such directory to write the export into";
    return false;
  }
  // Staging shares the target's parent, as rename cannot cross file systems: "site/out" gives
  // "site/.out.export-XXXXXX". mkdtemp fills in the X's in the string itself.
  std::string pattern = (parent / ("." + target.filename().string() + ".export-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) {
    error = parent.string() + ": cannot make a directory there (" + std::strerror(errno) + ")";
    return false;
  }
  staging_ = pattern;
  // mkdtemp gives access to the owner alone; the finished tree is to be readable by others.
  fs::permissions(staging_,
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                      fs::perms::others_read | fs::perms::others_exec,
                  ec);
  return Write(kMarkerName, std::string("zorbant-kit export\n"), error);
}

bool OutputTree::Write(const std::string& relative, std::span<const uint8_t> bytes,
                       std::string& error) {
  // The marker's name starts with '.', so it needs this exception to the name check.
  if (relative != kMarkerName && !IsSafeRelativeName(relative)) {
    error = "'" + relative + "': not a name an export writes";
    return false;
  }
  const fs::path file = fs::path(staging_) / relative;
  std::error_code ec;
  // The error is not examined here: if the directory is missing, opening the file fails and the
  // check below reports it.
  fs::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is buffered, so a full disk may show only now; the stream must be tested
  // after it.
  out.close();
  if (!out) {
    error = target_ + "/" + relative + ": cannot be written (" + std::strerror(errno) + ")";
    return false;
  }
  return true;
}

bool OutputTree::Write(const std::string& relative, const std::string& text, std::string& error) {
  return Write(relative, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
               error);
}

bool OutputTree::Commit(std::string& error) {
  const fs::path target(target_);
  // Checked again: something may have appeared there while the export was being made.
  if (!Replaceable(target, error)) return false;
  std::error_code ec;
  std::string old;
  if (fs::exists(fs::symlink_status(target, ec))) {
    // An existing target is moved aside first, because rename does not replace a directory that
    // has files in it.
    old = staging_ + ".old";
    if (std::rename(target_.c_str(), old.c_str()) != 0) {
      error = target_ + ": cannot be replaced (" + std::strerror(errno) + ")";
      return false;
    }
  }
  if (std::rename(staging_.c_str(), target_.c_str()) != 0) {
    error = target_ + ": cannot be written (" + std::strerror(errno) + ")";
    // Puts the old target back. committed_ is still false, so the destructor removes the staging
    // directory.
    if (!old.empty()) std::rename(old.c_str(), target_.c_str());
    return false;
  }
  // Set before the old tree is deleted: the new one is in place, and trouble removing the old one
  // does not fail the export.
  committed_ = true;
  if (!old.empty()) fs::remove_all(old, ec);
  return true;
}

}  // namespace kit::exporter
