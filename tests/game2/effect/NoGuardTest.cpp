// The no-guard streaks (emission from the shared pool, fade-in, homing on a moving owner, the two line
// draws) and the body glow (placing, fading, restarting, the character operation), and the grunts' calls
// that reach both through the program's effects.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/NamedNodeModels.h"
#include "game2/effect/NoGuard.h"
#include "game2/effect/PowerFlash.h"
#include "game2/effect/StatusEffectsInstall.h"
#include "game2/system/util/GameRandom.h"
#include "support/game2/RecordingActor.h"

namespace {

class NoGuardStreaks : public EffectDrawFixture {
protected:
    void TearDown() override
    {
        // The streaks hold the address of owner, a member of this fixture, so they are ended while
        // it still exists.
        if (streaks != nullptr)
            streaks->Kill();
        EffectDrawFixture::TearDown();
    }

    // Walks the linked free list, so it shows the records really left and not a counter. It needs
    // streaks to be set.
    int32_t FreeCount() const
    {
        int32_t n = 0;
        for (const GlowStreak* s = streaks->streaks.freeList; s != nullptr; s = s->next)
            ++n;
        return n;
    }

    Vec3 owner = {0, 0, 0};
    NoGuard* streaks = nullptr;
};

TEST_F(NoGuardStreaks, EachEmitAddsFourOfEachKindUntilTheSixtyRecordsRunOut)
{
    streaks = NoGuard::Create(&owner);
    EXPECT_EQ(streaks->streaks.flags, 0x3A) << "set up, active and drawn from creation";
    // Emit returns false even when it adds all eight streaks, so the list counts are what shows
    // its effect.
    EXPECT_FALSE(streaks->Emit());
    EXPECT_EQ(streaks->streaks.counts[NoGuard::kBright], 4);
    EXPECT_EQ(streaks->streaks.counts[NoGuard::kDark], 4);
    for (int i = 2; i <= 7; ++i)
        streaks->Emit();
    // Seven emits have used 7 x 8 = 56 of the 60 records.
    EXPECT_EQ(FreeCount(), 4);
    streaks->Emit();
    // Both kinds draw on the same free list and the bright ones are taken first, so the eighth
    // emit gives 28 + 4 bright and leaves the dark list at 28.
    EXPECT_EQ(streaks->streaks.counts[NoGuard::kBright], 32) << "the last four go to the bright list";
    EXPECT_EQ(streaks->streaks.counts[NoGuard::kDark], 28);
    EXPECT_EQ(FreeCount(), 0);
    streaks->Emit();
    EXPECT_EQ(streaks->streaks.counts[NoGuard::kBright] + streaks->streaks.counts[NoGuard::kDark], 60);

    // Without the set-up bit nothing is taken.
    streaks->Kill();
    streaks = NoGuard::Create(&owner);
    // Create already sets this bit, so it is cleared by hand to reach the refusing path; all 60
    // records must then stay free.
    streaks->streaks.flags &= ~0x08;
    streaks->Emit();
    EXPECT_EQ(FreeCount(), NoGuard::kPoolSize);
}

TEST_F(NoGuardStreaks, AStreakStartsAroundTheOwnerPointingAtItWithItsSegmentBehindItsHead)
{
    // An owner away from the origin shows up a streak that is placed or aimed relative to the
    // world instead of to the owner.
    owner = {100, 50, -20};
    streaks = NoGuard::Create(&owner);
    // A fixed seed makes the random places, lengths and growths the same on every run.
    GameRandSeed = 1234;
    streaks->Emit();
    for (int list : {NoGuard::kBright, NoGuard::kDark}) {
        for (const GlowStreak* s = streaks->streaks.lists[list]; s != nullptr; s = s->next) {
            const Vec3 d = {owner.x - s->position.x, owner.y - s->position.y, owner.z - s->position.z};
            const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            ASSERT_GT(distance, 0.0f);
            // Each axis may be off by up to 20, so the farthest start is the corner of that cube,
            // about 34.64 away.
            EXPECT_LE(distance, 20.0f * std::sqrt(3.0f) + 0.001f);
            // The direction is the unit vector from the streak to the owner, which is why a
            // distance of zero is ruled out before the division.
            EXPECT_NEAR(s->direction.x, d.x / distance, 1e-5f);
            EXPECT_NEAR(s->direction.z, d.z / distance, 1e-5f);
            EXPECT_EQ(s->alpha, 10);
            EXPECT_FLOAT_EQ(s->travel, 0.8f);
            EXPECT_GE(s->growth, 0.03f - 1e-6f);
            EXPECT_LE(s->growth, 0.3f + 1e-6f);
            // Head above the point, tail behind it along the flight, one unit of length per 10 drawn.
            EXPECT_FLOAT_EQ(s->corners[1].y, 0.3f);
            // The tail corner sits 0.3 below the point and then back along the flight. Adding the
            // 0.3 again and projecting on the direction gives the length: flying straight up, a
            // corner y of -5.3 gives 5.
            const float length = -(s->corners[2].x * s->direction.x + (s->corners[2].y + 0.3f) * s->direction.y +
                                   s->corners[2].z * s->direction.z);
            EXPECT_GE(length, 5.0f - 1e-4f);
            EXPECT_LE(length, 30.0f + 1e-4f);
        }
    }
}

TEST_F(NoGuardStreaks, AlphaRisesByTwelveToFullAndAStreakFollowsItsOwnerUntilItArrives)
{
    streaks = NoGuard::Create(&owner);
    streaks->Emit();
    // One streak held far out on its line, so it flies long enough to show its whole fade-in.
    GlowStreak* far = streaks->streaks.lists[NoGuard::kBright];
    // The owner is at the origin here, so moving the streak back along its own direction keeps it
    // aimed at the owner, now 1000 units ahead.
    far->position = {-1000.0f * far->direction.x, -1000.0f * far->direction.y, -1000.0f * far->direction.z};
    std::vector<int32_t> alphas;
    for (int tick = 0; tick < 24; ++tick) {
        // The owner walks along x; the streaks' targets walk with it.
        owner.x += 2.0f;
        RunTick();
        alphas.push_back(far->alpha);
    }
    EXPECT_EQ(alphas[0], 22);
    EXPECT_EQ(alphas[1], 34);
    // From 10, twenty steps of 12 give 250; the next would give 262 and is held at 255.
    EXPECT_EQ(alphas[19], 250);
    EXPECT_EQ(alphas[20], 255);
    EXPECT_EQ(alphas[23], 255);
    // The target is refreshed from the owner on every tick, so it matches where the owner stands
    // after 24 moves, not where it stood at the emit.
    EXPECT_FLOAT_EQ(far->target.x, owner.x);

    // Every other streak arrived and went back to the pool, however the owner moved.
    for (int tick = 0; tick < 200 && streaks->streaks.counts[0] + streaks->streaks.counts[1] > 1; ++tick) {
        // The loop stops when only one streak is left, which must be the far one in the bright
        // list; the limit of 200 ends it if a streak never arrives.
        owner.z -= 3.0f;
        RunTick();
    }
    EXPECT_EQ(streaks->streaks.counts[NoGuard::kBright], 1);
    EXPECT_EQ(streaks->streaks.counts[NoGuard::kDark], 0);
}

TEST_F(NoGuardStreaks, BrightStreaksDrawAdditivelyAndDarkOnesSubtractivelyAsOnePixelLines)
{
    streaks = NoGuard::Create(&owner);
    streaks->Draw();
    EXPECT_TRUE(Begun().empty()) << "nothing drawn without streaks";
    streaks->Emit();
    // Set well above the starting alpha of 10, so that the scaling of the dark colour gives values
    // that can be told apart.
    streaks->streaks.lists[NoGuard::kDark]->alpha = 200;
    streaks->Draw();
    ASSERT_EQ(Begun().size(), 2u);
    for (const GcBegun& lines : Begun()) {
        EXPECT_EQ(lines.primitive, 0xA8u);
        EXPECT_EQ(lines.count, 8u) << "a head and a tail for each of 4 streaks";
    }
    const GlowStreak* bright = streaks->streaks.lists[NoGuard::kBright];
    const EffectVertexRead head = ReadVertex(Begun()[0], 0, 0);
    EXPECT_FLOAT_EQ(head.position.y, bright->position.y + 0.3f);
    // A bright streak keeps its full colour and carries its own alpha, still 10 as no tick has
    // run.
    const uint8_t red[4] = {255, 50, 50, 10};
    EXPECT_EQ(std::vector<uint8_t>(head.colour, head.colour + 4), std::vector<uint8_t>(red, red + 4));
    const EffectVertexRead dark = ReadVertex(Begun()[1], 1, 0);
    // A dark streak fades through its colour instead and keeps alpha at 255. The same scaling
    // turns 255 into 201 x 255 / 256 = 200.
    const uint8_t cut[4] = {39, 200, 200, 255}; // (200 + 1) x 50 / 256
    EXPECT_EQ(std::vector<uint8_t>(dark.colour, dark.colour + 4), std::vector<uint8_t>(cut, cut + 4));
}

class PowerFlashGlow : public EffectDrawFixture {
protected:
    void TearDown() override
    {
        // Ended here, before the models member is destroyed, because the glow was spawned on one
        // of those models.
        if (glow != nullptr)
            glow->Kill();
        EffectDrawFixture::TearDown();
    }

