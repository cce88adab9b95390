#include "tests/common/test_support.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/common/file_layout.h"
#include "support/save_file.h"
#include "tests/common/bmp_writer.h"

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
  BmpParts parts;
  parts.Width = width;
  parts.Height = height;
  const auto row_bytes = static_cast<std::size_t>(width) * 3;
  const std::size_t stride = (row_bytes + 3) / 4 * 4;
  parts.Pixels.assign(stride * static_cast<std::size_t>(height), '\0');
  for (int row = 0; row < height; ++row) {
    // Bottom-up rows, as a BMP stores them.
    std::memcpy(&parts.Pixels[static_cast<std::size_t>(height - 1 - row) * stride],
                &bgr[static_cast<std::size_t>(row) * row_bytes], row_bytes);
  }
  WriteFile(path, BmpFile(parts));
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
