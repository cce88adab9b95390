// Every reader of the game's data files against hostile files of each kind: a link to a device,
// a FIFO, a huge file, a picture or sound that claims a huge size, a JPEG of thousands of scans,
// a word file in the wrong encoding or with a line no row can show. Each case runs in a child
// process of its own, so that its peak memory (VmHWM, reset when the case starts) is its own:
// the reader must refuse the file without blocking and cost at most 64 MB.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <thread>

#include "game/merged_file_builder.h"
#include "game/merged_file_loader.h"
#include "game/word_tables.h"
#include "platform/sdl/wav_samples.h"
#include "script/story.h"
#include "shell/settings.h"
#include "support/encrypted_text.h"
#include "support/save_file.h"
#include "support/text_file.h"
#include "tests/common/hostile_files.h"
#include "tests/common/test_support.h"
#include "texts.h"

namespace wf::test {
namespace {

using namespace std::chrono_literals;

constexpr long kMaxCaseKiB = 64 * 1024;

// A reader run on the file at its host path; true when it refused the file.
using Reader = std::function<bool(const std::string& game_path)>;

struct ReaderCase {
  const char* Name;
  Reader Refuses;
};

long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
  }
  return -1;
}

struct Outcome {
  bool Finished = false;
  bool Refused = false;
  long PeakKib = 0;  // above the process's size when the case began
  long Micros = 0;
};

// Runs the reader in a child process; a child still running after the timeout is killed.
Outcome RunInChild(const Reader& reader, const std::string& path) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    // "5" resets the peak to the present size (proc(5), clear_refs).
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = StatusKiB("VmRSS:");
    const auto start = std::chrono::steady_clock::now();
    bool refused = false;
    try {
      refused = reader(path);
    } catch (const std::exception&) {
      refused = true;
    }
    const long micros = static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                              std::chrono::steady_clock::now() - start)
                                              .count());
    const long result[3] = {refused ? 1 : 0, StatusKiB("VmHWM:") - before, micros};
    [[maybe_unused]] const ssize_t written = write(pipe_ends[1], result, sizeof result);
    _exit(0);
  }
  close(pipe_ends[1]);
  Outcome outcome;
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      close(pipe_ends[0]);
      return outcome;
    }
    std::this_thread::sleep_for(5ms);
  }
  long result[3] = {};
  if (read(pipe_ends[0], result, sizeof result) == sizeof result) {
    outcome = {true, result[0] == 1, result[1], result[2]};
  }
  close(pipe_ends[0]);
  return outcome;
}

class HostileFiles : public HeadlessTest {
 protected:
  HostileFiles() { std::filesystem::create_directory("dat"); }

  // Places the hostile file under the reader's name: a link, a FIFO, a sparse huge file or
  // bytes.
  enum class Kind { kBytes, kDeviceLink, kFifo, kHuge };
  static void Place(const std::string& host_path, Kind kind, const std::string& bytes = {}) {
    std::filesystem::remove(host_path);
    switch (kind) {
      case Kind::kBytes:
        WriteFile(host_path, bytes);
        break;
      case Kind::kDeviceLink:
        std::filesystem::create_symlink("/dev/zero", host_path);
        break;
      case Kind::kFifo:
        ASSERT_EQ(mkfifo(host_path.c_str(), 0644), 0);
        break;
      case Kind::kHuge: {
        const int fd = open(host_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, 1L << 30), 0);  // 1 GiB of holes
        close(fd);
        break;
      }
    }
  }

  void Expect(const char* reader_name, const char* kind_name, const Reader& reader,
              const std::string& game_path) {
    const Outcome outcome = RunInChild(reader, game_path);
    SCOPED_TRACE(std::string(reader_name) + " / " + kind_name);
    ASSERT_TRUE(outcome.Finished) << "the reader blocked or crashed";
    EXPECT_TRUE(outcome.Refused) << "the reader took the file";
    EXPECT_LE(outcome.PeakKib, kMaxCaseKiB);
    std::cout << "  " << reader_name << " / " << kind_name << ": peak +" << outcome.PeakKib
              << " KiB, " << static_cast<double>(outcome.Micros) / 1000.0 << " ms\n";
  }
};

bool PictureRefused(const std::string& path, bool jpeg) {
  try {
    const Picture picture = jpeg ? Host().LoadJpeg(path) : Host().LoadBmp(path);
    return false;
  } catch (const PictureError&) {
    return true;
  }
}

const std::vector<ReaderCase>& Readers() {
  static const std::vector<ReaderCase> readers = {
      {"word file",
       [](const std::string& path) {
         TextLines text;
         return TextFile::ReadLineViews(path, kDictionaryCapacity, text) != txt::kSuccess;
       }},
      {"story",
       [](const std::string& path) {
         std::vector<std::string> lines(EncryptedText::kFileLineCapacity);
         int count = 0;
         return EncryptedText::ReadLines(path, kStoryKey, lines, count) != txt::kSuccess;
       }},
      {"merged word file",
       [](const std::string& path) {
         auto words = std::make_unique<WordTables>();
         LoadReport report;
         return !LoadMergedFileFrom(path, "", *words, report);
       }},
      {"save",
       [](const std::string& path) {
         std::vector<std::uint8_t> record(1000);
         return SaveFile::LoadDataFrom(path, record.data(), record.size()) != txt::kSuccess;
       }},
      {"BMP", [](const std::string& path) { return PictureRefused(path, false); }},
      {"JPEG", [](const std::string& path) { return PictureRefused(path, true); }},
      {"WAV",
       [](const std::string& path) {
         return LoadWavInDeviceFormat(path, {0x8010, 2, 44100}) == nullptr;
       }},
  };
  return readers;
}

