#pragma once
// A town menu's surroundings: the fake menu world, sound slots and item lists installed, the pad cleared,
// one frame per tick; and a small menu of the framework that records what it is told. Everything goes back
// to its start after each test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game2/menu/WmMenuManager.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/FakeWmItemColumn.h"
#include "support/game2/FakeWmMenuWorld.h"

// Records its decisions and selection changes as "decide ROW ITEM" and "select ROW ITEM".
class RecordingWmMenu final : public WmMenuManager {
public:
    explicit RecordingWmMenu(InteractionCountTypes kind = kKindShop)
        : WmMenuManager(kind, "MENU", false, 0, 0, 0x31A550FFu)
    {
    }
    void QueueDraw() override {}
    bool IsRunning() override { return true; }
    bool CanDecide(int32_t row) override { return row != refusedRow; }
    void OnDecide(int32_t row, int32_t item) override
    {
        events.push_back("decide " + std::to_string(row) + " " + std::to_string(item));
    }
    void OnSelectionChanged(int32_t row, int32_t item) override
    {
        events.push_back("select " + std::to_string(row) + " " + std::to_string(item));
    }

    std::vector<std::string> events;
    int32_t refusedRow = -2;
};

class WmMenuFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedFrames = GameFrame;
        GameFrame.frames = 1;
        GameFrame.framesAsFloat = 1.0f;
        SetGameSoundSlots(&sound);
        SetWmItemColumnMaker(&FakeWmItemColumn::Make);
        GcPad::ClearButtons();
    }
    void TearDown() override
    {
        GcPad::ClearButtons();
        SetWmItemColumnMaker(nullptr);
        SetGameSoundSlots(nullptr);
        GameFrame = savedFrames;
    }

    // Presses buttons (pressed this frame and their repeat pulse) for the next frame only.
    static void PressOnce(std::initializer_list<int32_t> buttons)
    {
        for (int32_t button : buttons) {
            GcPad::State().buttons[button].trigger = 1;
            GcPad::State().buttons[button].repeat = 1;
        }
    }
    static void Release()
    {
        for (GcPadButton& button : GcPad::State().buttons)
            button.trigger = button.repeat = 0;
    }
    // The sounds played since the last call, as ids.
    std::vector<int32_t> TakeSounds()
    {
        std::vector<int32_t> ids;
        for (const std::string& call : sound.calls) {
            if (call.rfind("play ", 0) == 0)
                ids.push_back(std::stoi(call.substr(5)));
        }
        sound.calls.clear();
        return ids;
    }

    FakeWmMenuWorld world;
    FakeGameSoundSlots sound;
    GameFrameTime savedFrames{};
};
