#pragma once
// What the conversation and system message window tests share: a clean task system and message-set list,
// the windows' world kept by the test, a one-frame tick, pad presses, and, for the tests that draw (draws
// set by their constructor), the render layer recording what the windows' texts draw.
#include <gtest/gtest.h>

#include "libsrc2/ravav/render/GcDrawFixture.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/TaskManager.h"
#include "game2/ui/messages/MessageSet.h"
#include "game2/ui/messages/SysMessage.h"
#include "game2/ui/messages/Talk.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/game2/FakeMessageWindowWorld.h"
#include "support/game2/MessageResourceWriter.h"

class MessageWindowFixture : public GcDrawFixture {
protected:
    void SetUp() override
    {
        if (draws)
            GcDrawFixture::SetUp();
        TaskManager::Init();
        MessageSet::DestroyAll();
        GcPad::ClearButtons();
        GameFrame.frames = 1;
        savedLanguage = GameSystem.gameLanguage;
        GameSystem.gameLanguage = 1;
    }
    void TearDown() override
    {
        if (Talk* talk = Talk::Instance())
            talk->Kill();
        if (SysMessage* window = SysMessage::Instance())
            window->Kill();
        TaskManager::Flush();
        TaskManager::Init();
        MessageSet::DestroyAll();
        GcPad::ClearButtons();
        GameSystem.gameLanguage = savedLanguage;
        if (draws)
            GcDrawFixture::TearDown();
    }

    // The pad layer's press flag of a button for the next update only (Release clears it).
    static void Press(int32_t button) { GcPad::State().buttons[button].trigger = 1; }
    static void Hold(int32_t button, bool on) { GcPad::State().buttons[button].hold = on ? 1 : 0; }
    static void Release() { GcPad::ClearButtons(); }

    bool draws = false;
    MessageImages images;
    FakeMessageWindowWorld world;
    int32_t savedLanguage = 0;
};
