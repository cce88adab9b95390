// The message box layout: a short text shown whole in a centred box, long lines wrapped within
// the box, and a text longer than the window cut so that its last line stays above the buttons.
#include "platform/sdl/message_box_layout.h"

#include "platform/common/font_renderer.h"
#include "tests/common/test_support.h"

namespace wf::test {
namespace {

constexpr int kWindowWidth = 600;
constexpr int kWindowHeight = 450;

// The box keeps 10 pixels of the window around it, the text ends above the buttons, and the
// buttons lie side by side inside the box.
void ExpectWellPlaced(const MessageBoxLayout& layout, std::size_t button_count) {
  const Rect& box = layout.Box;
  EXPECT_GE(box.Left, 10);
  EXPECT_GE(box.Top, 10);
  EXPECT_LE(box.Right, kWindowWidth - 10);
  EXPECT_LE(box.Bottom, kWindowHeight - 10);
  EXPECT_EQ(box.Left + box.Right, kWindowWidth);
  ASSERT_EQ(layout.Buttons.size(), button_count);
  const int text_bottom =
      layout.TextTop + static_cast<int>(layout.Lines.size()) * layout.LineHeight;
  for (std::size_t i = 0; i < button_count; ++i) {
    const Rect& button = layout.Buttons[i];
    EXPECT_LE(text_bottom, button.Top) << i;
    EXPECT_GE(button.Left, 0) << i;
    EXPECT_LE(button.Right, box.Right - box.Left) << i;
    EXPECT_LE(button.Bottom, box.Bottom - box.Top) << i;
    if (i > 0) {
      EXPECT_GT(button.Left, layout.Buttons[i - 1].Right) << i;
    }
  }
  for (const std::string& line : layout.Lines) {
    EXPECT_LE(MeasureText(line, kMessageTextFont), box.Right - box.Left - 2 * kMessagePadding)
        << line;
  }
}

class MessageBoxLayoutTest : public HeadlessTest {};

TEST_F(MessageBoxLayoutTest, ShortTextIsShownWholeInACentredBox) {
  const MessageBoxLayout layout =
      LayOutMessageBox(Sj("一行目\r\n二行目\n\n四行目"), "caption", 1, kWindowWidth, kWindowHeight);
  EXPECT_EQ(layout.Lines, (std::vector<std::string>{Sj("一行目"), Sj("二行目"), "", Sj("四行目")}));
  ExpectWellPlaced(layout, 1);
  EXPECT_EQ(layout.Box.Top + layout.Box.Bottom, kWindowHeight);
}

TEST_F(MessageBoxLayoutTest, LongLinesWrapWithinTheBox) {
  const std::string word_run(300, 'w');
  std::string kana_run;
  for (int i = 0; i < 100; ++i) kana_run += Sj("あ");
  for (const std::string& text : {word_run, kana_run}) {
    const MessageBoxLayout layout = LayOutMessageBox(text, "c", 2, kWindowWidth, kWindowHeight);
    EXPECT_GT(layout.Lines.size(), 1u);
    std::string joined;
    for (const std::string& line : layout.Lines) joined += line;
    EXPECT_EQ(joined, text);
    ExpectWellPlaced(layout, 2);
  }
}

TEST_F(MessageBoxLayoutTest, TextLongerThanTheWindowIsCutAboveTheButtons) {
  std::string many_lines;
  for (int i = 0; i < 200; ++i) many_lines += "line " + std::to_string(i) + "\r\n";
  const std::string one_long_line(20000, 'x');
  for (const std::string& text : {many_lines, one_long_line}) {
    for (const std::size_t buttons : {1u, 2u}) {
      const MessageBoxLayout layout =
          LayOutMessageBox(text, "caption", buttons, kWindowWidth, kWindowHeight);
      ExpectWellPlaced(layout, buttons);
      ASSERT_GT(layout.Lines.size(), 10u);
      EXPECT_EQ(layout.Lines.front(), text.substr(0, layout.Lines.front().size()));
      // The box uses the window's height: one more line would not fit.
      EXPECT_GT(layout.Box.Bottom - layout.Box.Top + layout.LineHeight, kWindowHeight - 20);
    }
  }
  EXPECT_EQ(LayOutMessageBox(many_lines, "c", 1, kWindowWidth, kWindowHeight).Lines[3], "line 3");
}

}  // namespace
}  // namespace wf::test
