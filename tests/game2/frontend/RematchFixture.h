#pragma once
// The boss-rematch screen's surroundings: the front-end fixture with the rematch world's fake and one list
// file that serves as the menu, battle and save lists (the battle's banner and image tables in its first
// two entries, the menu's seven named tables and the save's resources after them). Helpers drive a set-up
// task to its menu, through the decide animation to its battle, and through the countdown into the fight.
#include <string>

#include "FrontEndFixture.h"
#include "game2/frontend/BwDeathMatch.h"
#include "game2/save/SaveFile.h"
#include "support/game2/FakeRematchWorld.h"

class RematchFixture : public FrontEndFixture {
protected:
    void SetUp() override
    {
        FrontEndFixture::SetUp();
        SetRematchList(true);
        for (int32_t i = 0; i < BwDeathMatch::kBosses; ++i)
            SetBest(i, BwDeathMatch::kNotBeaten);
    }
    void TearDown() override
    {
        if (task != nullptr)
            TaskHandle(task).Kill();
        task = nullptr;
        FrontEndFixture::TearDown();
    }

    static RslWriter RematchImages(int32_t count, uint8_t tag)
    {
        RslWriter images;
        images.stringTable = false;
        for (int32_t i = 0; i < count; ++i)
            images.Item("I" + std::to_string(i), {'G', 'C', 'T', '0', tag, uint8_t(i), 0, 0});
        return images;
    }
    static void SetRematchList(bool saveResources)
    {
        RslWriter list;
        list.Table("BANNER", RematchImages(15, 1));
        list.Table("BATTLE", RematchImages(6, 2));
        list.Table("DEATH_PLAYCHAR", RematchImages(3, 3));
        list.Table("DEATH_PLAYNAME", RematchImages(3, 4));
        list.Table("DEATH_ENEMYCHAR", RematchImages(15, 5));
        list.Table("DEATH_ENEMYCHAR_MINI", RematchImages(15, 6));
        list.Table("DEATH_ENEMYNAME", RematchImages(15, 7));
        list.Table("DEATH_FONT", RematchImages(3, 8));
        list.Table("DEATH_BACK", RematchImages(1, 9));
        if (saveResources) {
            RslWriter menu;
            menu.stringTable = false;
            RslWriter save;
            save.stringTable = false;
            save.Table("MENU", menu.Item("A", {1, 2, 3, 4}));
            list.Table("SAVEDATA_DEATH", save);
        }
        FakeResultListFile::Contents() = list.Build(true);
    }
    // Boss n's best time in the fake save header, as the save stores it.
    void SetBest(int32_t boss, uint64_t frames)
    {
        uint8_t* at = rematch.header.data() + BwDeathMatch::kBestTimesOffset + 8 * boss;
        StoreSaveWord(at, uint32_t(frames));
        StoreSaveWord(at + 4, uint32_t(frames >> 32));
    }
    uint64_t HeaderBest(int32_t boss) const
    {
        const uint8_t* at = rematch.header.data() + BwDeathMatch::kBestTimesOffset + 8 * boss;
        return uint64_t(LoadSaveWord(at)) | uint64_t(LoadSaveWord(at + 4)) << 32;
    }

    BwDeathMatch& Make()
    {
        task = BwDeathMatch::Create();
        task->Setup();
        TaskManager::Flush();
        return *task;
    }
    // Frames until the task's state leaves from; false after limit.
    bool RunWhile(int32_t from, int32_t limit = 400)
    {
        for (int32_t n = 0; n < limit && task->state == from; ++n)
            Frame(*task);
        return task->state != from;
    }
    // Set up, loaded and faded in: the menu takes input.
    BwDeathMatch& ToMenu()
    {
        BwDeathMatch& screen = Make();
        EXPECT_TRUE(RunWhile(BwDeathMatch::kLoadMenu));
        for (int32_t n = 0; n < 60 && screen.screenFadeActive; ++n)
            Frame(screen);
        EXPECT_FALSE(screen.screenFadeActive);
        return screen;
    }
    // From the menu with boss selected, through the decide animation and the battle load, to the wait.
    void ToBattle(int32_t boss)
    {
        task->selectedBoss = boss;
        task->character = BwDeathMatch::CharacterFor(boss);
        Frame(*task, {kGcPadA});
        for (const int32_t state : {BwDeathMatch::kDecideFade, BwDeathMatch::kDecideZoom, BwDeathMatch::kLoadBattle})
            ASSERT_TRUE(RunWhile(state));
        ASSERT_EQ(task->state, BwDeathMatch::kWait);
    }
    // The script's intro, then the countdown to its end: the fight runs.
    void ToFight()
    {
        task->StartBattleIntro();
        ASSERT_TRUE(RunWhile(BwDeathMatch::kCountdown));
        ASSERT_EQ(task->state, BwDeathMatch::kBattle);
    }

    FakeRematchWorld rematch;
    BwDeathMatch* task = nullptr;
};
