// The close-range twin beside the beam twin: its tuning and answers, the zone and attack steps of its
// deciding steps, its pursuit, its guard counter, its grab with the struggle prompt, its eye beam that
// hurts its twin, its flights toward the player, the revive of its twin, the battle's end when the last of
// the two falls, and its fight alone.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "TwinFightFixture.h"
#include "game2/chrfx/DestBuster.h"
#include "game2/chrfx/GenBeam.h"
#include "game2/effect/EyeBlur.h"
#include "game2/effect/MetalElect.h"
#include "game2/system/actors/ActorManager.h"

namespace dsr_boss_test {
namespace {

using namespace twin_fixture;

// Each test puts a boss into a known state, writes the distance, zones, timers and motion that its
// decision reads, calls one method or runs frames, and then reads the state, motion or hits that
// result. The pair dsr and dsl, the fake player hero, manager and trace come from the base
// fixture, and the helpers below overwrite their fields directly. A state is entered before its
// inputs are written, because starting a state can set the same fields. Where a choice is random,
// a test counts many draws or accepts either outcome.
class CloseTwin : public TwinFight {
protected:
    // The pair, the close-range twin with its eye and beam nodes; the beam twin held.
    void LoadCloseTwin()
    {
        LoadPair();
        // The old model is released before its pointer is overwritten, since nothing else here
        // holds it. SetUpParts comes after the swap so that the parts attach to the nodes of the
        // new model, and the hold state is entered last, on a complete boss.
        Model::Release(dsr->model);
        dsr->model = MakeModel({{"A", {0.0f, 0.0f, 0.0f}}, {"EYE", {0.0f, 18.0f, 2.0f}}, {"BEAM", {0.0f, 16.0f, 2.0f}}});
        dsr->SetUpParts();
        dsr->ChangeState(kTwinHold);
    }

    // The beam twin lies down (dead, waiting for its revive) or stands.
    void PutBeamTwinDown(bool down)
    {
        // The index is written directly instead of through ChangeState, so the death state's own
        // start does not run and no battle end can follow from it. State and motion are set
        // together; the life is left as it was.
        dsl->machine.currentIndex = down ? kEnemyRoleDeath : kTwinHold;
        dsl->motionId = down ? DSLBoss::kDownMotion : 0;
    }

    // The close twin at the origin facing +Z, its sight point 10 above.
    void CloseTwinAtOrigin()
    {
        // The sight point is written as well as the feet, because a method called without a frame
        // in between would otherwise still measure from the old one.
        dsr->position = {0.0f, 0.0f, 0.0f};
        dsr->navelPosition = {0.0f, 10.0f, 0.0f};
        dsr->rotation.y = 0.0f;
    }

    // The close twin's motion played to its end.
    void FinishMotion(int32_t motion)
    {
        // Only the model is advanced, so the state's own logic cannot leave the state while the
        // motion plays. The limit of 200 updates keeps a motion that does not end from hanging the
        // test.
        dsr->PlayOwn(motion);
        for (int frame = 0; frame < 200 && !dsr->MotionEnded(); ++frame)
            dsr->model->UpdateMotion(-1.0f, nullptr);
    }

    // The zones as the beam twin last measured them, the close twin standing in own.
    void Zones(int32_t player, int32_t own)
    {
        // The player's zone is kept on the beam twin and read from there by both, while each twin
        // holds its own zone. That is why one call writes to two bosses.
        dsl->playerZone = player;
        dsr->twin.SetOwnZone(own);
    }

