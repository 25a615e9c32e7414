#pragma once
// Message sets held by the test: their timing records, a count of playing-flag clears, draw callbacks
// counted when they run, and a cut-scene speed the test switches on.
#include <vector>

#include "game2/system/script/MessageSetTimers.h"

class FakeMessageSetList final : public MessageSetList {
public:
    uint32_t Count() override { return uint32_t(sets.size()); }
    MessageSetTiming* At(uint32_t i) override { return i < sets.size() ? &sets[i] : nullptr; }
    void ClearMessagePlaying() override { ++playingCleared; }
    TaskDrawCallback DrawCallback() override
    {
        return [](void*) { ++Draws(); };
    }
    bool CutSceneTimesMessages(float* speed) override
    {
        if (!cutScene)
            return false;
        *speed = cutSceneSpeed;
        return true;
    }

    static int& Draws()
    {
        static int draws = 0;
        return draws;
    }

    std::vector<MessageSetTiming> sets;
    int playingCleared = 0;
    bool cutScene = false;
    float cutSceneSpeed = 1.0f;
};
