/*
 * Answers --help, -h, --version and -V when given as the first argument, and otherwise either lets
 * the program run or refuses the argument in the GNU style. HandleStandardOptions is the only
 * entry point; the two printers in the anonymous namespace only format the fields of ProgramInfo.
 */
#include "support/command_line.h"

namespace wf {
namespace {

void PrintVersion(const ProgramInfo& info, std::ostream& out) {
  out << info.Name << " (Wordfell) " << info.Version << "\n"
      << "Copyright (C) 2026 The Wordfell developers.\n"
         "License: MIT for the program; CC BY-SA for the game data.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

void PrintHelp(const ProgramInfo& info, std::ostream& out) {
  out << "Usage: " << info.Name << ' ' << info.Synopsis << '\n'
      << info.Summary << '\n'
      << info.Details << "\nOptions:\n  -h, --help     display this help and exit\n"
      << "  -V, --version  output version information and exit\n";
}

}  // namespace

std::optional<int> HandleStandardOptions(int argc, const char* const* argv, const ProgramInfo& info,
                                         bool accept_other, std::ostream& out, std::ostream& err) {
  // With no arguments there is nothing to handle. Only argv[1] is ever examined; any later
  // arguments are left to the caller.
  if (argc < 2) return std::nullopt;
  const std::string_view first = argv[1];
  if ((first == "--help" || first == "-h")) {
    PrintHelp(info, out);
    return 0;
  }
  if ((first == "--version" || first == "-V")) {
    PrintVersion(info, out);
    return 0;
  }
  // A program that parses its own arguments passes accept_other, so nothing is refused here.
  if (accept_other) return std::nullopt;
  // A lone "-" fails the size test and is reported as an unexpected argument. "-x" is printed as x
  // without its dash. Status 2 is the usual usage-error exit.
  if (first.starts_with("--")) {
    err << info.Name << ": unrecognized option '" << first << "'\n";
  } else if (first.starts_with("-") && first.size() > 1) {
    err << info.Name << ": invalid option -- '" << first.substr(1) << "'\n";
  } else {
    err << info.Name << ": unexpected argument '" << first << "'\n";
  }
  err << "Try '" << info.Name << " --help' for more information.\n";
  return 2;
}

}  // namespace wf
