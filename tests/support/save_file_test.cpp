// The save container: payload plus 10 check bytes, durable replacement of the old file.
#include "support/save_file.h"

#include <unistd.h>

#include <filesystem>
#include <numeric>

#include "tests/common/test_support.h"
#include "texts.h"

namespace wf::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Check = SaveFile::CheckBytes;

// Fixture for the tests that touch save.dat in the working directory; HeadlessTest supplies
// ReadFile and WriteFile, which these tests use to inspect and tamper with the file.
class SaveFileTest : public HeadlessTest {};

// Fills size bytes by truncating i * 131 + seed * 7 + (i >> 8) to eight bits, so a different seed
// gives a different payload of the same size, and the i >> 8 term keeps runs past 256 bytes from
// repeating exactly.
Bytes Pattern(std::size_t size, unsigned seed) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<std::uint8_t>(i * 131 + seed * 7 + (i >> 8));
  return bytes;
}

// The recurrence written out step by step, to compare with the composed form.
Check SlowCheckBytes(const Bytes& payload) {
  // Ten running states, seeded with 0 to 9, each updated by every payload byte; an empty payload
  // therefore yields exactly 0 through 9.
  Check s;
  for (int k = 0; k < 10; ++k) s[k] = static_cast<std::uint8_t>(k);
  for (std::uint8_t b : payload) {
    // For each byte the high nibble picks an odd multiplier and the low nibble an addend: byte 0
    // gives s * 3 + 1, and 'a' (97) gives s * 15 + 2.
    for (int k = 0; k < 10; ++k)
      s[k] = static_cast<std::uint8_t>((s[k] * ((b / 16) * 2 + 3) + (b % 16) + 1) % 256);
  }
  return s;
}

