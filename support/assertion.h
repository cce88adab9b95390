// Broken internal invariants: a message box "Assertion failure" naming the unit and line, then
// the program ends without saving.
#pragma once

#include <stdexcept>

namespace wf {

// Thrown after the box was shown and termination requested; the program entry catches it.
class AssertionError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

[[noreturn]] void AssertionFailure(const char* unit, int line);

}  // namespace wf

#define KILN_ASSERT(condition, unit)                            \
  do {                                                          \
    if (!(condition)) ::wf::AssertionFailure((unit), __LINE__); \
  } while (false)
