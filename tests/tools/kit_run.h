// Runs the built wordfell-kit with arguments and collects its exit status and output.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace wf::test {

struct KitRun {
  int Status;
  std::string Output;  // standard output and standard error, UTF-8
};

// Runs a shell command line with its standard error joined to its standard output.
inline KitRun RunCommand(const std::string& command_line) {
  const std::string command = command_line + " 2>&1";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  if (pipe == nullptr) return {-1, ""};
  std::string output;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    output.append(buffer, got);
  }
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

inline KitRun Kit(const std::string& arguments) {
  return RunCommand(std::string(WF_KIT_PATH) + " " + arguments);
}

inline bool Has(const KitRun& run, const std::string& line) {
  return run.Output.find(line) != std::string::npos;
}

}  // namespace wf::test
