#pragma once
// The event objects' world: the script runtime, a faked player and bike, a stage manager on stage
// "STG0100", the game camera in player mode, no mini-demo; every circle and camera gone after each test.
#include "ScriptRuntimeFixture.h"
#include "game2/camera/GameCamera.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/script/EventAreaCircle.h"
#include "game2/system/script/EventCamera.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/engine/ScopedGxState.h"
#include "support/game2/FakeEventWorld.h"

class EventObjectsTest : public ScriptRuntimeTest {
protected:
    void SetUp() override
    {
        ScriptRuntimeTest::SetUp();
        TaskManager::Init();
        GcPad::Init();
        stage = &StageManager::GetInstance();
        std::strcpy(stage->currentName, "STG0100");
        GameCamera::Instance().Init();
        GameCamera::Instance().mode = kCameraPlayer;
        ActorPortSet.miniDemo = nullptr;
    }
    void TearDown() override
    {
        DeleteAllEventAreaCircles();
        for (GcNode* node = EventCameraList().Next(); node != nullptr; node = node->Next())
            static_cast<EventCamera*>(node)->keepCamera = 1;
        DeleteAllEventCameras();
        stage->Teardown();
        GameCamera::Instance().Init();
        TaskManager::Init();
        ScriptRuntimeTest::TearDown();
    }
    // Steps the circles, then the cameras, as the play tick does.
    void Tick()
    {
        UpdateEventAreaCircles();
        UpdateEventCameras();
        UpdateEventGmfCameras();
    }
    void PlayerAt(float x, float z) { events.player = {x, 0.0f, z}; }

    // The cameras load their view into the graphics state when they take the game camera over.
    ScopedGxState gx;
    FakeEventWorld events;
    StageManager* stage = nullptr;
};