TEST_F(HostileFiles, EveryReaderRefusesDeviceLinksFifosAndHugeFilesCheaply) {
  const std::string path = "dat/hostile";
  for (const ReaderCase& reader : Readers()) {
    for (const auto& [kind, kind_name] :
         {std::pair{Kind::kDeviceLink, "link to /dev/zero"}, std::pair{Kind::kFifo, "FIFO"},
          std::pair{Kind::kHuge, "1 GiB file"}}) {
      Place(path, kind);
      Expect(reader.Name, kind_name, reader.Refuses, path);
    }
  }
  // The settings file falls back to the defaults.
  for (const Kind kind : {Kind::kDeviceLink, Kind::kFifo, Kind::kHuge}) {
    Place(HostSettingsPath(), kind);
    Expect(
        "settings", "special", [](const std::string&) { return LoadSettings().Scale == 0; }, "");
  }
}

TEST_F(HostileFiles, PictureAndSoundBombsAreRefusedFromTheirHeaders) {
  struct Case {
    const char* Name;
    std::string Bytes;
    bool Jpeg;
  };
  const std::vector<Case> pictures = {
      {"BMP 8192 x 8192, 24 bits", BmpClaiming(40, 8192, 8192, 24, 0), false},
      {"BMP 8192 x 8192, RLE8", BmpClaiming(40, 8192, 8192, 8, 1, std::string(1024 + 16, '\0')),
       false},
      {"BMP 8192 x 8192, RLE4", BmpClaiming(40, 8192, 8192, 4, 2, std::string(64 + 16, '\0')),
       false},
      {"BMP 8192 x 8192, 1 bit", BmpClaiming(40, 8192, 8192, 1, 0, std::string(8, '\0')), false},
      {"BMP 8192 x -8192, top-down", BmpClaiming(124, 8192, -8192, 32, 3), false},
      {"BMP core header 65535 x 65535", BmpClaiming(12, 65535, 65535, 24, 0), false},
      {"BMP 1201 x 900", BmpClaiming(40, 1201, 900, 24, 0), false},
      {"JPEG baseline 8192 x 8192", JpegClaiming(8192, 8192, 0xC0), true},
      {"JPEG progressive 8192 x 8192", JpegClaiming(8192, 8192, 0xC2), true},
      {"JPEG progressive, 2000 scans", ProgressiveJpegWithScans(64, 64, 2000), true},
      {"JPEG progressive 1200 x 900, 200 scans", ProgressiveJpegWithScans(1200, 900, 200), true},
  };
  for (const Case& c : pictures) {
    const std::string path = c.Jpeg ? "dat/bomb.jpg" : "dat/bomb.bmp";
    Place(path, Kind::kBytes, c.Bytes);
    Expect(
        c.Jpeg ? "JPEG" : "BMP", c.Name,
        [&c](const std::string& p) { return PictureRefused(p, c.Jpeg); }, path);
  }
  // A cut WAV plays what it holds, as SDL plays a cut file: the claim costs nothing.
  Place("dat/bomb.wav", Kind::kBytes, WavClaiming(0x7FFFFFF0u));
  Expect(
      "WAV", "data chunk claiming 2 GiB, cut to what it holds",
      [](const std::string& p) {
        const DeviceSamples samples = LoadWavInDeviceFormat(p, {0x8010, 2, 44100});
        return samples == nullptr || samples->size() <= 64 * 8;
      },
      "dat/bomb.wav");
}

TEST_F(HostileFiles, WordFilesInTheWrongEncodingOrWithHugeMeaningsAreRefused) {
  const std::string path = HostPath(txt::kMergedFilePath);
  struct Case {
    const char* Name;
    std::string Bytes;
  };
  const std::vector<Case> cases = {
      {"UTF-8 meanings", "1\tcat\t\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\r\n"},
      {"one 6 MB meaning", "1\tcat\t" + std::string(6 << 20, 'a') + "\r\n"},
      {"1,000 meanings of 8 KB",
       [] {
         std::string text;
         for (int i = 0; i < 1000; ++i) text += "1\tcat\t" + std::string(8000, 'a') + "\r\n";
         return text;
       }()},
  };
  for (const Case& c : cases) {
    Place(path, Kind::kBytes, c.Bytes);
    Expect(
        "merged word file", c.Name,
        [](const std::string&) {
          auto words = std::make_unique<WordTables>();
          LoadReport report;
          return !LoadMergedFile(*words, report);
        },
        path);
  }
}

// A progressive JPEG is stopped between its scans once the session ends.
TEST_F(HostileFiles, APictureLoadStopsWhenTheSessionEnds) {
  WriteFile("dat/slow.jpg", ProgressiveJpegWithScans(64, 64, 50));
  EXPECT_EQ(Host().LoadJpeg("dat/slow.jpg").Width, 64) << "a valid picture of 50 scans loads";
  SetLoadStopCheck([] { return true; });
  try {
    Host().LoadJpeg("dat/slow.jpg");
    ADD_FAILURE() << "loaded after the session ended";
  } catch (const PictureError& error) {
    EXPECT_NE(std::string(error.what()).find("session ends"), std::string::npos) << error.what();
  }
  SetLoadStopCheck(nullptr);
}

}  // namespace
}  // namespace wf::test
