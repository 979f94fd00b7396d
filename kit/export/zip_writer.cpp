/*
 * Builds a zip archive by hand, with zlib for the compression and checksums. Each added entry is
 * compressed at once and given the offset its local header will have. Finish then writes the local
 * headers with their data, the central directory that points back to them, and the end record. The
 * offsets are worked out before any header exists, so the header layout in Finish and the sum in
 * Add must agree.
 */
#include "kit/export/zip_writer.h"

#include <stdexcept>

#include <zlib.h>

namespace kit::exporter {

namespace {

constexpr uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;  // 1980-01-01, the earliest zip knows
constexpr uint16_t kDosTime = 0;
// Version 2.0 of the zip format, the one that covers deflate.
constexpr uint16_t kVersion = 20;

// Zip numbers are little-endian, and higher bits are cut off. Put32 builds on this, low half
// first: 0x04034b50 comes out as the bytes 50 4b 03 04.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Raw deflate (no zlib header), as zip wants it.
std::vector<uint8_t> Deflate(std::span<const uint8_t> data) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("zlib: deflateInit2 failed");
  }
  // deflateBound gives the largest size the result can have, so a single call with Z_FINISH is
  // enough; a smaller buffer could end in the exception below.
  std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(data.size())));
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw std::runtime_error("zlib: deflate did not finish");
  out.resize(stream.total_out);
  return out;
}

}  // namespace

void ZipWriter::Add(const std::string& name, std::span<const uint8_t> data, Method method) {
  Entry entry;
  entry.name = name;
  entry.size = static_cast<uint32_t>(data.size());
  // Zip wants the checksum and size of the plain data, whatever the method, so both are taken
  // before compressing.
  entry.crc = static_cast<uint32_t>(crc32(0, data.data(), static_cast<uInt>(data.size())));
  if (method == Method::kDeflate) {
    entry.stored = Deflate(data);
    entry.method = 8;
  } else {
    entry.stored.assign(data.begin(), data.end());
    entry.method = 0;
  }
  entry.offset = next_offset_;
  // 30 is the fixed part of the local header that Finish writes. An entry with an 8-byte name and
  // 20 stored bytes takes 58, so the next one starts at offset 58. A field added to that header
  // must be counted here.
  next_offset_ += static_cast<uint32_t>(30 + entry.name.size() + entry.stored.size());
  entries_.push_back(std::move(entry));
}

void ZipWriter::Add(const std::string& name, const std::string& text, Method method) {
  Add(name, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), method);
}

// Changes no state, so it can be called again, also after further entries are added.
std::vector<uint8_t> ZipWriter::Finish() const {
  std::vector<uint8_t> out;
  for (const Entry& e : entries_) {
    Put32(out, 0x04034b50);
    Put16(out, kVersion);
    Put16(out, 1 << 11);  // names are UTF-8
    Put16(out, e.method);
    Put16(out, kDosTime);
    Put16(out, kDosDate);
    Put32(out, e.crc);
    Put32(out, static_cast<uint32_t>(e.stored.size()));
    Put32(out, e.size);
    Put16(out, static_cast<uint32_t>(e.name.size()));
    Put16(out, 0);  // no extra field: an EPUB's mimetype must start at byte 38
    out.insert(out.end(), e.name.begin(), e.name.end());
    out.insert(out.end(), e.stored.begin(), e.stored.end());
  }
  const uint32_t directory_offset = static_cast<uint32_t>(out.size());
  // The fields shared with the local header must hold the same values there and here. The version
  // stands twice: the one that made the entry and the one needed to read it.
  for (const Entry& e : entries_) {
    Put32(out, 0x02014b50);
    Put16(out, kVersion);
    Put16(out, kVersion);
    Put16(out, 1 << 11);
    Put16(out, e.method);
    Put16(out, kDosTime);
    Put16(out, kDosDate);
    Put32(out, e.crc);
    Put32(out, static_cast<uint32_t>(e.stored.size()));
    Put32(out, e.size);
    Put16(out, static_cast<uint32_t>(e.name.size()));
    Put16(out, 0);  // extra
    Put16(out, 0);  // comment
    Put16(out, 0);  // disk
    Put16(out, 0);  // internal attributes
    Put32(out, 0);  // external attributes
    Put32(out, e.offset);
    out.insert(out.end(), e.name.begin(), e.name.end());
  }
  // Taken before the end record is appended, which does not count as part of the directory.
  const uint32_t directory_size = static_cast<uint32_t>(out.size()) - directory_offset;
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  // The entries on this disk and in total, equal because the archive has one disk.
  Put16(out, static_cast<uint32_t>(entries_.size()));
  Put16(out, static_cast<uint32_t>(entries_.size()));
  Put32(out, directory_size);
  Put32(out, directory_offset);
  Put16(out, 0);
  return out;
}

}  // namespace kit::exporter
