// Story files, as raw bytes and as plain scripts written through the encryption writer, through
// the encrypted text reader and the script engine: every read stays in bounds, a written script
// reads back unchanged, and stepping a loaded script keeps its position valid.
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_work_dir.h"
#include "fuzz/plain_lines.h"
#include "script/script_engine.h"
#include "script/story.h"
#include "support/encrypted_text.h"
#include "support/encrypted_text_writer.h"
#include "texts.h"

namespace {

constexpr char kFile[] = "story.c.txt";
int lines_per_paragraph = 0;

void Require(bool condition) {
  if (!condition) std::abort();
}

void Paragraph(const std::vector<std::string>& lines, std::string& result) {
  Require(!lines.empty());
  Require(static_cast<int>(lines.size()) <= std::max(1, lines_per_paragraph));
  result = wf::txt::kSuccess;
}
void Succeed(const std::vector<std::string>& words, std::string& result) {
  Require(!words.empty());
  result = wf::txt::kSuccess;
}
void Fail(const std::vector<std::string>&, std::string& result) {
  result = "fail";
}

void CheckReader(std::string_view key, std::size_t capacity) {
  std::vector<std::string> lines(capacity);
  int count = -1;
  const std::string result = wf::EncryptedText::ReadLines(kFile, key, lines, count);
  if (result != wf::txt::kSuccess) {
    Require(result.rfind(wf::txt::kErrorPrefix, 0) == 0);
    return;
  }
  Require(count >= 0 && static_cast<std::size_t>(count) < capacity);
  const auto content = std::span<const std::string>(lines).first(static_cast<std::size_t>(count));
  Require(lines[static_cast<std::size_t>(count)] == wf::EncryptedText::MakeCheckCode(content));
}

void RunScript(std::uint8_t mode) {
  wf::ScriptEngine script;
  std::string result;
  script.LoadScript(kFile, wf::kStoryKey, result);
  if (result != wf::txt::kSuccess) {
    Require(script.LineCount == 0);
    return;
  }
  Require(script.LineCount >= 1 && script.LineCount <= wf::ScriptEngine::kLineCapacity);
  Require(script.Lines[static_cast<std::size_t>(script.LineCount - 1)] == "#stop");
  script.AddCommand("#Image", Succeed, 0, 1);
  script.AddCommandN("#Wave", Succeed, 1);
  script.AddCommand("#Fail", Fail, 0, 3);
  lines_per_paragraph = (mode >> 2) & 7;
  script.SetLinesPerParagraph(lines_per_paragraph);
  script.SetParagraphHandler(Paragraph);
  constexpr int steps = 4;
  std::vector<std::string> labels;
  for (int i = 0; i < script.LineCount; ++i) {
    const std::string& line = script.Lines[static_cast<std::size_t>(i)];
    if (wf::ScriptEngine::IsLabel(line, 1)) labels.push_back(line);
  }
  for (int step = 0; step < steps; ++step) {
    script.Step(result);
    Require(script.LinePos >= 0 && script.LinePos <= script.LineCount);
    if (script.Stopped) {
      script.Resume();
      if (!labels.empty()) {
        script.JumpToLabel(labels[static_cast<std::size_t>(step) % labels.size()], result);
        Require(result == wf::txt::kSuccess);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wf::fuzz::FuzzHost();
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

  if (mode & 1) {
    std::ofstream(kFile, std::ios::binary | std::ios::trunc)
        .write(input.data(), static_cast<std::streamsize>(input.size()));
  } else {
    const std::vector<std::string> lines = wf::fuzz::PlainLines(input);
    Require(wf::EncryptedTextWriter::WriteLines(kFile, wf::kStoryKey, lines) ==
            wf::txt::kSuccess);
    std::vector<std::string> read(wf::EncryptedText::kFileLineCapacity);
    int count = -1;
    Require(wf::EncryptedText::ReadLines(kFile, wf::kStoryKey, read, count) ==
            wf::txt::kSuccess);
    read.resize(static_cast<std::size_t>(count));
    Require(read == lines);
  }
  // A small array and an empty key reach the reader's other failures.
  if (mode & 2) CheckReader((mode & 4) ? "" : wf::kStoryKey, 3);
  if (mode & 1) CheckReader(wf::kStoryKey, wf::EncryptedText::kFileLineCapacity);
  RunScript(mode);
  return 0;
}
