// Shared helpers of the tests: code page 932 literals, a temporary working directory, and a
// fixture that runs the game on the headless platform.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "shell/program.h"
#include "tests/common/temp_work_dir.h"

namespace wf::test {

// The code page 932 form of a UTF-8 literal; fails the test when it has no such form.
std::string Sj(std::string_view utf8);

void WriteFile(const std::filesystem::path& path, std::string_view bytes);
std::string ReadFile(const std::filesystem::path& path);

// Writes a 24-bit BMP file of the given pixels (Blue, Green, Red per pixel, top row first).
void WriteBmp(const std::filesystem::path& path, int width, int height,
              const std::vector<std::uint8_t>& bgr);

// The headless platform as the host, a fresh working directory, and a fresh program with its
// game, screens and story, for every test. The fields below name the parts of the program's
// game and screens that tests look at.
class HeadlessTest : public ::testing::Test {
 protected:
  HeadlessTest();
  ~HeadlessTest() override;

  // Runs loop steps of the program (the fixture's own by default) until no box is open and no
  // event is queued, or the program ended; the clock advances by the rest each step would take.
  void RunUntilIdle(int max_steps = 1000) { RunUntilIdle(*Program_, max_steps); }
  void RunUntilIdle(Program& program, int max_steps = 1000);

  HeadlessPlatform Platform_;
  TempWorkDir WorkDir_;
  std::unique_ptr<Program> Program_;
  Game& Game_;
  GameData& CurrentGame_;
  WordTables& Dictionaries_;
  AllBattleStages& BattleStages_;
  ScreenSession& Session_;
};

}  // namespace wf::test
