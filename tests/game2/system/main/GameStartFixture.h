#pragma once
// The game step over the render layer (an emulation without a device, a file system in memory), a global
// archive loaded by hand through a fake background reader, a resource loop whose file reads the test
// delivers, and the later subsystems' services as fakes writing one call trace. Each test starts from a
// fresh system record, as after the game's init.
#include <memory>

#include "engine/files/ResourceLoader.h"
#include "game2/effect/FilmFilter.h"
#include "game2/model/ModelServices.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/data/GdPack.h"
#include "game2/system/main/BaseSetup.h"
#include "game2/system/main/GameInit.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/main/GameStep.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/render/GcDrawFixture.h"
#include "support/CallTrace.h"
#include "support/DxWriter.h"
#include "support/game2/FakeGameSoundControl.h"
#include "support/game2/FakeMainTask.h"
#include "support/game2/FakeModelScene.h"
#include "support/game2/FakePlayerSupport.h"
#include "support/game2/FakeSceneParamReaders.h"
#include "support/game2/FakeScreenEffects.h"
#include "support/game2/GlobalArchiveFixture.h"
#include "support/SestWriter.h"
#include "support/StmdWriter.h"
#include "game2/sound/StageSound.h"
#include "support/StsdWriter.h"

class GameStartFixture : public GcDrawFixture {
protected:
    void SetUp() override
    {
        GcDrawFixture::SetUp();
        // Other fixtures may leave the stage-sound table pointing into a buffer they have freed.
        StageSound::State() = StageSoundState{};
        global = std::make_unique<GlobalArchiveFixture>();
        loop = new ResourceLoader();
        GameSystem = GameSystemRecord{};
        GameView = GameViewState{};
        GameView.shadowDirection = {0, 0, 1};
        GamePortSet = {&scene, &effects, &player, &mainTask, &readers, &sound};
        GcPad::Init();
        GameInitTiming();
    }
    void TearDown() override
    {
        GamePortSet = GamePorts{};
        // The start-up set the film filter up with targets of this fixture's render layer.
        FilmFilter::Release();
        FilmFilter::State() = FilmFilterState();
        // Reads still posted are delivered first: the base set-up's kill closes its file, which waits for them.
        loop->Update();
        if (BaseSetup* setup = BaseSetup::Current())
            setup->Kill();
        DaRidiziVude::sysMes = nullptr;
        // The stage-sound table points into the base set-up's buffer, gone with this fixture.
        StageSound::State() = StageSoundState{};
        BreakPartData::Release();
        ModelSwitches::Clear();
        GdPack::Destroy();
        TaskManager::Init();
        loop.Reset();
        global.reset();
        GcDrawFixture::TearDown();
    }

    // The three sound tables and the sound archive in the file system.
    void AddSoundFiles()
    {
        StsdWriter stage;
        stage.sets = {{"st01", {StsdWriter::Area{"wind"}}}};
        archive->Add("SOUND/StageSE.BIN", stage.Build());
        StmdWriter timing;
        timing.records = {{"swing", {StmdWriter::Entry{0, "whoosh"}}}};
        archive->Add("SOUND/SETiming.BIN", timing.Build());
        SestWriter effectSets;
        effectSets.records.resize(1);
        effectSets.records[0].name = "cave";
        archive->Add("SOUND/SoundEffectTable.BIN", effectSets.Build());
        archive->Add("SOUND/qe_sound.brsar", std::string(100, 'r'));
    }

    // Ticks until the start-up has reached its last state, with the global archive loaded at once.
    void StartUp()
    {
        GameStep();
        global->reader.Finish(DxWriter().Build());
        GameStep();
        ASSERT_EQ(GameSystem.startUpState, kStartUpRunning);
    }

    // Whether the draws since Begun() was cleared include an opaque black quad down to line 480.
    static bool DrewBlackScreen()
    {
        for (const GcBegun& b : Begun())
            if (b.count == 4 && VertexOf(b, 0, false).colour == 0x000000FF && VertexOf(b, 2, false).y == 480)
                return true;
        return false;
    }

    std::unique_ptr<GlobalArchiveFixture> global;
    RefPtr<ResourceLoader> loop;
    CallTrace trace;
    FakeModelScene scene{trace};
    FakeScreenEffects effects{trace};
    FakePlayerSupport player{trace};
    FakeMainTask mainTask{trace};
    FakeSceneParamReaders readers{trace};
    FakeGameSoundControl sound{trace};
};
