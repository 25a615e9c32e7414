// The frame of the fights' effects: a kill request ends an effect at its next update with its on-kill run
// once; while the player holds the world or the clock is paused the effect is drawn but stands still; fades
// end exactly on their frame; every draw of the shared generator moves it on; owners forget ended effects.
#include <gtest/gtest.h>

#include "game2/system/actors/ActorManager.h"
#include "game2/chrfx/CharEffectTask.h"
#include "game2/chrfx/GenBeam.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "support/game2/CharEffectHarness.h"
#include "support/game2/FakeActor.h"

namespace {

// What a probe saw, kept outside the task, which the task system frees.
struct ProbeSeen {
    int steps = 0;
    int kills = 0;
};

// The smallest effect on the frame: one quad fading out over 20 frames.
class ProbeEffect final : public CharEffectTask {
public:
    explicit ProbeEffect(ProbeSeen* seen) : CharEffectTask(GenBeam::kClassIndex), seen(seen)
    {
        layer.SetUpBatch(nullptr);
        layer.LinkAll(true, false);
        layer.quads[0].FadeTo(20, 0);
    }
    void Update() override
    {
        if (!BeginStandardUpdate())
            return;
        clock.Advance();
        ++seen->steps;
        layer.Update();
    }
    void Draw() override
    {
        if ((clock.flags & EffectClock::kVisible) == 0)
            return;
        BeginStandardDraw();
        fogInDraw = GcRender.fogOn;
        blendInDraw = GcRender.blendPreset;
        layer.Draw();
        EndStandardDraw();
    }
    void OnKill() override { ++seen->kills; }

