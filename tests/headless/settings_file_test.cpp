// The kept settings: what the file says, what a damaged one costs, that the command line wins,
// and that the file is only ever replaced whole.
#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "app/kept_settings.h"

namespace app {
namespace {

TEST(SettingsFile, ReadsWhatItWrites) {
  Settings settings;
  settings.scale = 4;
  settings.fullscreen = true;
  settings.integer_scaling = false;
  // The folder has a space in it, so a value must be read to the end of its line and not to the
  // first blank.
  settings.shots_dir = "/home/eva/Bilder/zorbant alt";
  settings.host_typematic = true;
  const ParsedSettings parsed = ParseSettings(FormatSettings(settings));
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.settings, settings);
  EXPECT_EQ(ParseSettings(FormatSettings(Settings{})).settings, Settings{});
}

// Line ends of both kinds, spaces around a line or none around the equals sign, an unknown key and
// a last line without a newline must all pass without an error.
TEST(SettingsFile, TakesHandWrittenLines) {
  const ParsedSettings parsed = ParseSettings(
      "# mine\r\n\n  scale=2  \nfullscreen = on\ntypematic = pc\nsome_later_key = 5\n"
      "integer = yes");
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.settings.scale, 2);
  EXPECT_EQ(parsed.settings.fullscreen, true);
  EXPECT_EQ(parsed.settings.host_typematic, false);
  EXPECT_EQ(parsed.settings.integer_scaling, true);
  EXPECT_FALSE(parsed.settings.shots_dir);
}

TEST(SettingsFile, ADamagedFileGivesTheDefaultsAndSaysWhere) {
  struct Case {
    std::string text;
    // A piece of the message, looked for with find: the short entries fix the line and the key but
    // not the rest of the wording.
    const char* error;
  };
  // In the first case the good 3 must not survive, because one bad line costs the whole file. The
  // long number does not fit 32 bits and has to be refused, not wrapped. The last text is given a
  // length because a C string would stop at its NUL, at index 10.
  const Case cases[] = {
      {"scale = 3\nscale = 0\n", "line 2: scale must be a whole number from 1 to 16"},
      {"scale = 3x\n", "line 1: scale"},
      {"scale = 99999999999999\n", "line 1: scale"},
      {"fullscreen = maybe\n", "line 1: fullscreen must be yes or no"},
      {"typematic = fast\n", "line 1: typematic must be pc or host"},
      {"shots_dir =\n", "line 1: shots_dir needs a folder"},
      {"scale 3\n", "line 1: not a \"key = value\" line"},
      {std::string("scale = 3\n\0\x89PNG", 14), "it is not a text file"},
  };
  for (const Case& c : cases) {
    const ParsedSettings parsed = ParseSettings(c.text);
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.text << " -> " << parsed.error;
    EXPECT_EQ(parsed.settings, Settings{}) << c.text;
  }
}

class KeptSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("zorbant-settings-" + std::to_string(std::random_device{}()));
    // Neither folder is made here, so a test starts with no file and no parent folder until it
    // calls Write.
    path_ = dir_ / "zorbant" / "zorbant.conf";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void Write(const std::string& text) {
    std::filesystem::create_directories(path_.parent_path());
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before a KeptSettings reads it.
    std::ofstream(path_, std::ios::binary) << text;
  }
  std::string Read() const {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::filesystem::path dir_, path_;
};

TEST_F(KeptSettingsTest, TheCommandLineOverridesTheFile) {
  Write("scale = 5\nfullscreen = yes\ntypematic = host\nshots_dir = /srv/shots\n");
  KeptSettings kept(path_);
  Options options;
  options.scale = 2;
  // The list names the switches that were typed: --scale keeps the 2 against the file's 5, while
  // the fields checked below it take the file's values.
  kept.ApplyTo(options, {"--scale", "--data"});
  EXPECT_EQ(options.scale, 2);
  EXPECT_TRUE(options.fullscreen);
  EXPECT_TRUE(options.host_typematic);
  EXPECT_EQ(options.window_shots, "/srv/shots");
  Options typed;
  typed.host_typematic = false;
  kept.ApplyTo(typed, {"--typematic"});
  EXPECT_FALSE(typed.host_typematic);
}

TEST_F(KeptSettingsTest, TheWindowsChangesAreWrittenAndNothingElse) {
  Write("typematic = host\n");
  {
    KeptSettings kept(path_);
    kept.WindowStarts(false, 2);  // --scale 2 on the command line: not a change to keep
    kept.NoteWindow(true, 2);     // Alt+Enter
    // Read while kept is still alive, so NoteWindow must write at once and not leave it to the
    // destructor. Against the start values (false, 2) only fullscreen has changed, so no scale may
    // appear.
    const ParsedSettings now = ParseSettings(Read());
    EXPECT_EQ(now.error, "");
    EXPECT_EQ(now.settings.fullscreen, true);
    EXPECT_FALSE(now.settings.scale);
    EXPECT_EQ(now.settings.host_typematic, true);
    kept.NoteWindow(false, 4);  // back, and the window made larger
  }
  const ParsedSettings now = ParseSettings(Read());
  EXPECT_EQ(now.settings.fullscreen, false);
  EXPECT_EQ(now.settings.scale, 4);
  // Written whole: nothing beside the file is left over.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(path_.parent_path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST_F(KeptSettingsTest, ADamagedFileIsNeitherUsedNorWrittenOver) {
  const std::string damaged = "scale = 3\nfullscreen = perhaps\n";
  Write(damaged);
  // The capture has to begin before the constructor, which is where the message is printed.
  testing::internal::CaptureStderr();
  KeptSettings kept(path_);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("zorbant.conf: line 2: fullscreen must be yes or no; using the defaults"),
            std::string::npos)
      << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
  Options options;
  kept.ApplyTo(options, {});
  EXPECT_EQ(options.scale, 0);
  kept.WindowStarts(false, 0);
  // A real change against the start values, yet the damaged text has to stay byte for byte.
  kept.NoteWindow(true, 0);
  EXPECT_EQ(Read(), damaged);
}

TEST_F(KeptSettingsTest, NoFileIsNoSettingsAndAFolderThatCannotBeMadeSaysSoOnce) {
  EXPECT_EQ(LoadSettings(path_).settings, Settings{});
  EXPECT_EQ(LoadSettings(path_).error, "");
  Write("x");
  // A folder can only be removed when empty, so the file goes first. A plain file then takes the
  // folder's name, and the folder cannot be made again.
  std::filesystem::remove(path_);
  std::filesystem::remove(path_.parent_path());
  std::ofstream(path_.parent_path()) << "a file where the folder should be";
  KeptSettings kept(path_);
  kept.WindowStarts(false, 0);
  testing::internal::CaptureStderr();
  kept.NoteWindow(true, 0);
  // This change cannot be written either, but it must not add a second message.
  kept.NoteWindow(false, 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("the settings are not kept"), std::string::npos) << said;
}

}  // namespace
}  // namespace app
