// The platform of the command-line tools: no window, no sound, no speech, no fonts and no
// pictures; a message box is printed to standard error as "caption: text" in UTF-8.
#pragma once

#include "platform/platform.h"

namespace wf {

class ConsolePlatform : public Platform {
 public:
  std::uint32_t Milliseconds() override;
  void WaitForEvents(std::uint32_t ms) override;
  int ClientWidth() const override { return 600; }
  int ClientHeight() const override { return 450; }
  void SetCaption(std::string_view) override {}
  void CopyToWindow(const ConstPixelSurface&, int, int, int, int, int, int) override {}
  void FillWindow(const Rect&, Pixel) override {}
  void ProcessMessages(WindowEvents&) override {}
  void Terminate() override { Terminating_ = true; }
  bool Terminating() const override { return Terminating_; }
  void OpenMessage(std::string_view text, std::string_view caption,
                   MessageButtons buttons) override;
  void PlayWave(std::string_view, bool) override {}
  void StopWave() override {}
  void SpeakWord(std::string_view) override {}
  void StopSpeech() override {}
  void DrawText(const PixelSurface&, int, int, std::string_view, const FontSpec&, Pixel) override {}
  // Throw PictureError: the tools decode no pictures.
  Picture LoadBmp(std::string_view path) override;
  Picture LoadJpeg(std::string_view path) override;

 private:
  bool Terminating_ = false;
};

}  // namespace wf
