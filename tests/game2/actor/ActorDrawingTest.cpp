// The actor's foot shadows and the fade of a grunt between the camera and the player.
#include <gtest/gtest.h>

#include "game2/actor/ActorModelFixture.h"
#include "support/game2/FakeEffectMaker.h"

namespace {

using ActorDrawing = ActorModelFixture;

// Covers the life of the shadow records: without records the draw still reports success and draws
// nothing, switching shadows on makes two, and switching them off leaves a null pointer and a
// capacity of 0.
TEST_F(ActorDrawing, FootShadowsAreMadeOnceAndDrawnFromTheLastOntoTheNegatedGroundPlane)
{
    FakeEffectMaker effects(trace);
    RecordingActor* actor = Join("NPC", 44);
    EXPECT_TRUE(actor->DrawFootShadows()) << "nothing to draw without records";
    EXPECT_EQ(trace.Count("drop-shadow"), 0);

    actor->SetFootShadows(true);
    ASSERT_NE(actor->footShadows.records, nullptr);
    FootShadowRecord* first = actor->footShadows.records;
    // A marker value: if the second SetFootShadows(true) built or filled the records again, the 9
    // would be lost.
    first[0].width = 9.0f;
    actor->SetFootShadows(true);
    EXPECT_EQ(actor->footShadows.records, first);
    EXPECT_EQ(actor->footShadows.records[0].width, 9.0f) << "the first records are kept";
    EXPECT_EQ(actor->footShadows.count, 2);
    EXPECT_FLOAT_EQ(actor->footShadows.records[1].front, 6.7f);
    EXPECT_FLOAT_EQ(actor->footShadows.records[1].back, -1.2f);

    // A level ground plane at height 4 (y = 1, w = -4). The records must hold it with the signs
    // turned, y = -1 and w = 4.
    actor->groundContact.plane[1] = 1.0f;
    actor->groundContact.plane[3] = -4.0f;
    trace.calls.clear();
    actor->DrawFootShadows();
    EXPECT_EQ(trace.Text(), "shadow-state 1677 drop-shadow drop-shadow shadow-state 0")
        << "the foot-shadow draw state holds for the draws only";
    EXPECT_EQ(actor->footShadows.records[0].plane.y, -1.0f);
    EXPECT_EQ(actor->footShadows.records[0].plane.w, 4.0f);

    actor->SetFootShadows(false);
    EXPECT_EQ(actor->footShadows.records, nullptr);
    EXPECT_EQ(actor->footShadows.capacity, 0);
}

TEST_F(ActorDrawing, AGruntNearTheCameraFadesToAQuarterAndBackToOpaqueWithinFifthsOfASecond)
{
    RecordingActor* grunt = Join("ZAKO", 5);
    world.cameraPosition = {0.0f, 0.0f, 0.0f};
    // The grunt at z 15 stands between the camera at 0 and the player at 40, which is the case
    // that fades.
    player->position = {0.0f, 0.0f, 40.0f};
    grunt->position = {0.0f, 0.0f, 15.0f};
    for (int frame = 0; frame < 19; ++frame)
        grunt->UpdateCameraFade();
    // The model gets the tween's 0 to 255 value as a fraction, here 48 / 255 or about 0.19.
    EXPECT_FLOAT_EQ(grunt->alphaTween.value, 48.0f);
    EXPECT_FLOAT_EQ(grunt->model->alphaScale, 48.0f / 255.0f);

    // Three units further from the camera the target rises to 180, and at 25 it is 255 again, so
    // the fade depends on the distance.
    grunt->position = {0.0f, 0.0f, 18.0f};
    for (int frame = 0; frame < 19; ++frame)
        grunt->UpdateCameraFade();
    EXPECT_FLOAT_EQ(grunt->alphaTween.value, 180.0f);

    grunt->position = {0.0f, 0.0f, 25.0f};
    for (int frame = 0; frame < 19; ++frame)
        grunt->UpdateCameraFade();
    EXPECT_FLOAT_EQ(grunt->alphaTween.value, 255.0f);
    // A negative scale stands for opaque; leaving it at 255 / 255 = 1 would fail here.
    EXPECT_LT(grunt->model->alphaScale, 0.0f) << "opaque once arrived";

    // Behind the player, or held by it, it stays opaque however near the camera.
    grunt->position = {0.0f, 0.0f, 15.0f};
    player->position = {0.0f, 0.0f, 10.0f};
    grunt->UpdateCameraFade();
    // Only the target is checked, so a single update is enough.
    EXPECT_FLOAT_EQ(grunt->alphaTween.target, 255.0f);
    // Back at z 40 the grunt would fade again, so being held is all that keeps it opaque.
    player->position = {0.0f, 0.0f, 40.0f};
    player->heldActor = grunt;
    grunt->UpdateCameraFade();
    EXPECT_FLOAT_EQ(grunt->alphaTween.value, 255.0f);
}

} // namespace
