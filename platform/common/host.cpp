/*
 * Holds the one Platform the game talks to: Host throws until SetHost supplies it, and
 * KeepWrittenFiles does nothing without one.
 */
#include <stdexcept>

#include "platform/platform.h"

namespace wf {
namespace {
Platform* current_host = nullptr;
}

Platform& Host() {
  if (current_host == nullptr) throw std::logic_error("no platform has been set");
  return *current_host;
}

void SetHost(Platform* platform) {
  current_host = platform;
}

void KeepWrittenFiles() {
  if (current_host != nullptr) current_host->KeepWrittenFiles();
}

}  // namespace wf
