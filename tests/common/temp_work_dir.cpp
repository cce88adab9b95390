#include "tests/common/temp_work_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace wf::test {

TempWorkDir::TempWorkDir() : Previous_(std::filesystem::current_path()) {
  std::string dir = (std::filesystem::temp_directory_path() / "wordfell-XXXXXX").string();
  if (::mkdtemp(dir.data()) == nullptr) std::abort();
  Path_ = dir;
  std::filesystem::current_path(Path_);
}

TempWorkDir::~TempWorkDir() {
  std::error_code ignored;
  std::filesystem::current_path(Previous_, ignored);
  std::filesystem::remove_all(Path_, ignored);
}

}  // namespace wf::test
