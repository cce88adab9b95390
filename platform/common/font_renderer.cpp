/*
 * Draws and measures code page 932 text with FreeType as one-bit, unblended glyphs. FontCache
 * turns a font name into a face, through the alias table and FontFileForFamily, and turns a name,
 * height and bold flag into a SizedFont. Each SizedFont renders a code point once and keeps the
 * result. MeasureText and RenderText decode the text one character at a time and move by each
 * glyph's advance, so the measured width matches the drawn width. Every cache lives in one
 * function-level static for the whole run, with no locking.
 */
#include "platform/common/font_renderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/common/cp932_decoder.h"
#include "platform/common/font_files.h"

namespace wf {
namespace {

// The Japanese system fonts the screens name, and the free fonts that stand in for them.
struct FontAlias {
  // Compared with the font name after it is decoded to UTF-8; Family is what fontconfig is asked
  // for.
  const char* Name;    // UTF-8
  const char* Family;  // font family (FontFileForFamily)
};
constexpr FontAlias kAliases[] = {
    {"ＭＳ ゴシック", "IPAGothic"},
    {"ＭＳ 明朝", "IPAMincho"},
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"ＭＳ Ｐ明朝", "IPAPMincho"},
};

// Ink holds one byte per pixel, row after row, Width bytes per row; for bold, Width already counts
// the extra column.
struct Glyph {
  int Width = 0;
  int Rows = 0;
  int Left = 0;                   // from the pen position to the bitmap's left column
  int Top = 0;                    // from the baseline up to the bitmap's top row
  int Advance = 0;                // pixels
  std::vector<std::uint8_t> Ink;  // width × rows, 1 = ink
};

// Does not own Face_; SizedFonts of different heights or weights share one face per font name.
class SizedFont {
 public:
  SizedFont(FT_Face face, int height, bool bold) : Face_(face), Height_(height), Bold_(bold) {}

  // Ascender is 26.6 fixed point, and adding 32 rounds it to the nearest pixel: 870/64 ≈ 13.6
  // gives (870+32)>>6 = 14.
  int Ascent() {
    Select();
    return static_cast<int>((Face_->size->metrics.ascender + 32) >> 6);
  }

  const Glyph& GlyphFor(char32_t code_point) {
    auto found = Glyphs_.find(code_point);
    if (found != Glyphs_.end()) return found->second;
    return Glyphs_.emplace(code_point, Render(code_point)).first->second;
  }

 private:
  // Runs before every use because the shared face may still carry the size another SizedFont last
  // set.
  void Select() {
    FT_Size_RequestRec request{};
    request.type = FT_SIZE_REQUEST_TYPE_CELL;
    request.height = static_cast<FT_Long>(Height_) << 6;
    FT_Request_Size(Face_, &request);
  }

  Glyph Render(char32_t code_point) {
    Select();
    Glyph glyph;
    const FT_UInt index = FT_Get_Char_Index(Face_, code_point);
    // A failed load leaves an empty glyph with zero advance; it is cached too, so it is not
    // retried.
    if (FT_Load_Glyph(Face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return glyph;
    const FT_GlyphSlot slot = Face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.Advance = static_cast<int>((slot->advance.x + 32) >> 6);
    glyph.Left = slot->bitmap_left;
    glyph.Top = slot->bitmap_top;
    glyph.Rows = static_cast<int>(bitmap.rows);
    const int source_width = static_cast<int>(bitmap.width);
    glyph.Width = source_width + (Bold_ ? 1 : 0);
    glyph.Ink.assign(static_cast<std::size_t>(glyph.Width) * glyph.Rows, 0);
    // Two spare zero entries past the width, so the bold look-ahead at the right edge reads no
    // ink.
    std::vector<std::uint8_t> source(static_cast<std::size_t>(source_width) + 2);
    for (int row = 0; row < glyph.Rows; ++row) {
      const unsigned char* line = bitmap.buffer + row * bitmap.pitch;
      for (int column = 0; column < source_width; ++column) {
        // Bits run from most significant first: column 10 reads byte 1 with mask 0x80 >> 2 = 0x20.
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
          source[column] = (line[column >> 3] & (0x80 >> (column & 7))) != 0;
        } else {
          // Any bitmap that is not one-bit is thresholded at half intensity.
          source[column] = line[column] >= 128;
        }
      }
      std::uint8_t* ink = glyph.Ink.data() + row * glyph.Width;
      for (int column = 0; column < source_width; ++column) {
        if (!source[column]) continue;
        ink[column] = 1;
        // Bold: one more pixel of ink to the right of every ink pixel; small text leaves a
        // one-pixel gap before the next stroke open.
        if (Bold_ && (Height_ > kSmallTextMaxHeight || !source[column + 2] || source[column + 1])) {
          // Small text with a row of 1 0 1: column 0 is not widened, since column 1 is empty and
          // column 2 is ink, so the gap survives.
          ink[column + 1] = 1;
        }
      }
    }
    // The extra pixel of advance pays for the widened column.
    if (Bold_) glyph.Advance += 1;
    return glyph;
  }

  FT_Face Face_;
  int Height_;
  bool Bold_;
  std::unordered_map<char32_t, Glyph> Glyphs_;
};

class FontCache {
 public:
  FontCache() { FT_Init_FreeType(&Library_); }
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // Null when no face is found; otherwise the SizedFont is owned by Sized_ and stays valid for the
  // run.
  SizedFont* Find(const FontSpec& spec) {
    const auto key = std::make_tuple(spec.Name, spec.Height, spec.Bold);
    auto found = Sized_.find(key);
    if (found != Sized_.end()) return found->second.get();
    FT_Face face = FaceFor(spec.Name);
    if (face == nullptr) return nullptr;
    auto sized = std::make_unique<SizedFont>(face, spec.Height, spec.Bold);
    SizedFont* result = sized.get();
    Sized_.emplace(key, std::move(sized));
    return result;
  }

