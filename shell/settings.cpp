#include "shell/settings.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace wf {
namespace {

constexpr int kMaxScale = 16;

bool ParseInt(std::string_view text, int low, int high, int& value) {
  int parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (error != std::errc{} || end != text.data() + text.size()) return false;
  if (parsed < low || parsed > high) return false;
  value = parsed;
  return true;
}

bool ParseBool(std::string_view text, bool& value) {
  int parsed = 0;
  if (!ParseInt(text, 0, 1, parsed)) return false;
  value = parsed == 1;
  return true;
}

}  // namespace

Settings LoadSettings() {
  Settings settings;
  std::ifstream in(HostSettingsPath(), std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string_view key = std::string_view(line).substr(0, equals);
    const std::string_view value = std::string_view(line).substr(equals + 1);
    if (key == "scale") {
      ParseInt(value, 0, kMaxScale, settings.scale);
    } else if (key == "fullscreen") {
      ParseBool(value, settings.fullscreen);
    } else if (key == "speech") {
      ParseBool(value, settings.speech);
    }
  }
  return settings;
}

bool SaveSettings(const Settings& settings) {
  const std::filesystem::path path(HostSettingsPath());
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "scale=" << settings.scale << "\nfullscreen=" << (settings.fullscreen ? 1 : 0)
      << "\nspeech=" << (settings.speech ? 1 : 0) << "\n";
  out.close();
  return !out.fail();
}

}  // namespace wf
