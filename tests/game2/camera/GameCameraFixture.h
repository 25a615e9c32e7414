#pragma once
// The game camera reset to its initial values between tests, with the fake scene and player camera
// installed, the sine table built and the render layer's camera and projection at known values.
#include <gtest/gtest.h>

#include "game2/camera/GameCamera.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderFixture.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "support/game2/FakeGameCameraScene.h"
#include "support/game2/FakePlayerCameraView.h"

class GameCameraTest : public GcRenderFixture {
protected:
    void SetUp() override
    {
        GcRenderFixture::SetUp();
        BuildSinTable();
        camera.Init();
        GcSetPerspective(55.0f, 4.0f / 3.0f, 1.0f, 10000.0f);
        const Vec3 eye = {0, 0, 0}, target = {0, 0, 1};
        GcSetCamera(&eye, &target, nullptr);
    }
    void TearDown() override
    {
        camera.Init();
        GcRenderFixture::TearDown();
    }

    static void ExpectVec3(const Vec3& v, float x, float y, float z, float tolerance = 1e-4f)
    {
        EXPECT_NEAR(v.x, x, tolerance);
        EXPECT_NEAR(v.y, y, tolerance);
        EXPECT_NEAR(v.z, z, tolerance);
    }

    FakeGameCameraScene scene;
    FakePlayerCameraView player;
    GameCamera& camera = GameCamera::Instance();
};