TEST(SaveCheckBytes, KnownValues) {
  struct Case {
    Bytes Payload;
    Check Expected;
  };
  // The {0} row follows from the recurrence: multiplier 3 and addend 1 turn each seed k into 3k +
  // 1, giving 1, 4, 7 up to 28.
  const std::vector<Case> cases = {
      {{}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {{0}, {1, 4, 7, 10, 13, 16, 19, 22, 25, 28}},
      {{'a', 'b', 'c'}, {243, 34, 81, 128, 175, 222, 13, 60, 107, 154}},
  };
  for (const Case& c : cases) EXPECT_EQ(SaveFile::SaveCheckBytes(c.Payload), c.Expected);
}

TEST(SaveCheckBytes, MatchesTheByteByByteRecurrence) {
  // Sizes from one byte to past 4096 compare the composed computation against the plain
  // recurrence, each with its own seed.
  for (std::size_t size : {1u, 2u, 17u, 256u, 4099u}) {
    Bytes payload = Pattern(size, static_cast<unsigned>(size));
    EXPECT_EQ(SaveFile::SaveCheckBytes(payload), SlowCheckBytes(payload)) << size;
  }
  // Every byte value 0 to 255 once, so every multiplier and addend pair of the recurrence is
  // exercised.
  Bytes every_byte(256);
  std::iota(every_byte.begin(), every_byte.end(), 0);
  EXPECT_EQ(SaveFile::SaveCheckBytes(every_byte), SlowCheckBytes(every_byte));
}

TEST_F(SaveFileTest, AGameRecordSizedPayloadRoundTrips) {
  const Bytes payload = Pattern(110092, 1);
  EXPECT_EQ(SaveFile::SaveData(payload.data(), payload.size()), txt::kSuccess);
  const std::string file = ReadFile("save.dat");
  // A saved file is the payload followed directly by its ten check bytes: 110092 + 10 = 110102
  // bytes.
  ASSERT_EQ(file.size(), 110102u);
  EXPECT_EQ(file.substr(0, 110092), std::string(payload.begin(), payload.end()));
  const Check check = SaveFile::SaveCheckBytes(payload);
  EXPECT_EQ(file.substr(110092), std::string(check.begin(), check.end()));
  // The temporary file used for the replacement must be gone after a successful save.
  EXPECT_FALSE(std::filesystem::exists("save.dat.tmp"));

  Bytes back(110092, 0);
  EXPECT_EQ(SaveFile::LoadData(back.data(), back.size()), txt::kSuccess);
  EXPECT_EQ(back, payload);
}

TEST_F(SaveFileTest, AnyChangedPayloadByteIsRefused) {
  const Bytes payload = Pattern(96, 2);
  ASSERT_EQ(SaveFile::SaveData(payload.data(), payload.size()), txt::kSuccess);
  const std::string good = ReadFile("save.dat");
  for (std::size_t at = 0; at < payload.size(); ++at) {
    // Each delta is nonzero modulo 256, so every case really alters the byte; the file's ten check
    // bytes are left as saved.
    for (int delta : {1, 0x10, 0x80, 0xFF}) {
      std::string bad = good;
      bad[at] = static_cast<char>(bad[at] + delta);
      WriteFile("save.dat", bad);
      Bytes buffer(96, 0xAB);
      ASSERT_EQ(SaveFile::LoadData(buffer.data(), buffer.size()), txt::kBadData)
          << "byte " << at << " delta " << delta;
      // On refusal LoadData must not have written into the caller's buffer, so the 0xAB filler has
      // to survive.
      ASSERT_EQ(buffer, Bytes(96, 0xAB));
    }
  }
}

TEST_F(SaveFileTest, ShortFilesMissingFilesAndOversizedPayloads) {
  const Bytes payload = Pattern(50, 3);
  ASSERT_EQ(SaveFile::SaveData(payload.data(), payload.size()), txt::kSuccess);
  const std::string good = ReadFile("save.dat");

  // One byte short of payload plus check bytes (50 + 10 - 1 = 59) is a load failure, not bad data.
  WriteFile("save.dat", good.substr(0, 59));  // N + 9 bytes
  Bytes buffer(50, 0x5A);
  EXPECT_EQ(SaveFile::LoadData(buffer.data(), buffer.size()), txt::kLoadFailed);
  EXPECT_EQ(buffer, Bytes(50, 0x5A));

  // Only the first N + 10 bytes are read, so extra bytes after the check bytes still load
  // successfully.
  WriteFile("save.dat", good + "trailing bytes are ignored");
  EXPECT_EQ(SaveFile::LoadData(buffer.data(), buffer.size()), txt::kSuccess);
  EXPECT_EQ(buffer, payload);

  std::filesystem::remove("save.dat");
  EXPECT_EQ(SaveFile::LoadData(buffer.data(), buffer.size()), txt::kNoSaveFile);

  // One byte over kCapacity is refused on saving without creating any file, and on loading even
  // when a file exists.
  Bytes huge(SaveFile::kCapacity + 1, 0);
  EXPECT_EQ(SaveFile::SaveData(huge.data(), huge.size()), txt::kSaveFailed);
  EXPECT_FALSE(std::filesystem::exists("save.dat"));
  WriteFile("save.dat", "x");
  EXPECT_EQ(SaveFile::LoadData(huge.data(), huge.size()), txt::kLoadFailed);
}

TEST_F(SaveFileTest, ASmallerSizeReadsThePrefixAndTheBytesAfterIt) {
  const Bytes payload = Pattern(40, 4);
  ASSERT_EQ(SaveFile::SaveData(payload.data(), payload.size()), txt::kSuccess);
  Bytes prefix(30, 0);
  // Loading 30 bytes from a 40-byte save reads payload bytes 30 to 39 as check bytes, which do not
  // match, hence bad data.
  EXPECT_EQ(SaveFile::LoadData(prefix.data(), prefix.size()), txt::kBadData);

  // A file whose first 30 bytes are followed by their own check bytes loads as 30 bytes.
  const Bytes head(payload.begin(), payload.begin() + 30);
  const Check check = SaveFile::SaveCheckBytes(head);
  WriteFile("save.dat", std::string(head.begin(), head.end()) +
                            std::string(check.begin(), check.end()) + "rest");
  EXPECT_EQ(SaveFile::LoadData(prefix.data(), prefix.size()), txt::kSuccess);
  EXPECT_EQ(prefix, head);
}

// Fault injection: the step named fails on its nth call (1-based); other calls go through.
struct Fault {
  // kShortWrite differs from kWrite in that its nth write call writes one byte and the following
  // call fails.
  enum Step { kOpen, kWrite, kShortWrite, kFsync, kClose, kRename, kSyncDirectory };
  Step At;
  int Nth;
  const char* Name;
};
// An Nth of 0 matches no call, since calls are counted from 1, so this value disables every fault.
Fault current_fault{Fault::kOpen, 0, ""};
// Counts write calls across one SaveData; reset before each save because the write step is matched
// against this count.
int write_calls = 0;

bool Fails(Fault::Step step, int call) {
  return current_fault.At == step && current_fault.Nth == call;
}

// Each operation forwards to the default operations unless its fault is armed, so a save through
// these ops behaves normally when nothing is injected.
const SaveFileOps kFaultyOps{
    [](const char* path) {
      return Fails(Fault::kOpen, 1) ? -1 : SaveFile::DefaultFileOps().OpenForWriting(path);
    },
    [](int fd, const void* data, std::size_t size) -> ssize_t {
      // Counted before any fault check so the count includes the failing call and the one-byte
      // short write.
      ++write_calls;
      if (Fails(Fault::kWrite, write_calls)) return -1;
      // A short write of one byte, then a failure on the call that should finish the job.
      if (current_fault.At == Fault::kShortWrite && write_calls == current_fault.Nth) {
        return SaveFile::DefaultFileOps().Write(fd, data, 1);
      }
      if (current_fault.At == Fault::kShortWrite && write_calls == current_fault.Nth + 1) {
        return -1;
      }
      return SaveFile::DefaultFileOps().Write(fd, data, size);
    },
    [](int fd) { return Fails(Fault::kFsync, 1) ? -1 : SaveFile::DefaultFileOps().Fsync(fd); },
    [](int fd) {
      // The real close runs before the failure is reported, so an injected close fault does not
      // leave the descriptor open.
      const int closed = SaveFile::DefaultFileOps().Close(fd);
      return Fails(Fault::kClose, 1) ? -1 : closed;
    },
    [](const char* from, const char* to) {
      return Fails(Fault::kRename, 1) ? -1 : SaveFile::DefaultFileOps().Rename(from, to);
    },
    [](const char* path) {
      return Fails(Fault::kSyncDirectory, 1) ? -1 : SaveFile::DefaultFileOps().SyncDirectory(path);
    },
};

TEST_F(SaveFileTest, AFailedStepNeverHarmsThePreviousSave) {
  const Bytes old_payload = Pattern(110092, 5);
  ASSERT_EQ(SaveFile::SaveData(old_payload.data(), old_payload.size()), txt::kSuccess);
  const std::string old_file = ReadFile("save.dat");
  const Bytes new_payload = Pattern(110092, 6);

  // Every step up to and including rename; a failed directory sync happens after the new file is
  // already in place and is tested separately.
  const std::vector<Fault> faults = {
      {Fault::kOpen, 1, "open"},
      {Fault::kWrite, 1, "payload write"},
      {Fault::kWrite, 2, "check bytes write"},
      {Fault::kShortWrite, 1, "short payload write"},
      {Fault::kShortWrite, 2, "short check bytes write"},
      {Fault::kFsync, 1, "fsync"},
      {Fault::kClose, 1, "close"},
      {Fault::kRename, 1, "rename"},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.Name);
    current_fault = fault;
    write_calls = 0;
    // The faulty ops are installed only for this one save and reset before the file is inspected.
    SaveFile::SetFileOps(kFaultyOps);
    EXPECT_EQ(SaveFile::SaveData(new_payload.data(), new_payload.size()), txt::kSaveFailed);
    SaveFile::ResetFileOps();
    EXPECT_TRUE(ReadFile("save.dat") == old_file) << "the previous save changed";
    EXPECT_FALSE(std::filesystem::exists("save.dat.tmp")) << "temporary file left behind";
  }

  // Without a fault the same injected operations save normally.
  current_fault = {Fault::kOpen, 0, "none"};
  write_calls = 0;
  SaveFile::SetFileOps(kFaultyOps);
  EXPECT_EQ(SaveFile::SaveData(new_payload.data(), new_payload.size()), txt::kSuccess);
  // A successful save makes exactly two write calls: one for the payload, one for the check bytes.
  EXPECT_EQ(write_calls, 2);
  SaveFile::ResetFileOps();
  EXPECT_EQ(ReadFile("save.dat").substr(0, 110092),
            std::string(new_payload.begin(), new_payload.end()));
}

