// wordfell-kit: builds and checks the merged word file, shows and checks save files, encrypts
// and checks the story file.
// All output is UTF-8; fatal game messages are printed as "caption: text" on standard error.
#include <filesystem>
#include <iostream>
#include <string_view>
#include <vector>

#include "platform/console/console_platform.h"
#include "support/command_line.h"
#include "tools/kit/kit_commands.h"

namespace {

// Shared by Usage and the program info, so the short usage and the standard help list the same
// commands.
constexpr std::string_view kCommands =
    "Commands:\n"
    "  words build DIR   build DIR/dat/Marged.txt from the word sources in DIR/dat\n"
    "  words check DIR   load DIR/dat/Marged.txt as the game does\n"
    "  save show FILE    print every field of a save file\n"
    "  save check FILE   exit 0 only for a save file the game can load\n"
    "  save report [SAVE DIR] [OUT]\n"
    "                    the save's progress as an HTML page (OUT or stdout)\n"
    "  save export [SAVE DIR] [--min-life N] [--level L]\n"
    "                    the save's weak words as TSV for flash cards\n"
    "                    (without SAVE DIR: the player's own save and data)\n"
    "  story encrypt SOURCE OUT\n"
    "                    encrypt a UTF-8 story source into the game's story file\n"
    "  story check FILE  decrypt a story file and count its lines\n"
    "  story decrypt FILE [--key TEXT | --key-hex HEX]\n"
    "                    print a story file's lines (default: the game's key)\n";

// Handed to HandleStandardOptions, which prints it for the standard options before any command is
// parsed.
constexpr wf::ProgramInfo kProgram{
    "wordfell-kit", WF_VERSION, "COMMAND ARGUMENT...",
    "Builds and checks the game's word files, shows and checks saves and reports a save's\n"
    "progress, encrypts, checks and decrypts the story file. All output is UTF-8.\n",
    kCommands};

// Exit status 2 marks bad arguments, apart from the commands' own 0 and 1.
int Usage() {
  std::cerr << "usage: wordfell-kit COMMAND ARGUMENT...\n" << kCommands;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // When a standard option was handled, its status ends the program before any command runs.
  if (const auto status =
          wf::HandleStandardOptions(argc, argv, kProgram, true, std::cout, std::cerr)) {
    return *status;
  }
  // The commands with their own argument forms are matched before the four-argument check below.
  // Each sets the console platform as host, and that platform lives until the command returns.
  if (argc == 5 && std::string_view(argv[1]) == "story" && std::string_view(argv[2]) == "encrypt") {
    wf::ConsolePlatform platform;
    wf::SetHost(&platform);
    return wf::kit::EncryptStory(argv[3], argv[4]);
  }
  if (argc >= 3 && std::string_view(argv[1]) == "save" &&
      (std::string_view(argv[2]) == "report" || std::string_view(argv[2]) == "export")) {
    wf::ConsolePlatform platform;
    wf::SetHost(&platform);
    // Everything after the command name goes on as string views, so the command checks its own
    // arguments.
    return wf::kit::RunProgressCommand(argv[2], {argv + 3, argv + argc});
  }
  if (argc >= 3 && std::string_view(argv[1]) == "story" && std::string_view(argv[2]) == "decrypt") {
    wf::ConsolePlatform platform;
    wf::SetHost(&platform);
    return wf::kit::DecryptStory({argv + 3, argv + argc});
  }
  // The remaining commands all take exactly one target.
  if (argc != 4) return Usage();
  const std::string_view group = argv[1];
  const std::string_view command = argv[2];
  const std::filesystem::path target = argv[3];

  wf::ConsolePlatform platform;
  wf::SetHost(&platform);
  // The error_code overloads keep these checks from throwing, and an unreadable path simply counts
  // as not a directory or not a file.
  std::error_code error;
  if (group == "words" && (command == "build" || command == "check")) {
    // A missing directory is treated as a usage error (exit 2), while a missing save or story file
    // below exits 1 with its message on standard output.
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
  if (group == "story" && command == "check") {
    if (!std::filesystem::is_regular_file(target, error)) {
      std::cout << "no such file: " << target.string() << '\n';
      return 1;
    }
    return wf::kit::CheckStory(target);
  }
  // An unknown group or command pairing ends here with the usage text.
  return Usage();
}
