// The martial-arts grunt's hold of the player from behind: when it may start, the reach, the relay of
// other grunts' blows on the held player, the break-free and the throw-down, and the release when the
// grunt is pulled out.
#include <gtest/gtest.h>

#include <memory>

#include "game2/enemy/AttackCoordinator.h"
#include "game2/system/actors/ActorManager.h"
#include "libsrc2/ravav/pad/PadInput.h"
#include "support/game2/LoadedMotion.h"
#include "ZakoKindsFixture.h"

namespace {

// Steps the hold, state 54, one Execute at a time and follows it through hold.step: 2 once the
// player is seized, 3 while held, 4 while a relayed blow plays out. Setting over ends the current
// motion and so moves the hold on. The shared Attackers object says whether the player is held and
// by whom, while the fake hero records forced motions, hits and whether input is enabled. Each way
// out of the hold has to give back all of these, and the tests check that for the struggle and for
// a holder that is pulled out.
class ZakoHold : public ZakoKindsFixture {
protected:
    // The fighter's own motions are one real motion (with no stored offset), which the snap to the player
    // reads.
    ZakoHold() : paired(PairedMotion()) { ListMotions(2, 111, kZakoKakuto, 50, paired.motion); }

    // Builds one root track with a single linear key block; the track and the motion share the
    // length 6000. It is static, as the constructor calls it to initialise the fixture.
    static Ga2Writer PairedMotion()
    {
        Ga2Writer w;
        w.length = 6000;
        w.roots = {KeyedTrack("A", {Ga2Writer::List{0, {KeyBlock(kKeyLinear, 0, 2, {0, 100, 100, 100})}}}, 6000)};
        return w;
    }

    // A loaded fighter 15 behind the player, in its stance.
    std::unique_ptr<ScriptedZakoKind<ZakoKakuto>> Fighter()
    {
        auto grunt = Loaded<ZakoKakuto>();
        Face(*grunt, 15.0f);
        // Beyond the limit for being behind the player, which lies between 2.35 and 2.36, so the
        // fighter may start a hold unless a test changes something.
        grunt->viewAngle = 2.5f;
        grunt->temperament = 2;
        grunt->ChangeState(kZakoStateDefence);
        return grunt;
    }

