// Reading only regular files up to a limit, and writing a new file in place of whatever had its
// name.
#include "platform/common/safe_file.h"

#include <filesystem>

#include "tests/common/test_support.h"

namespace wf::test {
namespace {

namespace fs = std::filesystem;

class SafeFile : public HeadlessTest {};

TEST_F(SafeFile, ReadsARegularFileUpToItsLimitAndSaysWhyOtherwise) {
  WriteFile("ten", "0123456789");
  fs::create_directory("folder");
  fs::create_symlink("nowhere", "dangling");
  fs::create_symlink("ten", "link-to-ten");
  struct Case {
    const char* Path;
    std::uint64_t Limit;
    FileReadStatus Status;
  };
  const Case cases[] = {
      {"ten", 10, FileReadStatus::kRead},          {"link-to-ten", 10, FileReadStatus::kRead},
      {"ten", 9, FileReadStatus::kTooLarge},       {"missing", 10, FileReadStatus::kMissing},
      {"dangling", 10, FileReadStatus::kMissing},  {"missing/below", 10, FileReadStatus::kMissing},
      {"folder", 10, FileReadStatus::kNotRegular}, {"/dev/null", 10, FileReadStatus::kNotRegular},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Path);
    std::string bytes = "stale";
    EXPECT_EQ(ReadRegularFile(c.Path, c.Limit, bytes), c.Status);
    EXPECT_EQ(bytes, c.Status == FileReadStatus::kRead ? "0123456789" : "");
  }
  EXPECT_EQ(DescribeReadFailure(FileReadStatus::kTooLarge, 8u << 20),
            "larger than the limit of 8 MiB");
}

TEST_F(SafeFile, ANewFileReplacesALeftoverOfItsNameAndALinkIsRemovedNotFollowed) {
  WriteFile("victim", "victim");
  WriteFile("leftover.tmp", "half a save from a killed run");
  fs::create_symlink("victim", "link.tmp");
  const std::string bytes = "new";
  const std::span<const std::uint8_t> part(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           bytes.size());
  for (const char* name : {"leftover.tmp", "link.tmp"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(WriteNewFileDurably(name, {part}));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(name)));
    EXPECT_EQ(ReadFile(name), "new");
  }
  EXPECT_EQ(ReadFile("victim"), "victim");
}

}  // namespace
}  // namespace wf::test
