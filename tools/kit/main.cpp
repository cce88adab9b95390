// wordfell-kit: builds and checks the merged word file, shows and checks save files.
// All output is UTF-8; fatal game messages are printed as "caption: text" on standard error.
#include <filesystem>
#include <iostream>
#include <string_view>

#include "platform/console/console_platform.h"
#include "tools/kit/kit_commands.h"

namespace {

constexpr std::string_view kUsage =
    "usage:\n"
    "  wordfell-kit words build DIR   build DIR/dat/Marged.txt from the word sources in DIR/dat\n"
    "  wordfell-kit words check DIR   load DIR/dat/Marged.txt as the game does\n"
    "  wordfell-kit save show FILE    print every field of a save file\n"
    "  wordfell-kit save check FILE   exit 0 only for a save file the game can load\n";

int Usage() {
  std::cerr << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Usage();
  const std::string_view group = argv[1];
  const std::string_view command = argv[2];
  const std::filesystem::path target = argv[3];

  wf::ConsolePlatform platform;
  wf::SetHost(&platform);
  std::error_code error;
  if (group == "words" && (command == "build" || command == "check")) {
    if (!std::filesystem::is_directory(target, error)) {
      std::cerr << "not a directory: " << target.string() << '\n';
      return Usage();
    }
    return command == "build" ? wf::kit::BuildWords(target) : wf::kit::CheckWords(target);
  }
  if (group == "save" && (command == "show" || command == "check")) {
    if (!std::filesystem::is_regular_file(target, error)) {
      std::cout << "no such file: " << target.string() << '\n';
      return 1;
    }
    return command == "show" ? wf::kit::ShowSave(target) : wf::kit::CheckSave(target);
  }
  return Usage();
}
