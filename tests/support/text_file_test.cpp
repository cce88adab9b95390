// Text files read into and written from line arrays of fixed capacity.
#include "support/text_file.h"

#include <filesystem>
#include <vector>

#include "tests/common/test_support.h"
#include "texts.h"

namespace wf::test {
namespace {

// Fixture whose helpers write and read host files relative to the working directory.
class TextFiles : public HeadlessTest {};

std::string Success() {
  return std::string(txt::kSuccess);
}
// Read errors are reported as the failure text followed by the file name given.
std::string ReadFailure(std::string_view name) {
  return std::string(txt::kReadLinesFailed) + std::string(name);
}

struct ReadCase {
  const char* Name;
  std::string Bytes;
  int Capacity;
  bool Success;
  std::vector<std::string> Lines;
};

TEST_F(TextFiles, LineEndsControlZAndCapacity) {
  // CR LF and LF both end a line, a lone CR is dropped, Ctrl-Z ends input only at the start of a
  // line, and more lines than the capacity fail after filling every slot.
  const std::vector<ReadCase> cases = {
      {"empty file", "", 5, true, {}},
      {"LF ends", "ab\ncd\n", 5, true, {"ab", "cd"}},
      {"CR LF ends, no extra line", "ab\r\ncd\r\n", 5, true, {"ab", "cd"}},
      {"last line without end", "ab\r\ncd", 5, true, {"ab", "cd"}},
      {"lone CR dropped", "ab\rcd\r\n", 5, true, {"abcd"}},
      {"empty lines kept", "\r\n\r\nx\r\n", 5, true, {"", "", "x"}},
      {"Ctrl-Z at line start ends input",
       "a\r\nb\r\n\x1a"
       "c\r\nd\r\n",
       5,
       true,
       {"a", "b"}},
      {"Ctrl-Z inside a line is a byte",
       "a\x1a"
       "b\r\n",
       5,
       true,
       {"a\x1a"
        "b"}},
      {"Ctrl-Z alone", "\x1a", 5, true, {}},
      {"exactly the capacity", "1\r\n2\r\n3\r\n", 3, true, {"1", "2", "3"}},
      {"one line over the capacity", "1\r\n2\r\n3\r\n4\r\n", 3, false, {"1", "2", "3"}},
      {"zero capacity, empty file", "", 0, true, {}},
      {"zero capacity, one line", "x", 0, false, {}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteFile("in.txt", c.Bytes);
    // The vector's size is the capacity; count starts at -1 to show ReadLines always sets it in
    // these cases.
    std::vector<std::string> lines(static_cast<std::size_t>(c.Capacity), "old");
    int count = -1;
    const std::string result = TextFile::ReadLines("in.txt", lines, count);
    EXPECT_EQ(result, c.Success ? Success() : ReadFailure("in.txt"));
    ASSERT_EQ(count, static_cast<int>(c.Lines.size()));
    for (int i = 0; i < count; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], c.Lines[i]);
  }
}

// A missing file gets its own message and leaves count and lines as they were, unlike an
// unreadable file.
TEST_F(TextFiles, AMissingFileNamesItAndLeavesCountAndLines) {
  std::vector<std::string> lines(2, "keep");
  int count = 7;
  const std::string name = Sj("dat\\追加データ.txt");
  EXPECT_EQ(TextFile::ReadLines(name, lines, count), std::string(txt::kNoSuchFile) + name);
  EXPECT_EQ(count, 7);
  EXPECT_EQ(lines[0], "keep");
}

TEST_F(TextFiles, GamePathsMapToHostFiles) {
  // HostPath turns the game's backslash path into the host file that ReadLines will open for the
  // same name.
  WriteFile(HostPath(Sj("dat\\追加データ.txt")), Sj("語\t意味") + "\r\n");
  std::vector<std::string> lines(2);
  int count = 0;
  EXPECT_EQ(TextFile::ReadLines(Sj("dat\\追加データ.txt"), lines, count), Success());
  ASSERT_EQ(count, 1);
  EXPECT_EQ(lines[0], Sj("語\t意味"));
}

TEST_F(TextFiles, ADirectoryIsAnUnreadableFile) {
  std::filesystem::create_directory("folder");
  std::vector<std::string> lines(2);
  int count = 5;
  EXPECT_EQ(TextFile::ReadLines("folder", lines, count), ReadFailure("folder"));
  // Here count is reset to 0, whereas a missing file leaves it unchanged.
  EXPECT_EQ(count, 0);
}

TEST_F(TextFiles, WritesCrLfLinesAndReadsThemBack) {
  const std::vector<std::string> lines = {Sj("一行目"), "", "third\ttab"};
  EXPECT_EQ(TextFile::WriteLines("out.txt", lines, 3), Success());
  // Every line, the last included, is written with CR LF, and an empty line becomes a bare CR LF.
  EXPECT_EQ(ReadFile("out.txt"), Sj("一行目") + "\r\n\r\nthird\ttab\r\n");

  std::vector<std::string> back(3);
  int count = 0;
  EXPECT_EQ(TextFile::ReadLines("out.txt", back, count), Success());
  EXPECT_EQ(count, 3);
  EXPECT_EQ(back, lines);
}

TEST_F(TextFiles, WritingNothingTruncatesToAnEmptyFile) {
  WriteFile("out.txt", "old content");
  // A count of zero still creates or truncates the file.
  EXPECT_EQ(TextFile::WriteLines("out.txt", {}, 0), Success());
  EXPECT_TRUE(std::filesystem::exists("out.txt"));
  EXPECT_EQ(ReadFile("out.txt"), "");
}

TEST_F(TextFiles, WritingBeyondTheCapacityFailsAfterTheLinesThatExist) {
  const std::vector<std::string> lines = {"a", "b"};
  EXPECT_EQ(TextFile::WriteLines("out.txt", lines, 3),
            std::string(txt::kWriteLinesFailed) + "out.txt");
  // Asking for three lines from a two-line array writes the two that exist, then reports failure.
  EXPECT_EQ(ReadFile("out.txt"), "a\r\nb\r\n");
}

TEST_F(TextFiles, AFileThatCannotBeCreatedFails) {
  const std::vector<std::string> lines = {"a"};
  // The name contains directories that do not exist, so the file cannot be created.
  EXPECT_EQ(TextFile::WriteLines("no\\such\\dir.txt", lines, 1),
            std::string(txt::kWriteLinesFailed) + "no\\such\\dir.txt");
}

}  // namespace
}  // namespace wf::test
