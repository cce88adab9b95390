// Everything the game asks of the machine it runs on.
//
// Game code (shell/, draw/, script/, game/, support/) reaches the window, the clock, sound,
// message boxes, fonts and picture decoders only through this header. The implementations: the
// real window on SDL2 (platform/sdl), the browser's page (platform/web), a headless one for
// tests with a virtual clock and recorded output (platform/headless) and a console one for the
// command-line tools (platform/console). Each call below states its contract; an
// implementation that keeps these contracts can replace any other. No call blocks for longer than
// it says: the game's loop calls the platform once per step and the platform never calls back
// outside ProcessMessages.
//
// Text: every string crossing this interface is a code page 932 byte string, exactly as the
// game holds it. Paths are the game's own paths ("dat\title.bmp"); HostPath() (reading) and
// HostWritePath() (writing) turn them into host file names. Pixels are 24-bit rows in Blue, Green,
// Red byte order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace wf {

// A writable block of 24-bit pixels (Blue, Green, Red per pixel), row 0 on top.
struct PixelSurface {
  std::uint8_t* Pixels = nullptr;
  int Width = 0;
  int Height = 0;
  int Stride = 0;  // bytes from one row to the next
};

// A read-only block of 24-bit pixels, same layout as PixelSurface.
struct ConstPixelSurface {
  const std::uint8_t* Pixels = nullptr;
  int Width = 0;
  int Height = 0;
  int Stride = 0;
};

// One pixel, in the byte order of a 24-bit row.
struct Pixel {
  std::uint8_t Blue = 0;
  std::uint8_t Green = 0;
  std::uint8_t Red = 0;
};
static_assert(sizeof(Pixel) == 3, "a pixel is three bytes, as in a 24-bit row");

// A rectangle in pixels: left and top included, right and bottom excluded.
struct Rect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool Contains(int x, int y) const { return Left <= x && x < Right && Top <= y && y < Bottom; }
};

// Fills the part of rect that lies on the surface with one colour.
void FillRect(const PixelSurface& target, const Rect& rect, Pixel colour);

// A decoded picture: width × height pixels, rows of 3 × width bytes in Blue, Green, Red order.
struct Picture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Bgr;
};

// Raised by LoadPicture. what() is UTF-8 and names the file and the reason.
class PictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct FontSpec {
  std::string Name;  // code page 932, e.g. "ＭＳ ゴシック"
  int Height = 20;   // cell height in pixels (ascent + descent)
  bool Bold = false;
};

// Bold text up to this cell height keeps the one-pixel gaps between strokes open (the holes of
// "0", "8", "%" and of dense kanji), which widening every stroke would fill; smoothing, which
// would grey those gaps, is left out at these heights too.
inline constexpr int kSmallTextMaxHeight = 12;

enum class MouseButton { kLeft, kRight, kMiddle };

// A key the player pressed. code is a lowercase letter 'a'..'z' or a digit '0'..'9' (the top
// row and the keypad alike) as its ASCII code, ' ' for Space, '+' or '-' (main keyboard and
// keypad), or one of the kKey values below. Other keys and auto-repeats are never reported.
struct KeyPress {
  int Code = 0;
  bool Ctrl = false;
  bool Alt = false;
};
inline constexpr int kKeyEnter = 0x100;  // Return and the keypad's Enter
inline constexpr int kKeyEscape = 0x101;
inline constexpr int kKeyLeft = 0x102;
inline constexpr int kKeyRight = 0x103;
inline constexpr int kKeyUp = 0x104;
inline constexpr int kKeyDown = 0x105;
inline constexpr int kKeyF11 = 0x106;
enum class MessageButtons { kOk, kYesNo };
enum class MessageAnswer { kOk, kYes, kNo };

