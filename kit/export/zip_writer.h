// A zip archive built in memory: the container of an EPUB book. Entries keep the order they
// are added in (an EPUB's mimetype must come first, stored), each stored or deflated.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kit::exporter {

class ZipWriter {
 public:
  enum class Method { kStore, kDeflate };
  // Names use '/' between folders; the time stamps are fixed, so equal input gives equal bytes.
  void Add(const std::string& name, std::span<const uint8_t> data, Method method);
  void Add(const std::string& name, const std::string& text, Method method);
  // The whole archive: the local entries, the central directory and its end record.
  std::vector<uint8_t> Finish() const;

 private:
  struct Entry {
    std::string name;
    uint16_t method = 0;
    uint32_t crc = 0;
    uint32_t size = 0;
    uint32_t offset = 0;
    std::vector<uint8_t> stored;  // the bytes as they lie in the archive
  };
  std::vector<Entry> entries_;
  uint32_t next_offset_ = 0;
};

}  // namespace kit::exporter
