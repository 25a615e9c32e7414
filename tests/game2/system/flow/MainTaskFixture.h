#pragma once
// A MAIN task made as the base set-up makes it and set up by its first update, over the fake services
// of tests/support and a real black plane. Each test starts from cleared game-wide values. Tests that
// reach the graphics emulation take the fixture over the render layer's.
#include <gtest/gtest.h>

#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/BlackPlane.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/render/GcRenderFixture.h"
#include "support/game2/FakeGameLinks.h"
#include "support/game2/FakeGameSoundControl.h"
#include "support/game2/FakeMainPorts.h"

template <typename Base>
class MainTaskFixtureOver : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        TaskManager::Init();
        GameSystem = GameSystemRecord{};
        MainTask::optionVolume1 = MainTask::optionVolume2 = 0;
        MainTask::displayOption = MainTask::optionByteA = MainTask::optionByteB = 0;
        MainTask::sideMissionScriptId = 0;
        MainTask::secondPlay = 0;
        MainTask::mainMissionEventList[0] = MainTask::currentEventList[0] = 0;
        GamePortSet = GamePorts{};
        GamePortSet.sound = &sound;
        plane = static_cast<BlackPlane*>(CreateBlackPlane());
        GameSystem.blackPlaneTask = plane;
        main = static_cast<YbGameTask*>(CreateYbGameTask());
        main->Update();
        ASSERT_EQ(main->step, YbGameTask::kSetUpBuild);
        ports.trace.calls.clear();
    }
    void TearDown() override
    {
        if (MainTask::current != nullptr)
            MainTask::current->Kill();
        plane->Kill();
        if (ports.sideTimer.made != nullptr)
            TaskHandle(ports.sideTimer.made).Kill();
        TaskManager::Flush();
        GameSystem = GameSystemRecord{};
        GamePortSet = GamePorts{};
        Base::TearDown();
    }

    GameProgressRecord& Progress() { return *main->progress; }
    void Play(int32_t step)
    {
        main->mode = YbGameTask::kModePlay;
        main->step = step;
    }
    // Updates the black plane until it is done; the number of updates, -1 past limit.
    int PlaneUpdatesUntilDone(int limit = 1000)
    {
        for (int n = 1; n <= limit; ++n) {
            plane->Update();
            if (plane->IsDone())
                return n;
        }
        return -1;
    }

    FakeMainPorts ports;
    FakeGameSoundControl sound{ports.trace};
    FakeActorManager actorLink;
    BlackPlane* plane = nullptr;
    YbGameTask* main = nullptr;
};

using MainTaskFixture = MainTaskFixtureOver<testing::Test>;
using MainTaskRenderFixture = MainTaskFixtureOver<GcRenderFixture>;
