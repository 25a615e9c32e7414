// The grapple around a held enemy: its prompt on the enemy's icon, its begin and its end; the wall push.
#include <gtest/gtest.h>

#include "game2/player/PlayerThinkFixture.h"
#include "game2/sound/StageMusic.h"
#include "support/game2/FakeBattleIcon.h"
#include "support/game2/FakeGameSoundSlots.h"

namespace {

using PlayerGrapple = PlayerThinkFixture;

// One held enemy serves every row, while each row gets a fresh icon, so a call count of 1 belongs
// to that row's kind alone.
TEST_F(PlayerGrapple, EachKindPutsItsPromptOnTheHeldEnemysIcon)
{
    // Kind and iconState go in before the call; pair, mode and counter are what the icon must hold
    // after it.
    struct Case {
        int32_t kind;
        int32_t iconState;
        const char* pair;
        int32_t mode;
        int16_t counter;
    };
    // The mode does not follow from the pair: kinds 2 and 6 both expect "pair -1 6" but modes 6
    // and 5, and kinds 3 and 7 share "pair -1 5" with modes 5 and 6. Nor does the counter follow
    // from the icon's state alone: kinds 1 and 5 start from state 7, yet kind 11 also ends with 1
    // from state 0.
    const Case cases[] = {
        {0, 0, "pair 1 -1", 1, 0}, {1, 7, "pair -1 2", 2, 1}, {2, 0, "pair -1 6", 6, 0}, {3, 0, "pair -1 5", 5, 0},
        {4, 0, "pair -1 1", 2, 0}, {5, 7, "pair 2 -1", 1, 1}, {6, 0, "pair -1 6", 5, 0}, {7, 0, "pair -1 5", 6, 0},
        {8, 0, "pair 5 -1", 1, 0}, {9, 0, "pair -1 2", 5, 0}, {10, 0, "pair -1 7", 7, 0}, {11, 0, "pair -1 1", 6, 1},
    };
    RecordingActor* enemy = Join("ZAK", 3);
    player.grabbedActor = enemy;
    for (const Case& c : cases) {
        FakeBattleIcon icon;
        icon.marks.state = c.iconState;
        // Both low bits start set and 2 is expected afterwards: the prompt clears bit 0 and must
        // leave bit 1 alone.
        icon.marks.flags = 3;
        enemy->battleIcon = &icon;
        player.grappleKind = c.kind;
        player.SetGrapplePrompt();
        // This one asserts because calls[0] is read on the next line.
        ASSERT_EQ(icon.calls.size(), 1u) << c.kind;
        EXPECT_EQ(icon.calls[0], c.pair) << c.kind;
        EXPECT_EQ(icon.marks.mode, c.mode) << c.kind;
        EXPECT_EQ(icon.marks.flags, 2u) << c.kind;
        EXPECT_EQ(icon.marks.counter, c.counter) << c.kind;
        // The icon is a local of this pass, so the enemy has to let go of it before the pass ends.
        enemy->battleIcon = nullptr;
    }
    // Another kind, or no icon, changes nothing.
    FakeBattleIcon icon;
    enemy->battleIcon = &icon;
    // One past the last kind in the table, with a live icon, so the kind alone accounts for the
    // empty call list.
    player.grappleKind = 12;
    player.SetGrapplePrompt();
    EXPECT_TRUE(icon.calls.empty());
    enemy->battleIcon = nullptr;
    player.grabbedActor = nullptr;
}

// Follows one grapple from begin to end. What BeginGrapple takes from the enemy and notes on the
// player, EndGrapple has to give back or reset, so the second half mirrors the checks of the
// first.
TEST_F(PlayerGrapple, BeginAndEndAroundAHeldGrunt)
{
    RecordingActor* enemy = Join("ZAK", 3);
    // Both flags are set beforehand so that the begin has something to clear and the end something
    // to restore.
    enemy->flags |= kActorSolid | kActorImmovable;
    player.grabbedActor = enemy;
    // The number set here must turn up in grappleSound after the begin; the end puts that field at
    // -1.
    parts.startLoopSound = 9;
    // Emptied before BeginGrapple, because the begin is what notes the empty blade in
    // grappleEmptyBlade.
    player.SetBatteryCharge(0, -1);
    player.BeginGrapple();
    EXPECT_EQ(player.grappleActive, 1);
    // The step is -1 right after the begin and 0 once the grapple is over, so the two must not be
    // mixed up.
    EXPECT_EQ(player.grappleStep, -1);
    EXPECT_EQ(player.throwPromptTimer, 12000);
    EXPECT_EQ(manager->slowMotionLength, 12000);
    EXPECT_EQ(manager->slowMotionLeft, 12000);
    EXPECT_EQ(manager->slowMotionKind, 0);
    EXPECT_TRUE(manager->IsFinisherRunning()) << "the throw prompt's timer runs";
    EXPECT_EQ(player.grappleSound, 9);
    EXPECT_EQ(player.grappleEmptyBlade, 1) << "the blade had no charge";
    EXPECT_EQ(enemy->flags & (kActorSolid | kActorImmovable), 0u);
    // The immovable flag changes sides: the player carries it while the enemy is held, and loses
    // it again when the enemy gets its own back.
    EXPECT_NE(player.flags & kActorImmovable, 0u);

    // Set after the begin, since EndGrapple reads it: a catch ends on motion 226, where the boss
    // test below expects 228 without one.
    player.grappleCatchFlag = 1;
    player.SetBatteryCharge(500, -1); // charged while held: the empty blade still ends empty
    player.EndGrapple();
    EXPECT_EQ(player.grappleActive, 0);
    EXPECT_EQ(player.grappleStep, 0);
    EXPECT_EQ(player.grappleSound, -1);
    EXPECT_EQ(player.motionId, Set(226)) << "caught";
    // One call here, with grappleEmptyBlade 1; the caught boss of kind 20 below, with
    // grappleEmptyBlade 0, gets two.
    EXPECT_EQ(trace.Count("ZAK:hook-c"), 1);
    EXPECT_EQ(trace.Count("sound 534"), 1);
    EXPECT_EQ(player.GetBatteryCharge(-1), 0);
    EXPECT_EQ(player.grabbedActor, nullptr) << "the throw's hold released";
    EXPECT_EQ(trace.Count("EndGrappleObject"), 1);
    EXPECT_NE(enemy->flags & kActorSolid, 0u);
    EXPECT_NE(enemy->flags & kActorImmovable, 0u) << "its own immovable flag back";
    EXPECT_EQ(player.flags & kActorImmovable, 0u);
}

// A revenge result's slow motion (kind 1, a tenth of the pace) runs out leaving its kind behind: the grapple
// that follows still slows the game to 0.02.
TEST_F(PlayerGrapple, AGrappleAfterARevengeResultSlowsTheGameToItsOwnPace)
{
    manager->SetFinisherTimers(300, 1);
    EXPECT_FLOAT_EQ(manager->GetGameTimeScale(), 0.1f);
    // Three updates are enough to bring the 300 down to zero.
    for (int i = 0; i < 3; ++i)
        manager->UpdateTimers();
    // Both asserts secure the starting point: without a spent timer and a leftover kind 1 the pace
    // checked below would prove nothing.
    ASSERT_EQ(manager->slowMotionLeft, 0);
    ASSERT_EQ(manager->slowMotionKind, 1) << "the kind outlives its timer";

    RecordingActor* enemy = Join("ZAK", 3);
    player.grabbedActor = enemy;
    player.BeginGrapple();
    // BeginGrapple has to write kind 0 over the leftover 1; with the old kind in place the scale
    // would be 0.1 again.
    EXPECT_FLOAT_EQ(manager->GetGameTimeScale(), 0.02f);
    player.EndGrapple();
    manager->EndFinisher();
}

// EndGrapple is called here without a BeginGrapple, so the fields it reads are set by hand in each
// row.
TEST_F(PlayerGrapple, AHeldBossOfKind23TakesAHitAtTheEndOthersTheirHook)
{
    struct Case {
        int32_t kind;
        uint8_t caught;
        int32_t hits;
        int32_t hooks;
        int32_t motion;
    };
    // A catch adds one hit for kind 23, from 1 to 2, and changes the player's motion from 228 to
    // 226. Kind 20 takes no such hit and gets two hook calls instead.
    for (const Case& c : {Case{23, 0, 1, 0, 228}, Case{23, 1, 2, 0, 226}, Case{20, 1, 0, 2, 226}}) {
        // Every row joins its boss under the same name, so calls left from the row before would be
        // counted again.
        trace.calls.clear();
        RecordingActor* boss = Join("BOS", c.kind);
        boss->position = {0.0f, 0.0f, 10.0f};
        player.grabbedActor = boss;
        player.grappleCatchFlag = c.caught;
        // With the blade not noted as empty, the 500 of charge has to survive the end.
        player.grappleEmptyBlade = 0;
        player.SetBatteryCharge(500, -1);
        player.EndGrapple();
        // The hit carries motion 226 in every row, also in the first one, where the player ends on
        // 228.
        const std::string hit = "BOS:damage 1 0 " + std::to_string(Set(226)) + " 129";
        EXPECT_EQ(trace.Count(hit), c.hits) << c.kind << " " << int(c.caught) << trace.Text();
        EXPECT_EQ(trace.Count("BOS:hook-c"), c.hooks) << c.kind;
        EXPECT_EQ(player.motionId, Set(c.motion));
        EXPECT_EQ(player.GetBatteryCharge(-1), 500);
    }
}

TEST_F(PlayerGrapple, TheSmallRoutines)
{
    // The event hold takes control away and gives it back with the status shown.
    player.SetEventHold(true);
    EXPECT_EQ(player.controlOn, 0);
    EXPECT_EQ(player.eventHold, 1);
    EXPECT_EQ(trace.Count("hud-close 0 12"), 1);
    player.SetEventHold(false);
    EXPECT_EQ(player.controlOn, 1);
    EXPECT_EQ(trace.Count("hud-show"), 1);
    EXPECT_NE(trace.Text().find("OnEventHold 1"), std::string::npos);

    // Bit 2 is not counted: 0b1111 gives 3 rather than 4, and 0b0100 alone gives 0.
    hud.state = 0b1111;
    EXPECT_EQ(player.CountStatusBits(), 3);
    hud.state = 0b0100;
    EXPECT_EQ(player.CountStatusBits(), 0);

    player.ArmShortTimer();
    for (int i = 0; i < 8; ++i)
        player.TickShortTimer();
    EXPECT_EQ(player.shortTimer, 0);

    // Away from the target: the stick's camera-relative direction 135 degrees or more from it.
    RecordingActor* target = Join("ZAK", 3);
    target->position = {0.0f, 0.0f, 40.0f}; // straight ahead of the camera
    player.lockTarget = target;
    struct Case {
        float x;
        float y;
        bool away;
    };
    // Angles from straight ahead: (0, -127) is 180 degrees, (127, 0) is 90, (60, -100) about 149
    // and (127, -40) about 107. Only the first and the third reach 135.
    for (const Case& c : {Case{0, -127, true}, Case{0, 127, false}, Case{127, 0, false}, Case{60, -100, true},
                          Case{127, -40, false}}) {
        Stick(c.x, c.y);
        EXPECT_EQ(player.IsStickAwayFromTarget(), c.away) << c.x << " " << c.y;
    }
    player.lockTarget = nullptr;
    EXPECT_FALSE(player.IsStickAwayFromTarget());

    // The electro-shock walk ramps the stage music's pitch once.
    FakeGameSoundSlots sound;
    SetGameSoundSlots(&sound);
    // The stage music's state outlives the test, so it is copied before PlayStageBgm changes it
    // and written back at the end.
    const StageMusicState savedMusic = StageMusic();
    const uint32_t music = PlayStageBgm(4);
    player.shockWalk = 1;
    player.StartShockWalkRamp();
    // The ramp must take hold of the very sound PlayStageBgm returned; the field is signed, hence
    // the cast.
    EXPECT_EQ(player.pitchedSound, int32_t(music));
    EXPECT_FLOAT_EQ(player.pitchTween.target, 1.25f);
    EXPECT_TRUE(player.pitchTween.IsMoving());
    StageMusic() = savedMusic;
    SetGameSoundSlots(nullptr);
}

} // namespace
