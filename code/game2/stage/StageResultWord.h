#pragma once
// The mission result word's frame, apart from its drawing: what one frame of the display shows, and the
// word and scale of each language.
#include <cstdint>

struct StageResultDisplay;

struct StageResultWord {
    const char* text; // UTF-8; empty for the kind without a word
    float scaleX;
    float scaleY;
};

// The word of a result kind (0 success, 1 failure, 2 none) in a game language.
StageResultWord ResultWordOf(int32_t language, int32_t kind);

struct ResultWordFrame {
    bool draw;
    uint32_t colour; // 0xRRGGBBAA
};

// Advances the display by one frame (its tween, the start delay, the blink) and says whether and in which
// colour the word shows this frame. enemyActionFlag is the actor manager's, or null without one.
ResultWordFrame StepResultWord(StageResultDisplay& display, float* enemyActionFlag);
