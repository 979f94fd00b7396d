// A throw-away issue directory for the tests: just the layout sheet, named in upper case.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

class TestIssue {
 public:
  explicit TestIssue(const std::string& tag, const std::string& sheet = "ISSUE-A!") {
    dir_ = std::filesystem::temp_directory_path() /
           ("zorbant-headless-" + tag + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "PICS");
    std::ofstream(dir_ / "PICS" / "LAYOUT0.S13", std::ios::binary) << sheet;
  }
  ~TestIssue() { std::filesystem::remove_all(dir_); }
  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }

 private:
  std::filesystem::path dir_;
};
