// The grunt's states after a hit as the program's roster fills its table: the damage chain from the reaction
// motion to getting up or the stun, the grab attack that carries a grunt, and the dying state.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game2/enemy/LocomotionMotion.h"
#include "game2/enemy/ZakoDamageStates.h"
#include "platform/crt/CrtRand.h"
#include "support/game2/RecordingActor.h"
#include "ZakoStatesAfterHitFixture.h"

namespace {

using ZakoDamageStates = ZakoStatesAfterHit;

// The cast is unchecked, so it holds only while the damage slot of the state table contains a
// ZakoDamageState, as the roster fills it.
ZakoDamageState& DamageOf(Zako& grunt)
{
    return *static_cast<ZakoDamageState*>(grunt.stateTable[kZakoStateDamage]);
}

// The first n motions the grunt was told to play.
std::vector<int32_t> FirstPlayed(const FakeZako& grunt, size_t n)
{
    std::vector<int32_t> motions = ZakoStatesAfterHit::Played(grunt);
    // Cuts the list down to n but never lengthens it: resizing a shorter list to n would pad it
    // with zeros that look like plays of motion 0.
    motions.resize(motions.size() < n ? motions.size() : n);
    return motions;
}

// Frames with every motion running out as soon as it starts, until the grunt leaves the damage state or
// frames run out.
void RunOutMotions(FakeZako& grunt, int frames)
{
    // The flag stays set after the return, so a caller that goes on stepping the grunt must clear
    // it if motions are to last. The frame limit ends the loop even if the chain gets stuck.
    grunt.motionOver = true;
    for (int i = 0; i < frames && grunt.stateIndex == kZakoStateDamage; ++i)
        ZakoStatesAfterHit::Step(grunt);
}

TEST_F(ZakoDamageStates, TheReactionMotionChoosesTheDownSideAndTheFirstSubStep)
{
    struct Case {
        int32_t motion, downSide, subStep;
    };
    // The motion playing when the state is entered decides both results. Side 1 or 0 says which
    // way the grunt goes down, and -1 that it does not. Sub-step 0 is a plain reaction, 1 a fall,
    // 2 a grunt already going to the ground, and 5 the stun, which skips the fall altogether.
    const Case cases[] = {
        {23, 1, 2}, {24, 1, 2}, {32, 1, 2}, {37, 1, 2}, {25, 0, 2}, {33, 0, 2}, {36, 0, 2},
        {26, 1, 1}, {29, 0, 1}, {13, -1, 0}, {42, -1, 5}, {43, -1, 5}, {34, -1, 5},
    };
    for (const Case& c : cases) {
        auto grunt = Grunt(kZakoStateDefence, c.motion);
        grunt->ChangeState(kZakoStateDamage);
        EXPECT_EQ(grunt->downSide, c.downSide) << c.motion;
        EXPECT_EQ(DamageOf(*grunt).subStep, c.subStep) << c.motion;
        EXPECT_EQ(grunt->lifeState, 1) << c.motion;
        EXPECT_EQ(grunt->locomotion->mode, kLocoDamaged) << c.motion;
    }
}

TEST_F(ZakoDamageStates, KnockedUpAndLaunchedGruntsFallLandLieAndGetUpBackIntoTheFight)
{
    // Knocked up: 26, 27 falling (it has landed at once), 28 landing, 39 lying, 41 getting up. Launched: 29,
    // then 30 in the air until it lands, 31, 38 lying and 40 getting up. Full life lies no time at all.
    {
        auto grunt = Grunt(kZakoStateDefence, 26);
        grunt->ChangeState(kZakoStateDamage);
        // Twenty frames are more than the four motions need, so the loop ends because the grunt
        // left the state.
        RunOutMotions(*grunt, 20);
        EXPECT_EQ(FirstPlayed(*grunt, 4), (std::vector<int32_t>{27, 28, 39, 41})) << "knocked up";
        EXPECT_EQ(grunt->stateIndex, kZakoStateDefence) << "not focused and patient: back to the stance";
        EXPECT_EQ(grunt->lifeState, 0);
    }
    {
        auto grunt = Grunt(kZakoStateDefence, 29);
        grunt->ChangeState(kZakoStateDamage);
        // Stepped by hand and not through RunOutMotions, because the grunt has to be looked at
        // while it is in the air.
        grunt->motionOver = true;
        Step(*grunt);
        EXPECT_EQ(grunt->motionId, 30);
        EXPECT_EQ(grunt->knockback.airborne, 1);
        EXPECT_FLOAT_EQ(grunt->knockback.jumpSpeed, 2.8f);
        EXPECT_FLOAT_EQ(grunt->knockback.gravity, 0.48f);
        // motionOver is still true here, yet motion 30 goes on: the airborne flag ends this part
        // of the chain, not the end of the motion. The test clears that flag itself to stand for
        // the landing.
        Step(*grunt);
        EXPECT_EQ(grunt->motionId, 30) << "still in the air";
        grunt->knockback.airborne = 0;
        RunOutMotions(*grunt, 20);
        EXPECT_EQ(FirstPlayed(*grunt, 4), (std::vector<int32_t>{30, 31, 38, 40})) << "launched";
        EXPECT_EQ(grunt->plays[1].blend, 1.0f) << "the landing blends in slowly";
        EXPECT_EQ(grunt->knockback.jumpSpeed, 0.0f) << "leaving clears the vertical record";
        EXPECT_EQ(grunt->knockback.gravity, 0.0f);
    }
}

TEST_F(ZakoDamageStates, TheLyingTimeGrowsAsLifeFallsAndDependsOnTheKind)
{
    struct Case {
        int16_t kind;
        float life; // of 10
        float factor;
    };
    const Case cases[] = {
        {kZakoPipe, 0.0f, 1.0f},   {kZakoPipe, 10.0f, 1.0f},     {kZakoKnife, 5.0f, 0.5f},
        {kZakoKakuto, 0.0f, 0.2f}, {kZakoBeamKatana, 2.5f, 0.2f}, {kZakoChainSaw, 2.5f, 0.7f},
        {kZakoWarPick, 0.0f, 0.7f},
    };
    // The lying time is the lost share of life times one of these bases, drawn at random, times
    // the kind's factor. A knife at 5 of 10 life with base 120 lies 0.5 x 120 x 0.5 = 30 frames;
    // at full life the result is 0 for any base.
    static constexpr int32_t kBases[4] = {60, 120, 140, 180};
    for (const Case& c : cases) {
        auto grunt = Grunt(kZakoStateDefence, 23);
        grunt->weaponKind = c.kind;
        grunt->life = c.life;
        grunt->ChangeState(kZakoStateDamage);
        // The test learns the base by drawing from the same seed first, then seeds again so that
        // the state repeats the draw. This works only while the base is the first number the state
        // draws in that step.
        CrtSrand(11);
        const int32_t base = kBases[CrtRand() % 4];
        CrtSrand(11);
        grunt->motionOver = true;
        Step(*grunt);
        ASSERT_EQ(DamageOf(*grunt).subStep, 3);
        EXPECT_EQ(DamageOf(*grunt).frameCounter, int32_t((1.0f - c.life / 10.0f) * float(base) * c.factor))
            << c.kind << " at " << c.life;
        EXPECT_NE(grunt->flags & 0x40u, 0u) << "solid while it lies";
    }
}

TEST_F(ZakoDamageStates, AStunnedGruntKnockedDownLiesTwoFramesThenStaysStunnedUntilItsTimerRunsOut)
{
    auto grunt = Grunt(kZakoStateDefence, 23);
    grunt->stunFlag = 1;
    grunt->ChangeState(kZakoStateDamage);
    grunt->motionOver = true;
    Step(*grunt); // lies down
    // This grunt has its full life and would otherwise lie for 0 frames; the stun flag puts a
    // fixed 2 in place of the formula.
    EXPECT_EQ(DamageOf(*grunt).frameCounter, 2);
    EXPECT_TRUE(grunt->HasDizzyStars()) << "its stun marker shows again";
    // With the lying motion no longer over, the frame counter alone decides. It lasts through two
    // steps, and the third one starts the get-up motion.
    grunt->motionOver = false;
    Step(*grunt);
    Step(*grunt);
    EXPECT_EQ(DamageOf(*grunt).subStep, 3) << "still down after two frames";
    Step(*grunt);
    EXPECT_EQ(grunt->motionId, 41) << "gets up on the third";
    grunt->motionOver = true;
    Step(*grunt);
    EXPECT_EQ(DamageOf(*grunt).subStep, 5);
    EXPECT_EQ(grunt->motionId, 34);
    EXPECT_TRUE(grunt->plays.back().loop);
    // The timer is filled when the stun begins after getting up, not when the grunt is hit, so the
    // time spent lying does not shorten it.
    EXPECT_EQ(grunt->stunTimer, 12 * 6000) << "difficulty 1";
    // Set by hand to avoid stepping through the whole stun. Any time left keeps sub-step 5; at 0
    // the next step clears the flag and the stars and moves on to 6.
    grunt->stunTimer = 100;
    Step(*grunt);
    EXPECT_EQ(DamageOf(*grunt).subStep, 5) << "the stun lasts while its timer runs";
    grunt->stunTimer = 0;
    Step(*grunt);
    EXPECT_EQ(grunt->stunFlag, 0);
    EXPECT_FALSE(grunt->HasDizzyStars());
    EXPECT_EQ(DamageOf(*grunt).subStep, 6);
}

TEST_F(ZakoDamageStates, ALyingGruntStaysDownWhileHitAgainOrWhenItsKindCannotGetUp)
{
    {
        auto grunt = Grunt(kZakoStateDefence, 23);
        // With a tenth of its life lost, even the longest base of 180 gives only about 18 frames
        // of lying.
        grunt->life = 9.0f;
        grunt->ChangeState(kZakoStateDamage);
        grunt->motionOver = true;
        Step(*grunt);
        grunt->flags |= 0x100000u; // hit again where it lies
        // The 400 steps go far past that lying time, so it is the hit flag that holds the grunt
        // down.
        for (int i = 0; i < 400; ++i)
            Step(*grunt);
        EXPECT_EQ(DamageOf(*grunt).subStep, 3);
        EXPECT_EQ(grunt->motionId, 39);
    }
    {
        // Without the common list's get-up motions (a group that lacks them) nothing plays.
        auto grunt = Grunt(kZakoStateDefence, 23);
        // At full life the lying time is 0, so the grunt would rise at once. Taking motion 41 out
        // of the list leaves the missing motion as the one thing that keeps it in sub-step 3.
        Zako::commonMotions[0].motions[41] = nullptr;
        grunt->ChangeState(kZakoStateDamage);
        grunt->motionOver = true;
        for (int i = 0; i < 5; ++i)
            Step(*grunt);
        EXPECT_EQ(DamageOf(*grunt).subStep, 3);
        EXPECT_EQ(grunt->motionId, 39);
    }
}

TEST_F(ZakoDamageStates, AGruntKnockedBackHardHitsTheCommonObjectsItFliesInto)
{
    // A trace of its own keeps the calls made on the two objects apart from those the fixture
    // records.
    CallTrace objects;
    RecordingActor near{"near", Actor::kKindCommonObject, &objects};
    RecordingActor far{"far", Actor::kKindCommonObject, &objects};
    near.bodyRadius = far.bodyRadius = 10.0f;
    auto grunt = Grunt(kZakoStateDefence, 13);
    // (10 x 1.5)^2 x 1.5 = 337.5: 18 away (324) is inside, 19 (361) outside.
    near.position = {grunt->position.x + 18.0f, 0.0f, grunt->position.z};
    far.position = {grunt->position.x, 0.0f, grunt->position.z + 19.0f};
    grunt->ChangeState(kZakoStateDamage);
    // The push has to be fast enough before objects are struck: 0.03 is too slow and 0.5 is
    // enough. The text compared at the end is the whole trace, so it also proves that the far
    // object was left alone.
    grunt->knockback.kbSpeed = 0.03f;
    Step(*grunt);
    EXPECT_TRUE(objects.calls.empty()) << "not while the push is slow";
    grunt->knockback.kbSpeed = 0.5f;
    Step(*grunt);
    EXPECT_EQ(objects.Text(), "near:damage 0 0 -1 6");
}

TEST_F(ZakoDamageStates, TheThroughMotionsEventAndEndFramesComeFromTheirTable)
{
    struct Case {
        int32_t action, event, end;
    };
    // Each row gives an action with its event frame and its end frame. The tests below rely on two
    // of them: 82 has its impact at frame 48, and 77 ends at 124.
    const Case cases[] = {{77, 70, 124}, {82, 48, 124}, {87, 220, 302}, {92, 302, 336}, {94, 4, 132}, {95, 74, 110}};
    for (const Case& c : cases) {
        int32_t event = 0, end = 0;
        ASSERT_TRUE(ZakoThroughDamageState::Frames(c.action, &event, &end)) << c.action;
        EXPECT_EQ(event, c.event) << c.action;
        EXPECT_EQ(end, c.end) << c.action;
    }
    int32_t event = 0, end = 0;
    // Actions 76 and 96 lie just outside the table, and Frames answers false for them.
    EXPECT_FALSE(ZakoThroughDamageState::Frames(76, &event, &end));
    EXPECT_FALSE(ZakoThroughDamageState::Frames(96, &event, &end));
}

TEST_F(ZakoDamageStates, TheGrabAttacksImpactThrowsBackFightingGruntsNearThePlayerInEveryFrameOnItsEventFrame)
{
    // Grab time must be left, or the carried grunt would leave the state on its first step.
    hero.grabTimer = 12000;
    auto carried = Grunt(kZakoStateDefence, 82);
    carried->ChangeState(kZakoStateThroughDamage);
    EXPECT_NE(carried->flags & 0x400u, 0u);
    EXPECT_EQ(carried->bodySway, 0);

    struct Other {
        Vec3 at;
        int32_t state;
        int32_t lifeState;
        bool struck;
    };
    // The player stands at the origin, so the length of each position is the distance that counts.
    // The rows out of range or in an unsuitable state show that distance, state and life state
    // must all fit.
    const Other others[] = {
        {{0.0f, 0.0f, 30.0f}, kZakoStateDefence, 0, true},        // inside 30.000002
        {{0.0f, 0.0f, 30.1f}, kZakoStateDefence, 0, false},       // outside
        {{-20.0f, 0.0f, 0.0f}, kZakoStateIdle, 0, false},         // still waiting in its idle state
        {{20.0f, 0.0f, 0.0f}, 38, 0, false},                      // in an entrance
        {{0.0f, 0.0f, -20.0f}, kZakoStateDefence, 2, false},      // dying
        {{10.0f, 0.0f, 10.0f}, kZakoStateClose, 1, true},         // hurt but fighting
    };
    std::vector<std::unique_ptr<FakeZako>> grunts;
    for (const Other& o : others) {
        grunts.push_back(Grunt(o.state, 13));
        grunts.back()->position = o.at;
        grunts.back()->lifeState = o.lifeState;
    }
    // Frame 48 is the event frame of action 82. The frame is set by hand and stays there for both
    // steps, and each step gives its own shock wave and blow, so the impact has no once-flag.
    carried->frame = 48.0f;
    Step(*carried);
    Step(*carried); // a slowed attack stays on the event frame
    EXPECT_EQ(trace.Count("shock-wave 12"), 2);
    EXPECT_EQ(trace.Count("blow-damage 0"), 2);
    for (size_t i = 0; i < grunts.size(); ++i) {
        const FakeZako& g = *grunts[i];
        EXPECT_EQ(g.weaponHit.attacker == carried.get(), others[i].struck) << i;
        if (others[i].struck) {
            // The knock equals the distance from the player: 30 for the first grunt and about
            // 14.14 for the one at (10, 10).
            const float d = std::sqrt(g.position.x * g.position.x + g.position.z * g.position.z);
            EXPECT_FLOAT_EQ(g.lastHitKnock, d) << "thrown as hard as it stands far";
            EXPECT_EQ(g.lastHitFlags & 0xFFu, 6u);
        }
    }
}

TEST_F(ZakoDamageStates, TheCarriedGruntIsCutApartOnceAtTheEndFrameAndRecoversWhenTheGrabLetsGo)
{
    hero.grabTimer = 12000;
    auto carried = Grunt(kZakoStateDefence, 77);
    carried->ChangeState(kZakoStateThroughDamage);
    // Frame 100 is past action 77's event frame of 70 but short of its end at 124, so the cut must
    // not have happened yet.
    carried->frame = 100.0f;
    Step(*carried);
    EXPECT_EQ(carried->cut, 0) << "not before the end frame";
    EXPECT_EQ(hero.killChain, 0);
    carried->frame = 124.0f;
    Step(*carried);
    // The second step is past the end frame too, so the condition holds twice. The kill chain
    // staying at 1 shows that the cut is remembered.
    carried->frame = 125.0f;
    Step(*carried);
    EXPECT_EQ(hero.killChain, 1) << "counted once";
    EXPECT_EQ(carried->cut, 1);
    EXPECT_EQ(carried->flags & 0x40u, 0u);
    EXPECT_EQ(carried->stateIndex, kZakoStateThroughDamage);

    // The grab lets go (no grab time, no throw): the grunt answers with a step-in attack or takes its stance.
    auto released = Grunt(kZakoStateDefence, 77);
    released->ChangeState(kZakoStateThroughDamage);
    // The time is taken away after the state was entered, so that the release is noticed in the
    // step. Leaving undoes what entering did: flag 0x400 is cleared and bodySway returns to 1.
    hero.grabTimer = 0;
    Step(*released);
    EXPECT_NE(released->stateIndex, kZakoStateThroughDamage);
    EXPECT_EQ(released->flags & 0x400u, 0u);
    EXPECT_EQ(released->bodySway, 1);
}

TEST_F(ZakoDamageStates, TheDyingStateMarksTheGruntDyingAndHoldsItStill)
{
    auto grunt = Grunt(kZakoStateClose, 13);
    // Given some speed first, so that the 0 after the step is the dying state's doing. The life
    // state turns to 2 on entry, before any step.
    grunt->moveSpeed = 1.0f;
    grunt->ChangeState(kZakoStateDying);
    EXPECT_EQ(grunt->lifeState, 2);
    Step(*grunt);
    EXPECT_EQ(grunt->moveSpeed, 0.0f);
    EXPECT_STREQ(grunt->fsm->currentState->GetName(), "State_Dying");
}

} // namespace
