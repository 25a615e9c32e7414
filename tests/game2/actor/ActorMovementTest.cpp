// How an actor moves each frame: knock-back, move tweens, jumps and the push-apart between bodies.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/app/Settings.h"
#include "game2/actor/ActorModelFixture.h"
#include "game2/sound/GameSoundSlots.h"
#include "support/game2/FakeEffectMaker.h"
#include "support/game2/FakeGameSoundSlots.h"

namespace {

// Adds recording effects and sounds to the model fixture. The sound slots are a global pointer to
// a member of this object, so the destructor resets it while the member still exists; otherwise
// the next test would start with a dangling pointer. The base destructor releases actors and
// models only after both fakes are gone.
class ActorMovement : public ActorModelFixture {
protected:
    ActorMovement() : effects(trace) { SetGameSoundSlots(&sound); }
    ~ActorMovement() override { SetGameSoundSlots(nullptr); }

    FakeEffectMaker effects;
    FakeGameSoundSlots sound;
};

// The start speed is chosen so that whole steps, each slower by k = 0.32, add up to the distance.
// For 10, seven steps cover 0.32 x 28 = 8.96, which is too short, and eight cover 11.52. The
// surplus of 1.52 is spread over the eight steps: 2.56 - 0.19 = 2.37.
TEST_F(ActorMovement, KnockbackSpeedCoversTheDistanceOfTheKindInTriangularSteps)
{
    struct Case {
        int32_t kind;
        float power, speed;
        float kbSpeed, kbDistance;
    };
    const Case cases[] = {
        {0, 10.0f, 1.0f, 2.37f, 10.0f},  // k 0.32: 8 steps cover 11.52, 2.56 - 1.52 / 8
        {28, 10.0f, 1.0f, 0.0f, 0.0f},   // no distance for this kind: one step, 0.32 - 0.32
        {7, 10.0f, 1.0f, 2.495f, 11.0f},   // 1.1 x power: 8 steps, 2.56 - 0.52 / 8
        {9, 0.0f, 1.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        RecordingActor* actor = Join("NPC", c.kind);
        actor->StartKnockback(c.power, c.speed, {3.0f, 7.0f, 4.0f});
        EXPECT_NEAR(actor->knockback.kbSpeed, c.kbSpeed, 1e-5f) << c.kind;
        EXPECT_FLOAT_EQ(actor->knockback.kbDistance, c.kbDistance) << c.kind;
        EXPECT_FLOAT_EQ(actor->knockback.kbDeceleration, 0.32f) << c.kind;
        // Of (3, 7, 4) the height is dropped, and the remaining (3, 4) has length 5, which gives
        // 0.6 and 0.8.
        EXPECT_FLOAT_EQ(actor->knockback.kbDirection.x, 0.6f) << "horizontal and normalised";
        EXPECT_FLOAT_EQ(actor->knockback.kbDirection.y, 0.0f);
        EXPECT_FLOAT_EQ(actor->knockback.kbDirection.z, 0.8f);
    }
    RecordingActor* still = Join("NPC", 0);
    // Dividing by so small a length would blow up rounding noise into a full direction.
    still->StartKnockback(10.0f, 1.0f, {0.0f, 0.0f, 1e-6f});
    EXPECT_FLOAT_EQ(still->knockback.kbDirection.z, 1e-6f) << "a tiny direction stays as it is";

    EXPECT_TRUE(sound.calls.empty()) << "power 10 is not above 10";
    still->StartKnockback(10.5f, 1.0f, {1.0f, 0.0f, 0.0f});
    still->StartKnockback(11.0f, 1.0f, {1.0f, 0.0f, 0.0f});
    EXPECT_EQ(sound.calls.size(), 1u) << "once while it plays";

    player->specialMode = 1;
    still->StartKnockback(10.0f, 1.0f, {1.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(still->knockback.kbDistance, 0.0f) << "the player's special mode refuses it";
    // Only the distance is zeroed. The speed is still worked out from the power, 2.37 for 10 as in
    // the first row.
    EXPECT_NEAR(still->knockback.kbSpeed, 2.37f, 1e-5f);
}

TEST_F(ActorMovement, AKnockedBackActorRaisesDustAtItsAnklesInTheDetailTheGraphicsSettingsAsk)
{
    Settings settings;
    for (const bool enhanced : {true, false}) {
        settings.SetEnhancedShadows(enhanced);
        RecordingActor* actor = Join("NPC", 0);
        // The dust is emitted at named nodes, which the default model with roots A and B does not
        // have.
        actor->model = BuildModel({Gm2Node("AnkleL"), Gm2Node("AnkleR")});
        actor->baseMove = true;
        trace.calls.clear();
        actor->StartKnockback(10.0f, 1.0f, {1.0f, 0.0f, 0.0f});
        actor->Move();
        EXPECT_EQ(trace.Count("node-emit 2"), 1) << enhanced;
        // The setting is changed on each pass before the knock-back, and the detail has to follow
        // it: 2 with enhanced shadows, 1 without.
        EXPECT_EQ(effects.emitDetail, enhanced ? 2 : 1) << enhanced;
    }
}

TEST_F(ActorMovement, KnockbackStepSlowsAndMovesButNotTheDyingOrDead)
{
    RecordingActor* actor = Join("NPC", 0);
    actor->baseMove = true;
    actor->StartKnockback(10.0f, 1.0f, {1.0f, 0.0f, 0.0f});
    actor->Move();
    // One Move() here counts as half a step: the actor travels 2.37 x 0.5 = 1.185 at the speed it
    // had before slowing, and the speed then falls by 0.32 x 0.5 = 0.16.
    EXPECT_NEAR(actor->position.x, 2.37f * 0.5f, 1e-5f);
    EXPECT_NEAR(actor->knockback.kbSpeed, 2.37f - 0.16f, 1e-5f);

    RecordingActor* dead = Join("NPC", 0);
    dead->baseMove = true;
    // In life state 3 the same knock-back ends with no speed and no movement.
    dead->lifeState = 3;
    dead->StartKnockback(10.0f, 1.0f, {1.0f, 0.0f, 0.0f});
    dead->Move();
    EXPECT_FLOAT_EQ(dead->knockback.kbSpeed, 0.0f);
    EXPECT_FLOAT_EQ(dead->position.x, 0.0f);
}

TEST_F(ActorMovement, MoveTweenLeavesHeightAloneAndSetPositionCancelsIt)
{
    RecordingActor* actor = Join("NPC", 0);
    actor->baseMove = true;
    actor->position = {1.0f, 2.0f, 3.0f};
    actor->StartMoveTween({10.0f, 50.0f, -10.0f}, 1000, GcTween::kLinear);
    // The target height of 50 is ignored: the tween for y is never started, so height stays free
    // for other movement such as jumps.
    EXPECT_FALSE(actor->moveTween[1].IsMoving());
    for (int frame = 0; frame < 5; ++frame)
        actor->Move();
    EXPECT_GT(actor->position.x, 1.0f);
    EXPECT_LT(actor->position.z, 3.0f);
    EXPECT_FLOAT_EQ(actor->position.y, 2.0f);

    // Placed in the middle of the tween, and away from its target on both axes. A tween that was
    // still running would pull the actor off this spot during the next twenty moves.
    actor->SetPosition({-40.0f, 0.0f, 40.0f}, 0, 0.0f);
    for (int frame = 0; frame < 20; ++frame)
        actor->Move();
    EXPECT_FLOAT_EQ(actor->position.x, -40.0f);
    EXPECT_FLOAT_EQ(actor->position.z, 40.0f);
    EXPECT_EQ(actor->positionSet, 1);
}

TEST_F(ActorMovement, SetPositionPlacesCapsuleModelAndHome)
{
    RecordingActor* actor = Join("NPC", 0);
    actor->SetPosition({5.0f, 10.0f, 15.0f}, 1, 8.0f);
    EXPECT_FLOAT_EQ(actor->bodyCapsule.capsule.centre.y, 2.0f);
    EXPECT_FLOAT_EQ(actor->resolvedPosition.z, 15.0f);
    EXPECT_FLOAT_EQ(actor->prevPosition.x, 5.0f);
    EXPECT_FLOAT_EQ(actor->model->position.y, 10.0f);
    // The third argument is now 0, so home keeps z 15 from the first call although the new z is 1.
    actor->SetPosition({1.0f, 1.0f, 1.0f}, 0, 0.0f);
    EXPECT_FLOAT_EQ(actor->resolvedPosition.z, 15.0f) << "only the home flag moves home";
}

TEST_F(ActorMovement, AJumpRisesFallsAndLandsOnTheGround)
{
    RecordingActor* actor = Join("NPC", 0);
    actor->baseMove = true;
    actor->knockback.airborne = 1;
    actor->knockback.jumpSpeed = 1.0f;
    actor->knockback.gravity = 0.5f;
    actor->Move();
    // Again half a step: height 1.0 x 0.5 = 0.5, then speed 1.0 - 0.5 x 0.5 = 0.75. The height is
    // raised with the old speed, before gravity acts.
    EXPECT_FLOAT_EQ(actor->knockback.airHeight, 0.5f);
    EXPECT_FLOAT_EQ(actor->knockback.jumpSpeed, 0.75f);
    int frames = 0;
    // The limit of 100 frames turns a jump that never lands into a failed check instead of an
    // endless loop.
    while (actor->knockback.airborne != 0 && frames++ < 100)
        actor->Move();
    EXPECT_EQ(actor->knockback.airborne, 0);
    EXPECT_FLOAT_EQ(actor->knockback.airHeight, 0.0f);
    EXPECT_FLOAT_EQ(actor->knockback.jumpSpeed, 0.0f);
    EXPECT_GT(frames, 2);
}

// The player's body starts far away at z 100, so the first pushes are between the two grunts
// alone. They are 5 apart and overlap by 4.4, so contact begins at a distance of 9.4.
TEST_F(ActorMovement, BodiesPushApart)
{
    RecordingActor* hero = Join("HERO", Actor::kKindPlayer);
    hero->position = {0.0f, 0.0f, 100.0f};
    player->actor = hero;
    RecordingActor* a = Join("ZAKO", 4);
    RecordingActor* b = Join("ZAKO", 4);
    a->position = {0.0f, 0.0f, 0.0f};
    b->position = {5.0f, 0.0f, 0.0f};

    EXPECT_TRUE(a->TouchPlayer(a));
    EXPECT_NEAR(a->position.x, -0.7f * 4.4f, 1e-4f);
    EXPECT_TRUE(b->TouchPlayer(b));
    // Only bounds are given, because a has already moved to -3.08. The gap is now 8.08, so b has
    // less overlap left to give way to than a had.
    EXPECT_LT(b->position.x, 5.0f + 0.7f * 4.4f + 1e-4f);
    EXPECT_GT(b->position.x, 5.0f);

    // The player takes the whole overlap, the actor 0.7 of it.
    hero->position = {0.0f, 0.0f, 4.0f};
    RecordingActor* npc = Join("NPC", 44);
    npc->position = {0.0f, 0.0f, 0.0f};
    EXPECT_FALSE(npc->TouchPlayer(npc)) << "only grunts and bosses push each other";
    // At a distance of 4 the overlap is 9.4 - 4 = 5.4. The player moves from 4 to 9.4 and the
    // actor back to -3.78.
    EXPECT_NEAR(hero->position.z, 4.0f + 5.4f, 1e-4f);
    EXPECT_NEAR(npc->position.z, -0.7f * 5.4f, 1e-4f);

    RecordingActor* loose = Join("ZAKO", 4);
    loose->flags &= ~kActorSolid;
    EXPECT_FALSE(loose->TouchPlayer(loose));
    player->actor = nullptr;
    EXPECT_FALSE(a->TouchPlayer(a)) << "no player";
}

// Each refusal changes one condition: the wall's material, the knock-back speed or the side the
// wall is on. A refused bounce over the material also leaves the speed untouched.
TEST_F(ActorMovement, WallBounceTurnsAwayFromPlainWallsOnly)
{
    RecordingActor* actor = Join("NPC", 0);
    actor->flags |= kActorWallTouched;
    actor->contactNormal = {0.0f, 0.0f, 1.0f}; // faced by yaw 0
    actor->knockback.kbSpeed = 1.0f;
    actor->wallMaterial = "COLCAM";
    EXPECT_FALSE(actor->BounceOffWall(2, 3));
    EXPECT_FLOAT_EQ(actor->knockback.kbSpeed, 1.0f);

    actor->wallMaterial = "WALL";
    EXPECT_TRUE(actor->BounceOffWall(2, 3));
    EXPECT_EQ(actor->motionId, 2);
    EXPECT_EQ(trace.Count("shock-wave 12"), 1);
    ASSERT_FALSE(sound.calls.empty());
    // Only the first eight characters are compared, so whatever the fake records after the sound
    // number does not matter.
    EXPECT_EQ(sound.calls.back().substr(0, 8), "play 471");

    actor->knockback.kbSpeed = 0.03f;
    EXPECT_FALSE(actor->BounceOffWall(2, 3)) << "too slow";
    // The speed is restored so that the direction of the wall is what decides the last case.
    actor->knockback.kbSpeed = 1.0f;
    actor->contactNormal = {1.0f, 0.0f, 0.0f};
    EXPECT_FALSE(actor->BounceOffWall(2, 3)) << "a wall at the side";
}

} // namespace
