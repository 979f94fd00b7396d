// A fresh directory for one test, removed with everything in it when the test ends.
#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace kit::exporter::test {

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }
  // Writes a file below the directory, making the directories on the way.
  void Write(const std::string& relative, std::span<const uint8_t> bytes) const;
  void WriteText(const std::string& relative, const std::string& text) const;

 private:
  std::string path_;
};

std::string ReadFile(const std::string& path);

}  // namespace kit::exporter::test
