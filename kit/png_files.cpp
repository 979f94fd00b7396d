/*
 * Decodes PNG bytes in memory into palette indices or RGBA, and encodes indexed images, both
 * through libpng. Reading checks the signature, walks the chunk headers and only then starts
 * libpng; writing checks the image's shape first. An error inside libpng jumps back to the setjmp
 * of the function that drives it, while the calling function owns the buffers and the libpng
 * structs and destroys the structs on either outcome. The functions that take a path add file
 * access around this and put the path in front of decoding and encoding errors.
 */
#include "kit/png_files.h"

#include <csetjmp>
#include <cstring>

#include <png.h>

namespace kit {

namespace {

// The largest image any command takes is the reader's 640x480 background; libpng refuses a
// larger one from its header, before it sets aside memory for the rows.
constexpr uint32_t kMaxPngWidth = 640, kMaxPngHeight = 480;
// Text and profile chunks are never used; their inflated size stays small too.
constexpr size_t kMaxPngChunkBytes = size_t{1} << 20;

uint32_t BigEndian32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// The size the header claims, said plainly when it is too large for any command; and every
// chunk within the file, since libpng sets aside what a chunk claims before it reads it.
bool InReach(std::span<const uint8_t> bytes, std::string& error) {
  // After the 8-byte signature come the first chunk's length at 8 and type at 12, then the width
  // at 16 and the height at 20. Input without a leading IHDR skips this test and is left to
  // libpng.
  if (bytes.size() >= 24 && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
    const uint32_t width = BigEndian32(bytes.data() + 16), height = BigEndian32(bytes.data() + 20);
    if (width > kMaxPngWidth || height > kMaxPngHeight) {
      error = "the image is " + std::to_string(width) + "x" + std::to_string(height) +
              " pixels, larger than any picture of an issue (at most 640x480); not decoded";
      return false;
    }
  }
  // A chunk is 4 bytes of length, 4 of type, the data and a 4-byte checksum. The caller has
  // checked for at least 8 bytes, and the test below keeps at within the file, so the subtraction
  // cannot wrap.
  for (size_t at = 8; bytes.size() - at >= 8;) {
    const uint32_t length = BigEndian32(bytes.data() + at);
    const std::string type(reinterpret_cast<const char*>(bytes.data() + at + 4), 4);
    // Subtracting instead of adding keeps a huge length from overflowing. With 20 bytes left, 12
    // follow the chunk's header: a length of 8 leaves the 4 of the checksum and passes, 9 leaves 3
    // and fails.
    if (length > bytes.size() - at - 8 || bytes.size() - at - 8 - length < 4) {
      error = "broken PNG: the chunk '" + type + "' at offset " + std::to_string(at) + " claims " +
              std::to_string(length) + " bytes, more than the file holds";
      return false;
    }
    if (type == "IEND") break;
    at += size_t{12} + length;
  }
  return true;
}

struct ErrorSink {
  std::string message;
};

// libpng requires that this callback never returns. The text is copied into the sink before the
// jump, and the caller reads it from there once the driving function has returned false.
void OnPngError(png_structp png, png_const_charp message) {
  static_cast<ErrorSink*>(png_get_error_ptr(png))->message = message;
  png_longjmp(png, 1);
}

// Without a callback libpng would print its warnings to stderr.
void OnPngWarning(png_structp, png_const_charp) {}

struct MemoryReader {
  std::span<const uint8_t> bytes;
  size_t offset = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  // png_error does not return, so the copy below runs only when enough bytes are left, and offset
  // never passes the end.
  if (reader->bytes.size() - reader->offset < count) png_error(png, "the file ends too early");
  std::memcpy(out, reader->bytes.data() + reader->offset, count);
  reader->offset += count;
}

void WriteToMemory(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}

// Needed although it does nothing: given a null flush function, libpng may use its default one,
// which treats the I/O pointer as a FILE.
void FlushNothing(png_structp) {}

// Separate from DecodePng so that no object with a destructor lives across the setjmp.
bool DecodeWithPng(png_structp png, png_infop info, MemoryReader& reader, PngImage& image,
                   std::vector<png_bytep>& rows) {
  // A libpng error further down returns here a second time with a nonzero value. The image may
  // then be partly filled.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &reader, ReadFromMemory);
  // Both limits must be set before png_read_info, which parses the header and the chunks ahead of
  // the pixels.
  png_set_user_limits(png, kMaxPngWidth, kMaxPngHeight);
  png_set_chunk_malloc_max(png, kMaxPngChunkBytes);
  png_read_info(png, info);
  const int colour_type = png_get_color_type(png, info);
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  image.indexed = colour_type == PNG_COLOR_TYPE_PALETTE;
  if (image.indexed) {
    // Indices of 1, 2 or 4 bits are spread to one byte each without scaling, so they still point
    // into the palette.
    png_set_packing(png);
  } else {
    // Every other colour type becomes 8-bit RGBA: small greys are widened and transparency chunks
    // turned into alpha, 16-bit samples are cut to 8, grey is copied to three channels, and alpha
    // 255 is added where there is none.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(png);
  // Applies the requested conversions to info, so they must all be set before this call and the
  // row size read after it.
  png_read_update_info(png, info);
  const size_t row_bytes = png_get_rowbytes(png, info);
  const size_t expected = static_cast<size_t>(image.width) * (image.indexed ? 1 : 4);
  // The rows are about to point into a buffer of this layout: 640 pixels must take 640 bytes as
  // indices or 2560 as RGBA.
  if (row_bytes != expected) png_error(png, "unexpected row layout");
  std::vector<uint8_t>& target = image.indexed ? image.pixels : image.rgba;
  target.resize(row_bytes * image.height);
  rows.resize(image.height);
  // The pointers lead into target, which must not be resized until the image is read.
  for (int y = 0; y < image.height; ++y) rows[y] = target.data() + row_bytes * y;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  if (image.indexed) {
    png_colorp palette = nullptr;
    int entries = 0;
    if (png_get_PLTE(png, info, &palette, &entries) == 0) entries = 0;
    image.palette_rgb.clear();
    for (int i = 0; i < entries; ++i) {
      image.palette_rgb.push_back(palette[i].red);
      image.palette_rgb.push_back(palette[i].green);
      image.palette_rgb.push_back(palette[i].blue);
    }
  }
  return true;
}

bool EncodeWithPng(png_structp png, png_infop info, const IndexedImage& image, Bytes& out,
                   std::vector<png_bytep>& rows, std::vector<png_color>& palette) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &out, WriteToMemory, FlushNothing);
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Must follow png_set_IHDR, since libpng checks the number of entries against the colour type
  // and bit depth set there.
  png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, info);
  return true;
}

}  // namespace

