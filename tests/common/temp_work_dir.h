// A temporary working directory for a test, a benchmark or a fuzz target: created empty and made
// the working directory; the old one is restored and the directory removed at the end.
#pragma once

#include <filesystem>

namespace wf::test {

class TempWorkDir {
 public:
  TempWorkDir();
  ~TempWorkDir();
  TempWorkDir(const TempWorkDir&) = delete;
  TempWorkDir& operator=(const TempWorkDir&) = delete;
  const std::filesystem::path& Path() const { return Path_; }

 private:
  std::filesystem::path Previous_;
  std::filesystem::path Path_;
};

}  // namespace wf::test
