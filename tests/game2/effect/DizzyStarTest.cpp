// The dizzy stars (fade-in of heads and trails, the spin, slow motion, the spread and fade after a stop,
// the sound and its volume while the world is held, the height by kind, the two draws) and the question
// mark's bounce and fade.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/effect/DizzyStar.h"
#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/Question.h"
#include "game2/effect/StatusEffectsInstall.h"
#include "game2/model/SineTable.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "support/game2/FakeGameSoundSlots.h"

namespace {

// Installs fake sound slots, so a test can read each sound call back as text, and remembers the
// spawned stars so that a task still running at the end of a test is killed.
class DizzyStars : public EffectDrawFixture {
protected:
    void SetUp() override
    {
        EffectDrawFixture::SetUp();
        SetGameSoundSlots(&sounds);
    }
    void TearDown() override
    {
        // The kill comes before the fake slots are removed, so a sound call made on the way out
        // still finds them. Tests that let the task end itself clear the pointer first.
        if (stars != nullptr && TaskHandle(stars).IsValid())
            stars->Kill();
        SetGameSoundSlots(nullptr);
        EffectDrawFixture::TearDown();
    }

    // Spawns stars of half size 0.5 on a circle of radius 3 and sets both display flags by hand.
    // The pointer is kept in the fixture for TearDown.
    DizzyStar* Shown(const Vec3& centre)
    {
        stars = DizzyStar::Spawn(centre, 0.5f, 3.0f);
        stars->SetDisplayFlags(DizzyStar::kActive | DizzyStar::kDrawn);
        return stars;
    }

