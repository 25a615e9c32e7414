#pragma once
// A front-end screen's surroundings: the fake world, 2D draws and list file (its contents a resource list
// with the "TITLE_TEX" images and the load menu's resources), a system-text task whose items the draws
// set, the pad cleared and one frame per tick. Frame runs one update and one draw with the buttons pressed
// for that frame only (nothing once the screen has ended itself). Everything goes back to its start after each test.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "game2/system/DaRidiziVude.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/game2/FakeFrontEndWorld.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/FakeResultListFile.h"
#include "support/ravav/RslWriter.h"

class FrontEndFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TaskManager::Init();
        savedFrames = GameFrame;
        GameFrame.frames = 1;
        GameFrame.framesAsFloat = 1.0f;
        savedLanguage = GameSystem.gameLanguage;
        GameSystem.gameLanguage = 1;
        GcPad::ClearButtons();
        SetResultListFileMaker(MakeFakeResultListFile);
        FakeResultListFile::Opened().clear();
        FakeResultListFile::refuseOpen = false;
        SetListImages(4);
        sysMes = new GSysMes();
        DaRidiziVude::sysMes = sysMes;
    }
    void TearDown() override
    {
        DaRidiziVude::sysMes = nullptr;
        TaskHandle(sysMes).Kill();
        TaskManager::Flush();
        FakeResultListFile::Contents().clear();
        FakeResultListFile::refuseOpen = false;
        SetResultListFileMaker(nullptr);
        GcPad::ClearButtons();
        GameSystem.gameLanguage = savedLanguage;
        GameFrame = savedFrames;
    }

    // The list the screens read: "TITLE_TEX" with count images, and the load menu's resource table.
    static void SetListImages(int32_t count)
    {
        RslWriter images;
        images.stringTable = false;
        for (int32_t i = 0; i < count; ++i)
            images.Item("IMG" + std::to_string(i), {'G', 'C', 'T', '0', uint8_t(i), 0, 0, 0});
        RslWriter saveResources;
        saveResources.stringTable = false;
        RslWriter menu;
        menu.stringTable = false;
        saveResources.Table("MENU", menu.Item("A", {1, 2, 3, 4}));
        RslWriter list;
        list.Table("TITLE_TEX", images);
        list.Table("SAVEROAD_RSL", saveResources);
        FakeResultListFile::Contents() = list.Build(true);
    }

    // One tick of a screen: the pad's buttons pressed (with their repeat pulse) for this frame only, its
    // update, then its draw.
    template <typename Screen>
    void Frame(Screen& screen, std::initializer_list<int32_t> pressed = {})
    {
        // The system-text task's own draw drops the items nobody set again.
        sysMes->Draw();
        for (int32_t button : pressed) {
            GcPad::State().buttons[button].trigger = 1;
            GcPad::State().buttons[button].repeat = 1;
        }
        if (Dying(screen))
            return;
        screen.Update();
        if (!Dying(screen))
            screen.Draw();
        for (GcPadButton& button : GcPad::State().buttons)
            button.trigger = button.repeat = 0;
    }

    // A screen that ended itself (the task's own state, which the screens' state fields hide).
    static bool Dying(const Task& task) { return task.state == kTaskDying; }

    // The texts set in the system-text task this frame.
    bool ShowsText(const char* text) const
    {
        for (const GSysMes::Item* item = sysMes->Items(); item != nullptr; item = item->next)
            if (item->shown != 0 && item->text != nullptr && std::strcmp(item->text, text) == 0)
                return true;
        return false;
    }
    const GSysMes::Item* TextItem(const char* text) const
    {
        for (const GSysMes::Item* item = sysMes->Items(); item != nullptr; item = item->next)
            if (item->shown != 0 && item->text != nullptr && std::strcmp(item->text, text) == 0)
                return item;
        return nullptr;
    }

    FakeFrontEndWorld world;
    FakeGameDraw2D draw;
    GSysMes* sysMes = nullptr;
    GameFrameTime savedFrames{};
    int32_t savedLanguage = 0;
};
