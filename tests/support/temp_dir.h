// A fresh directory for one test, removed with everything in it when the test ends.
#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace test_support {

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

// A character device to write to (null: 1,3; full: 1,7), safe to hand a command under test: a
// node of the test's own below dir where the test may make one, the system's device where the
// test cannot replace it anyway (not root), and "" when neither holds (skip the case then).
std::string TestDevice(const TempDir& dir, const std::string& name, unsigned major, unsigned minor);

}  // namespace test_support
