// The settings file: what the parser reads, the round trip through the file, and that a
// missing, broken or unwritable file costs nothing but the defaults.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "shell/settings.h"
#include "support/save_file.h"
#include "tests/common/synthetic_words.h"
#include "tests/common/test_support.h"

namespace wf::test {
namespace {

struct Expected {
  int Scale;
  bool Fullscreen;
  bool Speech;
};

void ExpectSettings(const Settings& settings, const Expected& expected) {
  EXPECT_EQ(settings.Scale, expected.Scale);
  EXPECT_EQ(settings.Fullscreen, expected.Fullscreen);
  EXPECT_EQ(settings.Speech, expected.Speech);
}

TEST(SettingsParser, ReadsKnownKeysAndKeepsDefaultsForWhatDoesNotRead) {
  struct Case {
    std::string Text;
    Expected Result;
  };
  const Case cases[] = {
      {"", {0, false, true}},
      {"scale=3\nfullscreen=on\nspeech=off\n", {3, true, false}},
      {"  scale = 2 \r\n fullscreen= yes\r\nspeech =0", {2, true, false}},
      {"[window]\n# scale=5\n; speech=off\nscale=4\n", {4, false, true}},
      {"scale=17\nfullscreen=maybe\nspeech=\n", {0, false, true}},
      {"scale=-1\nscale=2x\nscale=\nscale", {0, false, true}},
      {"scale=99999999999999999999\n", {0, false, true}},
      {"colour=blue\nscale=2\nscale=5\n", {5, false, true}},
      {"fullscreen=true\nfullscreen=false\nspeech=no\nspeech=1\n", {0, false, true}},
      {std::string("scale=2\0\nspeech=off", 19), {0, false, false}},
      {"\xFF\xFE\x81\x40=\x82\xA0\nscale=1", {1, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    ExpectSettings(ParseSettings(c.Text), c.Result);
  }
}

class SettingsFile : public HeadlessTest {};

TEST_F(SettingsFile, WhatIsSavedLoadsAgain) {
  for (const Settings& settings :
       {Settings{}, Settings{1, true, false}, Settings{kMaxSettingsScale, false, true}}) {
    ASSERT_TRUE(SaveSettings(settings));
    ExpectSettings(LoadSettings(), {settings.Scale, settings.Fullscreen, settings.Speech});
    EXPECT_EQ(ParseSettings(FormatSettings(settings)).Scale, settings.Scale);
  }
  EXPECT_FALSE(std::filesystem::exists(HostSettingsPath() + ".tmp"));
}

TEST_F(SettingsFile, AMissingOrBrokenFileGivesTheDefaults) {
  ExpectSettings(LoadSettings(), {0, false, true});
  WriteBytes(HostSettingsPath(), std::string(100000, 'x'));  // far too long to be settings
  ExpectSettings(LoadSettings(), {0, false, true});
  WriteBytes(HostSettingsPath(), std::string(70000, '\n') + "scale=2\n");
  ExpectSettings(LoadSettings(), {0, false, true});
  WriteBytes(HostSettingsPath(), "\x89PNG\r\n\x1a\n garbage = = =");
  ExpectSettings(LoadSettings(), {0, false, true});
  std::filesystem::remove(HostSettingsPath());
  std::filesystem::create_directory(HostSettingsPath());  // a folder where the file should be
  ExpectSettings(LoadSettings(), {0, false, true});
  EXPECT_FALSE(SaveSettings(Settings{2, true, true}));
}

TEST_F(SettingsFile, AFailedWriteKeepsThePreviousFile) {
  ASSERT_TRUE(SaveSettings(Settings{2, false, true}));
  SaveFileOps ops = SaveFile::DefaultFileOps();
  ops.Fsync = [](int) { return -1; };
  SaveFile::SetFileOps(ops);
  EXPECT_FALSE(SaveSettings(Settings{3, true, false}));
  SaveFile::ResetFileOps();
  ExpectSettings(LoadSettings(), {2, false, true});
  EXPECT_FALSE(std::filesystem::exists(HostSettingsPath() + ".tmp"));
}

TEST_F(SettingsFile, AnUnwritableFolderMeansTheSettingsAreNotRememberedAndNothingBreaks) {
  // The folder refuses new files (as a read-only folder does, whoever runs the test).
  SaveFileOps ops = SaveFile::DefaultFileOps();
  ops.OpenForWriting = [](const char*) {
    errno = EACCES;
    return -1;
  };
  SaveFile::SetFileOps(ops);
  EXPECT_FALSE(SaveSettings(Settings{2, true, false}));
  SaveFile::ResetFileOps();
  EXPECT_FALSE(std::filesystem::exists(HostSettingsPath()));
  ExpectSettings(LoadSettings(), {0, false, true});
  EXPECT_TRUE(Platform_.Messages().empty());

  if (geteuid() != 0) {  // root writes into read-only folders
    chmod(".", 0500);
    EXPECT_FALSE(SaveSettings(Settings{2, true, false}));
    chmod(".", 0700);
    EXPECT_FALSE(std::filesystem::exists(HostSettingsPath()));
  }
}

}  // namespace
}  // namespace wf::test
