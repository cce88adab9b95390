// The options every program of the game answers in the usual GNU way: --help and --version.
#pragma once

#include <optional>
#include <ostream>
#include <string_view>

namespace wf {

struct ProgramInfo {
  std::string_view Name;      // "wordfell"
  std::string_view Version;   // "1.0.0"
  std::string_view Synopsis;  // what follows the name on the "Usage:" line
  std::string_view Summary;   // what the program does, a paragraph
  std::string_view Details;   // commands, files: printed before the options
};

// Handles --help / -h and --version / -V as the first argument: prints to out and gives exit
// status 0. When accept_other is false, any other argument is refused on err ("unrecognized
// option", "Try '... --help'") with status 2. Returns nothing when the program should run.
std::optional<int> HandleStandardOptions(int argc, const char* const* argv, const ProgramInfo& info,
                                         bool accept_other, std::ostream& out, std::ostream& err);

}  // namespace wf