    // Writes its calls into the shared trace, where tests count them. It takes effect only once
    // manager->hud points to it, and the grab test takes that pointer away again when it is done.
    FakeStatusDisplay display{trace};
};

TEST_F(CloseTwin, StartsWithItsTuningAndAnswersByMotionAndState)
{
    // The presses column is compared with bladeLockStrength and the stun column with
    // guardGaugeLimit. At level 2, for example, 6 presses, a damage limit of 30 with decay 0.025
    // and a guard limit of 12 are expected.
    const struct {
        int32_t level;
        int32_t presses;
        float damage, damageDecay, stun;
    } levels[] = {{0, 4, 25.0f, 0.02f, 10.0f}, {1, 5, 27.0f, 0.02f, 10.0f}, {2, 6, 30.0f, 0.025f, 12.0f}};
    for (const auto& c : levels) {
        // The difficulty has to be set before the boss is loaded, because the tuning is chosen
        // during the load.
        SetDifficulty(c.level);
        DSRBoss& boss = Load<DSRBoss>();
        EXPECT_EQ(boss.bladeLockTime, 24000) << c.level;
        EXPECT_EQ(boss.bladeLockStrength, c.presses) << c.level;
        EXPECT_EQ(boss.damageGaugeLimit, c.damage) << c.level;
        EXPECT_EQ(boss.damageGaugeDecay, c.damageDecay) << c.level;
        EXPECT_EQ(boss.guardGaugeLimit, c.stun) << c.level;
        EXPECT_EQ(boss.guardGaugeDecay, 0.01f) << c.level;
    }
    SetDifficulty(3);
    const DSRBoss& odd = Load<DSRBoss>();
    // A bare base object supplies the expected values, so this check keeps holding when the base's
    // defaults are changed.
    const EnemyBase plain;
    EXPECT_EQ(odd.damageGaugeLimit, plain.damageGaugeLimit) << "another difficulty keeps the base's values";
    EXPECT_EQ(odd.bladeLockStrength, plain.bladeLockStrength);

    SetDifficulty(1);
    LoadCloseTwin();
    EXPECT_EQ(dsr->maxLife, 250.0f);
    EXPECT_EQ(dsr->life, 250.0f);
    EXPECT_EQ(dsr->idealDistance, 18.0f);
    EXPECT_EQ(dsr->closeRange, 18.0f);
    EXPECT_EQ(dsr->pursuitDistance, 40.0f);
    EXPECT_EQ(dsr->distanceTolerance, 40.0f);
    EXPECT_EQ(dsr->lockOnRange, 600.0f);
    EXPECT_EQ(dsr->attackChance, 20);
    EXPECT_EQ(dsr->guardChance, 20);
    EXPECT_EQ(dsr->finisherHitsForKnockdown, 3);
    EXPECT_NE(dsr->sparkArcs.Live(), nullptr);
    // Stops the test here if there is no glow, since the next line follows its task pointer.
    ASSERT_NE(dsr->twin.eyeGlow.Live(), nullptr);
    EXPECT_EQ(dsr->twin.eyeGlow.task->node, dsr->eyeNode);
    EXPECT_EQ(dsr->GetDeathSoundId(), 385);
    EXPECT_EQ(dsr->partner, dsl);

    // Links a motion to its row in the attack table, then checks columns 0, 2, 3 and 4 of that
    // row; column 1 is not compared. Motion 45, for example, gives row 2 with reach 20, damage 1,
    // knock 5 and flags 258.
    const struct {
        int32_t motion, row;
        float reach, damage, knock, flags;
    } rows[] = {{43, 0, 15.0f, 0.5f, 2.0f, 1.0f},   {44, 1, 15.0f, 0.5f, 2.0f, 1.0f},  {45, 2, 20.0f, 1.0f, 5.0f, 258.0f},
                {49, 3, 15.0f, 0.5f, 3.0f, 513.0f}, {57, 4, 20.0f, 3.0f, 30.0f, 4.0f}, {14, 5, 20.0f, 1.0f, 5.0f, 2.0f}};
    for (const auto& r : rows) {
        EXPECT_EQ(dsr->GetAttackIndex(r.motion), r.row);
        EXPECT_EQ(dsr->GetTableValue(r.row, 0), r.reach);
        EXPECT_EQ(dsr->GetTableValue(r.row, 2), r.damage);
        EXPECT_EQ(dsr->GetTableValue(r.row, 3), r.knock);
        EXPECT_EQ(dsr->GetTableValue(r.row, 4), r.flags);
    }
    // Row 6 lies just past the six rows above and reads as 0, and a motion that has no attack row
    // answers -1, so callers get a plain value in both cases.
    EXPECT_EQ(dsr->GetTableValue(6, 0), 0.0f);
    EXPECT_EQ(dsr->GetAttackIndex(47), -1);

    // The motions are swept from 0 to 69 instead of testing only the listed ones, so a range that
    // grows by one at either end is caught too.
    const std::set<int32_t> busy = {43, 44, 46, 47, 49, 50, 51, 53, 54, 56, 57};
    for (int32_t motion = 0; motion < 70; ++motion) {
        dsr->motionId = motion;
        EXPECT_EQ(dsr->IsBusyMotion(), busy.count(motion) != 0) << motion;
        EXPECT_EQ(dsr->QueryI(), motion >= 43 && motion <= 45) << motion;
        EXPECT_EQ(dsr->IsInDeathState(), motion == 61) << motion;
        EXPECT_EQ(dsr->IsKnockedBackByHits(), motion != 59) << motion;
        // The cooldown is cleared and a different first argument is used for each motion, so that
        // the answer depends on the motion and not on the call before it. Motions 63 to 67 refuse
        // the hit.
        dsr->hitCooldown = 0;
        EXPECT_EQ(dsr->CanBeHit(1000 + motion, 0, false), motion < 63 || motion > 67) << motion;
    }
    // The window depends on the state and, in some states, on the motion, so both are given. State
    // 12 answers 24000 in motion 50 as well as in 52, and state 19 answers 0 in its three motions.
    const struct {
        int32_t state, motion, window;
    } windows[] = {{1, 47, 20000},  {4, 0, 20000},   {5, 0, 4000},     {6, 0, 0},        {7, 0, 2000},
                   {9, 0, 2000},    {19, 6, 0},      {18, 60, 0},      {19, 62, 0},      {19, 68, 0},
                   {13, 48, 20000}, {12, 50, 24000}, {12, 52, 24000},  {16, 58, 24000},  {14, 55, 30000},
                   {17, 59, 12000}, {11, 43, 0}};
    for (const auto& w : windows) {
        // Written directly, because entering the state would start its own motion and side effects
        // in place of the pair under test.
        dsr->machine.currentIndex = w.state;
        dsr->motionId = w.motion;
        EXPECT_EQ(dsr->GetFlinchWindow(), w.window) << w.state << " " << w.motion;
    }
    dsr->machine.currentIndex = kTwinHold;
    EXPECT_EQ(dsr->GetVoiceSoundId(3), 1782);
    EXPECT_EQ(dsr->GetVoiceSoundId(10), -1);
}

// Every case finishes a motion in some state and runs that state's CheckTransition once. The first
// two parts block the attack so that the zones decide; the last makes the roll certain so that the
// distance and the previous attack decide.
TEST_F(CloseTwin, ItsDecidingStepsBeamAtAPlayerOutsideTheZonesAndChaseOrFlyByZoneGroup)
{
    LoadCloseTwin();
    // The attack roll and the guard roll fail without a draw: the zone step decides.
    const auto decideFrom = [&](int32_t state, int32_t motion) {
        // The guard state counts its entries across calls. Without this reset, repeated guard
        // cases could reach the fourth entry, which turns into the counter before CheckTransition
        // is even called.
        dsr->dsrGuardState.count = 0;
        dsr->ChangeState(state);
        FinishMotion(motion);
        // A running cooldown is what holds the attack back. It is set after ChangeState and the
        // motion, so that neither can replace it.
        dsr->attackCooldown = 6000;
        dsr->distToPlayer = 100.0f;
        dsr->stateTimer = 0;
        dsr->downTimer = 0;
        dsr->machine.states[state]->CheckTransition(dsr);
        return dsr->machine.currentIndex;
    };
    const struct {
        int32_t state, motion;
    } deciders[] = {{kEnemyRoleIdle, 0},        {kEnemyRoleAvoid, 9},      {kEnemyRoleDamage, 30},
                    {kEnemyRoleGuard, 16},      {DSRBoss::kCombo, 45},     {DSRBoss::kSpark, 48},
                    {DSRBoss::kMunt, 49},       {DSRBoss::kBuster, 55},    {DSRBoss::kFlightAtk, 58},
                    {DSRBoss::kRevive, 60},     {DSRBoss::kRestore, 59}};
    for (const auto& d : deciders)
        for (const int32_t playerZone : {6, 7, TwinArena::kNoZone}) {
            Zones(playerZone, 1);
            EXPECT_EQ(decideFrom(d.state, d.motion), DSRBoss::kBeam) << d.state << " zone " << playerZone;
        }

    // Within reach of the zones: chased within one group, flown to otherwise; the steps after an attack idle
    // while the player recovers.
    const struct {
        // The zones fall into the groups 0 to 2, 3 alone, and 4 to 5. Player 0 with own zone 2 is
        // therefore a chase, while 2 with 3 is a flight although the numbers are neighbours. The
        // last row differs only by the recovering player: idle still chases, but the combo falls
        // back to idle.
        int32_t player, own;
        bool recovering;
        int32_t idleStep, attackStep;
    } groups[] = {
        {0, 2, false, kEnemyRolePursuit, kEnemyRolePursuit}, {4, 5, false, kEnemyRolePursuit, kEnemyRolePursuit},
        {3, 3, false, kEnemyRolePursuit, kEnemyRolePursuit}, {3, 4, false, DSRBoss::kAirMove, DSRBoss::kAirMove},
        {2, 3, false, DSRBoss::kAirMove, DSRBoss::kAirMove}, {1, 1, true, kEnemyRolePursuit, kEnemyRoleIdle},
    };
    for (const auto& g : groups) {
        // A flight's start measures the boss's own zone again: the zones are set before each step.
        hero.recovering = g.recovering;
        Zones(g.player, g.own);
        EXPECT_EQ(decideFrom(kEnemyRoleIdle, 0), g.idleStep) << g.player << " " << g.own;
        Zones(g.player, g.own);
        EXPECT_EQ(decideFrom(DSRBoss::kCombo, 45), g.attackStep) << g.player << " " << g.own;
    }
    hero.recovering = false;

    // With the roll won and the player in its zone: the dash from afar; near, the combo or the grab.
    Zones(1, 1);
    // A chance of 100 together with a cooldown of 0 makes the attack roll certain, so only the
    // choice of attack is left open.
    dsr->attackChance = 100;
    const auto attackFrom = [&](int32_t state, int32_t motion, float distance) {
        dsr->ChangeState(state);
        FinishMotion(motion);
        dsr->attackCooldown = 0;
        dsr->stateTimer = 0;
        dsr->distToPlayer = distance;
        dsr->machine.states[state]->CheckTransition(dsr);
        return dsr->machine.currentIndex;
    };
    // 18 is the boss's close range, and a distance equal to it already counts as far. The near
    // attacks need a smaller distance, such as the 10 used below.
    EXPECT_EQ(attackFrom(kEnemyRoleIdle, 0, 18.0f), DSRBoss::kFlightAtk) << "at the near distance: the dash";
    EXPECT_EQ(attackFrom(DSRBoss::kCombo, 45, 10.0f), DSRBoss::kSpark) << "after the combo: the grab";
    EXPECT_EQ(attackFrom(DSRBoss::kSpark, 48, 10.0f), DSRBoss::kCombo) << "after the grab: the combo";
    EXPECT_EQ(attackFrom(DSRBoss::kFlightAtk, 58, 10.0f), DSRBoss::kCombo);
    EXPECT_EQ(attackFrom(DSRBoss::kFlightAtk, 58, 30.0f), kEnemyRolePursuit) << "no dash after the dash";
    // From idle no earlier attack rules one out, so both near attacks are drawn evenly. Over 400
    // draws the share has a standard deviation of 0.025, which makes the tolerance of 0.08 a
    // little over three deviations. The size is checked before the map is indexed, because
    // indexing could add an entry.
    std::map<int32_t, int> near;
    for (int i = 0; i < 400; ++i)
        ++near[attackFrom(kEnemyRoleIdle, 0, 10.0f)];
    EXPECT_EQ(near.size(), 2u);
    EXPECT_NEAR(near[DSRBoss::kCombo] / 400.0, 0.5, 0.08);
    Zones(2, 1);
    EXPECT_NE(attackFrom(kEnemyRoleIdle, 0, 10.0f), DSRBoss::kCombo) << "the player in another zone: no attack";
}

TEST_F(CloseTwin, ItsPursuitStrikesUpCloseBeamsAtAHiddenPlayerOutOfReachAndDashesOnceTheTimeIsOut)
{
    LoadCloseTwin();
    // Runs one pursuit decision with own zone 1. A timer of 1000 means the chase still has time
    // and 0 that it has run out; with the chance at 100, the cooldown alone tells whether the roll
    // at the end can succeed.
    const auto step = [&](float distance, bool hidden, int32_t playerZone, int32_t timer, int32_t cooldown) {
        dsr->ChangeState(kEnemyRolePursuit);
        Zones(playerZone, 1);
        dsr->distToPlayer = distance;
        dsr->playerOccluded = hidden ? 1 : 0;
        dsr->stateTimer = timer;
        dsr->attackCooldown = cooldown;
        dsr->attackChance = 100;
        dsr->dsrPursuitState.CheckTransition(dsr);
        return dsr->machine.currentIndex;
    };
    const int32_t closeOnes[] = {DSRBoss::kCombo, DSRBoss::kSpark};
    // The close strike waits for neither timer nor cooldown: it comes with 1000 and 6000 still
    // left. Which of the two attacks it is remains random, so both are accepted.
    const int32_t close = step(10.0f, false, 1, 1000, 6000);
    EXPECT_TRUE(close == closeOnes[0] || close == closeOnes[1]) << "near: the combo or the grab";
    // A player who is both hidden and outside the zones is beamed at immediately, with 1000 still
    // on the timer.
    EXPECT_EQ(step(100.0f, true, 7, 1000, 6000), DSRBoss::kBeam) << "hidden and out of the zones";
    EXPECT_EQ(step(100.0f, false, 1, 1000, 6000), kEnemyRolePursuit) << "the timer runs, same zone";
    EXPECT_EQ(step(100.0f, false, 1, 0, 0), DSRBoss::kFlightAtk) << "the time is out and the roll won";
    EXPECT_EQ(step(100.0f, false, 7, 0, 6000), DSRBoss::kBeam) << "no attack, the player out of reach";
    // Zone 2 shares a group with own zone 1, so the boss stays in pursuit even with its time out;
    // zone 4 in the next line does not, and it takes off.
    EXPECT_EQ(step(100.0f, false, 2, 0, 6000), kEnemyRolePursuit) << "no attack, one group: chase on";
    EXPECT_EQ(step(100.0f, false, 4, 0, 6000), DSRBoss::kAirMove) << "no attack, another group: fly";
}

TEST_F(CloseTwin, CountersOnTheFourthGuardInARow)
{
    LoadCloseTwin();
    // Entering the guard state again while already in it stands for another blocked hit. The
    // state's start does the counting, so no frames are needed in between.
    for (int guard = 1; guard <= 3; ++guard) {
        dsr->ChangeState(kEnemyRoleGuard);
        ASSERT_EQ(dsr->machine.currentIndex, kEnemyRoleGuard) << guard;
    }
    // Three entries give two contacts, because the first one comes from the hold state and only
    // the second and third find the boss already guarding.
    EXPECT_EQ(hero.contacts.size(), 2u) << "the guarded hits while guarding";
    dsr->ChangeState(kEnemyRoleGuard);
    EXPECT_EQ(dsr->machine.currentIndex, DSRBoss::kMunt) << "the fourth in a row";
    EXPECT_EQ(dsr->motionId, 49);
    EXPECT_EQ(dsr->dsrGuardState.count, 0);

    // A guard that runs out starts the count again.
    for (int guard = 0; guard < 3; ++guard)
        dsr->ChangeState(kEnemyRoleGuard);
    dsr->stateTimer = 0;
    // Keeps an attack from being rolled as the guard ends; the check only needs the boss to leave
    // the guard, whatever zone step follows.
    dsr->attackCooldown = 6000;
    dsr->dsrGuardState.CheckTransition(dsr);
    EXPECT_NE(dsr->machine.currentIndex, kEnemyRoleGuard);
    EXPECT_EQ(dsr->dsrGuardState.count, 0);
    // Had the three guards above still counted, this entry would be the fourth and would turn into
    // the counter.
    dsr->ChangeState(kEnemyRoleGuard);
    EXPECT_EQ(dsr->machine.currentIndex, kEnemyRoleGuard);
}

TEST_F(CloseTwin, TheGrabReaches27WithinAQuarterTurnAndSetsItsCooldownEvenWhenRefused)
{
    LoadCloseTwin();
    CloseTwinAtOrigin();
    manager->hud = &display;
    // The boss's sight point is (0, 10, 0) facing +Z; the player's is 10 above its feet. The cone is a
    // quarter turn wide: an eighth on either side of the facing.
    const struct {
        // Both sight points are at height 10, so only the ground distance matters: 26.9 is reached
        // and 27.1 is not. At (5, 15) the player is about 18 degrees off the facing and is caught;
        // at (10, 15) it is about 34 degrees off and is missed, although its distance of 18 is
        // well within reach.
        Vec3 player;
        bool accepts;
        bool reached;
    } cases[] = {
        {{0.0f, 0.0f, 26.9f}, true, true},   {{0.0f, 0.0f, 27.1f}, true, false}, {{5.0f, 0.0f, 15.0f}, true, true},
        {{10.0f, 0.0f, 15.0f}, true, false}, {{0.0f, 0.0f, -10.0f}, true, false}, {{0.0f, 0.0f, 10.0f}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.player.x << " " << c.player.z << " accepts " << c.accepts);
        PutPlayer(c.player);
        // The fake player records a hit even when it refuses it. That lets the last case see one
        // hit sent but no hold.
        hero.takesHits = c.accepts;
        hero.hits.clear();
        trace.calls.clear();
        dsr->PlayOwn(DSRBoss::kGrabMotion, true);
        // A nonzero loop time and a zero cooldown are starting values that make a change visible:
        // a hold brings the first to 0, and reaching the player brings the second to 24000.
        dsr->downTimer = 9000;
        dsr->attackCooldown = 0;
        dsr->UpdateAttack();
        ASSERT_EQ(hero.hits.size(), c.reached ? 1u : 0u);
        EXPECT_EQ(dsr->attackCooldown, c.reached ? 24000 : 0);
        // A hold needs the player to be reached and to accept. In the last case the hit is
        // refused, so the cooldown is spent, but the loop time stays at 9000 and no prompt opens.
        const bool held = c.reached && c.accepts;
        EXPECT_EQ(dsr->downTimer, held ? 0 : 9000) << "a hold ends the loop";
        EXPECT_EQ(trace.Count("guide-layout 6"), held ? 1 : 0) << "the struggle prompt opens";
        if (c.reached) {
            EXPECT_EQ(hero.hits[0].damage, 3.0f);
            EXPECT_EQ(hero.hits[0].reaction, 790);
            EXPECT_EQ(hero.hits[0].flags, 128u);
        }
    }
    hero.takesHits = true;

    // The prompt closes once the player is out of the grab's motions, not before.
    display.activeLabels = 1u << 6;
    trace.calls.clear();
    for (const int32_t motion : {790, 1158, 1161}) {
        hero.body.motionId = motion;
        dsr->Think();
    }
    EXPECT_EQ(trace.Count("guide-close-of 6"), 0) << trace.Text();
    hero.body.motionId = 0;
    dsr->Think();
    EXPECT_EQ(trace.Count("guide-close-of 6"), 1);
    manager->hud = nullptr;
}

TEST_F(CloseTwin, ChoosesItsAttackByItsTwinThenByDistanceAndSometimesNothingFromAfar)
{
    LoadCloseTwin();
    struct Case {
        float distance;
        std::map<int32_t, double> shares;
    };
    const double third = 1.0 / 3;
    // Staying in kTwinHold stands for no attack being chosen, which is allowed only in the
    // farthest case. At 30 the beam and the dash share the draws evenly; at 100 each of the three
    // outcomes takes a third.
    const Case cases[] = {
        {10.0f, {{DSRBoss::kCombo, 0.5}, {DSRBoss::kSpark, 0.5}}},
        {30.0f, {{DSRBoss::kBeam, 0.5}, {DSRBoss::kFlightAtk, 0.5}}},
        {100.0f, {{DSRBoss::kBeam, third}, {DSRBoss::kFlightAtk, third}, {kTwinHold, third}}},
    };
    constexpr int kChoices = 1200;
    for (const Case& c : cases) {
        std::map<int32_t, int> counts;
        for (int i = 0; i < kChoices; ++i) {
            // Every draw starts again from the hold state, so that a choice of nothing can be told
            // apart from the attack of the previous draw.
            dsr->ChangeState(kTwinHold);
            dsr->distToPlayer = c.distance;
            dsr->StartAttack();
            ++counts[dsr->machine.currentIndex];
        }
        // Unexpected states are looked for first, because indexing counts in the next loop adds a
        // zero entry for a state that was not drawn. Such a zero then fails its share. With 1200
        // draws, the tolerance of 0.05 is more than three standard deviations.
        for (const auto& [state, count] : counts)
            EXPECT_TRUE(c.shares.count(state) != 0) << c.distance << ": state " << state;
        for (const auto& [state, share] : c.shares)
            EXPECT_NEAR(double(counts[state]) / kChoices, share, 0.05) << c.distance;
    }

    // Low life on either twin with the beam twin free: both charge the joint attack.
    dsl->playerZone = TwinArena::kNoZone;
    dsr->life = 75.0f;
    for (const auto& [partnerState, joins] : std::map<int32_t, bool>{{kEnemyRoleIdle, true}, {kEnemyRoleGuard, true},
                                                                     {DSLBoss::kBeam, false}}) {
        // A round that joined leaves a ball and a cooldown on the beam twin. Both are cleared so
        // that only the partner's state decides the next round.
        dsl->busterBall.Kill();
        dsl->busterCooldown = 0;
        dsl->machine.currentIndex = partnerState;
        dsr->ChangeState(kTwinHold);
        dsr->distToPlayer = 10.0f;
        dsr->StartAttack();
        // Both twins are compared with the same flag, so a joint attack entered by just one of
        // them fails.
        EXPECT_EQ(dsr->machine.currentIndex == DSRBoss::kBuster, joins) << partnerState;
        EXPECT_EQ(dsl->machine.currentIndex == DSLBoss::kBuster, joins) << partnerState;
    }
    dsl->busterBall.Kill();
    dsl->busterCooldown = 0;
    dsl->machine.currentIndex = kEnemyRoleIdle;
    dsr->ChangeState(kTwinHold);
    dsr->StartAttack();
    ASSERT_EQ(dsr->machine.currentIndex, DSRBoss::kBuster);
    // The pointer is kept because the hit below empties busterBall while the ball itself lives on
    // to explode. It is then handed to EndShots, since the boss no longer holds it.
    DestBuster* ball = dsl->busterBall.Live();
    ASSERT_NE(ball, nullptr);
    Vec3 aim{};
    EXPECT_TRUE(dsr->GetAimPoint(&aim)) << "the player locks onto its twin's ball";
    EXPECT_EQ(aim.y, ball->anchor.y);
    EXPECT_TRUE(dsr->OnFlinch());
    EXPECT_EQ(dsl->machine.currentIndex, kEnemyRoleIdle) << "a hit calls the joint attack off for both";
    EXPECT_EQ(dsl->busterBall.task, nullptr);
    EXPECT_EQ(ball->state, DestBuster::kExploding);
    EXPECT_FALSE(dsr->GetAimPoint(&aim));
    EndShots({ball});

    // A down twin is revived first, and cuts into every deciding step.
    dsr->life = 250.0f;
    PutBeamTwinDown(true);
    // Zones 4 and 5 belong to one group, so the revive can start at once. Moving the close twin to
    // zone 3 below separates the groups, and it has to fly first.
    dsl->twin.SetOwnZone(4);
    dsr->twin.SetOwnZone(5);
    dsr->ChangeState(kTwinHold);
    dsr->StartAttack();
    EXPECT_EQ(dsr->machine.currentIndex, DSRBoss::kRestore);
    EXPECT_EQ(dsr->twin.restoreCooldown, 140000);
    // Starting the revive set this cooldown to 140000, and while it runs the down twin would not
    // be attended to again.
    dsr->twin.restoreCooldown = 0;
    dsr->twin.SetOwnZone(3);
    EXPECT_TRUE(dsr->TryPreemptAction());
    EXPECT_EQ(dsr->machine.currentIndex, DSRBoss::kAirMove) << "apart: it flies to its twin";
}

TEST_F(CloseTwin, ItsEyeBeamHurtsThePlayerFor1Point5AndItsTwinFor2Point5)
{
    LoadCloseTwin();
    CloseTwinAtOrigin();
    // The beam twin's sight point on the line of the beam.
    dsl->position = {0.0f, 5.0f, 25.0f};
    dsl->navelPosition = {0.0f, 15.0f, 25.0f};
    hero.body.headPosition = {0.0f, 12.0f, 50.0f};
    dsr->ChangeState(DSRBoss::kBeam);
    ASSERT_EQ(dsr->motionId, 50);
    for (int frame = 0; frame < 100 && dsr->motionId == 50; ++frame)
        Frame(*dsr);
    ASSERT_EQ(dsr->motionId, 51);
    ASSERT_NE(dsr->eyeBeam.Live(), nullptr);
    // The beam holds the address of the boss's own aim point, so it follows that field as it
    // changes, and the field must outlive the beam.
    EXPECT_EQ(dsr->eyeBeam.task->target, &dsr->beamAimPoint);
    const float twinLife = dsl->life;
    for (int frame = 0; frame < 30 && dsl->life == twinLife; ++frame) {
        // The loop time is refilled before every frame, so that the beam motion cannot run out
        // before the beam has reached its target.
        dsr->downTimer = 12000;
        Frame(*dsr);
    }
    EXPECT_FLOAT_EQ(dsl->life, twinLife - 2.5f);
    // With the twin out of the way the same beam can go on to the player. The sight point is moved
    // too, since that is what stood in the line.
    dsl->position = dsl->navelPosition = {300.0f, 0.0f, 0.0f};
    for (int frame = 0; frame < 60 && dsr->eyeBeam.Live() != nullptr; ++frame) {
        dsr->downTimer = 12000;
        Frame(*dsr);
    }
    ASSERT_FALSE(hero.hits.empty());
    EXPECT_EQ(hero.hits[0].damage, 1.5f);
    EXPECT_EQ(dsr->eyeBeam.task, nullptr) << "the hit on the player ends the beam";
}

TEST_F(CloseTwin, FliesTowardThePlayersZoneOrItsDownTwinsAndRevivesIt)
{
    // Gives the revive motion a length of 150 frames, so that it really passes the frame at which
    // the twin is raised.
    DescribeMotion(DSRBoss::kReviveMotion, {.frames = 150, .channels = {}});
    LoadCloseTwin();
    // Standing in flight box 1 with the player in zone 4: it lands in box 4.
    dsr->position = {50.0f, 0.0f, 0.0f};
    dsl->playerZone = 4;
    dsr->ChangeState(DSRBoss::kAirMove);
    ASSERT_EQ(dsr->motionId, 62);
    EXPECT_EQ(dsr->flightBox, 1);
    EXPECT_LE(std::fabs(dsr->flightTarget.x - 200.0f), 5.0f) << "toward the player";
    // With its twin down (and the revive not cooling) it flies to the twin's zone instead.
    PutBeamTwinDown(true);
    // The player stays in zone 4, whose flight aimed at x 200. A target near 150 therefore shows
    // that the down twin in zone 3 was preferred.
    dsl->twin.SetOwnZone(3);
    dsr->twin.restoreCooldown = 0;
    dsr->ChangeState(DSRBoss::kAirMove);
    EXPECT_LE(std::fabs(dsr->flightTarget.x - 150.0f), 5.0f);

    // Beside the down twin the revive raises it at the revive motion's frame 64.
    dsl->position = {0.0f, 0.0f, 0.0f};
    dsl->navelPosition = {0.0f, 10.0f, 0.0f};
    dsr->position = {5.0f, 0.0f, 0.0f};
    dsr->navelPosition = {5.0f, 10.0f, 0.0f};
    dsr->ChangeState(DSRBoss::kRestore);
    Frame(*dsr);
    ASSERT_EQ(dsr->motionId, DSRBoss::kReviveMotion);
    // Only the close twin is advanced, so the beam twin's change of state can come from the revive
    // alone. The limit of 200 frames exceeds the motion's 150.
    for (int frame = 0; frame < 200 && dsl->machine.currentIndex != DSLBoss::kRevive; ++frame)
        Frame(*dsr);
    EXPECT_EQ(dsl->machine.currentIndex, DSLBoss::kRevive);
    EXPECT_EQ(dsl->life, 50.0f);
    EXPECT_NE(dsl->twin.reviveGlow.Live(), nullptr);
}

TEST_F(CloseTwin, TheBattleEndsWhenTheSecondTwinFallsWhileTheFirstStaysDown)
{
    DescribeMotion(DSRBoss::kFinalDeathMotion, {.frames = 90, .channels = {}});
    // Runs the falls in both orders with a freshly loaded pair, since either twin must be able to
    // end the battle.
    for (const bool closeFirst : {true, false}) {
        SCOPED_TRACE(closeFirst);
        LoadCloseTwin();
        SetDeathMatch(true);
        main->deathMatchEndRequest = 0;
        main->rematchResultReported = 0;
        // The twins are of different classes, and the conditional operator needs one common type,
        // so one side is cast to the base and the other converts to it.
        EnemyBase* first = closeFirst ? static_cast<EnemyBase*>(dsr) : dsl;
        EnemyBase* second = closeFirst ? static_cast<EnemyBase*>(dsl) : dsr;
        first->ChangeState(kEnemyRoleDeath);
        EXPECT_EQ(first->motionId, 42) << "down while its twin lives";
        EXPECT_TRUE(IsTwinDown(first));
        EXPECT_EQ(manager->deathSceneFlag, 0);
        second->ChangeState(kEnemyRoleDeath);
        EXPECT_EQ(second->motionId, 61);
        EXPECT_EQ(manager->deathSceneFlag, 1);
        EXPECT_TRUE(hero.controlReleased);
        // 100 frames outlast the final death motion described with 90, and the end of the match is
        // requested within that time.
        Frame(*second, 100);
        EXPECT_EQ(main->deathMatchEndRequest, 1);
        Frame(*first, 5);
        EXPECT_EQ(first->motionId, 42) << "the first stays down";
        EXPECT_EQ(first->machine.currentIndex, kEnemyRoleDeath);
        // These live outside the pair and would carry into the second round, where the first fall
        // must again find the flag at 0.
        manager->deathSceneFlag = 0;
        hero.controlReleased = false;
    }
}

TEST_F(CloseTwin, AloneItChasesThePlayerAndNeverWaitsForATwin)
{
    DSRBoss& alone = Load<DSRBoss>();
    ASSERT_EQ(alone.partner, nullptr);
    alone.ChangeState(kTwinHold);
    Frame(alone);
    EXPECT_FALSE(alone.TryPreemptAction());
    // With no beam twin to measure the player, the boss answers with its own zone. Player and boss
    // thus count as being in one zone, which favours a chase over a flight.
    EXPECT_EQ(alone.PlayerZone(), alone.twin.ownZone);
    alone.attackCooldown = 6000;
    alone.distToPlayer = 100.0f;
    alone.ChangeState(DSRBoss::kAirMove);
    EXPECT_EQ(alone.machine.currentIndex, kEnemyRolePursuit) << "no arena to fly across: it chases";
    alone.life = 10.0f;
    // The choice is random, so it is repeated 50 times, at a life low enough that a pair would
    // consider the joint attack.
    for (int i = 0; i < 50; ++i) {
        alone.ChangeState(kTwinHold);
        alone.distToPlayer = 10.0f;
        alone.StartAttack();
        ASSERT_NE(alone.machine.currentIndex, DSRBoss::kBuster) << "no joint attack alone";
    }
    alone.ChangeState(kTwinHold);
    alone.ChangeState(kEnemyRoleDeath);
    EXPECT_EQ(alone.motionId, 61) << "alone its death ends the battle";
    // Runs a few frames of the death with no partner, to show that its update does not depend on
    // one.
    Frame(alone, 3);
}

} // namespace
} // namespace dsr_boss_test
