// Screens as indexed PNG files through zlib alone, where libpng is not to be had (the Windows
// build). The bytes are those libpng writes for the desktop's settings: the same chunks, rows
// unfiltered (libpng filters no palette image), deflate at level 9 with a 32 KB window and the
// default strategy, fed a row at a time, IDAT chunks of 8 KB. A test holds the two writers to
// the same bytes, so a screenshot names the same picture on every desktop.
#include <zlib.h>

#include <array>
#include <stdexcept>
#include <string_view>

#include "backends/common/png_writer_zlib.h"

namespace machine {

namespace {

// libpng's output buffer, and so the size of every IDAT chunk but the last.
constexpr size_t kIdatSize = 8192;

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(std::vector<uint8_t>& out, std::string_view type, const uint8_t* data,
              size_t length) {
  PutBigEndian(out, static_cast<uint32_t>(length));
  const size_t type_at = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data, data + length);
  const uLong crc = crc32(0, out.data() + type_at, static_cast<uInt>(out.size() - type_at));
  PutBigEndian(out, static_cast<uint32_t>(crc));
}

class IdatStream {
 public:
  explicit IdatStream(std::vector<uint8_t>& out) : out_(out) {
    if (deflateInit2(&stream_, 9, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
      throw std::runtime_error("PNG encoding failed: out of memory");
    }
    Reset();
  }
  ~IdatStream() { deflateEnd(&stream_); }
  IdatStream(const IdatStream&) = delete;
  IdatStream& operator=(const IdatStream&) = delete;

  void Write(const uint8_t* data, size_t length, int flush) {
    stream_.next_in = const_cast<Bytef*>(data);
    stream_.avail_in = static_cast<uInt>(length);
    for (;;) {
      const int result = deflate(&stream_, flush);
      if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
        throw std::runtime_error("PNG encoding failed: deflate error");
      }
      if (stream_.avail_out == 0) {
        PutChunk(out_, "IDAT", buffer_.data(), buffer_.size());
        Reset();
        continue;
      }
      if (flush == Z_FINISH ? result == Z_STREAM_END : stream_.avail_in == 0) break;
    }
    if (flush == Z_FINISH) {
      PutChunk(out_, "IDAT", buffer_.data(), buffer_.size() - stream_.avail_out);
    }
  }

 private:
  void Reset() {
    stream_.next_out = buffer_.data();
    stream_.avail_out = static_cast<uInt>(buffer_.size());
  }

  std::vector<uint8_t>& out_;
  z_stream stream_{};
  std::array<uint8_t, kIdatSize> buffer_{};
};

}  // namespace

std::vector<uint8_t> EncodePngThroughZlib(const DisplayImage& image) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBigEndian(header, static_cast<uint32_t>(image.width));
  PutBigEndian(header, static_cast<uint32_t>(image.height));
  header.insert(header.end(),
                {8, 3, 0, 0, 0});  // 8 bits, indexed, deflate, no filter, no interlace
  PutChunk(out, "IHDR", header.data(), header.size());
  std::array<uint8_t, 768> palette;
  for (size_t i = 0; i < palette.size(); ++i) {
    palette[i] = static_cast<uint8_t>(((image.dac[i] & 63) * 255 + 31) / 63);
  }
  PutChunk(out, "PLTE", palette.data(), palette.size());
  {
    IdatStream idat(out);
    std::vector<uint8_t> row(static_cast<size_t>(image.width) + 1, 0);
    for (int y = 0; y < image.height; ++y) {
      const uint8_t* pixels = image.pixels.data() + static_cast<size_t>(y) * image.width;
      std::copy(pixels, pixels + image.width, row.begin() + 1);
      idat.Write(row.data(), row.size(), Z_NO_FLUSH);
    }
    idat.Write(nullptr, 0, Z_FINISH);
  }
  PutChunk(out, "IEND", nullptr, 0);
  return out;
}

}  // namespace machine
