// The eye beam: 20 units further per update along its yaw with a flat loop sound, stopped 3 units short
// of the first wall, its end flares three times larger after a hit, one fade however often it is finished.
#include <gtest/gtest.h>

#include "BeamFixture.h"
#include "game2/chrfx/DestBeam.h"

namespace {

using DestBeams = BeamFixture;

DestBeam* ActiveEyeBeam(ModelNode* node, float yaw)
{
    DestBeam* beam = DestBeam::Create(node, yaw);
    TaskManager::Flush();
    return beam;
}

TEST_F(DestBeams, TheBeamGrowsTwentyUnitsPerUpdateAlongItsYawFromItsNodeWithAFlatLoopSound)
{
    ModelNode node = OwnerNodeAt({0, 5, 0});
    DestBeam* beam = ActiveEyeBeam(&node, 1.5707964f);
    EXPECT_EQ(sounds.calls, (std::vector<std::string>{"play 1742 category 0"}));
    // Heights double from 4 in the order SetUp names the images: the seventh is 4 x 64 = 256 and
    // the ninth 4 x 256 = 1024, the eye beam's own first flash and line.
    EXPECT_EQ(beam->flares.a.texture.height, 256);
    EXPECT_EQ(beam->segments.layer.texture.height, 1024);
    EXPECT_FLOAT_EQ(beam->segments.Quad(3, 59).rotation.y, 90.0f) << "the yaw turns the strips";
    for (int update = 1; update <= 62; ++update) {
        beam->Update();
        // A strip has sixty segments of 20 units, so the length stops at 1200, and updates 61 and
        // 62 have to leave it there.
        const int segments = update < 60 ? update : 60;
        ASSERT_EQ(ShownInStrip(beam->segments, 2), segments) << update;
        ASSERT_FLOAT_EQ(beam->length, 20.0f * float(segments)) << update;
        ASSERT_NEAR(beam->end.x, beam->length, 1e-3f) << update;
        ASSERT_NEAR(beam->flares.d.quads[2].position.x, beam->length, 1e-3f) << update;
    }
    EXPECT_FLOAT_EQ(beam->end.y, 5.0f);
    // Strip 2 runs corner to corner: from (0.3, 0.3) to (-0.3, -0.3) across, 20 along z per segment.
    const EffectQuad& quad = beam->segments.Quad(2, 3);
    EXPECT_FLOAT_EQ(quad.corners[0].x, 0.3f);
    EXPECT_FLOAT_EQ(quad.corners[1].y, -0.3f);
    // Corners are in the strip's own space, before the yaw, so segment 3 runs from 3 x 20 = 60 to
    // 80 along z although the beam points along +X.
    EXPECT_FLOAT_EQ(quad.corners[1].z, 60.0f);
    EXPECT_FLOAT_EQ(quad.corners[2].z, 80.0f);
    beam->Kill();
    EXPECT_EQ(SoundCalls("stop").size(), 1u) << "the loop ends with the beam";
}

TEST_F(DestBeams, AWallWithinTheFirstSegmentKeepsOnlyThatSegmentCutBackToIt)
{
    // The sphere's surface is met at z 10; the beam stops 3 short of it.
    ScriptedStage stage(*images, {ScriptedStage::Sphere("WALL", {0, 0, 15}, 5)});
    ModelNode node = OwnerNodeAt({0, 0, 0});
    DestBeam* beam = ActiveEyeBeam(&node, 0.0f);
    // The stop at 10 - 3 = 7 lies inside the first segment, so later updates must neither add a
    // segment nor move the cut.
    for (int update = 1; update <= 6; ++update) {
        beam->Update();
        for (int strip = 0; strip < 4; ++strip) {
            ASSERT_EQ(ShownInStrip(beam->segments, strip), 1) << update;
            ASSERT_NEAR(beam->segments.Quad(strip, 0).corners[2].z, 7.0f, 1e-4f) << update;
            ASSERT_NEAR(beam->segments.Quad(strip, 0).corners[3].z, 7.0f, 1e-4f) << update;
        }
        ASSERT_NEAR(beam->length, 7.0f, 1e-4f) << update;
        ASSERT_NEAR(beam->end.z, 7.0f, 1e-4f) << update;
    }
    EXPECT_EQ(beam->hit, 1);
    beam->Update();
    // An unscaled half size is at least 2, so a tripled one is at least 6; the flare at the start
    // keeps to 4 or less.
    EXPECT_GE(Half(beam->flares.c.quads[1]), 6.0f) << "three times larger after the hit";
    EXPECT_LE(Half(beam->flares.a.quads[1]), 4.0f);
    beam->Kill();
}

TEST_F(DestBeams, FinishingTwiceStartsOneFadeAndAFinishingBeamHitsNothing)
{
    ModelNode node = OwnerNodeAt({0, 0, 0});
    DestBeam* beam = ActiveEyeBeam(&node, 0.0f);
    UpdateTimes(beam, 12);
    // Twelve updates make 240 units, well past the sphere ahead. The length is checked only after
    // the call that passes 1, which cuts it to 100 - 5 = 95.
    EXPECT_TRUE(beam->HitTestSphere({0, 0, 100}, 5.0f, 0));
    EXPECT_FALSE(beam->HitTestSphere({0, 0, -100}, 5.0f, 0));
    EXPECT_TRUE(beam->HitTestSphere({0, 0, 100}, 5.0f, 1));
    EXPECT_FLOAT_EQ(beam->length, 95.0f) << "stuck: cut back to the sphere";
    EXPECT_EQ(beam->hit, 1);

    EXPECT_FALSE(beam->Finish());
    UpdateTimes(beam, 10);
    EXPECT_FALSE(beam->Finish()) << "already finishing: the fade goes on";
    // The sphere at 50 lies within the 95 units left, so only the finishing state can make this a
    // miss.
    EXPECT_FALSE(beam->HitTestSphere({0, 0, 50}, 5.0f, 1));
    int killAsked = 0;
    // Updates are counted from the first Finish, ten of them already done. A fade begun again by
    // the second call would end ten updates later, past the bound of 41, and leave killAsked at 0.
    for (int update = 11; update <= 41 && killAsked == 0; ++update) {
        beam->Update();
        if (beam->killRequest == 1)
            killAsked = update;
    }
    EXPECT_EQ(killAsked, 41) << "the flares fade over 40 frames";
    // The 95 units left take five segments, the last one cut short.
    EXPECT_EQ(ShownInStrip(beam->segments, 0), 5) << "no segment appears while finishing";
    beam->Update();
    EXPECT_EQ(TaskStateOf(beam), kTaskDying);
}

} // namespace
