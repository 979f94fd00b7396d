// The container of an EPUB book: a zip archive made in memory by libzip. Entries keep the
// order they are added in (the book's mimetype must come first, stored, with no extra field),
// and every entry carries the one time given, so that equal input gives equal bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kit::exporter {

class ZipArchive {
 public:
  enum class Method { kStore, kDeflate };
  // time: seconds since 1970, written as its UTC date and time; zip cannot hold one before
  // 1980, and such a time is written as 1980-01-01 00:00.
  explicit ZipArchive(int64_t time) : time_(time) {}
  // Names use '/' between folders.
  void Add(const std::string& name, std::string bytes, Method method);
  // The whole archive, or false with the reason.
  bool Finish(std::string& archive, std::string& error) const;

 private:
  struct Entry {
    std::string name;
    std::string bytes;
    Method method;
  };
  int64_t time_;
  std::vector<Entry> entries_;
};

}  // namespace kit::exporter
