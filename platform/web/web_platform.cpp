/*
 * Implements the browser platform over a 600 × 450 frame held twice: ShownBgr_ in the game's order
 * for comparison, and Rgba_ for the canvas. CopyToWindow and FillWindow keep both buffers equal
 * and widen Dirty_; ShowOnCanvas sends Dirty_ to the page after every step and then clears it. The
 * exported functions at the end queue PageEvents on the single active instance, and
 * ProcessMessages drains that queue during a step. OpenStorage comes first; in web_main its ready
 * callback starts the program and calls RunEachFrame, which hands RunStep to Emscripten's main
 * loop until the step returns false.
 */
#include "platform/web/web_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/common/window_copy.h"
#include "platform/web/web_page.h"

namespace wf {
namespace {

// The instance the exported callbacks and RunStep reach. The constructor sets it, and the
// destructor clears it only while it still points at that instance.
WebPlatform* active = nullptr;
// Held until the page calls wf_web_storage_ready.
void (*storage_ready)() = nullptr;
bool (*frame_step)() = nullptr;
// Keeps RunStep from stepping once the loop is cancelled, for example when wf_web_hidden calls
// RunFrameNow after the game has ended.
bool frame_running = false;

// The page's file system: the data shipped with the page, read only, and the player's folders
// in the browser's persistent storage (mounted and loaded by the page).
constexpr const char* kShippedFolder = "/wordfell";
constexpr const char* kPlayerData = "/storage/data";
constexpr const char* kPlayerConfig = "/storage/config";

// Draws after every step, including the last one, so the final frame reaches the canvas before the
// page hears that the game ended.
void RunStep() {
  if (!frame_running || frame_step == nullptr) return;
  const bool going_on = frame_step();
  if (active != nullptr) active->ShowOnCanvas();
  if (!going_on) {
    frame_running = false;
    emscripten_cancel_main_loop();
    wf_page_game_ended();
  }
}

// Whether two byte ranges are equal, compared 32 bytes at a time.
bool SameBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t size) {
  // For a full row of 600 × 3 = 1800 bytes there are 56 blocks of 32 (1792 bytes), then 8 bytes
  // one at a time. memcpy into the arrays avoids unaligned 64-bit reads.
  std::size_t at = 0;
  for (; at + 32 <= size; at += 32) {
    std::uint64_t x[4];
    std::uint64_t y[4];
    std::memcpy(x, a + at, 32);
    std::memcpy(y, b + at, 32);
    if (((x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2]) | (x[3] ^ y[3])) != 0) return false;
  }
  for (; at < size; ++at) {
    if (a[at] != b[at]) return false;
  }
  return true;
}

// Pixels in the game's Blue, Green, Red order to the canvas's Red, Green, Blue, Alpha.
void ToRgba(const std::uint8_t* bgr, int count, std::uint8_t* rgba) {
  for (int i = 0; i < count; ++i, bgr += 3, rgba += 4) {
    // Example: bytes 0x10, 0x20, 0x30 (blue, green, red) give 0xFF102030, stored as 30 20 10 FF,
    // which is red, green, blue, alpha.
    const std::uint32_t pixel = 0xFF000000u | static_cast<std::uint32_t>(bgr[0]) << 16 |
                                static_cast<std::uint32_t>(bgr[1]) << 8 | bgr[2];
    std::memcpy(rgba, &pixel, 4);  // little-endian, as WebAssembly is
  }
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

// Both buffers start at 0xFF, white and opaque, so they agree before the first copy, which the row
// comparison in CopyToWindow relies on.
WebPlatform::WebPlatform()
    : Rgba_(static_cast<std::size_t>(kWidth) * kHeight * 4, 0xFF),
      ShownBgr_(static_cast<std::size_t>(kWidth) * kHeight * 3, 0xFF) {
  active = this;
}

WebPlatform::~WebPlatform() {
  if (active == this) active = nullptr;
}

void WebPlatform::OpenStorage(void (*ready)()) {
  // The game's installed layout, with the installed folder holding what the page ships.
  setenv("WORDFELL_DATA_DIR", kShippedFolder, 1);
  setenv("XDG_DATA_HOME", kPlayerData, 1);
  setenv("XDG_CONFIG_HOME", kPlayerConfig, 1);
  setenv("HOME", "/storage", 1);
  storage_ready = ready;
  wf_page_open_storage();
}

void WebPlatform::RunEachFrame(bool (*step)()) {
  frame_step = step;
  frame_running = true;
  // Marks and draws the whole frame once, so the canvas is complete before the first step. A frame
  // rate of 0 lets animation frames pace the loop, and false lets this call return so
  // wf_page_started runs.
  MarkChanged({0, 0, kWidth, kHeight});
  ShowOnCanvas();
  emscripten_set_main_loop(RunStep, 0, false);
  wf_page_started();
}

void WebPlatform::RunFrameNow() {
  RunStep();
}

std::uint32_t WebPlatform::Milliseconds() {
  // The double from emscripten_get_now is truncated, and the 32-bit value wraps about every 49.7
  // days.
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(emscripten_get_now()));
}

void WebPlatform::WaitForEvents(std::uint32_t) {}

