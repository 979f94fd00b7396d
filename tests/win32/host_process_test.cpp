// Text and names between the program's UTF-8 and Windows' UTF-16.
#include "backends/win32/host_process.h"

#include <gtest/gtest.h>

#include "backends/common/utf8_path.h"

namespace win32 {
namespace {

TEST(HostProcessTest, Utf8AndUtf16RoundTripBeyondEveryCodePage) {
  const std::string text = "Zo\xcc\x88rbant \xd0\x96\xce\xa9 \xe2\x98\x83 \xf0\x9f\x98\x80";
  const std::wstring wide = Wide(text);
  EXPECT_EQ(wide, L"Zo\u0308rbant \u0416\u03a9 \u2603 \U0001F600");
  EXPECT_EQ(Utf8(wide), text);
  EXPECT_TRUE(Wide("").empty());
}

TEST(HostProcessTest, PathsFromUtf8AreWideNamesOnWindows) {
  const std::filesystem::path path = backends::PathFromUtf8("C:\\Ausgabe \xce\xa9\\pics");
  EXPECT_EQ(path.wstring(), L"C:\\Ausgabe \u03a9\\pics");
  EXPECT_EQ(path.filename().wstring(), L"pics");
  EXPECT_EQ(backends::Utf8Of(path), "C:\\Ausgabe \xce\xa9\\pics");
}

TEST(HostProcessTest, TheArgumentsAreThoseAfterTheProgramsName) {
  // The test runs without arguments of its own beyond what GoogleTest was given.
  const std::vector<std::string> arguments = Utf8Arguments();
  for (const std::string& argument : arguments) EXPECT_FALSE(argument.empty());
}

}  // namespace
}  // namespace win32
