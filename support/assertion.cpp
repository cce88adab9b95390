#include "support/assertion.h"

namespace wf {

void AssertionFailure(const char* area, int line) {
  throw AssertionError(std::string(area) + " (" + std::to_string(line) + ")");
}

}  // namespace wf