void WebPlatform::SetCaption(std::string_view text) {
  wf_page_set_caption(ToUtf8(text).c_str());
}

void WebPlatform::CopyToWindow(const ConstPixelSurface& source, int sx, int sy, int w, int h,
                               int dx, int dy) {
  const Rect area = CopiedArea(source, sx, sy, w, h, dx, dy, kWidth, kHeight);
  if (area.Right <= area.Left || area.Bottom <= area.Top) return;
  // Only rows that differ from what the canvas shows are converted and drawn again. Rows are
  // compared in the game's own layout, eight bytes at a time: WebAssembly's memcmp goes byte by
  // byte, and a pointer move copies the whole frame to change a few rows.
  const std::size_t span = static_cast<std::size_t>(area.Width()) * 3;
  // These start outside the area, so when no row differs last_changed stays below first_changed
  // and nothing is marked. Example: of rows 100–199 only 120 and 150 differ, so rows 120–150 are
  // marked (Bottom 151), unchanged rows between included.
  int first_changed = area.Bottom;
  int last_changed = area.Top - 1;
  for (int y = area.Top; y < area.Bottom; ++y) {
    // Maps the window row back to the source. With dy = 10 and sy = 0, window row 10 reads source
    // row 0.
    const std::uint8_t* from = source.Pixels +
                               static_cast<std::ptrdiff_t>(y - dy + sy) * source.Stride +
                               (area.Left - dx + sx) * 3;
    std::uint8_t* shown = &ShownBgr_[(static_cast<std::size_t>(y) * kWidth + area.Left) * 3];
    if (SameBytes(from, shown, span)) continue;
    // The shown copy is updated first, so copying the same pixels again is skipped.
    std::memcpy(shown, from, span);
    ToRgba(from, area.Width(), &Rgba_[(static_cast<std::size_t>(y) * kWidth + area.Left) * 4]);
    first_changed = std::min(first_changed, y);
    last_changed = y;
  }
  if (last_changed >= first_changed) {
    MarkChanged({area.Left, first_changed, area.Right, last_changed + 1});
  }
}

void WebPlatform::FillWindow(const Rect& rect, Pixel colour) {
  // Clips to the frame, fills the comparison copy, then converts those rows, so both buffers keep
  // showing the same pixels.
  const Rect area{std::max(rect.Left, 0), std::max(rect.Top, 0), std::min(rect.Right, kWidth),
                  std::min(rect.Bottom, kHeight)};
  if (area.Right <= area.Left || area.Bottom <= area.Top) return;
  FillRect({ShownBgr_.data(), kWidth, kHeight, kWidth * 3}, area, colour);
  for (int y = area.Top; y < area.Bottom; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * kWidth + area.Left;
    ToRgba(&ShownBgr_[at * 3], area.Width(), &Rgba_[at * 4]);
  }
  MarkChanged(area);
}

void WebPlatform::MarkChanged(const Rect& area) {
  // Dirty_ counts as empty while Right <= Left, and then the area replaces it; otherwise the two
  // are joined into their bounding box. Example: {0,0,10,10} and {50,50,60,60} give {0,0,60,60}.
  Dirty_ = Dirty_.Right <= Dirty_.Left
               ? area
               : Rect{std::min(Dirty_.Left, area.Left), std::min(Dirty_.Top, area.Top),
                      std::max(Dirty_.Right, area.Right), std::max(Dirty_.Bottom, area.Bottom)};
}

void WebPlatform::ShowOnCanvas() {
  if (Dirty_.Right <= Dirty_.Left) return;
  // Passes the whole frame with the rectangle the page redraws from it.
  wf_page_present(Rgba_.data(), Dirty_.Left, Dirty_.Top, Dirty_.Width(), Dirty_.Height());
  Dirty_ = {};
}

int WebPlatform::SetWindowScale(int) {
  // The requested scale is ignored; the answer is whatever the page last reported through
  // SetPageView.
  return PageScale_;
}

void WebPlatform::SetFullScreen(bool on) {
  wf_page_set_fullscreen(on ? 1 : 0);
}

void WebPlatform::SetPageView(int scale, bool fullscreen) {
  // A reported scale of 0 or less becomes 1.
  PageScale_ = std::max(scale, 1);
  PageFullscreen_ = fullscreen;
}

void WebPlatform::Queue(const PageEvent& event) {
  Events_.push_back(event);
}

void WebPlatform::ProcessMessages(WindowEvents& handler) {
  // Terminating stops the draining midway, and the remaining events stay queued. Each event is
  // copied and removed before its handler runs.
  while (!Terminating_ && !Events_.empty()) {
    const PageEvent event = Events_.front();
    Events_.pop_front();
    switch (event.Kind) {
      case PageEvent::Kind::kMouseDown:
        // While a message is open, pointer and key events are taken off the queue and dropped.
        if (!MessageOpen_) handler.OnMouseDown(event.Button, event.X, event.Y);
        break;
      case PageEvent::Kind::kMouseMove:
        if (!MessageOpen_) handler.OnMouseMove(event.X, event.Y);
        break;
      case PageEvent::Kind::kKey:
        if (!MessageOpen_) handler.OnKeyDown(event.Key);
        break;
      case PageEvent::Kind::kMessageAnswer:
        // An answer without an open message is ignored. The flag is cleared before the handler
        // runs, so the handler may open another message.
        if (!MessageOpen_) break;
        MessageOpen_ = false;
        handler.OnMessageAnswer(event.Answer);
        break;
      case PageEvent::Kind::kHidden:
        // Reaches the handler even while a message is open.
        handler.OnHidden();
        break;
    }
  }
}

