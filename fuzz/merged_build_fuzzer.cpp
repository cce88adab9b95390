// Word files through the merged build and the loader: vocabulary list, dictionary and
// additional data from the input, then the merged file that results (or one from the input).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_work_dir.h"
#include "game/merged_file_builder.h"
#include "game/merged_file_loader.h"
#include "game/word_tables.h"
#include "shell/application.h"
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

void StartCase(wf::HeadlessPlatform& host) {
  host.ClearRecordings();
  host.ClearTermination();
  wf::ResetExitStatus();
  wf::LoadAborted = false;
}

// A fatal error shows exactly one box; success shows none.
void CheckOutcome(const wf::HeadlessPlatform& host) {
  Require(host.Messages().size() == (wf::LoadAborted ? 1u : 0u));
  Require(wf::LoadAborted == (wf::ExitStatus() != 0));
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
  wf::HeadlessPlatform& host = wf::fuzz::FuzzHost();
  FuzzedDataProvider input(data, size);
  const bool merged_from_input = input.ConsumeBool();
  StartCase(host);
  std::filesystem::remove(wf::HostPath(wf::txt::kMergedFilePath));

  if (merged_from_input) {
    Write(wf::txt::kMergedFilePath, input.ConsumeRemainingBytesAsString());
  } else {
    Write(wf::txt::kVocabularyFilePath, input.ConsumeRandomLengthString());
    Write(wf::txt::kDictionaryFilePath, input.ConsumeRandomLengthString());
    Write(wf::txt::kAdditionalFilePath, input.ConsumeRemainingBytesAsString());
    wf::BuildMergedFile();
    CheckOutcome(host);
    if (wf::LoadAborted) {
      Require(!std::filesystem::exists(wf::HostPath(wf::txt::kMergedFilePath)));
      return 0;
    }
    CheckMergedFile();
  }

  StartCase(host);
  wf::LoadMergedFile();
  CheckOutcome(host);
  if (!wf::LoadAborted) {
    for (int s = 1; s <= wf::kSourceStageCount; ++s) {
      Require(wf::Dictionaries[s - 1].Count == wf::StageWordCount[s - 1]);
    }
  }
  return 0;
}
