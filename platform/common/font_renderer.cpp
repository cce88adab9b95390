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
  const char* name;    // UTF-8
  const char* family;  // font family (FontFileForFamily)
};
constexpr FontAlias kAliases[] = {
    {"ＭＳ ゴシック", "IPAGothic"},
    {"ＭＳ 明朝", "IPAMincho"},
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"ＭＳ Ｐ明朝", "IPAPMincho"},
};

struct Glyph {
  int width = 0;
  int rows = 0;
  int left = 0;                   // from the pen position to the bitmap's left column
  int top = 0;                    // from the baseline up to the bitmap's top row
  int advance = 0;                // pixels
  std::vector<std::uint8_t> ink;  // width × rows, 1 = ink
};

class SizedFont {
 public:
  SizedFont(FT_Face face, int height, bool bold) : face_(face), height_(height), bold_(bold) {}

  int Ascent() {
    Select();
    return static_cast<int>((face_->size->metrics.ascender + 32) >> 6);
  }

  const Glyph& GlyphFor(char32_t code_point) {
    auto found = glyphs_.find(code_point);
    if (found != glyphs_.end()) return found->second;
    return glyphs_.emplace(code_point, Render(code_point)).first->second;
  }

 private:
  void Select() {
    FT_Size_RequestRec request{};
    request.type = FT_SIZE_REQUEST_TYPE_CELL;
    request.height = static_cast<FT_Long>(height_) << 6;
    FT_Request_Size(face_, &request);
  }

  Glyph Render(char32_t code_point) {
    Select();
    Glyph glyph;
    const FT_UInt index = FT_Get_Char_Index(face_, code_point);
    if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return glyph;
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.rows = static_cast<int>(bitmap.rows);
    const int source_width = static_cast<int>(bitmap.width);
    glyph.width = source_width + (bold_ ? 1 : 0);
    glyph.ink.assign(static_cast<std::size_t>(glyph.width) * glyph.rows, 0);
    std::vector<std::uint8_t> source(static_cast<std::size_t>(source_width) + 2);
    for (int row = 0; row < glyph.rows; ++row) {
      const unsigned char* line = bitmap.buffer + row * bitmap.pitch;
      for (int column = 0; column < source_width; ++column) {
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
          source[column] = (line[column >> 3] & (0x80 >> (column & 7))) != 0;
        } else {
          source[column] = line[column] >= 128;
        }
      }
      std::uint8_t* ink = glyph.ink.data() + row * glyph.width;
      for (int column = 0; column < source_width; ++column) {
        if (!source[column]) continue;
        ink[column] = 1;
        // Bold: one more pixel of ink to the right of every ink pixel; small text leaves a
        // one-pixel gap before the next stroke open.
        if (bold_ && (height_ > kSmallTextMaxHeight || !source[column + 2] || source[column + 1])) {
          ink[column + 1] = 1;
        }
      }
    }
    if (bold_) glyph.advance += 1;
    return glyph;
  }

  FT_Face face_;
  int height_;
  bool bold_;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

class FontCache {
 public:
  FontCache() { FT_Init_FreeType(&library_); }
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  SizedFont* Find(const FontSpec& spec) {
    const auto key = std::make_tuple(spec.name, spec.height, spec.bold);
    auto found = sized_.find(key);
    if (found != sized_.end()) return found->second.get();
    FT_Face face = FaceFor(spec.name);
    if (face == nullptr) return nullptr;
    auto sized = std::make_unique<SizedFont>(face, spec.height, spec.bold);
    SizedFont* result = sized.get();
    sized_.emplace(key, std::move(sized));
    return result;
  }

  std::string FileFor(std::string_view cp932_name) {
    return FontFileForFamily(FamilyFor(cp932_name));
  }

 private:
  static std::string FamilyFor(std::string_view cp932_name) {
    const std::string utf8 = ToUtf8(cp932_name);
    for (const FontAlias& alias : kAliases) {
      if (utf8 == alias.name) return alias.family;
    }
    return utf8;
  }

  FT_Face FaceFor(const std::string& cp932_name) {
    auto found = faces_.find(cp932_name);
    if (found != faces_.end()) return found->second;
    FT_Face face = nullptr;
    const std::string file = FileFor(cp932_name);
    if (library_ == nullptr || file.empty() || FT_New_Face(library_, file.c_str(), 0, &face) != 0) {
      face = nullptr;
    }
    faces_.emplace(cp932_name, face);
    return face;
  }

  FT_Library library_ = nullptr;
  std::map<std::string, FT_Face> faces_;
  std::map<std::tuple<std::string, int, bool>, std::unique_ptr<SizedFont>> sized_;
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
  SizedFont* font = spec.height > 0 ? Fonts().Find(spec) : nullptr;
  if (font == nullptr) return 0;
  int width = 0;
  for (std::size_t at = 0; at < text.size();) {
    const Cp932Char character = DecodeCp932At(text, at);
    at += character.bytes;
    width += font->GlyphFor(character.code_point).advance;
  }
  return width;
}

void RenderText(const PixelSurface& target, int x, int y, std::string_view text,
                const FontSpec& spec, Pixel colour) {
  if (text.empty() || spec.height <= 0) return;
  SizedFont* font = Fonts().Find(spec);
  if (font == nullptr) return;
  const int baseline = y + font->Ascent();
  int pen = x;
  for (std::size_t at = 0; at < text.size();) {
    const Cp932Char character = DecodeCp932At(text, at);
    at += character.bytes;
    const Glyph& glyph = font->GlyphFor(character.code_point);
    const int left = pen + glyph.left;
    const int top = baseline - glyph.top;
    for (int row = 0; row < glyph.rows; ++row) {
      const int ty = top + row;
      if (ty < 0 || ty >= target.height) continue;
      std::uint8_t* line = target.pixels + static_cast<std::ptrdiff_t>(ty) * target.stride;
      const std::uint8_t* ink = glyph.ink.data() + row * glyph.width;
      for (int column = 0; column < glyph.width; ++column) {
        const int tx = left + column;
        if (!ink[column] || tx < 0 || tx >= target.width) continue;
        std::uint8_t* pixel = line + tx * 3;
        pixel[0] = colour.Blue;
        pixel[1] = colour.Green;
        pixel[2] = colour.Red;
      }
    }
    pen += glyph.advance;
  }
}

}  // namespace wf