    FakeGameSoundSlots sounds;
    DizzyStar* stars = nullptr;
};

TEST_F(DizzyStars, FiveStarsFadeInOnTheCircleWithTrailsOfFallingAlphaWhileTheirSoundPlays)
{
    Shown({10, 20, 30});
    EXPECT_EQ(stars->flags & DizzyStar::kModeMask, DizzyStar::kSpin);
    EXPECT_FLOAT_EQ(stars->quads[0].position.z, 33.0f) << "group 0 at angle 0: straight along z";
    // Quads are stored five to a group, so quad 5 is the head of group 1, a fifth of a turn on: 10
    // + 3 x sin(72 degrees) is about 12.85.
    EXPECT_NEAR(stars->quads[5].position.x, 10.0f + 3.0f * std::sin(6.2831855f / 5.0f), 1e-2f);
    EXPECT_FLOAT_EQ(stars->quads[0].corners[2].x, 0.5f);
    ASSERT_EQ(sounds.calls.size(), 1u);
    EXPECT_EQ(sounds.calls[0], "play 473 at 10,20,30 category 0");

    for (int tick = 0; tick < 20; ++tick)
        RunTick();
    // Within a group each quad has a fifth of 255 less than the one before it, from the head at k
    // = 0 down to 51 at the trail's end.
    const float expected[5] = {255, 204, 153, 102, 51};
    for (int g = 0; g < DizzyStar::kGroups; ++g)
        for (int k = 0; k < DizzyStar::kQuadsPerGroup; ++k)
            EXPECT_FLOAT_EQ(stars->quads[g * 5 + k].GetAlpha(), expected[k]) << g << " " << k;
    // Twenty steps of 2.5 degrees; each trail quad sits where its leader was a step before.
    EXPECT_NEAR(stars->angles[0], 20 * 0.0436332f, 1e-5f);
    // Quad 1 is the first trail quad of group 0, one step behind its head: 19 x 2.5 = 47.5
    // degrees, so x is about 10 + 3 x 0.737 = 12.21.
    EXPECT_NEAR(stars->quads[1].position.x, 10.0f + 3.0f * GeometrySineTable().Sin(19 * 0.0436332f), 1e-3f);
}

TEST_F(DizzyStars, DrawnAdditivelyThenTheHeadsAgainWithAlphaBlending)
{
    Shown({0, 0, 0});
    stars->Draw();
    ASSERT_EQ(Begun().size(), 2u);
    // Four vertices a quad: 25 x 4 = 100 for the first pass and 5 x 4 = 20 for the second.
    EXPECT_EQ(Begun()[0].count, 100u) << "all 25 quads";
    EXPECT_EQ(Begun()[1].count, 20u) << "the 5 heads";
    // The second pass leaves the trails out, so this checks that a draw does not leave them
    // switched off for the next one.
    for (const EffectQuad& quad : stars->quads)
        EXPECT_NE(quad.flags & EffectPrim::kEnabled, 0u) << "all enabled again";
}

TEST_F(DizzyStars, AStopSpreadsTheCircleFadesEverythingStopsTheSoundAndTheTaskEndsItself)
{
    Shown({0, 0, 0});
    // More ticks than the 20 of the fade-in, so the stop starts from full alphas.
    for (int tick = 0; tick < 25; ++tick)
        RunTick();
    const float before = stars->radius;
    stars->Stop();
    EXPECT_EQ(stars->flags & DizzyStar::kModeMask, DizzyStar::kSpread);
    EXPECT_EQ(stars->sound, 0u);
    EXPECT_NE(sounds.calls.back().find("fade 0"), std::string::npos) << "stopped at once: " << sounds.calls.back();
    EXPECT_EQ(sounds.CountOf(DizzyStar::kSound), 0);
    const float angle = stars->angles[2];
    RunTick();
    // Five growths that make 1.02 to the power 2.5 are each by the square root of 1.02; a radius
    // of 3 would become about 3.152 in one step.
    EXPECT_NEAR(stars->radius, before * std::pow(1.02f, 2.5f), 1e-4f) << "five growths a step";
    EXPECT_FLOAT_EQ(stars->angles[2], angle) << "no spin while spreading";
    // A second stop restarts the fades from where they are.
    stars->Stop();
    // The handle is taken while the task is alive and can be asked after its end, when the raw
    // pointer must no longer be used.
    const TaskHandle handle(stars);
    int killedAt = 0;
    // The bound of 25 stops the loop if the task never ends; killedAt then stays 0 and the check
    // below fails.
    for (int tick = 1; tick <= 25 && killedAt == 0; ++tick) {
        RunTick();
        TaskManager::Flush();
        if (!handle.IsValid())
            killedAt = tick;
    }
    EXPECT_EQ(killedAt, 22) << "clear on the 20th update, the kill asked on the 21st and done on the 22nd";
    stars = nullptr;
}

TEST(DizzyStarHeight, FollowsTheCharactersKind)
{
    // The heights do not follow ranges of kinds: 32 gets 1000 between 31 and 33 at 25, and 29 gets
    // 19.5 between kinds at 18. All are exact in a float, so they compare with EXPECT_EQ.
    const struct {
        int32_t kind;
        float height;
    } cases[] = {{7, 17.0f},  {8, 22.0f},  {12, 22.0f}, {19, 22.0f}, {10, 22.5f}, {11, 22.5f}, {22, 19.0f},
                 {26, 18.0f}, {30, 18.0f}, {29, 19.5f}, {31, 25.0f}, {33, 25.0f}, {32, 1000.0f}, {3, 20.0f},
                 {1, 20.0f},  {1000, 20.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(DizzyStar::HeightFor(c.kind), c.height) << c.kind;
}

class DizzyStarsWithPlayer : public ActorManagerFixture {
protected:
    DizzyStarsWithPlayer()
    {
        TaskManager::Init();
        SetGameSoundSlots(&sounds);
    }
    ~DizzyStarsWithPlayer() override
    {
        // The time scale is a static shared by the whole test program, so it goes back to 1 before
        // another test runs.
        DaRidiziVude::gameTimeScale = 1.0f;
        SetGameSoundSlots(nullptr);
        TaskManager::Flush();
    }

    FakeGameSoundSlots sounds;
};

TEST_F(DizzyStarsWithPlayer, InSlowMotionTheStarsAndTheirFadesStepOnlyOnEveryFourthTick)
{
    // The time scale counts only when there is a player, so one must exist before the stars are
    // updated.
    FakeActor* player = BuildPlayer();
    DaRidiziVude::gameTimeScale = 0.25f;
    DizzyStar* stars = DizzyStar::Spawn({0, 0, 0}, 0.5f, 3.0f);
    stars->SetDisplayFlags(DizzyStar::kActive | DizzyStar::kDrawn);
    std::vector<int> movedAt;
    // At a scale of 0.25 the whole-frame count changes on ticks 1 (to 0), 4, 8 and 12. Four steps
    // are well inside the 20-step fade-in, so a changed alpha on the first head is proof of a
    // step.
    for (int tick = 1; tick <= 12; ++tick) {
        const float alpha = stars->quads[0].GetAlpha();
        stars->Update();
        if (stars->quads[0].GetAlpha() != alpha)
            movedAt.push_back(tick);
    }
    EXPECT_EQ(movedAt, (std::vector<int>{1, 4, 8, 12})) << "the first step lands on whole frame 0";

    // While the player holds the world the loop fades to silence and nothing moves; then it comes back.
    player->worldFrozen = true;
    const float angle = stars->angles[0];
    stars->Update();
    EXPECT_FLOAT_EQ(stars->angles[0], angle);
    EXPECT_EQ(sounds.calls.back(), "volume 0 fade 600");
    player->worldFrozen = false;
    stars->Update();
    EXPECT_EQ(sounds.calls.back(), "volume 1 fade 600");
    stars->Kill();
}

class QuestionMark : public EffectDrawFixture {
protected:
    void TearDown() override
    {
        if (mark != nullptr && TaskHandle(mark).IsValid())
            mark->Kill();
        EffectDrawFixture::TearDown();
    }

    Question* mark = nullptr;
};

TEST_F(QuestionMark, BouncesLowerEachTimeAndComesToRestJustBelowItsBaseFromFrame112)
{
    GameZakoEffects grunts;
    // The grunts' interface hands back a more general pointer; the cast gives the test access to
    // the quad and the amplitude.
    mark = static_cast<Question*>(grunts.CreateQuestionMark({0, 20, 0}));
    EXPECT_EQ(mark->flags & 0x38, 0x38) << "shown at once";
    // Entry 0 is a filler for the start, so that heights[n] is the height after tick n.
    std::vector<float> heights = {0.0f};
    for (int frame = 1; frame <= 130; ++frame) {
        RunTick();
        heights.push_back(mark->quad.position.y - 20.0f);
    }
    // Equal heights on frames 9 and 10 mark the top of the arc. The next top, on 27 and 28, comes
    // 18 frames later at 4.5 x 0.64 = 2.88.
    EXPECT_NEAR(heights[9], 4.5f, 1e-4f);
    EXPECT_NEAR(heights[10], 4.5f, 1e-4f);
    EXPECT_GT(heights[18], 0.0f);
    EXPECT_LT(heights[19], 0.0f) << "below the base: the first bounce";
    EXPECT_NEAR(heights[27], 2.88f, 1e-3f);
    EXPECT_NEAR(heights[28], 2.88f, 1e-3f);
    EXPECT_EQ(mark->amplitude, 0.0f);
    // Frame 111 is the last that moves the mark. From then on the heights are compared exactly, so
    // even a tiny drift at rest would fail.
    EXPECT_NE(heights[110], heights[111]);
    for (int frame = 112; frame <= 130; ++frame)
        EXPECT_EQ(heights[frame], heights[111]) << frame;
    EXPECT_LT(heights[111], 0.0f);
    EXPECT_GT(heights[111], -0.1f);
    EXPECT_FLOAT_EQ(mark->quad.GetAlpha(), 255.0f);

    grunts.MoveQuestionMark(mark, {5, 0, 0});
    RunTick();
    // Only x is compared with the new base, because y still carries the small resting offset.
    EXPECT_FLOAT_EQ(mark->quad.position.x, 5.0f) << "the mark hangs on the moved base";
    grunts.FadeQuestionMark(mark, 20);
    const TaskHandle handle(mark);
    int killedAt = 0;
    for (int tick = 1; tick <= 25 && killedAt == 0; ++tick) {
        RunTick();
        TaskManager::Flush();
        if (!handle.IsValid())
            killedAt = tick;
    }
    EXPECT_EQ(killedAt, 22) << "clear on the 20th update, the kill asked on the 21st and done on the 22nd";
    mark = nullptr;
}

} // namespace
