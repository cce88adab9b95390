#include "support/assertion.h"

#include <string>

#include "platform/platform.h"
#include "texts.h"

namespace wf {

void AssertionFailure(const char* unit, int line) {
  const std::string where = std::string(unit) + " (" + std::to_string(line) + ")";
  std::string text(txt::kAssertionFailure);
  text += "\r\n";
  text += where;
  Host().ShowMessage(text, txt::kAppTitle, MessageButtons::kOk);
  Host().Terminate();
  throw AssertionError("Assertion failure in " + where);
}

}  // namespace wf