bool DecodePng(std::span<const uint8_t> bytes, PngImage& image, std::string& error) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    error = "not a PNG file";
    return false;
  }
  if (!InReach(bytes, error)) return false;
  ErrorSink sink;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &sink, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    // Also reached when png itself is null, which libpng's destroy functions accept.
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "out of memory";
    return false;
  }
  MemoryReader reader{bytes, 0};
  std::vector<png_bytep> rows;
  // Clears what an earlier decode left, so that only one of pixels and rgba is filled.
  image = PngImage{};
  const bool ok = DecodeWithPng(png, info, reader, image, rows);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) error = "broken PNG: " + sink.message;
  return ok;
}

bool ReadPng(const std::string& path, PngImage& image, std::string& error) {
  Bytes bytes;
  if (!ReadHostFile(path, bytes, error, kSourceFileLimit)) return false;
  if (!DecodePng(bytes, image, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

bool EncodeIndexedPng(const IndexedImage& image, Bytes& out, std::string& error) {
  const size_t entries = image.palette_rgb.size() / 3;
  // The signs are tested before the product is formed. More than 256 entries could not be reached
  // by the 8-bit indices.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height || entries == 0 ||
      entries > 256) {
    error = "cannot write an image of this shape as PNG";
    return false;
  }
  std::vector<png_color> palette(entries);
  for (size_t i = 0; i < entries; ++i) {
    palette[i] = {image.palette_rgb[3 * i], image.palette_rgb[3 * i + 1],
                  image.palette_rgb[3 * i + 2]};
  }
  std::vector<png_bytep> rows(image.height);
  for (int y = 0; y < image.height; ++y) {
    // libpng's row type is not const, but writing only reads the rows.
    rows[y] = const_cast<png_bytep>(image.pixels.data()) + static_cast<size_t>(image.width) * y;
  }
  ErrorSink sink;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    error = "out of memory";
    return false;
  }
  out.clear();
  const bool ok = EncodeWithPng(png, info, image, out, rows, palette);
  png_destroy_write_struct(&png, &info);
  if (!ok) error = "PNG writer: " + sink.message;
  return ok;
}

bool WriteIndexedPng(const std::string& path, const IndexedImage& image, std::string& error) {
  Bytes bytes;
  if (!EncodeIndexedPng(image, bytes, error)) {
    error = path + ": " + error;
    return false;
  }
  return WriteHostFileAtomic(path, bytes, error);
}

bool ReadIndexedPng(const std::string& path, IndexedImage& image, std::string& error) {
  PngImage png;
  if (!ReadPng(path, png, error)) return false;
  if (!png.indexed) {
    error = path + ": not an indexed (palette) PNG";
    return false;
  }
  image.width = png.width;
  image.height = png.height;
  image.pixels = std::move(png.pixels);
  image.palette_rgb = std::move(png.palette_rgb);
  return true;
}

}  // namespace kit
