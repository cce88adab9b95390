// Word files through the merged build and the loader: vocabulary list, dictionary and
// additional data from the input, then the merged file that results (or one from the input).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_work_dir.h"
#include "game/merged_file_builder.h"
#include "game/merged_file_loader.h"
#include "game/word_tables.h"
#include "support/string_helpers.h"
#include "support/text_file.h"
#include "texts.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void Write(std::string_view game_path, const std::string& bytes) {
  const std::filesystem::path path = wf::HostPath(game_path);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A failure is reported with a message and a caption; success reports nothing.
void CheckOutcome(bool succeeded, const wf::LoadReport& report) {
  Require(succeeded == !report.Failed);
  Require(report.Failed == !report.Message.empty());
  Require(report.Failed == !report.Caption.empty());
}

// The merged file is one "level TAB word TAB meaning" line per word, in ascending word order.
void CheckMergedFile() {
  wf::LineArray lines(8001);
  int count = 0;
  Require(wf::TextFile::ReadLines(wf::txt::kMergedFilePath, lines, count) == wf::txt::kSuccess);
  std::vector<std::string_view> fields;
  std::string previous;
  for (int i = 0; i < count; ++i) {
    wf::StringHelpers::SplitViews(lines[static_cast<std::size_t>(i)], "\t", fields);
    Require(fields.size() >= 3);
    Require(fields[0].size() == 1 && fields[0][0] >= '1' && fields[0][0] <= '5');
    Require(!fields[1].empty() && wf::IsLowerAlpha(fields[1]));
    Require(previous <= fields[1]);
    previous = fields[1];
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wf::fuzz::FuzzHost();
  static const auto words = std::make_unique<wf::WordTables>();
  FuzzedDataProvider input(data, size);
  const bool merged_from_input = input.ConsumeBool();
  std::filesystem::remove(wf::HostPath(wf::txt::kMergedFilePath));

  if (merged_from_input) {
    Write(wf::txt::kMergedFilePath, input.ConsumeRemainingBytesAsString());
  } else {
    Write(wf::txt::kVocabularyFilePath, input.ConsumeRandomLengthString());
    Write(wf::txt::kDictionaryFilePath, input.ConsumeRandomLengthString());
    Write(wf::txt::kAdditionalFilePath, input.ConsumeRemainingBytesAsString());
    wf::LoadReport report;
    const bool built = wf::BuildMergedFile(*words, report);
    CheckOutcome(built, report);
    if (!built) {
      Require(!std::filesystem::exists(wf::HostPath(wf::txt::kMergedFilePath)));
      return 0;
    }
    CheckMergedFile();
  }

  wf::LoadReport report;
  const bool loaded = wf::LoadMergedFile(*words, report);
  CheckOutcome(loaded, report);
  if (loaded) {
    for (int s = 1; s <= wf::kSourceStageCount; ++s) {
      Require((*words)[s - 1].Count == wf::StageWordCount[s - 1]);
    }
  }
  return 0;
}
