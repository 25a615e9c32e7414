#pragma once
// A job mini-game's surroundings: the disc as an archive in memory served by the resource loop, the fake
// sound slots and 2D drawing, the task system, the pad with one frame's presses, and the job font, pad and
// language back at their start values after each test.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/files/FileSystem.h"
#include "engine/files/ResourceLoader.h"
#include "game2/jobmission/JobFont.h"
#include "game2/jobmission/JobGame.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/minigame/MiniGameScreen.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/Gct0Writer.h"
#include "support/engine/MemoryArchive.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/ravav/RslWriter.h"

template <typename Base>
class JobFixtureOver : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        BuildSinTable();
        archive = MemoryArchive::MountNew();
        ASSERT_TRUE(archive);
        loop = new ResourceLoader();
        SetGameSoundSlots(&sound);
        GcPad::ClearButtons();
        JobFont::ResetSettings();
        GameSystem.gameLanguage = 1;
        DaRidiziVude::tickFrames = 1;
        MiniGameScreen::Instance().Release();
    }
    void TearDown() override
    {
        SetGameSoundSlots(nullptr);
        GcPad::ClearButtons();
        JobFont::ResetSettings();
        GameSystem.gameLanguage = 0;
        MiniGameScreen::Instance().Release();
        MiniGameScreen::Instance().spriteTexture = nullptr;
        loop.Reset();
        FileSystem::Shutdown();
        Base::TearDown();
    }

    // A job list with the font image in its "TEXTURE" table (or without one).
    static Bytes JobList(bool withFont = true)
    {
        RslWriter textures;
        if (withFont)
            textures.Item("2x_SM_FONT.BIN", Gct0Writer().Build());
        else
            textures.Item("OTHER.BIN", Gct0Writer().Build());
        return RslWriter().Table("TEXTURE", textures).Build(true);
    }
    void AddList(const std::string& path, const Bytes& bytes) { archive->Add(path, bytes); }

    // The pad-layer record behind a job input.
    static GcPadButton& InputButton(int32_t input)
    {
        static constexpr int32_t kRecords[10] = {kGcPadAnyUp, kGcPadAnyDown, kGcPadAnyRight, kGcPadAnyLeft, kGcPadA,
                                                 kGcPadB,     kGcPadY,       kGcPadX,        kGcPadStartAgain,
                                                 kGcPadBack};
        return GcPad::State().buttons[kRecords[input]];
    }
    // Presses the job inputs for the next frame only.
    void Press(std::initializer_list<int32_t> inputs)
    {
        for (int32_t input : inputs) {
            GcPadButton& button = InputButton(input);
            button.hold = button.trigger = button.repeat = 1;
        }
    }
    // Holds the job inputs, without a press, for the next frame only.
    void Hold(std::initializer_list<int32_t> inputs)
    {
        for (int32_t input : inputs)
            InputButton(input).hold = 1;
    }
    // Loads the job until it reports loaded (the resource loop delivering between calls); false past limit.
    bool LoadJob(JobGame& job, int32_t number, bool training, int limit = 100)
    {
        for (int i = 0; i < limit; ++i) {
            if (job.Load(number, training))
                return true;
            if (job.phase == JobGame::kPhaseFinished)
                return false;
            loop->Update();
        }
        return false;
    }
    // How often the sound was started (whether or not a slot was free for it).
    int Played(int32_t id) const
    {
        int n = 0;
        for (const std::string& call : sound.calls)
            n += call == "play " + std::to_string(id) + " category 0" ? 1 : 0;
        return n;
    }
    // Every live sound ends, and its slot is free again.
    void EndAllSounds()
    {
        const std::map<uint32_t, FakeGameSoundSlots::Slot> live = sound.slots;
        for (const auto& entry : live) {
            sound.EndSound(entry.first);
            sound.IsValid(entry.first);
        }
    }
    // One job frame with the inputs pressed for it.
    void Frame(JobGame& job, std::initializer_list<int32_t> inputs = {})
    {
        Press(inputs);
        job.Update();
        GcPad::ClearButtons();
    }

    RefPtr<MemoryArchive> archive;
    RefPtr<ResourceLoader> loop;
    FakeGameSoundSlots sound;
    FakeGameDraw2D draw;
};

using JobFixture = JobFixtureOver<testing::Test>;
