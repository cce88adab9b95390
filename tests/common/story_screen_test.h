// A working directory whose dat folder holds the shipped pictures and sounds, for the story
// screen; the story file in it is the one a test writes, or the shipped one.
#pragma once

#include <string>
#include <vector>

#include "tests/common/test_support.h"

namespace wf::test {

class StoryScreenTest : public HeadlessTest {
 protected:
  // with_shipped_story: dat/story.c.txt is the shipped file too.
  explicit StoryScreenTest(bool with_shipped_story = false);
  ~StoryScreenTest() override;

  // Writes the story file from UTF-8 lines and opens the story.
  void OpenStoryOf(const std::vector<std::string>& utf8_lines);
};

}  // namespace wf::test
