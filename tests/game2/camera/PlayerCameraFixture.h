#pragma once
// A player camera following a fake model (negated coordinates, "CamTgt" 10 above its feet) for a real
// player published by the actor manager, with the pad, the interface's loading screen, the camera's scene
// and the player's camera parts faked. The profile frames the target centred 30 units away at a pitch of
// 0.2; the picture is 4:3 and frames run at 1/60 s.
#include <gtest/gtest.h>

#include "game2/camera/PlayerCamera.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/pad/PadInput.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "support/game2/FakeCameraPlayerParts.h"
#include "support/game2/FakeFollowedModel.h"
#include "support/game2/FakeGameCameraScene.h"
#include "support/game2/FakeInterfaceServices.h"

class PlayerCameraFixture : public ActorManagerFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    static void SetUpTestSuite() { BuildSinTable(); }

    PlayerCameraFixture() : interface(trace)
    {
        GcPad::Init();
        gPadInput = &pad;
        savedAspect = GcRender.aspect;
        savedCorrection = GcRender.aspectCorrection;
        GcRender.aspect = 4.0f / 3.0f;
        GcRender.aspectCorrection = 0;
        player.controlOn = 1;
        player.controlLocked = 0;
        player.motionId = 0; // standing
        manager->player = &player;
        manager->playerCharacter = 0;
        model.nodeOffsets["CamTgt"] = {0.0f, -10.0f, 0.0f, 0.0f};
        model.nodeOffsets["Neck"] = {0.0f, -9.0f, 0.0f, 0.0f};
        CameraModeCommonRecord& common = camera.follow.profile.common;
        common = {};
        common.pitchOffset = 0.2f;
        common.distance = 30.0f;
        camera.controlMode = 0;
        camera.SetTarget(&model);
    }
    ~PlayerCameraFixture() override
    {
        gPadInput = nullptr;
        manager->player = nullptr;
        GcRender.aspect = savedAspect;
        GcRender.aspectCorrection = savedCorrection;
    }

    FollowCamera& Body() { return camera.follow; }
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            camera.Update(0.7853982f, kFrame, 1.0f);
    }
    // Steps until the camera leaves its snap frames and has settled for a second.
    void Settle()
    {
        Step(4);
        Step(60);
    }
    static void SetStick(float rightX, float rightY)
    {
        GcPad::State().rightX = rightX;
        GcPad::State().rightY = rightY;
    }
    static void HoldButton(int32_t entry, bool held) { GcPad::State().buttons[entry].hold = held ? 1 : 0; }

    FakeInterfaceServices interface;
    FakeGameCameraScene scene;
    FakeCameraPlayerParts parts;
    PadInput pad;
    Player player;
    FakeFollowedModel model;
    PlayerCamera camera;

private:
    float savedAspect;
    uint8_t savedCorrection;
};
