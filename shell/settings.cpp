#include "shell/settings.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <span>

#include "platform/common/safe_file.h"
#include "platform/platform.h"

namespace wf {
namespace {

// A settings file is a few dozen bytes; anything far larger is not one.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<int> ReadScale(std::string_view value) {
  int scale = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), scale);
  if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
  if (scale < 0 || scale > kMaxSettingsScale) return std::nullopt;
  return scale;
}

std::optional<bool> ReadSwitch(std::string_view value) {
  for (std::string_view on : {"1", "true", "on", "yes"}) {
    if (value == on) return true;
  }
  for (std::string_view off : {"0", "false", "off", "no"}) {
    if (value == off) return false;
  }
  return std::nullopt;
}

void ApplyLine(std::string_view line, Settings& settings) {
  line = Trim(line);
  if (line.empty() || line.front() == '#' || line.front() == ';' || line.front() == '[') return;
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  const std::string_view key = Trim(line.substr(0, equals));
  const std::string_view value = Trim(line.substr(equals + 1));
  if (key == "scale") {
    if (const auto scale = ReadScale(value)) settings.Scale = *scale;
  } else if (key == "fullscreen") {
    if (const auto on = ReadSwitch(value)) settings.Fullscreen = *on;
  } else if (key == "speech") {
    if (const auto on = ReadSwitch(value)) settings.Speech = *on;
  }
}

}  // namespace

Settings ParseSettings(std::string_view text) {
  Settings settings;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    ApplyLine(text.substr(0, end), settings);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return settings;
}

std::string FormatSettings(const Settings& settings) {
  const auto on_off = [](bool on) { return on ? "on" : "off"; };
  return "# Wordfell settings (scale 0 = fit the desktop)\n"
         "scale=" +
         std::to_string(settings.Scale) + "\nfullscreen=" + on_off(settings.Fullscreen) +
         "\nspeech=" + on_off(settings.Speech) + "\n";
}

Settings LoadSettings() {
  std::string text;
  if (ReadRegularFile(HostSettingsPath(), kMaxFileBytes, text) != FileReadStatus::kRead) return {};
  return ParseSettings(text);
}

bool SaveSettings(const Settings& settings) {
  const std::filesystem::path path(HostSettingsPath());
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  if (error) return false;
  const std::string text = FormatSettings(settings);
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                            text.size());
  // Written beside the file and renamed over it only when complete.
  return ReplaceFileDurably(path.string(), ".tmp", {bytes});
}

}  // namespace wf