void WebPlatform::OpenMessage(std::string_view text, std::string_view caption,
                              MessageButtons buttons) {
  // Set before the page is asked, so input queued from then on is dropped until the answer
  // arrives.
  MessageOpen_ = true;
  wf_page_open_message(ToUtf8(text).c_str(), ToUtf8(caption).c_str(),
                       buttons == MessageButtons::kYesNo ? 1 : 0);
}

void WebPlatform::PlayWave(std::string_view path, bool loop) {
  const std::string host_path = HostPath(path);
  // The page's already-decoded waves are tried first; only on a miss is the file read and sent.
  if (wf_page_play_known_wave(host_path.c_str(), loop ? 1 : 0) != 0) return;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(host_path.c_str(), "rb"));
  if (!file) {
    // An unreadable file stops whatever wave is playing.
    wf_page_stop_wave();
    return;
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t block[65536];
  // Reads the whole file in 64 KiB blocks until fread returns 0.
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, file.get())) > 0;) {
    bytes.insert(bytes.end(), block, block + got);
  }
  wf_page_play_wave(host_path.c_str(), bytes.data(), static_cast<int>(bytes.size()), loop ? 1 : 0);
}

void WebPlatform::StopWave() {
  wf_page_stop_wave();
}

void WebPlatform::SpeakWord(std::string_view english_word) {
  std::string printable;
  for (const char c : english_word) {
    // Other bytes are dropped, not replaced, so multibyte characters vanish from the word.
    if (c >= 0x20 && c <= 0x7E) printable += c;
  }
  wf_page_speak(printable.c_str());
}

void WebPlatform::StopSpeech() {
  wf_page_stop_speech();
}

void WebPlatform::KeepWrittenFiles() {
  wf_page_keep_files();
}

}  // namespace wf

// What the page's script calls.
extern "C" {

EMSCRIPTEN_KEEPALIVE void wf_web_storage_ready() {
  if (wf::storage_ready != nullptr) {
    // Cleared before the call, so a repeated or re-entrant page call does nothing.
    auto ready = wf::storage_ready;
    wf::storage_ready = nullptr;
    ready();
  }
}

EMSCRIPTEN_KEEPALIVE void wf_web_pointer_down(int button, int x, int y) {
  if (wf::active == nullptr) return;
  wf::PageEvent event;
  event.Kind = wf::PageEvent::Kind::kMouseDown;
  // DOM button numbers: 2 is right and 1 is middle; 0 and any other value count as left.
  event.Button = button == 2   ? wf::MouseButton::kRight
                 : button == 1 ? wf::MouseButton::kMiddle
                               : wf::MouseButton::kLeft;
  event.X = x;
  event.Y = y;
  wf::active->Queue(event);
}

EMSCRIPTEN_KEEPALIVE void wf_web_pointer_move(int x, int y) {
  if (wf::active == nullptr) return;
  wf::PageEvent event;
  event.Kind = wf::PageEvent::Kind::kMouseMove;
  event.X = x;
  event.Y = y;
  wf::active->Queue(event);
}

EMSCRIPTEN_KEEPALIVE void wf_web_key(int code, int ctrl, int alt) {
  // A key code of 0 is never queued.
  if (wf::active == nullptr || code == 0) return;
  wf::PageEvent event;
  event.Kind = wf::PageEvent::Kind::kKey;
  event.Key = {code, ctrl != 0, alt != 0};
  wf::active->Queue(event);
}

EMSCRIPTEN_KEEPALIVE void wf_web_message_answer(int answer) {
  if (wf::active == nullptr) return;
  wf::PageEvent event;
  event.Kind = wf::PageEvent::Kind::kMessageAnswer;
  // 1 is yes, 2 is no, and any other value is OK.
  event.Answer = answer == 1   ? wf::MessageAnswer::kYes
                 : answer == 2 ? wf::MessageAnswer::kNo
                               : wf::MessageAnswer::kOk;
  wf::active->Queue(event);
}

// The tab was hidden or is closing: the frames may stop, so the step runs at once.
EMSCRIPTEN_KEEPALIVE void wf_web_hidden() {
  if (wf::active == nullptr) return;
  wf::PageEvent event;
  event.Kind = wf::PageEvent::Kind::kHidden;
  wf::active->Queue(event);
  // Runs the step now, so the game handles kHidden within this call.
  wf::active->RunFrameNow();
}

EMSCRIPTEN_KEEPALIVE void wf_web_view(int scale, int fullscreen) {
  // Ignored until a platform exists.
  if (wf::active != nullptr) wf::active->SetPageView(scale, fullscreen != 0);
}

}  // extern "C"