// The save reports failure, yet the rename has already happened, so the new payload loads.
TEST_F(SaveFileTest, AFailedDirectorySyncIsReportedAfterTheNewFileIsInPlace) {
  const Bytes payload = Pattern(64, 7);
  current_fault = {Fault::kSyncDirectory, 1, "directory sync"};
  SaveFile::SetFileOps(kFaultyOps);
  EXPECT_EQ(SaveFile::SaveData(payload.data(), payload.size()), txt::kSaveFailed);
  SaveFile::ResetFileOps();
  Bytes back(64, 0);
  EXPECT_EQ(SaveFile::LoadData(back.data(), back.size()), txt::kSuccess);
  EXPECT_EQ(back, payload);
}

TEST_F(SaveFileTest, AReadOnlyDirectoryFailsWithoutTouchingTheOldFile) {
  // Root can create files in a directory without write permission, so the failure this test relies
  // on would not occur.
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores directory permissions";
  const Bytes payload = Pattern(64, 8);
  ASSERT_EQ(SaveFile::SaveData(payload.data(), payload.size()), txt::kSuccess);
  const std::string old_file = ReadFile("save.dat");
  // Without owner write permission on the working directory no temporary file can be created, so
  // the save must fail before touching save.dat.
  std::filesystem::permissions(".", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  const Bytes other = Pattern(64, 9);
  EXPECT_EQ(SaveFile::SaveData(other.data(), other.size()), txt::kSaveFailed);
  // Permission is restored right after the save, before the old file is read back.
  std::filesystem::permissions(".", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  EXPECT_EQ(ReadFile("save.dat"), old_file);
}

}  // namespace
}  // namespace wf::test
