#pragma once
// Sets the game language for the life of the object and puts the earlier one back, so a test can read the
// interface texts of one table without leaving it chosen for the tests after it.
#include <cstdint>

#include "game2/system/main/GameSystem.h"

class ScopedGameLanguage {
public:
    explicit ScopedGameLanguage(int32_t language) : saved(GameSystem.gameLanguage)
    {
        GameSystem.gameLanguage = language;
    }
    ~ScopedGameLanguage() { GameSystem.gameLanguage = saved; }
    ScopedGameLanguage(const ScopedGameLanguage&) = delete;
    ScopedGameLanguage& operator=(const ScopedGameLanguage&) = delete;

private:
    const int32_t saved;
};
