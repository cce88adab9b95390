// Broken internal invariants: the check names the part of the program (its source file, such
// as "draw/battle_screen") and the line. The program reports "Assertion failure" with both and
// ends, keeping a sound record.
#pragma once

#include <stdexcept>
#include <string>

namespace wf {

class AssertionError : public std::logic_error {
 public:
  explicit AssertionError(const std::string& where)
      : std::logic_error("Assertion failure in " + where), Where_(where) {}
  // "area (line)".
  const std::string& Where() const { return Where_; }

 private:
  std::string Where_;
};

[[noreturn]] void AssertionFailure(const char* area, int line);

}  // namespace wf

#define WF_ASSERT(condition, area)                              \
  do {                                                          \
    if (!(condition)) ::wf::AssertionFailure((area), __LINE__); \
  } while (false)
