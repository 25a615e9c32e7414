// The funnel beam: its charge of 60 updates starts the loop sound of its kind (none when it fires at once),
// its hit test adds its thickness, it can shrink back to its target, and finishing it sounds once.
#include <gtest/gtest.h>

#include "BeamFixture.h"
#include "game2/chrfx/FannnelBeam.h"

namespace {

using FunnelBeams = BeamFixture;

// The beam runs along +Z from the start point. It is flushed into the task list before it is
// returned, so a test may set its fields and then call Update by hand.
FannnelBeam* ActiveFunnel(const Vec3& start, float width)
{
    FannnelBeam* beam = FannnelBeam::CreateAt(start, {0, 0, 1}, 1.0f, width);
    TaskManager::Flush();
    return beam;
}

// Kind and charge flag are set per case after creation, so the beam must read both during its
// updates. Kind 3 charges its full time in silence, and an uncharged beam is silent even with kind
// 0.
TEST_F(FunnelBeams, TheChargeEndsAfterSixtyUpdatesWithTheLoopSoundOfItsKindAtTheStartPoint)
{
    const struct {
        int32_t kind;
        uint8_t chargeFirst;
        int firesAt;
        const char* sound; // "" for none
    } cases[] = {
        {0, 1, 60, "play 2162 at 1,2,3 category 0"},
        {1, 1, 60, "play 2163 at 1,2,3 category 0"},
        {2, 1, 60, "play 2277 at 1,2,3 category 0"},
        {3, 1, 60, ""},
        {0, 0, 1, ""},
    };
    for (const auto& c : cases) {
        // Calls are recorded across the whole test. Without this clear, a later case would also
        // see the sounds of the earlier ones.
        sounds.calls.clear();
        FannnelBeam* beam = ActiveFunnel({1, 2, 3}, 1.0f);
        EXPECT_EQ(beam->state, FannnelBeam::kCharging);
        EXPECT_EQ(beam->flares.a.texture.height, 32) << "funnelbeam-flash01";
        EXPECT_EQ(beam->particles.layer.texture.height, 64) << "funnelbeam-flash02 once more";
        beam->soundKind = c.kind;
        beam->chargeFirst = c.chargeFirst;
        // Before any firing update the beam has no extent: nothing to hit.
        EXPECT_FALSE(beam->HitTest(5.0f, {1, 2, 3}));
        // 0 means that the beam never fired. The loop stops on the firing update itself, so the
        // length checked below is that of one segment, 10 units.
        int firedAt = 0;
        for (int update = 1; update <= 62 && firedAt == 0; ++update) {
            beam->Update();
            if (beam->state == FannnelBeam::kFiring)
                firedAt = update;
        }
        EXPECT_EQ(firedAt, c.firesAt) << c.kind;
        const std::vector<std::string> plays = SoundCalls("play");
        // An empty string in the table becomes an empty list, so a silent case demands that no
        // play call was made at all.
        EXPECT_EQ(plays, std::string(c.sound).empty() ? std::vector<std::string>{}
                                                       : std::vector<std::string>{c.sound})
            << c.kind << " " << int(c.chargeFirst);
        EXPECT_FLOAT_EQ(beam->length, 10.0f) << "the firing update shows its first segment";
        beam->Kill();
    }
}

TEST_F(FunnelBeams, TheHitTestReachesOneAndAFifthWidthsPastTheSphereAndClipsAtTheSphereItself)
{
    const struct {
        float offset; // of the sphere's centre from the axis
        bool hits;
    } cases[] = {{9.9f, true}, {10.1f, false}};
    for (const auto& c : cases) {
        FannnelBeam* beam = ActiveFunnel({0, 0, 0}, 5.0f);
        beam->chargeFirst = 0;
        // With the charge skipped, each update adds a segment of 10: 100 units after ten, well
        // past the sphere's centre at z 50.
        UpdateTimes(beam, 10);
        ASSERT_FLOAT_EQ(beam->length, 100.0f);
        // Radius 4 plus 1.2 x 5.
        EXPECT_EQ(beam->HitTest(4.0f, {c.offset, 0, 50}), c.hits) << c.offset;
        EXPECT_EQ(beam->hit, c.hits ? 1 : 0);
        if (c.hits) {
            // The clip leaves the beam's thickness out: it is the distance from the start to the
            // sphere's centre less the sphere's radius alone. For 9.9 that is sqrt(98.01 + 2500) -
            // 4, about 46.97.
            const float reach = std::sqrt(c.offset * c.offset + 50.0f * 50.0f) - 4.0f;
            EXPECT_NEAR(beam->length, reach, 1e-3f);
        }
        // The second test sphere lies on the axis, where a firing beam would hit it, so only the
        // finishing state can explain the miss.
        beam->Finish();
        EXPECT_FALSE(beam->HitTest(4.0f, {0, 0, 50})) << "a finishing beam hits nothing";
        beam->Kill();
    }
}

TEST_F(FunnelBeams, AShrinkingBeamShortensWithEachShownSegmentAndStaysClippedAtItsTarget)
{
    FannnelBeam* free = ActiveFunnel({0, 0, 0}, 1.0f);
    free->chargeFirst = 0;
    free->StartShrink();
    // The length starts at 0 and loses 10 with each update: -10, -20, -30.
    UpdateTimes(free, 3);
    EXPECT_FLOAT_EQ(free->length, -30.0f) << "without a target nothing stops it below 0";
    free->Kill();

    const Vec3 target = {0, 0, 35};
    FannnelBeam* held = ActiveFunnel({0, 0, 0}, 1.0f);
    held->chargeFirst = 0;
    // The beam is given the address of the target, not a copy, so the variable has to live as long
    // as the beam uses it.
    held->target = &target;
    UpdateTimes(held, 6);
    EXPECT_FLOAT_EQ(held->length, 60.0f) << "growing, a target does not clip";
    held->StartShrink();
    // The first shrinking update goes from 60 straight to 35, the distance to the target, and not
    // to 50. Later updates stay there, and four segments of 10 are what it takes to cover 35
    // units.
    for (int update = 1; update <= 5; ++update) {
        held->Update();
        ASSERT_FLOAT_EQ(held->length, 35.0f) << update;
        ASSERT_EQ(ShownInStrip(held->segments, 1), 4) << update;
    }
    held->Kill();
}

TEST_F(FunnelBeams, FinishingTwicePlaysTheKindTwoSoundOnceAndTheBeamFollowsItsStartWhileItFades)
{
    FannnelBeam* beam = ActiveFunnel({0, 0, 0}, 1.0f);
    beam->soundKind = 2;
    // The charge ends on update 60, which already shows a segment, so updates 60 to 65 leave six
    // segments and a length of 60. The checks after the fade rely on both numbers.
    UpdateTimes(beam, 65);
    ASSERT_EQ(SoundCalls("play 2277").size(), 1u);
    beam->Finish();
    beam->Finish();
    EXPECT_EQ(SoundCalls("play 2278"), (std::vector<std::string>{"play 2278 category 0"})) << "flat, once";
    EXPECT_EQ(SoundCalls("stop").size(), 1u);
    // The target is set only after Finish, and off to the side along +Y, so any turn seen below
    // happened while the beam was fading.
    const Vec3 target = {0, 50, 0};
    beam->target = &target;
    int killAsked = 0;
    for (int update = 1; update <= 41 && killAsked == 0; ++update) {
        beam->Update();
        if (beam->killRequest == 1)
            killAsked = update;
    }
    // The request comes on the update after the 40 frames of fade. The loop also ends at 41, so a
    // later request would leave killAsked at 0.
    EXPECT_EQ(killAsked, 41) << "the flares fade over 40 frames";
    EXPECT_EQ(ShownInStrip(beam->segments, 0), 6) << "no segment appears while finishing";
    const EffectQuad& last = beam->segments.Quad(0, 5);
    // Corners 2 and 3 are averaged to get the middle of the last segment's far edge, which must
    // lie where the beam ends.
    EXPECT_NEAR((last.corners[2].y + last.corners[3].y) * 0.5f, 60.0f, 1e-3f) << "turned toward the target";
    EXPECT_NEAR(beam->end.y, 60.0f, 1e-3f);
    // A kill request is carried out by the next update, so the task is still alive between the
    // two.
    beam->Update();
    EXPECT_EQ(TaskStateOf(beam), kTaskDying);
}

TEST_F(FunnelBeams, WhileChargingOnlyTheParticlesAndTheBallAreDrawn)
{
    FannnelBeam* beam = FannnelBeam::CreateAt({0, 0, 0}, {0, 0, 1}, 1.0f, 1.0f);
    RunTick();
    // The list of begun draws keeps growing, so a tick's own draws are the difference in size
    // across it. The tick before this line keeps the beam's first one out of the count.
    const size_t before = Begun().size();
    RunTick();
    EXPECT_EQ(Begun().size() - before, 2u);
    beam->chargeFirst = 0;
    // This tick switches the beam from charging to firing. It is left out of the count, which
    // covers only the next, steady one.
    RunTick();
    const size_t firing = Begun().size();
    RunTick();
    EXPECT_EQ(Begun().size() - firing, 6u);
    beam->Kill();
}

} // namespace
