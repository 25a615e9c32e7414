// The poison roar and eye beam: the roar's first ring at creation and the next on the sixteenth frame, its
// rings' growth and fade, its end at 110 frames with the blur following its intensity, and its touch test
// from the centre; the eye beam hung on its node, its two beam segments, and a torn-loose beam that stays,
// touches nothing and ends itself two updates later.
#include <memory>

#include <gtest/gtest.h>

#include "ProjectileFixture.h"
#include "game2/chrfx/PoisonEye.h"
#include "game2/chrfx/Roar.h"
#include "game2/model/Model.h"

namespace {

// The eye beam's model: "zenbu" at the root of the beam, "atariL" and "atariR" at the ends of its arms.
Bytes PoisonEyeImage()
{
    Gm2Writer writer;
    writer.materials = {Gm2Material("M")};
    Gm2Writer::Node zenbu = Gm2Node("zenbu");
    Gm2Writer::Node left = Gm2Node("atariL");
    left.translation[0] = -50.0f;
    left.translation[2] = 100.0f;
    Gm2Writer::Node right = Gm2Node("atariR");
    right.translation[0] = 50.0f;
    right.translation[2] = 100.0f;
    writer.roots = {Gm2Node("ROOT", {zenbu, left, right})};
    return writer.Build(false);
}

class PoisonRoars : public ProjectileFixture {
protected:
    void SetUp() override
    {
        ProjectileFixture::SetUp();
        stage = std::make_unique<ProjectileStage>(
            std::vector<ProjectileStage::Table>{
                {"EFFECT", {{"poison-roar.GM2", ProjectileStage::ModelImage()}, {"poison-eyebeam.GM2", PoisonEyeImage()}}}},
            std::vector<GclfWriter::Node>{});
    }
    void TearDown() override
    {
        TaskManager::Flush();
        stage.reset();
        ProjectileFixture::TearDown();
    }
    std::unique_ptr<ProjectileStage> stage;
};

TEST_F(PoisonRoars, RingsBurstEverySixteenFramesUntilTheRoarEndsAtOneHundredTenAndFadesOut)
{
    Roar* roar = Active(Roar::Create({0, 5, 0}));
    ASSERT_NE(roar->rings[0].model, nullptr);
    EXPECT_EQ(roar->LiveRings(), 1) << "the first ring at creation";
    SpeedBlur* blur = roar->blur.Get();
    ASSERT_NE(blur, nullptr);
    EXPECT_TRUE(blur->IsOn());
    EXPECT_FLOAT_EQ(blur->offset, 1.0f);
    EXPECT_EQ(blur->passes, 2);
    int secondRingAt = 0;
    int endingAt = 0;
    int killAt = 0;
    for (int update = 1; update <= 200 && killAt == 0; ++update) {
        roar->Update();
        if (secondRingAt == 0 && roar->LiveRings() == 2)
            secondRingAt = update;
        if (endingAt == 0 && roar->ending != 0)
            endingAt = update;
        if (roar->killRequest != 0)
            killAt = update;
        if (update == 1) {
            EXPECT_FLOAT_EQ(blur->strength, 0.35f) << "the blur follows the intensity";
        }
        if (update == 5) {
            EXPECT_FLOAT_EQ(roar->rings[0].width, 13.0f);
            EXPECT_NEAR(roar->rings[0].height, 15.05f, 1e-4f);
            EXPECT_FLOAT_EQ(blur->strength, 1.0f);
        }
        if (update == 20) {
            EXPECT_EQ(roar->rings[0].fading, 1) << "grown for 20 updates";
        }
        if (update == 32) {
            EXPECT_EQ(roar->rings[0].alive, 1) << "faded over 13 updates";
        }
        if (update == 33) {
            EXPECT_EQ(roar->rings[0].alive, 0);
        }
        if (update == endingAt + 4 && endingAt != 0) {
            EXPECT_FLOAT_EQ(blur->strength, 0.0f);
        }
    }
    EXPECT_EQ(secondRingAt, 16);
    EXPECT_EQ(endingAt, 110);
    // The last ring (of frame 96) fades from update 111 over 13 updates; then the roar asks for its end.
    EXPECT_EQ(killAt, 124);
    EXPECT_FALSE(blur->IsOn()) << "the blur stops drawing with the roar's end";
    roar->Update();
    EXPECT_FALSE(roar->blur.Get() != nullptr && roar->blur.Get()->state == kTaskActive) << "killed with the roar";
}

TEST_F(PoisonRoars, EndStopsNewRingsAndTouchesMeasuresFromTheCentreWhateverTheHeights)
{
    Roar* roar = Active(Roar::Create({0, 5, 0}));
    UpdateTimes(roar, 3); // ring width 9
    struct Case {
        Vec3 point;
        float radius;
        bool touches;
    };
    const Case cases[] = {
        {{10.9f, 5, 0}, 2.0f, true}, {{11.0f, 5, 0}, 2.0f, false}, {{0, 15.9f, 0}, 2.0f, true},
        {{0, 5 + 11.5f, 0}, 2.0f, false}, // the ring is 16 high, but the test is a sphere about the centre
        {{6, 5, 8}, 1.0f, false},          // 10 away in the plane
        {{6, 5, 8}, 1.5f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(roar->Touches(c.point, c.radius), c.touches) << c.point.x << " " << c.point.y << " " << c.point.z;
    roar->End();
    EXPECT_EQ(roar->rings[0].fading, 1);
    UpdateTimes(roar, 20);
    EXPECT_EQ(roar->LiveRings(), 0) << "no ring on frame 16 once ending";
    EXPECT_FALSE(roar->Touches({0, 5, 0}, 100.0f));
    EXPECT_EQ(roar->killRequest, 1);
    roar->Kill();
}

TEST_F(PoisonRoars, TheEyeBeamHangsOnItsNodeAndTouchesAlongItsTwoArms)
{
    ModelNode node = OwnerNodeAt({0, 10, 0});
    PoisonEye* eye = Active(PoisonEye::Create(&node));
    ASSERT_NE(eye->model, nullptr);
    EXPECT_EQ(node.attachedModel, eye->model);
    EXPECT_EQ(eye->model->neverCull, 1);
    eye->Update();
    struct Case {
        Vec3 point;
        bool touches;
    };
    const Case cases[] = {
        {{-25, 10, 50}, true}, {{25, 10, 50}, true}, {{0, 10, 50}, false}, {{-55, 10, 110}, false},
        {{0, 10, -2}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eye->Touches(c.point, 1.0f), c.touches) << c.point.x << " " << c.point.z;
    node.world.m[1][3] = 30.0f;
    eye->Update();
    EXPECT_TRUE(eye->Touches({-25, 30, 50}, 1.0f)) << "the beam follows its node";
    EXPECT_FALSE(eye->Touches({-25, 10, 50}, 1.0f));
    eye->Kill();
    EXPECT_EQ(node.attachedModel, nullptr) << "the node forgets the beam's model";
}

TEST_F(PoisonRoars, AReleasedEyeBeamStaysTouchesNothingAndIsGoneTwoUpdatesLater)
{
    ModelNode node = OwnerNodeAt({0, 10, 0});
    PoisonEye* eye = Active(PoisonEye::Create(&node));
    ASSERT_NE(eye->model, nullptr);
    eye->Update();
    eye->hum = sounds.Play(1700, 0);
    eye->Release();
    EXPECT_EQ(node.attachedModel, nullptr);
    EXPECT_FALSE(eye->Touches({-25, 10, 50}, 1.0f));
    node.world.m[1][3] = 40.0f;
    eye->Update();
    EXPECT_FLOAT_EQ(eye->model->rootMatrix.m[1][3], 10.0f) << "fixed where the node was";
    EXPECT_EQ(eye->model->rootMatrix.m[1][3], eye->placement.m[1][3]);
    EXPECT_EQ(eye->shade, 0) << "black for one update";
    EXPECT_EQ(eye->killRequest, 0);
    EXPECT_FALSE(eye->Touches({-25, 10, 50}, 1.0f));
    eye->Update();
    EXPECT_EQ(eye->killRequest, 1);
    EXPECT_EQ(SoundCalls("stop").size(), 1u) << "the owner's hum ends with the beam";
    eye->Update();
    EXPECT_EQ(eye->state, kTaskDying);
}

} // namespace
