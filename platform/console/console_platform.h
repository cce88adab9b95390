// The platform of the command-line tools: no window, no sound and no speech; message boxes are
// printed to standard error as "caption: text" in UTF-8, and a Yes/No box is answered No.
#pragma once

#include <string>
#include <utility>

#include "platform/platform.h"

namespace wf {

class ConsolePlatform : public Platform {
 public:
  std::uint32_t Milliseconds() override;
  void Sleep(std::uint32_t ms) override;
  void WaitForEvents(std::uint32_t ms) override { Sleep(ms); }
  int ClientWidth() const override { return 600; }
  int ClientHeight() const override { return 450; }
  void SetCaption(std::string_view) override {}
  void CopyToWindow(const ConstPixelSurface&, int, int, int, int, int, int) override {}
  void FillWindow(const WindowRect&, Rgb) override {}
  void ProcessMessages(WindowEvents&) override {}
  void Terminate() override { terminating_ = true; }
  bool Terminating() const override { return terminating_; }
  MessageAnswer ShowMessage(std::string_view text, std::string_view caption,
                            MessageButtons buttons) override;
  // Boxes name a game file under dat\ as a file under folder, the folder as the user gave it
  // (empty: as the game names it).
  void NameFilesUnder(std::string folder) { folder_ = std::move(folder); }
  void PlayWave(std::string_view, bool) override {}
  void StopWave() override {}
  void SpeakWord(std::string_view) override {}
  void StopSpeech() override {}

 private:
  bool terminating_ = false;
  std::string folder_;
};

}  // namespace wf
