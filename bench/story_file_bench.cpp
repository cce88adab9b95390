// Reading the largest story file the reader takes: decryption with the check code, and the
// game's load of it into the script engine.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "script/script_engine.h"
#include "script/story.h"
#include "support/encrypted_text.h"
#include "support/encrypted_text_writer.h"
#include "tests/common/largest_story.h"
#include "tests/common/temp_work_dir.h"
#include "texts.h"

namespace {

constexpr char kFile[] = "story.c.txt";

// A working directory holding the largest story file, with the headless platform as host.
class LargestStoryFixture {
 public:
  LargestStoryFixture() {
    wf::SetHost(&Platform_);
    const std::vector<std::string> lines = wf::test::LargestStoryLines();
    FileLines_ =
        static_cast<int>(wf::EncryptedTextWriter::EncryptLines(wf::kStoryKey, lines).size());
    wf::EncryptedTextWriter::WriteLines(kFile, wf::kStoryKey, lines);
  }
  ~LargestStoryFixture() { wf::SetHost(nullptr); }
  int FileLines() const { return FileLines_; }

 private:
  wf::test::TempWorkDir Dir_;
  wf::HeadlessPlatform Platform_;
  int FileLines_ = 0;
};

void BM_DecryptLargestStoryFile(benchmark::State& state) {
  LargestStoryFixture fixture;
  if (fixture.FileLines() != wf::EncryptedText::kFileLineCapacity) {
    state.SkipWithError("the generated file does not fill the reader");
    return;
  }
  std::vector<std::string> lines(wf::EncryptedText::kFileLineCapacity);
  for (auto _ : state) {
    int count = 0;
    const std::string result = wf::EncryptedText::ReadLines(kFile, wf::kStoryKey, lines, count);
    if (result != wf::txt::kSuccess || count != wf::test::kLargestStoryContentLines) {
      state.SkipWithError("the story file did not decrypt");
      break;
    }
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_DecryptLargestStoryFile)->Unit(benchmark::kMillisecond);

void BM_LoadLargestStoryScript(benchmark::State& state) {
  LargestStoryFixture fixture;
  for (auto _ : state) {
    wf::ScriptEngine script;
    std::string result;
    script.LoadScript(kFile, wf::kStoryKey, result);
    if (result != wf::txt::kSuccess) {
      state.SkipWithError("the story script did not load");
      break;
    }
    benchmark::DoNotOptimize(script.LineCount);
  }
}
BENCHMARK(BM_LoadLargestStoryScript)->Unit(benchmark::kMillisecond);

}  // namespace
