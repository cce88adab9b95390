#include "support/assertion.h"

#include <string>

#include "platform/platform.h"
#include "texts.h"

namespace wf {

void AssertionFailure(const char* area, int line) {
  const std::string where = std::string(area) + " (" + std::to_string(line) + ")";
  std::string text(txt::kAssertionFailure);
  text += "\r\n";
  text += where;
  Host().ShowMessage(text, txt::kAppTitle, MessageButtons::kOk);
  Host().Terminate();
  throw AssertionError("Assertion failure in " + where);
}

}  // namespace wf
