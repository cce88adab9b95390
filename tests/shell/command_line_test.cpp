// The standard options of the programs: --help and --version answered on standard output with
// status 0, anything else refused (the game) or left to the program (the kit).
#include "support/command_line.h"

#include <sstream>
#include <vector>

#include "tests/common/test_support.h"

namespace wf::test {
namespace {

// The expected texts below are built from these fields. The name heads the usage line and every
// refusal, the version follows "(Wordfell)" on the version line, and the last two fields appear in
// the help between blank lines.
constexpr ProgramInfo kInfo{"prog", "9.8.7", "[OPTION]", "Does a thing.\n", "Files: here.\n"};

// An empty Status means the program goes on to run, and a value is the status it ends with.
struct Outcome {
  std::optional<int> Status;
  std::string Out;
  std::string Err;
};

Outcome Handle(std::vector<const char*> arguments, bool accept_other) {
  // Callers list only the options, and the program name is put first as argv[0].
  arguments.insert(arguments.begin(), "prog");
  std::ostringstream out;
  std::ostringstream err;
  const auto status = HandleStandardOptions(static_cast<int>(arguments.size()), arguments.data(),
                                            kInfo, accept_other, out, err);
  return {status, out.str(), err.str()};
}

TEST(StandardOptions, HelpAndVersionAnswerOnStandardOutput) {
  for (const char* help : {"--help", "-h"}) {
    const Outcome outcome = Handle({help}, false);
    EXPECT_EQ(outcome.Status, 0);
    EXPECT_EQ(outcome.Out,
              "Usage: prog [OPTION]\nDoes a thing.\n\nFiles: here.\n\nOptions:\n"
              "  -h, --help     display this help and exit\n"
              "  -V, --version  output version information and exit\n");
    EXPECT_EQ(outcome.Err, "");
  }
  for (const char* version : {"--version", "-V"}) {
    // These are asked with accept_other true, so the version answer holds whichever way other
    // arguments are treated.
    const Outcome outcome = Handle({version}, true);
    EXPECT_EQ(outcome.Status, 0);
    EXPECT_EQ(outcome.Out.substr(0, outcome.Out.find('\n')), "prog (Wordfell) 9.8.7");
    EXPECT_NE(outcome.Out.find("NO WARRANTY"), std::string::npos);
  }
}

TEST(StandardOptions, OtherArgumentsAreRefusedOrLeftToTheProgram) {
  struct Case {
    std::vector<const char*> Arguments;
    const char* Refusal;
  };
  const Case cases[] = {
      {{"--bogus"}, "prog: unrecognized option '--bogus'\n"},
      {{"-x"}, "prog: invalid option -- 'x'\n"},
      {{"words", "build", "dir"}, "prog: unexpected argument 'words'\n"},
  };
  for (const Case& c : cases) {
    const Outcome refused = Handle(c.Arguments, false);
    // Refused arguments give status 2, and the reason and a pointer to --help go to standard error
    // only.
    EXPECT_EQ(refused.Status, 2);
    EXPECT_EQ(refused.Out, "");
    EXPECT_EQ(refused.Err, std::string(c.Refusal) + "Try 'prog --help' for more information.\n");

    const Outcome left = Handle(c.Arguments, true);
    // Left to the program, there is no status and nothing is written on either stream.
    EXPECT_FALSE(left.Status);
    EXPECT_EQ(left.Out + left.Err, "");
  }
  EXPECT_FALSE(Handle({}, false).Status) << "no argument: the program runs";
}

}  // namespace
}  // namespace wf::test
