// The tiger form: its entrance, one hit per swing, the catch that lengthens the mode, and its end.
#include <gtest/gtest.h>

#include "game2/player/PlayerThinkFixture.h"
#include "support/game2/FakeEffectMaker.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/FakeInterfaceServices.h"

namespace {

// Two keys, held at value over the whole motion.
Ga2Writer::List Held(uint16_t channel, float value, float length)
{
    return Ga2Writer::List{channel, {KeyBlock(kKeyLinear, 0, 2, {value, length, value, length})}};
}

// Fixture that fills the player's tiger model and motion slots by hand, so that a test can start
// the form through StartTigerForm or jump straight into it with TigerOut, then step it with
// UpdateTigerForm and read the results from the player and the trace.
class PlayerTiger : public PlayerThinkFixture {
protected:
    PlayerTiger() : reel(trace), effects(trace)
    {
        SetGameSoundSlots(&sound);
        effects.makes = true;
        player.tigerModel = BuildModel();
        // The swings carry their hit window (frame-information channel 0 reading 2) over their whole length.
        for (int32_t i = 0; i < Player::kTigerMotions; ++i) {
            // Slots 4 and 5 are the two attacks: button 22 starts 4, the swing, and button 21
            // starts 5, the pounce. The other slots need no hit window and share the fixture's
            // plain motion.
            if (i == 4 || i == 5) {
                Ga2Writer w;
                w.length = 6000;
                w.roots = {KeyedTrack("A", {Held(0, 0.0f, 6000)}, 6000),
                           KeyedTrack("FRM_INFO", {Held(0, 2.95f, 6000)}, 6000)};
                // tigerMotions holds bare pointers, so the loaded motion is kept in the fixture's
                // list for as long as the player may use it.
                loaded.push_back(std::make_unique<LoadedMotion>(w));
                player.tigerMotions[i] = loaded.back()->motion;
            } else {
                player.tigerMotions[i] = motion;
            }
        }
        // The call of the tiger is long enough for the whole entrance.
        player.motions[120] = Load(24000);
        player.bladeDrawn = 1;
    }
    ~PlayerTiger() override
    {
        // The model and motions are the fixture's.
        player.tigerModel = nullptr;
        for (Motion*& m : player.tigerMotions)
            m = nullptr;
        // The sound slots are a member of this fixture and die with it, so the global pointer to
        // them must be cleared first.
        SetGameSoundSlots(nullptr);
        // This flag is static and outlives the player, so it is put back for the tests that
        // follow.
        Player::chargePromptAllowed = 1;
    }
    // Sets by hand the state that the entrance leaves, with the same main state 8 and timer of
    // 180000, and starts motion 0, to which finished attacks return.
    void TigerOut()
    {
        player.tigerMode = 1;
        player.tigerActive = 1;
        player.bonusModeTimer = 180000;
        player.mainState = 8;
        player.PlayTigerMotion(0, true);
    }
    // The button is down for a single update, which only starts the attack. Its hit or catch is
    // looked for in the updates after that, so callers must step the form again.
    void Swing(int32_t button)
    {
        pad.press[button].flag = 1;
        player.UpdateTigerForm();
        pad.press[button].flag = 0;
    }
    RecordingActor* Enemy(const char* name, int32_t kind, const Vec3& at)
    {
        RecordingActor* enemy = Join(name, kind);
        enemy->position = at;
        return enemy;
    }
    // Counts the swing's damage record whichever enemy took it. The catch's record has other
    // numbers and is not counted.
    int32_t Hits() const
    {
        int32_t n = 0;
        for (const std::string& call : trace.calls)
            n += call.find(":damage 12 0 4 160") != std::string::npos ? 1 : 0;
        return n;
    }