    NamedNodeModels models;
    PowerFlash* glow = nullptr;
};

TEST_F(PowerFlashGlow, StartLightsEveryBodyNodeInTheColourAndFadesOutThenItCanStartAgain)
{
    Model* body = models.Make({{"HEAD", {0, 30, 0}}, {"KNEER", {2, 8, 0}}, {"ANKLER", {2, 1, 0}}});
    ASSERT_NE(body, nullptr);
    glow = PowerFlash::Spawn(body);
    EXPECT_EQ(glow->flags, 0x2A) << "set up and drawn, idle";
    // A marker position, to show below that a quad without a matching node is left alone.
    glow->quads[1].position = {7, 7, 7};
    // Red 255, green 255, blue 150 in the low three bytes; the top byte is ignored.
    glow->Start(3, 0xAB96FFFFu);
    EXPECT_NE(glow->flags & PowerFlash::kActive, 0);
    EXPECT_FLOAT_EQ(glow->quads[0].position.y, 30.0f);
    EXPECT_FLOAT_EQ(glow->quads[12].position.x, 2.0f) << "KNEER is quad 12";
    EXPECT_FLOAT_EQ(glow->quads[15].position.y, 1.0f);
    EXPECT_FLOAT_EQ(glow->quads[1].position.x, 7.0f) << "no NECK: the quad keeps its place";
    EXPECT_FLOAT_EQ(glow->quads[0].color.b, 150.0f);
    EXPECT_FLOAT_EQ(glow->quads[0].corners[2].x, 10.0f);

    // A running glow is not restarted.
    glow->Start(3, 0x0000FFu);
    // The refused colour has no green, so a value still at 255 shows that the first one stayed.
    EXPECT_FLOAT_EQ(glow->quads[0].color.g, 255.0f);

    std::vector<float> alphas;
    std::vector<bool> active;
    for (int tick = 0; tick < 5; ++tick) {
        RunTick();
        alphas.push_back(glow->quads[0].GetAlpha());
        active.push_back((glow->flags & PowerFlash::kActive) != 0);
    }
    EXPECT_FLOAT_EQ(alphas[2], 0.0f) << "faded over 3 frames";
    // The third tick brings alpha to 0 with the active bit still set, and the fourth clears it.
    // Only then does Start take a new colour.
    EXPECT_EQ(active, (std::vector<bool>{true, true, true, false, false})) << "idle on the tick after";
    glow->Start(10, 0x00FF00u);
    EXPECT_NE(glow->flags & PowerFlash::kActive, 0);
    EXPECT_FLOAT_EQ(glow->quads[0].color.g, 255.0f);
    EXPECT_FLOAT_EQ(glow->quads[0].color.r, 0.0f);
}

TEST_F(PowerFlashGlow, WithoutAModelTheGlowStillFadesInPlaceAndDrawsAdditively)
{
    glow = PowerFlash::Spawn(nullptr);
    // There are no nodes to place the quads on, which is reported as false; Start below still
    // works and leaves the positions alone.
    EXPECT_FALSE(glow->PlaceOnBody());
    glow->quads[3].position = {1, 2, 3};
    glow->Start(2, 0xFFFFFFu);
    glow->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_EQ(Begun()[0].primitive, 0x80u);
    // All 16 quads go out in one batch of 4 vertices each, though only one of them was moved.
    EXPECT_EQ(Begun()[0].count, 64u);
    // Two ticks of fading and one more to go idle.
    for (int tick = 0; tick < 3; ++tick)
        RunTick();
    EXPECT_EQ(glow->flags & PowerFlash::kActive, 0);
    EXPECT_FLOAT_EQ(glow->quads[3].position.z, 3.0f);
}

class StatusEffectsOfGrunts : public EffectDrawFixture {
protected:
    void SetUp() override
    {
        EffectDrawFixture::SetUp();
        actor = std::make_unique<RecordingActor>("GRUNT", 3);
        actor->position = {5, 0, 5};
    }
    void TearDown() override
    {
        // The effects are ended before the actor is released, since the streaks point at its
        // position. Both pointers are null if a test never made them.
        for (Task* task : {actor->navelEffect, actor->modelEffect})
            if (task != nullptr)
                task->Kill();
        actor.reset();
        EffectDrawFixture::TearDown();
    }

