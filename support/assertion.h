// Broken internal invariants: a message box "Assertion failure" naming the checked area of the
// game (such as "UnitPaint" for the screens) and the line, then the program ends without saving.
#pragma once

#include <stdexcept>

namespace wf {

// Thrown after the box was shown and termination requested; the program entry catches it.
class AssertionError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

[[noreturn]] void AssertionFailure(const char* area, int line);

}  // namespace wf

#define WF_ASSERT(condition, area)                              \
  do {                                                          \
    if (!(condition)) ::wf::AssertionFailure((area), __LINE__); \
  } while (false)
