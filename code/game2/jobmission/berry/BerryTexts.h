#pragma once
// The shooting mini-game's words: numbers of the interface text table, which holds them from "START" at 34
// to "NOW LOADING" at 52 in every language.
#include <cstdint>

namespace BerryText {
constexpr int32_t kStart = 34, kExit = 35, kEasy = 36, kNormal = 37, kHard = 38, kSpecial = 39, kShipSelect = 40,
                  kShot = 41, kSpeed = 42, kScore = 43, kHiscore = 44, kEnterName = 45, kRanking = 46, kReadyGo = 47,
                  kContinue = 48, kGameOver = 49, kStageClear = 50, kPause = 51, kLoading = 52;
} // namespace BerryText