  std::string FileFor(std::string_view cp932_name) {
    return FontFileForFamily(FamilyFor(cp932_name));
  }

 private:
  // A name outside the alias table goes to fontconfig unchanged.
  static std::string FamilyFor(std::string_view cp932_name) {
    const std::string utf8 = ToUtf8(cp932_name);
    for (const FontAlias& alias : kAliases) {
      if (utf8 == alias.Name) return alias.Family;
    }
    return utf8;
  }

  // Failures are cached as null too, so a missing font is searched for only once.
  FT_Face FaceFor(const std::string& cp932_name) {
    auto found = Faces_.find(cp932_name);
    if (found != Faces_.end()) return found->second;
    FT_Face face = nullptr;
    const std::string file = FileFor(cp932_name);
    if (Library_ == nullptr || file.empty() || FT_New_Face(Library_, file.c_str(), 0, &face) != 0) {
      face = nullptr;
    }
    Faces_.emplace(cp932_name, face);
    return face;
  }

  FT_Library Library_ = nullptr;
  std::map<std::string, FT_Face> Faces_;
  std::map<std::tuple<std::string, int, bool>, std::unique_ptr<SizedFont>> Sized_;
};

FontCache& Fonts() {
  static FontCache cache;
  return cache;
}

}  // namespace

std::string ResolveFontFile(std::string_view font_name) {
  return Fonts().FileFor(font_name);
}

int MeasureText(std::string_view text, const FontSpec& spec) {
  // A height of zero or less measures as 0 without touching the caches.
  SizedFont* font = spec.Height > 0 ? Fonts().Find(spec) : nullptr;
  if (font == nullptr) return 0;
  int width = 0;
  for (std::size_t at = 0; at < text.size();) {
    const Cp932Char character = DecodeCp932At(text, at);
    at += character.Bytes;
    width += font->GlyphFor(character.CodePoint).Advance;
  }
  return width;
}

void RenderText(const PixelSurface& target, int x, int y, std::string_view text,
                const FontSpec& spec, Pixel colour) {
  if (text.empty() || spec.Height <= 0) return;
  SizedFont* font = Fonts().Find(spec);
  if (font == nullptr) return;
  // y is the top of the line: with y = 10 and an ascent of 13 the baseline is 23, and a glyph with
  // Top 11 starts on row 12.
  const int baseline = y + font->Ascent();
  int pen = x;
  for (std::size_t at = 0; at < text.size();) {
    const Cp932Char character = DecodeCp932At(text, at);
    at += character.Bytes;
    const Glyph& glyph = font->GlyphFor(character.CodePoint);
    const int left = pen + glyph.Left;
    const int top = baseline - glyph.Top;
    for (int row = 0; row < glyph.Rows; ++row) {
      const int ty = top + row;
      // Clips row by row, so a glyph partly off the surface still draws its visible part.
      if (ty < 0 || ty >= target.Height) continue;
      std::uint8_t* line = target.Pixels + static_cast<std::ptrdiff_t>(ty) * target.Stride;
      const std::uint8_t* ink = glyph.Ink.data() + row * glyph.Width;
      for (int column = 0; column < glyph.Width; ++column) {
        const int tx = left + column;
        if (!ink[column] || tx < 0 || tx >= target.Width) continue;
        // Three bytes per pixel in blue, green, red order; ink overwrites the pixel without
        // blending.
        std::uint8_t* pixel = line + tx * 3;
        pixel[0] = colour.Blue;
        pixel[1] = colour.Green;
        pixel[2] = colour.Red;
      }
    }
    pen += glyph.Advance;
  }
}

}  // namespace wf
