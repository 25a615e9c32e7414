#pragma once
// The shooting mini-game's words: numbers of the interface text table (which holds the game's words from
// "START" at 34 to "NOW LOADING" at 48 in every language), and the four words the table lacks, which the
// game shows as they stand in every language.
#include <cstdint>

namespace BerryText {
constexpr int32_t kStart = 34, kExit = 35, kEasy = 36, kNormal = 37, kHard = 38, kSpecial = 39, kScore = 40,
                  kHiscore = 41, kEnterName = 42, kReadyGo = 43, kContinue = 44, kGameOver = 45, kStageClear = 46,
                  kPause = 47, kLoading = 48;
constexpr const char* kShipSelect = "CHARACTOR SELECT";
constexpr const char* kShot = "SHOT";
constexpr const char* kSpeed = "SPEED";
constexpr const char* kRanking = "RANKING";
} // namespace BerryText
