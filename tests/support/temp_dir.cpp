/*
 * Gives a test a scratch directory and small file helpers. The constructor makes the directory and
 * keeps its name in path_, which the write methods and TestDevice build on until the destructor
 * deletes the tree. WriteText passes its characters to Write as bytes, so both create missing
 * parent directories and return the full path of the file.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace test_support {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kit-test-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, so pattern must be writable and afterwards holds the
  // real name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code remove_all reports failure without throwing; an exception leaving a
  // destructor would end the whole test run.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Write(const std::string& relative, std::span<const uint8_t> bytes) const {
  const std::filesystem::path file = std::filesystem::path(path_) / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return file.string();
}

std::string TempDir::WriteText(const std::string& relative, const std::string& text) const {
  return Write(relative, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string TestDevice(const TempDir& dir, const std::string& name, unsigned major,
                       unsigned minor) {
  const std::string own = dir / name;
  // mknod fails without the privilege to make devices, and also when the name already exists below
  // dir.
  if (mknod(own.c_str(), S_IFCHR | 0666, makedev(major, minor)) == 0) return own;
  const std::string system = "/dev/" + name;
  if (geteuid() != 0 && std::filesystem::is_character_file(system)) return system;
  return "";
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace test_support
