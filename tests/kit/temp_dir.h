// A fresh directory for one test, removed with everything in it when the test ends.
#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace kit::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }
  // Writes a file below the directory, making the directories on the way.
  std::string Write(const std::string& relative, std::span<const uint8_t> bytes) const;
  std::string WriteText(const std::string& relative, const std::string& text) const;

 private:
  std::string path_;
};

std::string ReadText(const std::string& path);

}  // namespace kit::test
