/*
 * Builds a three-entry archive in memory and reads it back with a small reader of its own, so the
 * writer's code does not vouch for itself. The reader takes the directory's offset from the end
 * record and follows each directory record to its local header and data. Le16 and Le32 fetch the
 * fields, and Inflate unpacks the deflated entry through zlib before contents, names and checksums
 * are compared.
 */
#include "kit/export/zip_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace kit::exporter {
namespace {

uint32_t Le16(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8;
}
// Le16 returns uint32_t, so the upper half is unsigned before the shift and a top byte of 0x80 or
// more stays in range. The bytes 50 4B 05 06 give 0x06054b50.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return Le16(b, at) | Le16(b, at + 2) << 16;
}

std::string Inflate(const uint8_t* data, size_t size, size_t expected) {
  std::string out(expected, '\0');
  z_stream stream{};
  // Negative window bits make zlib expect raw deflate data without its own header and trailer,
  // which is how ZIP holds it.
  inflateInit2(&stream, -15);
  stream.next_in = const_cast<uint8_t*>(data);
  stream.avail_in = static_cast<uInt>(size);
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&stream, Z_FINISH);
  inflateEnd(&stream);
  // The buffer has just the size the directory states, so an entry that unpacks to more never
  // reaches Z_STREAM_END and gives a text that matches no content.
  return result == Z_STREAM_END ? out : std::string("(inflate failed)");
}

// The archive read back the way an unzip program reads it: from the end record through the
// central directory to each entry.
TEST(ZipWriter, ReadsBackThroughTheCentralDirectory) {
  const std::string text(5000, 'z');
  const std::string other = "<p>Grüße</p>";
  ZipWriter zip;
  zip.Add("mimetype", std::string("application/epub+zip"), ZipWriter::Method::kStore);
  zip.Add("OEBPS/a.xhtml", text, ZipWriter::Method::kDeflate);
  zip.Add("OEBPS/b.xhtml", other, ZipWriter::Method::kStore);
  const std::vector<uint8_t> archive = zip.Finish();

  // An EPUB reader finds the mimetype as the archive's first bytes, stored, from byte 38.
  EXPECT_EQ(std::string(archive.begin() + 30, archive.begin() + 38), "mimetype");
  // The local header takes 30 bytes and the name 8, so the data starts at 38, and its 20
  // characters end at 58.
  EXPECT_EQ(std::string(archive.begin() + 38, archive.begin() + 58), "application/epub+zip");
  EXPECT_EQ(Le16(archive, 8), 0u) << "stored";

  // The end record is 22 bytes long only when the archive has no comment, which this relies on.
  const size_t end = archive.size() - 22;
  ASSERT_EQ(Le32(archive, end), 0x06054b50u);
  ASSERT_EQ(Le16(archive, end + 10), 3u);
  size_t at = Le32(archive, end + 16);
  const std::string contents[] = {"application/epub+zip", text, other};
  const char* names[] = {"mimetype", "OEBPS/a.xhtml", "OEBPS/b.xhtml"};
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(Le32(archive, at), 0x02014b50u) << i;
    const uint32_t method = Le16(archive, at + 10), crc = Le32(archive, at + 16);
    const uint32_t packed = Le32(archive, at + 20), size = Le32(archive, at + 24);
    const uint32_t name_length = Le16(archive, at + 28), local = Le32(archive, at + 42);
    EXPECT_EQ(std::string(archive.begin() + at + 46, archive.begin() + at + 46 + name_length),
              names[i]);
    ASSERT_EQ(Le32(archive, local), 0x04034b50u) << i;
    // Only the name length is added to the 30 header bytes, so the data is found only if the local
    // header has no extra field.
    const uint8_t* data = archive.data() + local + 30 + Le16(archive, local + 26);
    const std::string got = method == 8 ? Inflate(data, packed, size)
                                        : std::string(reinterpret_cast<const char*>(data), size);
    EXPECT_EQ(got, contents[i]) << names[i];
    if (i == 1) {
      EXPECT_EQ(method, 8u) << "deflated";
      EXPECT_LT(packed, size);
    }
    // ZIP takes the checksum over the unpacked bytes, so it is computed from the inflated text.
    EXPECT_EQ(crc, crc32(0, reinterpret_cast<const Bytef*>(got.data()), got.size())) << names[i];
    // A directory record is 46 bytes and its name; an extra field or comment would put the next
    // signature elsewhere.
    at += 46 + name_length;
  }
  EXPECT_EQ(at, end) << "the directory ends where the end record begins";
}

}  // namespace
}  // namespace kit::exporter
