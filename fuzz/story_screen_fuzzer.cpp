// The story screen as the game runs it: a story file from the input (its raw bytes, or plain
// lines written through the encryption writer so that the reader accepts them) opened with the
// game's own commands, then chapters entered, pages stepped and the close button's hover drawn,
// all through the program on the headless platform. Pictures and sounds the story names may
// exist, be broken or be missing. Nothing a story holds may end the game: a broken internal
// check ends the run here as a crash.
//
// Input: a mode byte (bit 0: raw file; the rest: the first chapter entered), an action count n
// (at most 16 are used), n action bytes, then the file.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_work_dir.h"
#include "fuzz/plain_lines.h"
#include "platform/platform.h"
#include "script/story.h"
#include "shell/program.h"
#include "support/encrypted_text_writer.h"
#include "texts.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void PutLittleEndian(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A 24-bit BMP of one grey.
std::string SolidBmp(int width, int height) {
  const std::uint32_t row = (static_cast<std::uint32_t>(width) * 3 + 3) / 4 * 4;
  const std::uint32_t data = row * static_cast<std::uint32_t>(height);
  std::string bytes = "BM";
  PutLittleEndian(bytes, 54 + data, 4);
  PutLittleEndian(bytes, 0, 4);
  PutLittleEndian(bytes, 54, 4);
  PutLittleEndian(bytes, 40, 4);
  PutLittleEndian(bytes, static_cast<std::uint32_t>(width), 4);
  PutLittleEndian(bytes, static_cast<std::uint32_t>(height), 4);
  PutLittleEndian(bytes, 1, 2);
  PutLittleEndian(bytes, 24, 2);
  for (int i = 0; i < 6; ++i) PutLittleEndian(bytes, 0, 4);
  bytes.append(data, '\x80');
  return bytes;
}

// The data folder's pictures and sounds, and the program, made once per process.
wf::Program& PrepareGame() {
  static wf::Program* const program = [] {
    std::filesystem::create_directories("dat");
    WriteBytes("dat/a.bmp", SolidBmp(8, 6));
    WriteBytes("dat/wide.bmp", SolidBmp(700, 4));
    WriteBytes("dat/tall.bmp", SolidBmp(4, 320));
    WriteBytes("dat/bad.bmp", "BM not really a picture");
    WriteBytes("dat/bad.jpg", "\xFF\xD8\xFF\xE0 not a JPEG either");
    WriteBytes("dat/s.wav", "RIFF");
    return new wf::Program;
  }();
  return *program;
}

// A cleared stage (1..25, or 26 for the stage Another) opens its chapter.
void EnterChapter(wf::Program& program, int stage) {
  program.CurrentGame().Record.Stage = static_cast<std::uint8_t>(1 + stage % 26);
  program.ShowScreen(wf::Screen::kStory);
}

// One player action on the story screen; a picture that fails to load is reported with a box
// and the game goes on, as in the program's event handlers.
template <typename Action>
void Guarded(wf::Program& program, Action action) {
  try {
    action();
  } catch (const wf::PictureError&) {
  }
  const wf::Story& story = program.CurrentStory();
  Require(story.Script.LinePos >= 0 && story.Script.LinePos <= story.Script.LineCount);
  Require(static_cast<int>(story.Page.Lines.size()) <= story.Page.LinesPerPage);
}

void Act(wf::Program& program, std::uint8_t action) {
  const int argument = action >> 2;
  Guarded(program, [&] {
    switch (action & 3) {
      case 0:  // a cleared stage opens its chapter
      case 2:
        EnterChapter(program, argument);
        break;
      case 1:  // a click on the text: the next page
        program.TrackMouse(300, 200);
        program.Click();
        break;
      default:  // the pointer over the close button or not
        program.TrackMouse(argument % 2 == 0 ? 575 : 100, 15);
        break;
    }
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wf::HeadlessPlatform& host = wf::fuzz::FuzzHost();
  wf::Program& program = PrepareGame();
  if (size < 2) return 0;
  const bool raw = data[0] & 1;
  // Every action redraws the screen, which is slow under the sanitizers: a few per input.
  const std::size_t actions = std::min<std::size_t>({data[1], size - 2, 16});
  const std::vector<std::uint8_t> action_bytes(data + 2, data + 2 + actions);
  const std::string_view file(reinterpret_cast<const char*>(data + 2 + actions),
                              size - 2 - actions);

  host.ClearRecordings();
  program.CurrentGame().Record = wf::GameData{};
  program.Session().FlashCountdown = 0;
  const std::string path = wf::HostPath(wf::txt::kStoryPath);
  if (raw) {
    WriteBytes(path, file);
  } else {
    const std::vector<std::string> lines = wf::fuzz::PlainLines(file);
    Require(wf::EncryptedTextWriter::WriteLines(wf::txt::kStoryPath, wf::kStoryKey, lines) ==
            wf::txt::kSuccess);
  }
  program.OpenStory();
  Guarded(program, [&] { EnterChapter(program, data[0] >> 1); });
  for (const std::uint8_t action : action_bytes) Act(program, action);
  return 0;
}
