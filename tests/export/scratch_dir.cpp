/*
 * Makes a uniquely named directory under the system's temporary path, writes files below it and
 * removes it all on destruction. WriteText passes its characters to Write as bytes, so both create
 * parent directories alike.
 */
#include "scratch_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kit::exporter::test {

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "export-test-XXXXXX").string();
  // mkdtemp replaces the X's in the string's own buffer, so pattern holds the real name
  // afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  // The overload with an error code doesn't throw for a failed removal, which in a destructor
  // would end the program.
  std::filesystem::remove_all(path_, ec);
}

void ScratchDir::Write(const std::string& relative, std::span<const uint8_t> bytes) const {
  const std::filesystem::path file = std::filesystem::path(path_) / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void ScratchDir::WriteText(const std::string& relative, const std::string& text) const {
  Write(relative, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace kit::exporter::test
