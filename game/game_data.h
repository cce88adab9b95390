// The one record of all progress and of the screen in use, saved whole as the payload of
// "save.dat". Its byte layout is the save file's, so every field keeps its fixed offset.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace wf {

// The screen a game is on, saved as the byte GameData::ScreenState.
enum class Screen : std::uint8_t {
  kTitle = 1,
  kStageSelect = 2,
  kStageIntro = 3,
  kQuestion = 4,
  kAnswer = 5,
  kDead = 6,
  kNightfall = 7,
  kStageClear = 8,
  kStory = 9,
  kRangeSettings = 10,
};
inline constexpr std::uint8_t kFirstScreen = static_cast<std::uint8_t>(Screen::kTitle);
inline constexpr std::uint8_t kLastScreen = static_cast<std::uint8_t>(Screen::kRangeSettings);

inline constexpr int kMaxStageWords = 400;
inline constexpr int kMaxPoolEntries = 10000;
inline constexpr int kChoiceCount = 8;
// The hit points of every run at its start.
inline constexpr int kStartHitPoints = 3;

#pragma pack(push, 1)

struct StageProgress {
  std::uint8_t WordLife[kMaxStageWords];  // WordLife[n - 1] for word number n
  std::uint8_t Cleared;
};

// Arrays are stored 0-based; the game's word, pool and choice numbers are 1-based, so entry k
// lives at index k - 1.
struct GameData {
  StageProgress Stages[25];
  std::uint8_t ScreenState;
  std::uint8_t Stage;
  std::uint8_t Graded;
  std::int32_t HP;
  std::int32_t PoolWord[kMaxPoolEntries];
  std::uint8_t PoolStage[kMaxPoolEntries];
  std::int32_t PoolCount;
  std::int32_t QuestionIndex;
  std::int32_t KnownCount;
  std::int32_t MissedWord[kMaxPoolEntries];
  std::uint8_t MissedStage[kMaxPoolEntries];
  std::int32_t MissedCount;
  std::int32_t Choices[kChoiceCount];
  std::uint8_t QuestionStage;
  std::uint8_t Reserved1[3];
  std::int32_t CorrectChoice;
  std::uint8_t LevelFrom;
  std::uint8_t LevelTo;
  std::uint8_t Reserved2[2];
};

#pragma pack(pop)

static_assert(std::endian::native == std::endian::little, "the save layout is little-endian");
static_assert(sizeof(StageProgress) == 401);
static_assert(offsetof(GameData, ScreenState) == 10025);
static_assert(offsetof(GameData, Stage) == 10026);
static_assert(offsetof(GameData, Graded) == 10027);
static_assert(offsetof(GameData, HP) == 10028);
static_assert(offsetof(GameData, PoolWord) == 10032);
static_assert(offsetof(GameData, PoolStage) == 50032);
static_assert(offsetof(GameData, PoolCount) == 60032);
static_assert(offsetof(GameData, QuestionIndex) == 60036);
static_assert(offsetof(GameData, KnownCount) == 60040);
static_assert(offsetof(GameData, MissedWord) == 60044);
static_assert(offsetof(GameData, MissedStage) == 100044);
static_assert(offsetof(GameData, MissedCount) == 110044);
static_assert(offsetof(GameData, Choices) == 110048);
static_assert(offsetof(GameData, QuestionStage) == 110080);
static_assert(offsetof(GameData, CorrectChoice) == 110084);
static_assert(offsetof(GameData, LevelFrom) == 110088);
static_assert(offsetof(GameData, LevelTo) == 110089);
static_assert(sizeof(GameData) == 110092);

// The save payload sizes of the current and the previous version.
inline constexpr std::size_t kGameDataSizeVer3 = sizeof(GameData);
inline constexpr std::size_t kGameDataSizeVer2 = offsetof(GameData, LevelFrom);

// The screen of a record, which must hold one of the values of Screen.
inline Screen ScreenOf(const GameData& record) {
  return static_cast<Screen>(record.ScreenState);
}
inline void SetScreen(GameData& record, Screen screen) {
  record.ScreenState = static_cast<std::uint8_t>(screen);
}

}  // namespace wf