// What the window reports to the game. All calls arrive from inside Platform::ProcessMessages.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  // Part of the window must be drawn again (it was exposed or first shown).
  virtual void OnPaint() = 0;
  // A mouse button went down over the client area; x, y in client pixels.
  virtual void OnMouseDown(MouseButton button, int x, int y) = 0;
  virtual void OnMouseMove(int x, int y) = 0;
  // A key went down while the window had the keyboard focus (never an auto-repeat).
  virtual void OnKeyDown(const KeyPress& key) { (void)key; }
  // The user asked to close the window. The game ends itself (Terminate), after the boxes of
  // its close have been answered.
  virtual void OnClose() = 0;
  // The open message box was answered.
  virtual void OnMessageAnswer(MessageAnswer answer) = 0;
  // The window was hidden and may never come back (a browser tab hidden or closing): the
  // handler keeps what it must at once, shows no box, and play goes on if it does come back.
  virtual void OnHidden() {}
  // The session is ending: the process was asked to stop (SIGTERM, SIGINT or SIGHUP on the real
  // platform) and nobody is there to answer a box. An open box has been closed unanswered. The
  // handler keeps what it must at once, shows no message box and ends the game (Terminate).
  // Further stop requests meanwhile change nothing.
  virtual void OnSessionEnd() = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // --- Clock ---------------------------------------------------------------------------------
  // Milliseconds since an arbitrary start, as a 32-bit count that wraps around. Callers
  // compare times by unsigned subtraction.
  virtual std::uint32_t Milliseconds() = 0;
  // Blocks until a window event is pending or about ms milliseconds have passed, whichever
  // comes first; returns at once when an event is already pending. Only a native loop calls
  // it: a browser's loop is driven by the page.
  virtual void WaitForEvents(std::uint32_t ms) = 0;

  // --- Window --------------------------------------------------------------------------------
  // Client area size: fixed at 600 × 450 for the game's window.
  virtual int ClientWidth() const = 0;
  virtual int ClientHeight() const = 0;
  // Window caption (the application title "Wordfell" unless the story changes it).
  virtual void SetCaption(std::string_view text) = 0;
  // Raster copy: source pixels (sx, sy)-(sx + w, sy + h) onto the window's own surface at
  // (dx, dy), clipped to the client area, then only that area is brought to the screen. A
  // platform may skip bringing pixels to the screen that the window already shows.
  virtual void CopyToWindow(const ConstPixelSurface& source, int sx, int sy, int w, int h, int dx,
                            int dy) = 0;
  // Fills a rectangle of the window's own surface with one colour and shows it.
  virtual void FillWindow(const Rect& rect, Pixel colour) = 0;
  // The game always draws its 600 × 450 client area; the window may show each of its pixels as
  // a block of scale × scale (nearest neighbour), or cover the whole screen with the picture
  // centred on black at the largest whole scale that fits. Mouse positions always arrive in
  // client pixels. WindowScale is the window's scale outside full screen; SetWindowScale keeps
  // it between 1 and the largest scale whose window fits the usable desktop and returns the
  // scale now set. In full screen a new scale takes effect when full screen ends.
  virtual int WindowScale() const { return 1; }
  virtual int SetWindowScale(int scale) {
    (void)scale;
    return 1;
  }
  virtual bool FullScreen() const { return false; }
  virtual void SetFullScreen(bool on) { (void)on; }
  // Delivers every pending window event to the handler, in order, then returns. Returns at
  // once, leaving later events queued, when the program starts terminating. While a message
  // box is open no mouse or key event reaches the handler: a close request is kept and
  // delivered after the answer, a session end closes the box and is delivered at once.
  virtual void ProcessMessages(WindowEvents& handler) = 0;

  // --- Program ---------------------------------------------------------------------------------
  // Marks the program as terminating: its loop ends after the current step.
  virtual void Terminate() = 0;
  virtual bool Terminating() const = 0;
  // Work to run when the window's display is lost for good (the connection to it broke): the
  // platform runs it and then ends the process at once with a non-zero status, without
  // returning to the game. The work runs on the thread that met the loss, possibly inside any
  // other platform call; it may write files but must not call the platform. An empty function
  // (the default) ends the process without running anything. Platforms without a display
  // ignore it.
  virtual void SetDisplayLostWork(std::function<void()> work) { (void)work; }

  // --- Dialogs -------------------------------------------------------------------------------
  // Opens a message box over the window with a text of one or more lines (CR LF separated), a
  // caption and OK or Yes/No buttons, and returns at once. The answer arrives as OnMessageAnswer
  // from a later ProcessMessages. Enter answers the default button (OK or Yes), Escape answers
  // OK or No. One box at a time: the game opens the next one only after the answer. A text too
  // long for the window is cut at the last line that fits above the buttons.
  virtual void OpenMessage(std::string_view text, std::string_view caption,
                           MessageButtons buttons) = 0;

  // --- Sound ---------------------------------------------------------------------------------
  // Starts playing a WAVE file asynchronously and returns at once. One sound at a time: a new
  // one replaces the one playing, from its start. A missing or unplayable file plays nothing
  // and reports nothing. With loop the sound repeats until StopWave or the next PlayWave.
  virtual void PlayWave(std::string_view path, bool loop) = 0;
  // Stops the sound this program plays, if any.
  virtual void StopWave() = 0;

  // --- Speech --------------------------------------------------------------------------------
  // Speaks an English word (code page 932 as the game holds it; only its printable ASCII
  // characters are read) and returns at once. Synthesis runs off the GUI thread and never
  // delays a frame or a click; a word once synthesised is kept, the most recently spoken ones
  // within a memory budget. The word plays on its own channel, mixed with the sounds of PlayWave:
  // those keep their one-at-a-time rule among themselves and never cut the word off, while a new
  // word (or StopSpeech) ends the word being spoken at once. Without a sound device nothing is
  // played and nothing is printed.
  virtual void SpeakWord(std::string_view english_word) = 0;
  // Ends the word being spoken, and one still being synthesised, if any.
  virtual void StopSpeech() = 0;

  // --- Files -------------------------------------------------------------------------------
  // A file the game writes (the save, the settings, a damaged save kept aside) is complete in
  // its place. A platform whose files live in memory until it copies them to lasting storage
  // (the browser) starts that copy now and returns at once; the copy replaces what storage
  // held only as a whole, and a failure is the platform's to report. By default the file is on
  // disk already and nothing happens.
  virtual void KeepWrittenFiles() {}

  // --- Text and pictures ---------------------------------------------------------------------
  // Draws text with its cell's top-left corner at (x, y) in the named font, aliased (every
  // pixel is either ink or untouched), clipped to the surface. Bold adds exactly one pixel of
  // width to each glyph and to its advance. The font's cell height is spec.height. A platform
  // without fonts draws nothing.
  virtual void DrawText(const PixelSurface& target, int x, int y, std::string_view text,
                        const FontSpec& spec, Pixel colour) = 0;
  // Decodes a BMP or JPEG file (the caller decides which) into 24-bit pixels. Throws
  // PictureError naming the file and the reason when it is missing or cannot be decoded, is
  // not a regular file of at most 8 MiB, is larger than 1200 × 900 (twice the screen each way:
  // refused from its header), is a JPEG of more than 100 scans, or when the session ends while
  // it is decoded.
  virtual Picture LoadBmp(std::string_view path) = 0;
  virtual Picture LoadJpeg(std::string_view path) = 0;
};