    std::unique_ptr<RecordingActor> actor;
    GameCharacterEffects characters;
    GameZakoEffects grunts;
};

TEST_F(StatusEffectsOfGrunts, TheGruntsCallsReachTheActorsStreaksAndGlowAndNothingWithoutThem)
{
    EXPECT_FALSE(StartNoGuardGlow(*actor, 30, 0x96FFFFu)) << "no glow yet";
    // With both effect pointers still null, these two calls must simply do nothing.
    grunts.EmitNoGuard(*actor);
    grunts.StartGlow(*actor, 30, 0x96FFFFu);

    actor->navelEffect = characters.CreateNoGuard(actor.get());
    actor->modelEffect = characters.SpawnPowerFlash(nullptr);
    ASSERT_NE(actor->navelEffect, nullptr);
    grunts.EmitNoGuard(*actor);
    const NoGuard& streaks = *static_cast<NoGuard*>(actor->navelEffect);
    EXPECT_EQ(streaks.streaks.counts[0] + streaks.streaks.counts[1], 8);
    // The streaks keep a pointer to the actor's own position instead of a copy, so they follow it
    // as it moves.
    EXPECT_EQ(streaks.streaks.ownerPosition, &actor->position);
    grunts.StartGlow(*actor, 30, 0x96FFFFu);
    EXPECT_NE(static_cast<PowerFlash*>(actor->modelEffect)->flags & PowerFlash::kActive, 0);
    // The result tells whether the actor has a glow, not whether this call started it.
    EXPECT_TRUE(StartNoGuardGlow(*actor, 30, 0x96FFFFu)) << "a running glow: nothing changes, still true";
}

} // namespace