    // The kind's motion list holds only pointers to this motion, so it must live as long as the
    // fixture.
    LoadedMotion paired;
};

TEST_F(ZakoHold, TheHoldStartsOnlyFromBehindAndNearWhileNoGruntHoldsThePlayer)
{
    struct Case {
        const char* name;
        float viewAngle, distance;
        uint8_t grab;
        int32_t character;
        bool knockedDown;
        bool starts;
    };
    // The angles 2.35 and 2.36 bracket three quarters of pi, about 2.356. A distance of 24.9
    // passes and exactly 25 does not. Each refused row breaks a single condition.
    const Case cases[] = {
        {"behind and near", 2.36f, 24.9f, 0, 0, false, true},
        {"second character", 2.5f, 15.0f, 0, 1, false, true},
        {"not far enough behind", 2.35f, 15.0f, 0, 0, false, false},
        {"too far", 2.5f, 25.0f, 0, 0, false, false},
        {"already held", 2.5f, 15.0f, 1, 0, false, false},
        {"third character has no paired motions", 2.5f, 15.0f, 0, 2, false, false},
        {"player down", 2.5f, 15.0f, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        auto grunt = Fighter();
        grunt->viewAngle = c.viewAngle;
        grunt->playerDistance = c.distance;
        Attackers.grabFlag = c.grab;
        manager->playerCharacter = c.character;
        hero.knockedDown = c.knockedDown;
        EXPECT_EQ(ZakoKakutoGlobalState::HoldMayStart(*grunt), c.starts) << c.name;
    }
    Attackers.grabFlag = 0;
    manager->playerCharacter = 0;
    hero.knockedDown = false;
    // Through the fighter's own global state, and only while the grunts may attack.
    auto grunt = Fighter();
    EXPECT_EQ(GlobalName(*grunt), "ZkState_Kakuto_Global");
    // With the flag at 0 the global state must leave a fighter that meets every other condition in
    // its stance.
    manager->enemyActionFlag = 0.0f;
    grunt->fsm->globalState->Execute(grunt.get());
    EXPECT_EQ(grunt->stateIndex, kZakoStateDefence);
    manager->enemyActionFlag = 1.0f;
    grunt->fsm->globalState->Execute(grunt.get());
    EXPECT_EQ(grunt->stateIndex, 54);
    EXPECT_EQ(grunt->motionId, 133);
    // The countdown is loaded on entering the state, so it already runs during the reach and the
    // seizing.
    EXPECT_EQ(grunt->hold.timer, ZakoKakutoHoldState::kHoldUpdates);
}

TEST_F(ZakoHold, AHeldPlayerTakesOtherBlowsTwoAndAHalfTimesAndStrugglesFree)
{
    auto grunt = Fighter();
    grunt->ChangeState(54);
    // The player is seized when the reach motion ends, not when the state starts.
    grunt->over = true;
    grunt->fsm->currentState->Execute(grunt.get());
    ASSERT_EQ(grunt->hold.step, 2) << "seized";
    EXPECT_EQ(grunt->motionId, 134);
    EXPECT_EQ(Attackers.grabFlag, 1);
    EXPECT_EQ(Attackers.grabber, grunt.get());
    EXPECT_FALSE(hero.inputEnabled);
    PadInput* pad = ActorManager::GamePadInput();
    ASSERT_NE(pad, nullptr);
    // The count of struggles starts from zero for this hold.
    EXPECT_EQ(pad->mashCount, 0);
    EXPECT_EQ(pad->mashWeight, 4);
    ASSERT_EQ(hero.eventMotions.size(), 1u);
    EXPECT_EQ(hero.eventMotions[0].motion, grunt->GetMotion(121));
    grunt->over = true;
    grunt->fsm->currentState->Execute(grunt.get());
    EXPECT_EQ(grunt->hold.step, 3);
    EXPECT_EQ(grunt->motionId, 136);
    EXPECT_TRUE(hero.eventMotions.back().loop);
    // Another grunt's blow lands on the held player through the holder, at two and a half times.
    Attackers.PostGrabHit(0.4f * 2.5f, 2);
    // The posted damage is already multiplied, 0.4 * 2.5 = 1.0; the holder passes it on unchanged,
    // and only when its state next runs.
    grunt->fsm->currentState->Execute(grunt.get());
    ASSERT_EQ(hero.hits.size(), 2u) << "the seizing touch, then the blow";
    EXPECT_FLOAT_EQ(hero.hits.back().damage, 1.0f);
    EXPECT_EQ(hero.eventMotions.back().motion, grunt->GetMotion(124));
    EXPECT_EQ(grunt->motionId, 138);
    EXPECT_EQ(grunt->hold.step, 4);
    grunt->over = true;
    grunt->fsm->currentState->Execute(grunt.get());
    // The end of the blow's motion returns to the holding step, so the hold goes on and can relay
    // or be broken again.
    EXPECT_EQ(grunt->hold.step, 3);
    // Thirty struggles hold; the thirty-first breaks free.
    pad->mashCount = 30;
    grunt->fsm->currentState->Execute(grunt.get());
    EXPECT_EQ(grunt->hold.step, 3);
    // The test is for more than 30, so the count must pass the limit and not just reach it.
    pad->mashCount = 31;
    grunt->fsm->currentState->Execute(grunt.get());
    EXPECT_EQ(grunt->motionId, 139);
    EXPECT_EQ(grunt->hold.releaseKind, 0);
    // Letting go takes two stages: the grab ends at once, while releaseFlag stays up until the
    // player's forced motion is over.
    EXPECT_EQ(Attackers.grabFlag, 0);
    EXPECT_EQ(Attackers.releaseFlag, 1) << "the player cannot be hit until it is let go";
    // Once the player's forced motion has ended it is let go.
    hero.body.motionId = 126;
    grunt->fsm->currentState->Execute(grunt.get());
    EXPECT_EQ(hero.eventMotionsCleared, 1);
    EXPECT_TRUE(hero.inputEnabled);
    EXPECT_EQ(Attackers.releaseFlag, 0);
    grunt->over = true;
    grunt->fsm->currentState->Execute(grunt.get());
    EXPECT_EQ(grunt->stateIndex, kZakoStateDefence);
}

TEST_F(ZakoHold, AHoldThatRunsOutThrowsThePlayerDownAndAMissedReachBacksOff)
{
    auto grunt = Fighter();
    grunt->ChangeState(54);
    grunt->over = true;
    grunt->fsm->currentState->Execute(grunt.get());
    grunt->over = true;
    grunt->fsm->currentState->Execute(grunt.get());
    ASSERT_EQ(grunt->hold.step, 3);
    // The two Execute calls above already count towards the timer.
    int32_t updates = 2;
    while (grunt->motionId == 136 && updates < 1000) {
        grunt->fsm->currentState->Execute(grunt.get());
        ++updates;
    }
    // The holding motion gives way on the update after the timer's full length, counted from the
    // first one in the state.
    EXPECT_EQ(updates, ZakoKakutoHoldState::kHoldUpdates + 1);
    EXPECT_EQ(grunt->motionId, 140);
    hero.body.motionId = 126;
    grunt->fsm->currentState->Execute(grunt.get());
    EXPECT_EQ(hero.throwDowns, 1);
    // A player in front when the reach ends is missed.
    auto missed = Fighter();
    missed->ChangeState(54);
    // Changed after the reach began: the angle is tested again when the reach ends, so a player
    // who has turned round gets away.
    missed->viewAngle = 0.5f;
    missed->over = true;
    missed->fsm->currentState->Execute(missed.get());
    EXPECT_EQ(missed->motionId, 135);
    EXPECT_EQ(Attackers.grabFlag, 0);
    missed->over = true;
    missed->fsm->currentState->Execute(missed.get());
    EXPECT_EQ(missed->stateIndex, kZakoStateDefence);
}

TEST_F(ZakoHold, AHolderPulledOutLetsThePlayerGo)
{
    auto grunt = Fighter();
    grunt->ChangeState(54);
    grunt->over = true;
    grunt->fsm->currentState->Execute(grunt.get());
    ASSERT_EQ(Attackers.grabFlag, 1);
    hero.body.motionId = 126;
    // Leaving the state does the whole release by itself, with no further Execute. Without it the
    // player would stay held, with input off and a grabber pointer to a grunt that no longer holds
    // it.
    grunt->ChangeState(kZakoStateDamage);
    EXPECT_EQ(Attackers.grabFlag, 0);
    EXPECT_EQ(Attackers.grabber, nullptr);
    EXPECT_TRUE(hero.inputEnabled);
    EXPECT_EQ(hero.eventMotionsCleared, 1);
    EXPECT_EQ(grunt->flags & 0x40u, 0x40u);
}

TEST_F(ZakoHold, PairedMotionsHaveRowsForTheFirstTwoCharactersOnly)
{
    // Each character has six motions in a row, so the number is 121 + 6 * character + index;
    // character 1 with index 4 gives 121 + 6 + 4 = 131. Anything outside the two rows gives -1,
    // which is why a third character cannot be held.
    EXPECT_EQ(ZakoHoldPairedMotion(0, 0), 121);
    EXPECT_EQ(ZakoHoldPairedMotion(0, 5), 126);
    EXPECT_EQ(ZakoHoldPairedMotion(1, 1), 128);
    EXPECT_EQ(ZakoHoldPairedMotion(1, 4), 131);
    EXPECT_EQ(ZakoHoldPairedMotion(2, 0), -1);
    EXPECT_EQ(ZakoHoldPairedMotion(0, 6), -1);
}

} // namespace
