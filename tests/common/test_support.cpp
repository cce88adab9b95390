#include "tests/common/test_support.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/common/file_layout.h"
#include "support/save_file.h"

namespace wf::test {

std::string Sj(std::string_view utf8) {
  std::string out;
  EXPECT_TRUE(ToCp932(utf8, out)) << "not encodable in code page 932: " << utf8;
  return out;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << "cannot write " << path;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void WriteBmp(const std::filesystem::path& path, int width, int height,
              const std::vector<std::uint8_t>& bgr) {
  const int row_bytes = (width * 3 + 3) / 4 * 4;
  const std::uint32_t image_bytes = static_cast<std::uint32_t>(row_bytes) * height;
  std::string file(54 + image_bytes, '\0');
  auto put16 = [&](int at, std::uint16_t v) { std::memcpy(&file[at], &v, 2); };
  auto put32 = [&](int at, std::uint32_t v) { std::memcpy(&file[at], &v, 4); };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, 54 + image_bytes);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(height));
  put16(26, 1);
  put16(28, 24);
  put32(34, image_bytes);
  for (int row = 0; row < height; ++row) {
    // Bottom-up rows, as a BMP stores them.
    std::memcpy(&file[54 + static_cast<std::size_t>(height - 1 - row) * row_bytes],
                &bgr[static_cast<std::size_t>(row) * width * 3],
                static_cast<std::size_t>(width) * 3);
  }
  WriteFile(path, file);
}

namespace {
// The host must be set before the program is made.
HeadlessPlatform& AsHost(HeadlessPlatform& platform) {
  SetHost(&platform);
  SetFileLayout(FileLayout{});
  SaveFile::ResetFileOps();
  return platform;
}
}  // namespace

HeadlessTest::HeadlessTest()
    : Program_((AsHost(Platform_), std::make_unique<Program>())),
      Game_(Program_->CurrentGame()),
      CurrentGame_(Game_.Record),
      Dictionaries_(Game_.Words),
      BattleStages_(Game_.BattleStages),
      Session_(Program_->Session()) {
  Platform_.ClearRecordings();
}

HeadlessTest::~HeadlessTest() {
  Program_.reset();
  SetHost(nullptr);
}

void HeadlessTest::RunUntilIdle(Program& program, int max_steps) {
  for (int step = 0; step < max_steps; ++step) {
    if (!Platform_.MessageOpen() && !Platform_.HasPendingEvents()) return;
    if (!program.Step()) return;
    Platform_.WaitForEvents(program.MillisecondsUntilDue());
  }
  ADD_FAILURE() << "the program did not settle in " << max_steps << " steps";
}

}  // namespace wf::test