    FakeInterfaceServices reel;
    FakeEffectMaker effects;
    FakeGameSoundSlots sound;
};

TEST_F(PlayerTiger, TheEntranceBringsTheTigerOutWhereTheBodyMotionSaysAndGivesControlBackAtItsEnd)
{
    player.rotation.y = 0.0f;
    player.position = {10.0f, 0.0f, 20.0f};
    // A value other than 1 shows when the mode's common start runs, since that start fills the
    // gauge.
    player.gauge = 0.25f;
    player.StartTigerForm();
    EXPECT_EQ(player.mainState, 8);
    EXPECT_EQ(player.controlOn, 0);
    EXPECT_EQ(player.tigerMotion, 7);
    EXPECT_EQ(player.motionId, 120);
    EXPECT_EQ(player.bonusModeTimer, 180000);
    EXPECT_EQ(player.tigerActive, 0);
    EXPECT_EQ(trace.Count("screen-tint 2800ffff"), 0) << "the tint waits for the tiger";

    // A height far from the expected one proves that the update itself places the capsule.
    player.bodyCapsule.capsule.centre.y = 50.0f;
    MotionAt(17000.0f);
    player.UpdateTigerForm();
    EXPECT_NEAR(player.bodyCapsule.capsule.centre.y, player.position.y - 8.0f, 1e-4f)
        << "the player is held where it stands until the tiger is out";
    EXPECT_EQ(player.tigerPlaced, 0);
    EXPECT_NEAR(player.tigerHold.z, 20.0f + 197.0f, 1e-3f);
    EXPECT_EQ(player.tigerActive, 0);
    EXPECT_EQ(player.gauge, 0.25f);

    MotionAt(20200.0f);
    player.UpdateTigerForm();
    EXPECT_EQ(player.tigerActive, 1);
    EXPECT_EQ(trace.Count("screen-tint 2800ffff"), 1);
    EXPECT_EQ(player.gauge, 1.0f) << "the mode's common start runs with the tiger";
    EXPECT_NEAR(player.position.z, 217.0f, 1e-3f);
    EXPECT_NEAR(player.bodyCapsule.capsule.centre.y, player.position.y - 1.0f, 1e-4f);
    EXPECT_EQ(player.motionId, Set(127));
    EXPECT_EQ(player.controlOn, 0) << "the tiger's own entrance still plays";

    // The tiger model has a motion state of its own, apart from the body's. Resetting it stands
    // for the end of the tiger's motion, which the next update acts on.
    player.tigerModel->ResetMotionState();
    player.UpdateTigerForm();
    EXPECT_EQ(player.tigerMotion, 0);
    EXPECT_EQ(player.controlOn, 1);
    EXPECT_EQ(player.cameraZoom.target, -15.0f);
    EXPECT_EQ(player.cameraZoom.duration, 3000u);
}

TEST_F(PlayerTiger, ASwingHitsOneEnemyAndTheNextSwingHitsAgain)
{
    Enemy("g1", 3, {0.0f, 0.0f, 10.0f});
    Enemy("g2", 4, {3.0f, 0.0f, 12.0f});
    Enemy("far", 5, {0.0f, 0.0f, 40.0f});
    Enemy("behind", 6, {0.0f, 0.0f, -10.0f});
    TigerOut();
    Swing(22);
    ASSERT_EQ(player.tigerMotion, 4);
    // The hit window is open in all five updates and two enemies are in reach, so only
    // tigerHitDone keeps the count at one.
    for (int32_t frame = 0; frame < 5; ++frame)
        player.UpdateTigerForm();
    EXPECT_EQ(Hits(), 1) << "one enemy per swing";
    EXPECT_EQ(player.tigerHitDone, 1);
    EXPECT_EQ(trace.Count("far:damage 12 0 4 160") + trace.Count("behind:damage 12 0 4 160"), 0);

    player.tigerModel->ResetMotionState();
    player.UpdateTigerForm();
    EXPECT_EQ(player.tigerMotion, 0);
    Swing(22);
    player.UpdateTigerForm();
    // The trace is not cleared between swings, so this is one hit from each.
    EXPECT_EQ(Hits(), 2);
}

TEST_F(PlayerTiger, APounceOnAStaggeredEnemyCatchesItAndLengthensTheMode)
{
    RecordingActor* enemy = Enemy("g1", 3, {0.0f, 0.0f, 10.0f});
    // Apart from this motion the enemy matches g1 of the swing test, in kind and in place.
    enemy->motionId = 99;
    TigerOut();
    // Must follow TigerOut, which sets the timer to 180000. The catch adds 20000, so 50000 becomes
    // 70000.
    player.bonusModeTimer = 50000;
    Swing(21);
    ASSERT_EQ(player.tigerMotion, 5);
    player.UpdateTigerForm();
    EXPECT_EQ(player.tigerMotion, 6);
    EXPECT_EQ(player.grabbedActor, enemy);
    EXPECT_EQ(player.bonusModeTimer, 70000);
    EXPECT_EQ(trace.Count("g1:damage 94 -1 225 64"), 1);
    EXPECT_EQ(Hits(), 0);
    // While held, the enemy neither blocks nor snaps to the ground, so the catch can place it:
    // here from z 10 to z 25.
    EXPECT_EQ(enemy->flags & kActorSolid, 0u);
    EXPECT_NE(enemy->flags & kActorNoGroundSnap, 0u);
    EXPECT_NEAR(enemy->position.z, 25.0f, 1e-3f);
    EXPECT_NEAR(enemy->bodyCapsule.capsule.centre.y, enemy->position.y - 8.0f, 1e-4f);
    player.UpdateTigerForm();
    EXPECT_EQ(player.bonusModeTimer, 70000) << "one catch per pounce";

    // When the catch ends the enemy is let go.
    player.tigerModel->ResetMotionState();
    player.UpdateTigerForm();
    EXPECT_EQ(player.grabbedActor, nullptr);
    EXPECT_EQ(player.tigerMotion, 0);
}

TEST_F(PlayerTiger, TheEndPutsThePlayerBackInTheStanceWithAWhiteFlash)
{
    TigerOut();
    // The tiger has no ending of its own here: the dark side mode's end also clears the tiger's
    // state.
    player.EndDarkSideMode();
    EXPECT_EQ(player.tigerMode, 0);
    EXPECT_EQ(player.tigerActive, 0);
    EXPECT_EQ(player.mainState, 4);
    EXPECT_EQ(player.motionId, Set(127));
    EXPECT_EQ(player.flashTimer, 3000);
    EXPECT_EQ(trace.Count("bonus-clear 3"), 1);
    EXPECT_EQ(player.cameraZoom.target, 0.0f);
    EXPECT_EQ(player.cameraZoom.duration, 6000u);
    // The handle given to the flash sound is not known here, so the slots are searched for its
    // number.
    bool flashSound = false;
    for (const auto& [handle, slot] : sound.slots)
        flashSound = flashSound || slot.sound == 838;
    EXPECT_TRUE(flashSound);
}

} // namespace
