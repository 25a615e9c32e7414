#pragma once
// The save menu as the storage sequences see it. The test presses decide or answers the prompt for the next
// frame; what was drawn last frame is kept, and menu updates and draws are counted by mode.
#include <map>

#include "game2/save/SaveMenuPort.h"

class FakeSaveMenu final : public SaveMenuPort {
public:
    bool decide = false;    // taken by the next DecidePressed
    int32_t answer = -1;    // taken by the next AskYesNo
    int32_t message = -1;   // the last message drawn
    SaveMessageMark mark = SaveMessageMark::None;
    int32_t storageDrawMode = 0;
    bool storageDrawDone = false;
    int32_t positionResets = 0;
    std::map<int32_t, int32_t> updates;
    std::map<int32_t, int32_t> draws;

    void Update(int32_t mode) override { ++updates[mode]; }
    void Draw(int32_t mode) override { ++draws[mode]; }
    void DrawStorage(int32_t mode, bool done) override
    {
        storageDrawMode = mode;
        storageDrawDone = done;
    }
    void DrawMessage(int32_t n, SaveMessageMark m) override
    {
        message = n;
        mark = m;
    }
    void ResetSlotPositions() override { ++positionResets; }
    bool DecidePressed() override
    {
        const bool pressed = decide;
        decide = false;
        return pressed;
    }
    int32_t AskYesNo() override
    {
        const int32_t given = answer;
        answer = -1;
        return given;
    }
};
