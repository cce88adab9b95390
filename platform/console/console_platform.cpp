/*
 * Gives the command-line tools a real clock and sleep, prints message boxes to standard error with
 * carriage returns dropped, and refuses every picture by throwing PictureError.
 */
#include "platform/console/console_platform.h"

#include <chrono>
#include <iostream>
#include <thread>

namespace wf {

std::uint32_t ConsolePlatform::Milliseconds() {
  const auto since_start = std::chrono::steady_clock::now().time_since_epoch();
  // The count is cut to 32 bits, so it wraps as the contract allows.
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since_start).count());
}

void ConsolePlatform::WaitForEvents(std::uint32_t ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void ConsolePlatform::OpenMessage(std::string_view text, std::string_view caption,
                                  MessageButtons) {
  // Line ends as the terminal expects them.
  std::string shown;
  for (char c : ToUtf8(text)) {
    if (c != '\r') shown += c;
  }
  std::cerr << ToUtf8(caption) << ": " << shown << '\n';
}

Picture ConsolePlatform::LoadBmp(std::string_view path) {
  throw PictureError(ToUtf8(path) + ": pictures are not decoded here");
}

Picture ConsolePlatform::LoadJpeg(std::string_view path) {
  // JPEG files meet the same PictureError as BMP.
  return LoadBmp(path);
}

}  // namespace wf
