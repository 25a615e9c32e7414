// The effect task pattern through the task system: an effect with a clock and a batch updates, draws with
// fog off around its batch, and ends itself once asked to.
#include <gtest/gtest.h>

#include "game2/effect/EffectClock.h"
#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/EffectPrim.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/effect/EffectTask.h"
#include "game2/system/task/Task.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

// What the effect's on-kill saw, kept outside the task, which the task system frees.
struct KillSeen {
    int kills = 0;
    // The start values of the last two fields are the opposite of what the test expects at the
    // end, so a kill that never reaches OnKill can't pass by default.
    uint32_t counter = 0;
    bool batchSetUp = true;
};

// A one-quad effect in the common shape.
class OneQuadEffect final : public Task {
public:
    explicit OneQuadEffect(KillSeen* seen) : Task(22), seen(seen)
    {
        batch.Setup(EffectPrimBatch::kQuads, nullptr, true, false);
        batch.Add(&quad);
        // The quad goes from 255 to 55 in 4 steps, 50 a step, so one update leaves 205.
        quad.FadeTo(4, 55);
    }
    void Update() override
    {
        // The order matters: once the kill check answers true the update stops there, so neither
        // clock nor batch moves again. That is why the counter seen at the kill is still 200 and
        // not 300.
        if (!EffectCanUpdate() || EffectKillIfRequested(*this) || (clock.flags & EffectClock::kRunning) == 0)
            return;
        clock.Advance();
        batch.Update();
    }
    void Draw() override
    {
        if ((clock.flags & EffectClock::kVisible) == 0)
            return;
        EffectDrawBegin();
        // Read between begin and end, the only stretch in which the effect holds the fog off.
        fogDuringDraw = GcRender.fogOn;
        batch.Draw();
        EffectDrawEnd();
    }
    void OnKill() override
    {
        // Reset comes before the flags are read below, so batchSetUp records the state after the
        // release.
        batch.Reset();
        ++seen->kills;
        seen->counter = clock.counter;
        seen->batchSetUp = (batch.flags & EffectPrimBatch::kSetUp) != 0;
    }

    EffectClock clock;
    EffectPrimBatch batch;
    EffectQuad quad;
    // Not owned: the KillSeen must outlive the task, because OnKill writes through it.
    KillSeen* seen;
    int fogDuringDraw = -1;
};

using EffectTaskPattern = EffectDrawFixture;

TEST_F(EffectTaskPattern, AnEffectStepsItsClockAndBatchDrawsWithoutFogAndEndsOnItsKillRequest)
{
    KillSeen seen;
    auto* effect = new OneQuadEffect(&seen);
    EXPECT_EQ(effect->drawPriority, 0x60);
    EXPECT_EQ(effect->updateGroup, 0x82);
    // Fog starts off so that finding it on after the draw shows the end call sets it, not that it
    // restores the old value.
    GcEnableFog(false);

    RunTick();
    ASSERT_EQ(Begun().size(), 1u) << "drawn in the tick it was made in";
    EXPECT_EQ(effect->fogDuringDraw, 0);
    EXPECT_EQ(GcRender.fogOn, 1) << "fog is on after an effect draw, whatever it was before";
    EXPECT_EQ(effect->clock.counter, 100u);
    EXPECT_FLOAT_EQ(effect->quad.GetAlpha(), 205.0f);

    RunTick();
    EXPECT_EQ(ReadVertex(Begun()[1], 0, 0).colour[3], 205) << "drawn before this tick's update";
    EXPECT_EQ(effect->clock.counter, 200u);

    // Taken while the effect is alive; after the next tick only the handle and seen may be asked,
    // not the effect pointer.
    const TaskHandle handle(effect);
    effect->killRequest = 1;
    RunTick();
    EXPECT_EQ(seen.kills, 1);
    EXPECT_EQ(seen.counter, 200u) << "the kill request ends it before its step";
    EXPECT_FALSE(seen.batchSetUp);
    EXPECT_FALSE(handle.IsValid()) << "freed by the pass's closing flush";
    RunTick();
    EXPECT_EQ(seen.kills, 1);
    EXPECT_EQ(Begun().size(), 3u) << "drawn in its last tick, not after";
}

} // namespace
