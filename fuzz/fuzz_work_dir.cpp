#include "fuzz/fuzz_work_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/save_file.h"
#include "tests/common/temp_work_dir.h"

namespace wf::fuzz {

HeadlessPlatform& FuzzHost() {
  static HeadlessPlatform* platform = [] {
    // Removed when the process ends normally, as libFuzzer's runs do.
    static test::TempWorkDir work_dir;
    // Durability is not under test here; skipping the flushes keeps the runs fast.
    SaveFileOps ops = SaveFile::DefaultFileOps();
    ops.Fsync = [](int) { return 0; };
    ops.SyncDirectory = [](const char*) { return 0; };
    SaveFile::SetFileOps(ops);
    auto* created = new HeadlessPlatform();
    SetHost(created);
    return created;
  }();
  return *platform;
}

}  // namespace wf::fuzz

// The targets work in their own directory, so the corpus directories named on the command line
// are turned into absolute paths before the working directory changes.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<std::string> arguments;
  static std::vector<char*> pointers;
  for (int i = 0; i < *argc; ++i) {
    std::string argument = (*argv)[i];
    if (i > 0 && !argument.empty() && argument[0] != '-') {
      argument = std::filesystem::absolute(argument).string();
    }
    arguments.push_back(argument);
  }
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  *argv = pointers.data();
  wf::fuzz::FuzzHost();
  return 0;
}

// fontconfig keeps its configuration for the life of the process; that is none of the game's
// memory, so the leak check at the end of a run leaves it out.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