// The platform the game runs on. Set once by the program entry, a test or a tool.
Platform& Host();
void SetHost(Platform* platform);
// Platform::KeepWrittenFiles of the active platform; nothing when none is set (tools, tests).
void KeepWrittenFiles();

// Code page 932 ↔ UTF-8. Bytes that do not convert become "?" (ToUtf8) or fail (ToCp932
// returns false), never undefined output.
std::string ToUtf8(std::string_view cp932);
bool ToCp932(std::string_view utf8, std::string& cp932);
// The game's path ("dat\ガソ.wav", code page 932, "\" separators) as the host file name
// (UTF-8, "/" separators) to read it from. Portable layout: relative to the working directory.
// Installed layout: the player's file ($XDG_DATA_HOME/wordfell/<path>) when it exists, else the
// installed one (<prefix>/share/wordfell/<path>) when that exists, else the player's. Creates
// nothing.
std::string HostPath(std::string_view cp932_path);
// The host file name to write the game's path to: the same as HostPath in the portable layout,
// always the player's file in the installed layout, whose folders are then created when
// missing (a failure shows when the file is opened). The installed data are never written.
std::string HostWritePath(std::string_view cp932_path);
// The host file name of the player's settings file (window scale, full screen, speech), which
// is never part of the save: "settings.ini" in the working directory (portable layout) or
// $XDG_CONFIG_HOME/wordfell/settings.ini, by default ~/.config/wordfell/settings.ini
// (installed layout). It may not exist yet; its folder may have to be created.
std::string HostSettingsPath();
// Chooses the layout once, at program start: portable when the working directory holds
// dat/title.bmp, installed otherwise ($WORDFELL_DATA_DIR replaces the installed data folder).
// Until it is called (tools, tests) the layout is portable.
void ChooseFileLayout();

}  // namespace wf
