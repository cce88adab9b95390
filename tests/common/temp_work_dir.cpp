#include "tests/common/temp_work_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace wf::test {

TempWorkDir::TempWorkDir() : previous_(std::filesystem::current_path()) {
  std::string dir = (std::filesystem::temp_directory_path() / "wordfell-XXXXXX").string();
  if (::mkdtemp(dir.data()) == nullptr) std::abort();
  path_ = dir;
  std::filesystem::current_path(path_);
}

TempWorkDir::~TempWorkDir() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace wf::test
