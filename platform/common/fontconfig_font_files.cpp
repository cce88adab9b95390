/*
 * Asks fontconfig for the file of a family with Japanese coverage, taking the closest match
 * fontconfig offers, which need not be that family.
 */
#include <fontconfig/fontconfig.h>

#include "platform/common/font_files.h"

namespace wf {

std::string FontFileForFamily(const std::string& family) {
  // FcInit runs once, on the first call; if it fails, every call returns empty.
  static const bool ready = FcInit() != FcFalse;
  if (!ready) return {};
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  FcChar8* path = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    file = reinterpret_cast<const char*>(path);
  }
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
}

}  // namespace wf
