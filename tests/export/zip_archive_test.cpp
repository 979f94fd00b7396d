// The book's zip container: what an EPUB reader looks for in the first bytes, every entry read
// back through libzip as an unzip program would, and the same bytes for the same input.
#include "kit/export/zip_archive.h"

#include <gtest/gtest.h>
#include <zip.h>

namespace kit::exporter {
namespace {

uint32_t Le16(const std::string& b, size_t at) {
  return uint8_t(b[at]) | uint8_t(b[at + 1]) << 8;
}

std::string Archive(int64_t time, const std::string& text) {
  ZipArchive zip(time);
  zip.Add("mimetype", "application/epub+zip", ZipArchive::Method::kStore);
  zip.Add("OEBPS/a.xhtml", text, ZipArchive::Method::kDeflate);
  zip.Add("OEBPS/b.png", "<p>Grüße</p>", ZipArchive::Method::kStore);
  std::string archive, error;
  EXPECT_TRUE(zip.Finish(archive, error)) << error;
  return archive;
}

// 2001-09-09 01:46:40 UTC.
constexpr int64_t kTime = 1000000000;

TEST(ZipArchive, TheMimetypeComesFirstStoredAndWithoutExtraField) {
  const std::string archive = Archive(kTime, std::string(5000, 'z'));
  ASSERT_GT(archive.size(), 58u);
  EXPECT_EQ(archive.substr(0, 4), std::string("PK\3\4"));
  EXPECT_EQ(Le16(archive, 8), 0u) << "stored";
  EXPECT_EQ(Le16(archive, 26), 8u) << "name length";
  EXPECT_EQ(Le16(archive, 28), 0u) << "no extra field";
  EXPECT_EQ(archive.substr(30, 28), "mimetypeapplication/epub+zip");
  // The entry's time is the given one's UTC date and time, in the zip's DOS form.
  EXPECT_EQ(Le16(archive, 10), (1u << 11) | (46u << 5) | (40u / 2));
  EXPECT_EQ(Le16(archive, 12), ((2001u - 1980) << 9) | (9u << 5) | 9u);
}

TEST(ZipArchive, EveryEntryReadsBackInOrder) {
  const std::string text(5000, 'z');
  const std::string archive = Archive(kTime, text);
  zip_error_t error;
  zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
  ASSERT_NE(source, nullptr);
  zip_t* zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  ASSERT_NE(zip, nullptr) << zip_error_strerror(&error);
  ASSERT_EQ(zip_get_num_entries(zip, 0), 3);
  const char* names[] = {"mimetype", "OEBPS/a.xhtml", "OEBPS/b.png"};
  const std::string contents[] = {"application/epub+zip", text, "<p>Grüße</p>"};
  const int methods[] = {ZIP_CM_STORE, ZIP_CM_DEFLATE, ZIP_CM_STORE};
  for (int i = 0; i < 3; ++i) {
    zip_stat_t stat;
    ASSERT_EQ(zip_stat_index(zip, i, 0, &stat), 0);
    EXPECT_STREQ(stat.name, names[i]);
    EXPECT_EQ(stat.comp_method, methods[i]) << names[i];
    std::string got(stat.size, '\0');
    zip_file_t* file = zip_fopen_index(zip, i, 0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(zip_fread(file, got.data(), got.size()), static_cast<zip_int64_t>(got.size()));
    zip_fclose(file);
    EXPECT_EQ(got, contents[i]) << names[i];
  }
  zip_close(zip);
}

TEST(ZipArchive, TheSameInputGivesTheSameBytesAndTheTimeIsInThem) {
  EXPECT_EQ(Archive(kTime, "a"), Archive(kTime, "a"));
  EXPECT_NE(Archive(kTime, "a"), Archive(kTime + 60, "a"));
  // Zip has no time before 1980: such a time is its first day.
  const std::string early = Archive(0, "a");
  EXPECT_EQ(Le16(early, 10), 0u);
  EXPECT_EQ(Le16(early, 12), (1u << 5) | 1u);
}

}  // namespace
}  // namespace kit::exporter
