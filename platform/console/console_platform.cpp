#include "platform/console/console_platform.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

namespace wf {

std::uint32_t ConsolePlatform::Milliseconds() {
  const auto since_start = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since_start).count());
}

void ConsolePlatform::Sleep(std::uint32_t ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

MessageAnswer ConsolePlatform::ShowMessage(std::string_view text, std::string_view caption,
                                           MessageButtons buttons) {
  // Line ends as the terminal expects them.
  std::string shown;
  for (char c : ToUtf8(text)) {
    if (c != '\r') shown += c;
  }
  std::string title = ToUtf8(caption);
  if (!folder_.empty() && title.starts_with("dat\\")) {
    std::replace(title.begin(), title.end(), '\\', '/');
    title = folder_ + (folder_.ends_with('/') ? "" : "/") + title;
  }
  std::cerr << title << ": " << shown << '\n';
  return buttons == MessageButtons::kOk ? MessageAnswer::kOk : MessageAnswer::kNo;
}

}  // namespace wf