    EffectQuadLayer<1> layer;
    ProbeSeen* seen;
    int fogInDraw = -1;
    int blendInDraw = -1;
};

using CharEffectFrame = CharEffectFixture;

TEST_F(CharEffectFrame, AKillRequestEndsTheEffectAtItsNextUpdateRunningItsOnKillOnceAndNothingElse)
{
    ProbeSeen seen;
    EffectHold<ProbeEffect> hold(new ProbeEffect(&seen));
    ProbeEffect* probe = hold.Get();
    EXPECT_EQ(probe->drawPriority, 0x60);
    EXPECT_EQ(probe->updateGroup, 0x80);
    EXPECT_EQ(probe->clock.flags, EffectClock::kRunning | EffectClock::kVisible);
    RunTick();
    EXPECT_EQ(seen.steps, 1);
    EXPECT_EQ(probe->fogInDraw, 0);
    EXPECT_EQ(probe->blendInDraw, 0) << "additive";
    EXPECT_EQ(GcRender.fogOn, 1);
    EXPECT_EQ(GcRender.blendPreset, 3) << "alpha blending again after the draw";

    probe->killRequest = 1;
    const uint32_t counter = probe->clock.counter;
    const float alpha = probe->layer.quads[0].GetAlpha();
    probe->Update();
    EXPECT_EQ(seen.kills, 1);
    EXPECT_EQ(seen.steps, 1);
    EXPECT_EQ(probe->clock.counter, counter);
    EXPECT_EQ(probe->layer.quads[0].GetAlpha(), alpha);
    EXPECT_EQ(probe->state, kTaskDying);
    // Killed again by its own next update or by its owner: the on-kill ran once.
    probe->Update();
    probe->Kill();
    EXPECT_EQ(seen.kills, 1);
    TaskManager::Flush();
    EXPECT_EQ(hold.Get(), nullptr);
}

TEST_F(CharEffectFrame, WhileTheWorldIsHeldOrTheClockPausedTheEffectIsDrawnButNeitherItsClockNorItsFadesMove)
{
    auto manager = std::make_unique<ActorManager>();
    ActorManager::Install(manager.get());
    FakeActor player(0);
    manager->player = &player;
    const struct {
        const char* name;
        bool frozen;
        bool exempt;
        bool paused;
        bool moves;
    } cases[] = {
        {"running", false, false, false, true},
        {"world held", true, false, false, false},
        {"world held, the player exempt", true, true, false, true},
        {"clock paused", false, false, true, false},
    };
    for (const auto& c : cases) {
        ProbeSeen seen;
        auto* probe = new ProbeEffect(&seen);
        RunTick();
        player.worldFrozen = c.frozen;
        player.effectsExempt = c.exempt;
        if (c.paused)
            probe->clock.flags |= EffectClock::kPaused;
        const uint32_t counter = probe->clock.counter;
        const float alpha = probe->layer.quads[0].GetAlpha();
        const size_t drawn = Begun().size();
        RunTick();
        RunTick();
        EXPECT_EQ(Begun().size(), drawn + 2) << c.name;
        EXPECT_EQ(probe->clock.counter != counter, c.moves) << c.name;
        EXPECT_EQ(probe->layer.quads[0].GetAlpha() != alpha, c.moves) << c.name;
        EXPECT_EQ(seen.steps, c.moves ? 3 : 1) << c.name;
        player.worldFrozen = player.effectsExempt = false;
        probe->Kill();
    }
    manager->player = nullptr;
    ActorManager::Install(nullptr);
}

TEST_F(CharEffectFrame, ATwentyFrameFadeReachesItsTargetOnItsTwentiethFrameAndThenStops)
{
    ProbeSeen seen;
    auto* probe = new ProbeEffect(&seen);
    TaskManager::Flush();
    EffectQuad& quad = probe->layer.quads[0];
    for (int update = 1; update <= 19; ++update)
        probe->Update();
    EXPECT_NEAR(quad.GetAlpha(), 255.0f / 20.0f, 1e-3f);
    EXPECT_NE(quad.flags & EffectPrim::kFading, 0u);
    probe->Update();
    EXPECT_EQ(quad.GetAlpha(), 0.0f);
    EXPECT_EQ(quad.flags & EffectPrim::kFading, 0u);
    probe->Update();
    EXPECT_EQ(quad.GetAlpha(), 0.0f);
    probe->Kill();
}

// The game generator as the frame defines it: x = x 1566083941 + 2531011, a number below n is
// ((x >> 16) n) >> 16.
uint32_t NextBelow(uint32_t& x, uint32_t n)
{
    x = x * 1566083941u + 2531011u;
    return ((x >> 16) * n) >> 16;
}

TEST_F(CharEffectFrame, TwoEffectsMadeInOneFrameDrawInTurnFromTheOneSharedGenerator)
{
    // The game's generator from a seed of 0: 2531011, then 1906254514, then 3539334397; a number below n
    // from each is ((seed >> 16) n) >> 16.
    GameRandSeed = 0;
    EXPECT_EQ(RandBelow(361), 0u);
    EXPECT_EQ(GameRandSeed, 2531011u);
    EXPECT_EQ(RandBelow(101), 44u);
    EXPECT_EQ(GameRandSeed, 1906254514u);
    EXPECT_EQ(GameRandomStep(), 3539334397u);
    GameRandSeed = 0;
    uint32_t x = 0;

    const GenBeam::Images none;
    auto* first = GenBeam::CreateAt(none, {0, 0, 0}, 1.0f, {0, 0, 1}, 1.0f);
    auto* second = GenBeam::CreateAt(none, {0, 0, 0}, 1.0f, {0, 0, 1}, 1.0f);
    TaskManager::Flush();
    first->Update();
    second->Update();
    // Each firing update draws, for each of its three flare quads: A's size, B's size and angle, C's size,
    // D's size and angle.
    x = 0;
    for (GenBeam* beam : {first, second})
        for (int i = 0; i < 3; ++i) {
            const float a = 2.0f + 0.02f * float(NextBelow(x, 101));
            const float b = 2.0f + 0.02f * float(NextBelow(x, 101));
            const float bAngle = float(NextBelow(x, 361));
            const float c = 2.0f + 0.02f * float(NextBelow(x, 101));
            const float d = 2.0f + 0.02f * float(NextBelow(x, 101));
            const float dAngle = float(NextBelow(x, 361));
            EXPECT_FLOAT_EQ(beam->flares.a.quads[i].corners[2].x, a);
            EXPECT_FLOAT_EQ(beam->flares.b.quads[i].corners[2].x, b);
            EXPECT_FLOAT_EQ(beam->flares.b.quads[i].rotation.z, bAngle);
            EXPECT_FLOAT_EQ(beam->flares.c.quads[i].corners[2].x, c);
            EXPECT_FLOAT_EQ(beam->flares.d.quads[i].corners[2].x, d);
            EXPECT_FLOAT_EQ(beam->flares.d.quads[i].rotation.z, dAngle);
        }
    EXPECT_EQ(GameRandSeed, x) << "the second beam went on from where the first left the generator";
    first->Kill();
    second->Kill();
}

TEST_F(CharEffectFrame, AnOwnerForgetsItsEffectOnceTheTaskSystemHasEndedItAndEndsItBothWays)
{
    ProbeSeen seen;
    EffectHold<ProbeEffect> hold(new ProbeEffect(&seen));
    TaskManager::Flush();
    ASSERT_NE(hold.Get(), nullptr);
    hold.Get()->Kill();
    EXPECT_NE(hold.Get(), nullptr) << "dying, still listed until the flush";
    TaskManager::Flush();
    EXPECT_EQ(hold.Get(), nullptr);
    hold.RequestKill();
    EXPECT_EQ(seen.kills, 1) << "a forgotten effect is not touched";

    // A kill request ends it at its next update, without its fade; a kill at once.
    ProbeSeen requested, killed;
    auto* asked = new ProbeEffect(&requested);
    EffectHold<ProbeEffect> askedHold(asked);
    EffectHold<ProbeEffect> killedHold(new ProbeEffect(&killed));
    TaskManager::Flush();
    askedHold.RequestKill();
    EXPECT_EQ(askedHold.Get(), nullptr);
    EXPECT_EQ(asked->killRequest, 1);
    EXPECT_EQ(requested.kills, 0);
    killedHold.Kill();
    EXPECT_EQ(killed.kills, 1);
    RunTick();
    EXPECT_EQ(requested.kills, 1);
    EXPECT_EQ(requested.steps, 0);
}

} // namespace
