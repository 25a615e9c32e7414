// The beam twin with its twin beside it: its tuning and answers, the link of the pair, the pair rules that
// cut into its decisions, its attack choice, its first flight and the flight's profile, the revive of its
// twin, its cooldowns, its shots and their hits, and the end of the battle when the last twin falls.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "game2/boss/DSLBoss.h"
#include "game2/boss/DSRBoss.h"
#include "game2/chrfx/DestBuster.h"
#include "game2/chrfx/DestCanon.h"
#include "game2/chrfx/DestRevive.h"
#include "game2/chrfx/GenBeam.h"
#include "game2/effect/EyeBlur.h"
#include "game2/effect/MetalElect.h"
#include "game2/stage/StageManager.h"
#include "game2/system/script/ScriptConvert.h"
#include "game2/system/script/ScriptRuntimeFixture.h"
#include "game2/system/main/GameSystem.h"
#include "TwinFightFixture.h"

namespace dsl_boss_test {
namespace {

using namespace twin_fixture;

// Drives one of two linked bosses through its decisions, flights and shots, with the other at its
// side as partner and sometimes as target. LoadPair builds both; a test then sets zones, life and
// cooldowns and calls TryPreemptAction, StartAttack or a state's CheckTransition directly, or lets
// Frame run, and reads the state that results. kTwinHold serves as the neutral state from which a
// decision is made. Shots stay in the boss's slots, and a cooldown or a ball left from one
// decision blocks the next, so the loops reset them. Motion clocks advance 200 a frame at step 1,
// cooldowns 100.
TEST_F(TwinFight, StartsWithItsTuningItsPartsAndTheLinkToItsTwin)
{
    const struct {
        int32_t level;
        float damage, stun;
    } levels[] = {{0, 20.0f, 8.0f}, {1, 25.0f, 10.0f}, {2, 25.0f, 10.0f}};
    for (const auto& c : levels) {
        // The level has to be set before the load for the new boss to get the gauge limits that
        // belong to it.
        SetDifficulty(c.level);
        DSLBoss& boss = LoadBeamTwin();
        EXPECT_EQ(boss.damageGaugeLimit, c.damage) << c.level;
        EXPECT_EQ(boss.guardGaugeLimit, c.stun) << c.level;
        EXPECT_EQ(boss.damageGaugeDecay, 0.005f);
        EXPECT_EQ(boss.guardGaugeDecay, 0.005f);
        EXPECT_EQ(boss.partner, nullptr) << "no twin loaded yet";
    }
    SetDifficulty(1);
    LoadPair();
    EXPECT_TRUE(linkedByList) << "the load finds its twin in the actor list and links both ways";
    EXPECT_EQ(dsl->maxLife, 200.0f);
    EXPECT_EQ(dsl->life, 200.0f);
    EXPECT_EQ(dsl->idealDistance, 80.0f);
    EXPECT_EQ(dsl->closeRange, 30.0f);
    EXPECT_EQ(dsl->pursuitDistance, 60.0f);
    EXPECT_EQ(dsl->lockOnRange, 600.0f);
    EXPECT_EQ(dsl->attackChance, 15);
    EXPECT_EQ(dsl->guardChance, 20);
    EXPECT_EQ(dsl->bladeLockTime, 24000);
    EXPECT_EQ(dsl->bladeLockStrength, 5);
    EXPECT_EQ(dsl->finisherHitsForKnockdown, 3);
    EXPECT_EQ(dsl->twin.beamNode, dsl->model->FindNodeByName("BEAM"));
    EXPECT_EQ(dsl->eyeNode, dsl->model->FindNodeByName("EYE"));
    ASSERT_NE(dsl->twin.eyeGlow.Live(), nullptr);
    EXPECT_EQ(dsl->twin.eyeGlow.task->node, dsl->eyeNode);
    EXPECT_NE(dsl->sparkArcs.Live(), nullptr);
    EXPECT_EQ(dsl->firstFlightPending, 1);
    EXPECT_EQ(dsl->arena.ZoneOf({50.0f, 1.0f, 0.0f}), 1);
    EXPECT_EQ(dsl->GetDeathSoundId(), 385);

    // The attack rows by motion; a row of 3 or more gives 0.
    const struct {
        int32_t motion, row;
        float reach, damage, knock, flags;
    } rows[] = {{46, 0, 15.0f, 0.0f, 3.0f, 513.0f}, {57, 1, 20.0f, 3.0f, 30.0f, 4.0f}, {14, 2, 20.0f, 1.0f, 5.0f, 2.0f}};
    // A row is found from the motion first and then read by column: 0 reach, 2 damage, 3 knock, 4
    // flags. The flags are kept as floats like the rest, so 513 is 512 + 1 stored as a number.
    for (const auto& r : rows) {
        EXPECT_EQ(dsl->GetAttackIndex(r.motion), r.row);
        EXPECT_EQ(dsl->GetTableValue(r.row, 0), r.reach);
        EXPECT_EQ(dsl->GetTableValue(r.row, 2), r.damage);
        EXPECT_EQ(dsl->GetTableValue(r.row, 3), r.knock);
        EXPECT_EQ(dsl->GetTableValue(r.row, 4), r.flags);
    }
    // Column 1 is left out of the rows above and checked here for row 1 alone, where it holds pi.
    EXPECT_FLOAT_EQ(dsl->GetTableValue(1, 1), 3.1415927f);
    // A motion that is no attack gives row -1, and a row past the table reads as 0 and not out of
    // bounds.
    EXPECT_EQ(dsl->GetAttackIndex(47), -1);
    EXPECT_EQ(dsl->GetTableValue(3, 0), 0.0f);
    // The entries 0 and 10 lie just outside the voices that have a sound and must give -1.
    for (const auto& [voice, sound] : std::map<int32_t, int32_t>{{1, 1780}, {3, 1782}, {4, 1777}, {6, 1779}, {7, 1805},
                                                                 {9, 1809}, {0, -1}, {10, -1}})
        EXPECT_EQ(dsl->GetVoiceSoundId(voice), sound) << voice;
}

// Sets the motion id directly without playing anything, since these answers depend only on the id
// and the state. All ids from 0 to 69 are tried, so an id wrongly added to a set shows as well as
// a missing one.
TEST_F(TwinFight, AnswersTheEnemyBaseByItsStateAndMotion)
{
    LoadPair();
    const std::set<int32_t> busy = {43, 44, 46, 47, 48, 50, 51, 53, 54, 56, 57};
    for (int32_t motion = 0; motion < 70; ++motion) {
        dsl->motionId = motion;
        EXPECT_EQ(dsl->IsBusyMotion(), busy.count(motion) != 0) << motion;
        EXPECT_EQ(dsl->IsInDeathState(), motion == 61) << motion;
        EXPECT_EQ(dsl->IsKnockedBackByHits(), motion != 59) << motion;
        // The cooldown is cleared and each call gets a new first argument, so an earlier accepted
        // hit cannot decide this answer.
        dsl->hitCooldown = 0;
        // Motions 63 to 67 are the climb, the cruise and the descent. The take-off 62 and the
        // landing 68 lie outside that range and can still be hit.
        EXPECT_EQ(dsl->CanBeHit(1000 + motion, 0, false), motion < 63 || motion > 67) << "never in the air: " << motion;
    }

    // The flinch window: by state first, then by motion.
    const struct {
        int32_t state, motion, window;
    } windows[] = {{1, 47, 20000}, {4, 0, 20000}, {5, 0, 4000}, {6, 0, 0},         {7, 0, 2000},
                   {9, 0, 2000},   {19, 6, 0},    {19, 62, 0},  {18, 60, 0},        {12, 45, 20000},
                   {11, 48, 24000}, {16, 58, 24000}, {14, 55, 28000}, {13, 51, 12000}, {17, 59, 12000},
                   {11, 47, 24000}, {15, 46, 0}};
    for (const auto& w : windows) {
        // The same motion can give different windows: 47 gives 20000 in state 1 but 24000 in state
        // 11. Both values therefore have to be set before the question is asked.
        dsl->machine.currentIndex = w.state;
        dsl->motionId = w.motion;
        EXPECT_EQ(dsl->GetFlinchWindow(), w.window) << w.state << " " << w.motion;
    }
    dsl->machine.currentIndex = kTwinHold;
    Vec3 aim{};
    EXPECT_FALSE(dsl->GetAimPoint(&aim)) << "nothing to lock onto without the joint attack's ball";
}

// The flag firstFlightPending overrides the ordinary draw once. After that the idle decision is a
// draw, measured over many tries.
TEST_F(TwinFight, ItsFirstDecisionAfterTheLoadIsAFlightAndThenMostlyTheBeam)
{
    LoadPair();
    ASSERT_EQ(dsl->firstFlightPending, 1);
    dsl->ChangeState(kEnemyRoleIdle);
    // Replaces the waiting time set on entering idle, first with a value still above 0 and then
    // with 0, the value at which it decides.
    dsl->stateTimer = 100;
    dsl->dslIdleState.CheckTransition(dsl);
    EXPECT_EQ(dsl->machine.currentIndex, kEnemyRoleIdle) << "the idle timer runs";
    dsl->stateTimer = 0;
    dsl->dslIdleState.CheckTransition(dsl);
    EXPECT_EQ(dsl->machine.currentIndex, DSLBoss::kAirMove) << "the first decision is a flight";
    EXPECT_EQ(dsl->firstFlightPending, 0) << "the flight clears it";

    int beams = 0, flights = 0;
    constexpr int kTries = 1400;
    for (int i = 0; i < kTries; ++i) {
        // Each try has to start outside the state it may choose; kTwinHold gives the same starting
        // point every time.
        dsl->ChangeState(kTwinHold);
        dsl->stateTimer = 0;
        dsl->dslIdleState.CheckTransition(dsl);
        beams += dsl->machine.currentIndex == DSLBoss::kBeam ? 1 : 0;
        flights += dsl->machine.currentIndex == DSLBoss::kAirMove ? 1 : 0;
    }
    // Beams and flights add up to all the tries, so no third choice was made. A share of 6 in 7
    // means about 1200 beams out of 1400, with 42 allowed either way.
    EXPECT_EQ(beams + flights, kTries);
    EXPECT_NEAR(double(beams) / kTries, 6.0 / 7.0, 0.03);

    dsl->playerOccluded = 1;
    for (int i = 0; i < 50; ++i) {
        dsl->ChangeState(kTwinHold);
        dsl->dslIdleState.CheckTransition(dsl);
        ASSERT_EQ(dsl->machine.currentIndex, DSLBoss::kAirMove) << "with the sight blocked it always flies";
    }
}

// Follows the flight frame by frame and judges each frame by its motion and the one before: 62
// take-off, 63 climb, 64 turn, 65 cruise, 66 end of cruise, 67 descent, 68 landing. The two frame
// steps show that the speeds scale with the step while the heights do not.
TEST_F(TwinFight, FliesUpCruisesAtSixTimesTheFrameStepDescendsAtHalfAndLandsOneAboveItsTarget)
{
    for (const float frameStep : {1.0f, 2.0f}) {
        SCOPED_TRACE(frameStep);
        GameFrame.framesAsFloat = frameStep;
        LoadPair();
        // The start decides the flight box: the origin lies in box 0, from which the boss takes
        // off without walking first.
        dsl->position = {0.0f, 0.0f, 0.0f};
        dsl->ChangeState(DSLBoss::kAirMove);
        ASSERT_EQ(dsl->motionId, 62) << "it stands in flight box 0 and takes off";
        EXPECT_EQ(dsl->flightBox, 0);
        const Vec3 target = dsl->flightTarget;
        // With the player outside every zone the flight heads for box 3: a whole-number point within it.
        EXPECT_EQ(target.y, 1.0f);
        EXPECT_LE(std::fabs(target.x - 150.0f), 5.0f);
        EXPECT_EQ(target.x, std::trunc(target.x));
        // 6 a frame at step 1 and 12 at step 2; the descent uses half of it, 3 or 6.
        const float step = 6.0f * frameStep;

        int32_t lastMotion = 62;
        Vec3 last = dsl->position;
        bool landed = false;
        for (int frame = 0; frame < 1000 && dsl->machine.currentIndex == DSLBoss::kAirMove; ++frame) {
            Frame(*dsl);
            const int32_t motion = dsl->motionId;
            const Vec3 at = dsl->position;
            const bool airborne = (dsl->flags & kActorNoGroundSnap) != 0;
            if (motion == 63) {
                EXPECT_TRUE(airborne);
                EXPECT_FLOAT_EQ(at.y, last.y + step) << "rising";
            }
            // From height 0 the climb by 6 passes 78 and turns at 84; by 12 it passes 72 and also
            // turns at 84. The check after this one covers the other side: a climb that goes on
            // must have stood at 80 or below.
            if (motion == 64 && lastMotion == 63) {
                EXPECT_GT(at.y, 80.0f) << "the turn starts once above 80";
            }
            if (motion == 63 && lastMotion == 63) {
                EXPECT_LE(last.y, 80.0f);
            }
            if (motion == 65) {
                const float moved = std::hypot(at.x - last.x, at.z - last.z);
                // Compared only from the second cruising frame on, because the step into the
                // cruise still belongs to the motion before it.
                if (lastMotion == 65) {
                    EXPECT_NEAR(moved, step, 1e-3f) << "cruising";
                }
                EXPECT_EQ(dsl->flags & kActorSolid, 0u) << "pushing nothing while it cruises";
                EXPECT_EQ(at.y, last.y);
            }
            // The cruise ends when less than one step is left to the target, so it cannot
            // overshoot. The boss becomes solid again here, before it comes down.
            if (motion == 66 && lastMotion == 65) {
                EXPECT_LT(std::hypot(target.x - at.x, target.z - at.z), step);
                EXPECT_NE(dsl->flags & kActorSolid, 0u);
            }
            if (motion == 67 && lastMotion == 67) {
                EXPECT_FLOAT_EQ(at.y, last.y - step * 0.5f) << "descending";
            }
            // The target's height is 1, so the boss lands at 2 and is given back to ground
            // snapping in the same frame.
            if (motion == 68 && lastMotion == 67) {
                landed = true;
                EXPECT_EQ(at.y, target.y + 1.0f);
                EXPECT_FALSE(airborne);
            }
            // Both are updated last, since every check above compares this frame with the one
            // before.
            lastMotion = motion;
            last = at;
        }
        // The checks in the loop apply only when their motions occur; this one makes sure the
        // flight really went through to the landing.
        EXPECT_TRUE(landed);
        EXPECT_EQ(dsl->machine.currentIndex, DSLBoss::kBeam) << "landed with the player in sight: the beam";
    }
}

// First the revive rules, where the zones decide between reviving on the spot and flying over,
// then the joint attack with its conditions one at a time. The return value of TryPreemptAction
// has to agree with the state: true exactly when it changed it.
TEST_F(TwinFight, ADownTwinAndLowLifeCutIntoItsDecisions)
{
    LoadPair();
    const struct {
        const char* why;
        int32_t own, other, cooldown;
        bool down;
        int32_t state; // kTwinHold: nothing preempts
    } cases[] = {
        {"down, in another zone group: fly to it", 3, 4, 0, true, DSLBoss::kAirMove},
        {"down, both in zone 3", 3, 3, 0, true, DSLBoss::kRestore},
        {"down, both at the back", 4, 5, 0, true, DSLBoss::kRestore},
        {"down, both in class 1", 0, 2, 0, true, DSLBoss::kRestore},
        {"down, but the revive cooled down", 3, 3, 100, true, kTwinHold},
        {"down and apart, but cooling down", 3, 4, 100, true, kTwinHold},
        {"up", 3, 3, 0, false, kTwinHold},
    };
    for (const auto& c : cases) {
        // Back to neutral before each row, so that a state left from the row before cannot pass
        // for this row's answer.
        dsl->ChangeState(kTwinHold);
        PutTwinDown(c.down);
        dsl->twin.SetOwnZone(c.own);
        dsr->twin.SetOwnZone(c.other);
        // A cooldown above 0 rules out the flight to the twin as well as the revive, as the two
        // rows with 100 show.
        dsl->twin.restoreCooldown = c.cooldown;
        EXPECT_EQ(dsl->TryPreemptAction(), c.state != kTwinHold) << c.why;
        EXPECT_EQ(dsl->machine.currentIndex, c.state) << c.why;
    }

    // The joint attack: either twin at or below 30% life, a usable point, the twin free to join.
    PutTwinDown(false);
    dsl->twin.restoreCooldown = 0;
    dsl->playerZone = TwinArena::kNoZone;
    // Takes away what a successful attempt leaves behind, a live ball and a cooldown, either of
    // which would refuse the next. The partner's state is written straight into its machine, so
    // none of that state's entry code runs.
    const auto tryJoint = [&](int32_t partnerState) {
        dsl->busterBall.Kill();
        dsl->busterCooldown = 0;
        dsl->ChangeState(kTwinHold);
        dsr->machine.currentIndex = partnerState;
        return dsl->TryPreemptAction();
    };
    EXPECT_FALSE(tryJoint(kEnemyRoleIdle)) << "full life";
    // 60 is exactly 30% of the 200 it starts with, the highest life that still allows the attack.
    dsl->life = 60.0f;
    // States in which the twin is free to join. Together with the busy list below they cover 0 to
    // 19 except for 10, which is in neither.
    for (const int32_t state : {1, 2, 3, 4, 6, 7, 11, 13}) {
        ASSERT_TRUE(tryJoint(state)) << state;
        EXPECT_EQ(dsl->machine.currentIndex, DSLBoss::kBuster);
        EXPECT_EQ(dsr->machine.currentIndex, DSLBoss::kBuster) << "both twins charge";
        EXPECT_EQ(dsl->busterPointIndex, 4) << "player outside every zone: point 4 first";
        EXPECT_FALSE(dsl->FeedsDamageGauge()) << "no gauge while both charge";
    }
    for (const int32_t state : {0, 5, 8, 9, 12, 14, 15, 16, 17, 18, 19})
        EXPECT_FALSE(tryJoint(state)) << "the twin is busy in " << state;
    EXPECT_TRUE(dsl->FeedsDamageGauge());
    // Its own life is full again, so only the twin's can open the attack now.
    dsl->life = 200.0f;
    dsr->life = 75.0f;
    EXPECT_TRUE(tryJoint(kEnemyRoleIdle)) << "the twin's low life is enough";

    // The order of the points: with point 4 too near this twin, point 1 comes next; in zone 0, point 0 first.
    dsl->position = {0.0f, 75.0f, -10.0f};
    EXPECT_TRUE(tryJoint(kEnemyRoleIdle));
    EXPECT_EQ(dsl->busterPointIndex, 1);
    dsl->playerZone = 0;
    EXPECT_TRUE(tryJoint(kEnemyRoleIdle));
    EXPECT_EQ(dsl->busterPointIndex, 0);
    // Here the reset in the lambda would undo the cooldown under test, so the steps are written
    // out without it.
    dsl->busterCooldown = 100;
    dsl->ChangeState(kTwinHold);
    dsr->machine.currentIndex = kEnemyRoleIdle;
    EXPECT_FALSE(dsl->TryPreemptAction()) << "cooling down";

    // Alone it never joins nor revives.
    dsl->busterCooldown = 0;
    dsl->busterBall.Kill();
    // Without a partner each of these calls has to refuse or go on without reading through the
    // null link.
    dsl->partner = nullptr;
    dsl->ChangeState(kTwinHold);
    EXPECT_FALSE(dsl->TryPreemptAction());
    EXPECT_FALSE(dsl->ChooseBusterPoint(true));
    dsl->distToPlayer = 100.0f;
    dsl->StartAttack();
    EXPECT_TRUE(dsl->machine.currentIndex == DSLBoss::kBeam || dsl->machine.currentIndex == DSLBoss::kCanon);
    // The link is put back before the fixture takes the pair apart.
    dsl->partner = dsr;
}

// Counts the states chosen over 1200 tries at a near, a middle and a far distance. The flight
// attack drops out when far and the cannon when near; in between all three are equally likely.
TEST_F(TwinFight, ChoosesItsAttackByTheTwinsStateThenByDistance)
{
    LoadPair();
    struct Case {
        float distance;
        std::map<int32_t, double> shares;
    };
    const double third = 1.0 / 3;
    const Case cases[] = {
        {20.0f, {{DSLBoss::kBeam, 0.5}, {DSLBoss::kFlightAtk, 0.5}}},
        {45.0f, {{DSLBoss::kBeam, third}, {DSLBoss::kCanon, third}, {DSLBoss::kFlightAtk, third}}},
        {100.0f, {{DSLBoss::kBeam, 0.5}, {DSLBoss::kCanon, 0.5}}},
    };
    constexpr int kChoices = 1200;
    for (const Case& c : cases) {
        std::map<int32_t, int> counts;
        for (int i = 0; i < kChoices; ++i) {
            // A cannon ball still in its slot would turn the next cannon choice into idle and
            // spoil the counts.
            dsl->canonBall.Kill();
            dsl->ChangeState(kTwinHold);
            dsl->distToPlayer = c.distance;
            dsl->StartAttack();
            ++counts[dsl->machine.currentIndex];
        }
        // Checked in both directions: no state outside the table was chosen, and each one in it
        // came up about as often as its share. At 1200 tries a tolerance of 0.05 is 60 choices.
        for (const auto& [state, count] : counts)
            EXPECT_TRUE(c.shares.count(state) != 0) << c.distance << ": state " << state;
        for (const auto& [state, share] : c.shares)
            EXPECT_NEAR(double(counts[state]) / kChoices, share, 0.05) << c.distance;
    }

    // A down twin in its very zone is revived first; with the revive cooling down it is ignored.
    dsl->canonBall.Kill();
    PutTwinDown(true);
    dsl->twin.SetOwnZone(2);
    dsr->twin.SetOwnZone(2);
    dsl->ChangeState(kTwinHold);
    dsl->StartAttack();
    EXPECT_EQ(dsl->machine.currentIndex, DSLBoss::kRestore);
    // At 100 a frame this is 1400 frames before it can revive again, and the choice made right
    // below falls inside that time.
    EXPECT_EQ(dsl->twin.restoreCooldown, 140000);
    dsl->ChangeState(kTwinHold);
    dsl->distToPlayer = 100.0f;
    dsl->StartAttack();
    EXPECT_NE(dsl->machine.currentIndex, DSLBoss::kRestore);
}

// The motion clock runs at 200 a frame, so frame 64 is 12800. At a step of 3 it grows by 600 and
// jumps from 12600 to 13200; the revive therefore has to fire on passing the mark and not on
// meeting it.
TEST_F(TwinFight, RevivesItsTwinOnceWhenTheReviveMotionPassesFrame64HoweverLongTheFrames)
{
    DescribeMotion(DSLBoss::kReviveMotion, {.frames = 150, .channels = {}});
    for (const float frameStep : {1.0f, 3.0f}) {
        SCOPED_TRACE(frameStep);
        GameFrame.framesAsFloat = frameStep;
        LoadPair();
        PlaceTwin({5.0f, 0.0f, 0.0f});
        // Down, near and in the same zone, which makes StartAttack choose the revive before any
        // shot.
        PutTwinDown(true);
        dsr->twin.SetOwnZone(0);
        dsl->twin.SetOwnZone(0);
        dsl->StartAttack();
        ASSERT_EQ(dsl->machine.currentIndex, DSLBoss::kRestore);
        Frame(*dsl);
        ASSERT_EQ(dsl->motionId, DSLBoss::kReviveMotion) << "close enough at once";
        int revivedAt = -1, revives = 0;
        for (int frame = 0; frame < 400 && dsl->machine.currentIndex == DSLBoss::kRestore; ++frame) {
            // Both are read before the frame runs: the clock is the one this frame acts on, and
            // the earlier state shows whether the revive happened in this very frame.
            const int32_t clock = dsl->motionFrame;
            const int32_t before = dsr->machine.currentIndex;
            Frame(*dsl);
            if (before != DSLBoss::kRevive && dsr->machine.currentIndex == DSLBoss::kRevive) {
                ++revives;
                revivedAt = clock;
            }
            if (dsr->machine.currentIndex == DSLBoss::kRevive)
                dsr->machine.currentIndex = kEnemyRoleIdle; // a second revive would show
        }
        EXPECT_EQ(revives, 1);
        EXPECT_GE(revivedAt, 12800) << "at frame 64 or just past it";
        // At most one step beyond the mark: below 13001 at step 1 and below 13401 at step 3.
        EXPECT_LT(revivedAt, 12800 + int32_t(200.0f * frameStep) + 1);
        EXPECT_NE(dsr->twin.reviveGlow.Live(), nullptr) << "the twin glows as it rises";
        EXPECT_EQ(dsl->machine.currentIndex, DSLBoss::kAirMove) << "the motion over, it flies on";
    }
}

// The boss stays where it is while the walking motion plays, which is the stall the state has to
// notice by itself.
TEST_F(TwinFight, AWalkToItsTwinThatStallsGivesUpOnTheThirdFrameAfter12000)
{
    LoadPair();
    PlaceTwin({30.0f, 0.0f, 0.0f});
    PutTwinDown(true);
    dsl->ChangeState(DSLBoss::kRestore);
    ASSERT_EQ(dsl->motionId, 6);
    // Standing still, it is 15.0 or more short of the twin: the walk counts 100 a frame, and from the first
    // frame past 12000 each frame without 15.0 of progress is a stall.
    EXPECT_EQ(RunWhileIn(DSLBoss::kRestore), 123);
    EXPECT_EQ(dsl->machine.currentIndex, DSLBoss::kAirMove);
}

// The revived life is 50 divided by the number of revives so far: 50, 25, then 16.67. The count
// belongs to the boss and survives the changes of state in between.
TEST_F(TwinFight, EachReviveGivesLessLifeAndTheCooldownsDropAHundredAFrame)
{
    LoadPair();
    const float lives[] = {50.0f, 25.0f, 50.0f / 3.0f};
    for (const float expected : lives) {
        // The condition of a fallen twin, no life and not lockable, so that the revive has to
        // restore both.
        dsl->life = 0.0f;
        dsl->flags &= ~kActorLockable;
        dsl->ChangeState(DSLBoss::kRevive);
        EXPECT_FLOAT_EQ(dsl->life, expected);
        EXPECT_NE(dsl->flags & kActorLockable, 0u);
        EXPECT_EQ(dsl->motionId, 60);
        dsl->ChangeState(kTwinHold);
    }

    // Below the 30% mark of 60, so the joint attack can start and set its cooldown.
    dsl->life = 50.0f;
    dsl->playerZone = TwinArena::kNoZone;
    ASSERT_TRUE(dsl->TryPreemptAction());
    ASSERT_NE(dsl->busterBall.Live(), nullptr);
    EXPECT_EQ(dsl->busterCooldown, 260000);
    EXPECT_EQ(dsl->firstFlightPending, 0) << "the ball clears the first flight";
    // The cooldown is set on entering the state, whether or not the revive is carried out later.
    dsl->ChangeState(DSLBoss::kRestore);
    EXPECT_EQ(dsl->twin.restoreCooldown, 140000);
    dsl->ChangeState(kTwinHold);
    Frame(*dsl, 3);
    EXPECT_EQ(dsl->busterCooldown, 259700);
    EXPECT_EQ(dsl->twin.restoreCooldown, 139700);
    // Two frames take off 200. From 150 the count passes 50 and then stops at 0, and from 50 it
    // reaches 0 at once; neither goes below.
    dsl->busterCooldown = 150;
    dsl->twin.restoreCooldown = 50;
    Frame(*dsl, 2);
    EXPECT_EQ(dsl->busterCooldown, 0);
    EXPECT_EQ(dsl->twin.restoreCooldown, 0);
}

// Checks the ball from its making in the cannon state through the throw to the hit, once for each
// difficulty, since the least speed comes from the level.
TEST_F(TwinFight, TheCannonBallLeavesBetweenTheWristsAndHomesOnThePlayerNoSlowerThanItsDifficultyAllows)
{
    const struct {
        int32_t level;
        float least;
    } levels[] = {{0, 0.0125f}, {1, 0.25f}, {2, 0.05f}};
    for (const auto& c : levels) {
        SCOPED_TRACE(c.level);
        SetDifficulty(c.level);
        LoadPair();
        dsl->ChangeState(DSLBoss::kCanon);
        DestCanon* ball = dsl->canonBall.Live();
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->position.x, 0.0f);
        EXPECT_EQ(ball->position.y, 12.0f) << "between the wrists";
        EXPECT_EQ(dsl->motionId, 50);
        // A second entry while the ball lives falls back to idle and leaves the slot holding the
        // same ball.
        dsl->ChangeState(DSLBoss::kCanon);
        EXPECT_EQ(dsl->machine.currentIndex, kEnemyRoleIdle) << "one ball at a time";
        EXPECT_EQ(dsl->canonBall.task, ball);

        // Thrown in motion 51 along the facing, then aimed a 40th of the way to the player's sight point.
        PutPlayer({0.0f, 0.0f, 60.0f});
        dsl->ChangeState(kTwinHold);
        // The throw belongs to motion 51, so it is played directly and one think is enough to set
        // the ball flying.
        dsl->PlayOwn(51);
        dsl->Think();
        ASSERT_EQ(ball->state, DestCanon::kFlying);
        // A 40th is 0.025. The sight point is 10 above the player's position, which gives the
        // target (0, 10, 60).
        const Vec3 far = {0.0f * 0.025f, (10.0f - ball->position.y) * 0.025f, (60.0f - ball->position.z) * 0.025f};
        EXPECT_FLOAT_EQ(ball->velocity.y, far.y);
        EXPECT_FLOAT_EQ(ball->velocity.z, far.z);

        // Near the player the share is slower than the least speed and is raised to it.
        PutPlayer({0.0f, ball->position.y - 10.0f, ball->position.z + 1.0f});
        dsl->Think();
        const float speed = std::sqrt(ball->velocity.x * ball->velocity.x + ball->velocity.y * ball->velocity.y +
                                      ball->velocity.z * ball->velocity.z);
        // At level 0 the share of 0.025 is already above the least speed of 0.0125 and stays; at
        // level 1 it is raised to 0.25 and at level 2 to 0.05.
        EXPECT_FLOAT_EQ(speed, std::max(c.least, 0.025f));
        // And it has met the player: damage 2, knock-back 10, flags 132.
        ASSERT_FALSE(hero.hits.empty());
        EXPECT_EQ(hero.hits.back().damage, 2.0f);
        EXPECT_EQ(hero.hits.back().knock, 10.0f);
        EXPECT_EQ(hero.hits.back().flags, 132u);
        EXPECT_EQ(dsl->canonBall.task, nullptr);
        // The next level asserts on its own hits and must not find this one.
        hero.hits.clear();
    }
}

// Takes the ball through idle, charging and flying with motions 54 and 55, then sets it by hand at
// distances just inside and just outside each margin. Everything not being tested is moved far
// off, so each update can hit one target only.
TEST_F(TwinFight, TheJointBallChargesFliesAtFiveAndHitsByTheMarginOfWhatItMeets)
{
    LoadPair();
    dsl->life = 50.0f;
    dsl->playerZone = TwinArena::kNoZone;
    ASSERT_TRUE(dsl->TryPreemptAction());
    DestBuster* ball = dsl->busterBall.Live();
    ASSERT_NE(ball, nullptr);
    Vec3 aim{};
    ASSERT_TRUE(dsl->GetAimPoint(&aim)) << "the player locks onto the ball";
    EXPECT_EQ(aim.y, ball->anchor.y);
    EXPECT_EQ(ball->anchor.y, 75.0f) << "point 4";
    dsl->PlayOwn(54, true);
    // Keeps the charging motion from running out during the think that should start the charge.
    dsl->downTimer = 40000;
    dsl->Think();
    EXPECT_EQ(ball->state, DestBuster::kCharging);
    dsl->PlayOwn(55);
    dsl->Think();
    ASSERT_EQ(ball->state, DestBuster::kFlying);
    const Vec3 v = ball->velocity;
    EXPECT_FLOAT_EQ(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 5.0f);
    EXPECT_GT(v.z, 0.0f) << "toward the player";

    // Margins: 15 for the player, 10 for any other actor (here the twin), beyond the ball's own size.
    const float reach = ball->ballSize;
    hero.hits.clear();
    ball->position = {0.0f, 0.0f, 50.0f + reach + 15.1f};
    // Given to both twins so that the release at the end, which sets both timers to 0, can be told
    // from timers that were 0 before.
    dsl->downTimer = dsr->downTimer = 5000;
    EXPECT_FALSE(dsl->UpdateAttack());
    EXPECT_TRUE(hero.hits.empty());
    // 9.9 beyond the ball's size is within the twin's margin, while the player on the other side
    // is still 15.1 beyond and out of reach.
    PlaceTwin({0.0f, 0.0f, ball->position.z + reach + 9.9f});
    const float twinLife = dsr->life;
    dsl->UpdateAttack();
    EXPECT_FLOAT_EQ(dsr->life, twinLife - 15.0f) << "the twin inside its margin of 10";
    EXPECT_NE(dsl->busterBall.Live(), nullptr) << "a hit on the twin does not end the ball";
    // Out of the way, or the updates that follow would hit the twin again.
    PlaceTwin({200.0f, 0.0f, 0.0f});
    // A common object's margin is 25 and it takes 2000.
    TwinTestObject crate;
    crate.position = {0.0f, 0.0f, ball->position.z + reach + 25.1f};
    dsl->UpdateAttack();
    EXPECT_TRUE(crate.damages.empty());
    crate.position.z = ball->position.z + reach + 24.9f;
    dsl->UpdateAttack();
    EXPECT_EQ(crate.damages, std::vector<float>{2000.0f});
    crate.position = {300.0f, 0.0f, 0.0f};

    ball->position = {0.0f, 0.0f, 50.0f + reach + 14.9f};
    // UpdateAttack returned false above when nothing was hit; striking the player makes it true.
    EXPECT_TRUE(dsl->UpdateAttack());
    ASSERT_EQ(hero.hits.size(), 1u);
    EXPECT_EQ(hero.hits[0].damage, 15.0f);
    EXPECT_EQ(hero.hits[0].knock, 60.0f);
    EXPECT_EQ(hero.hits[0].flags, 132u);
    EXPECT_EQ(ball->state, DestBuster::kExploding) << "it bursts on the player";
    // The slot is let go while the ball itself still exists and plays its explosion, which is why
    // the test ends it through its own pointer.
    EXPECT_EQ(dsl->busterBall.task, nullptr);
    EXPECT_EQ(dsl->downTimer, 0) << "both twins release at once";
    EXPECT_EQ(dsr->downTimer, 0);
    EXPECT_EQ(Plays(1760), 1);
    EndShots({ball});
}

// The pull starts with the feeding strands and not with the ball itself. The player is pulled
// through the knock-back, while an object has its position moved directly.
TEST_F(TwinFight, TheChargingJointBallPullsThePlayerAndLowObjectsHarderWhenTheyBlockItsFeed)
{
    LoadPair();
    dsl->life = 50.0f;
    dsl->playerZone = TwinArena::kNoZone;
    ASSERT_TRUE(dsl->TryPreemptAction());
    DestBuster* ball = dsl->busterBall.Live();
    ASSERT_NE(ball, nullptr);
    TwinTestObject crate;
    crate.position = {40.0f, 0.0f, 0.0f};
    crate.navelPosition = {40.0f, 10.0f, 0.0f};
    dsl->UpdateAttack();
    EXPECT_EQ(hero.body.knockback.kbDistance, 0.0f) << "an idle ball pulls nothing";
    EXPECT_EQ(crate.position.x, 40.0f);

    ball->StartCharge();
    ASSERT_TRUE(ball->StrandsActive());
    dsl->UpdateAttack();
    // Kept as the measure for the last check, which compares the two pulls and does not fix the
    // strength itself.
    const float pulled = hero.body.knockback.kbDistance;
    EXPECT_GT(pulled, 0.0f);
    EXPECT_FLOAT_EQ(hero.body.knockback.kbDirection.z, -1.0f) << "toward the ball";
    EXPECT_EQ(crate.position.x, 40.0f) << "an object far below a high ball stays";

    // Lowers only the anchor, which is enough to bring the crate within the height at which
    // objects are pulled.
    ball->anchor.y = 20.0f;
    dsl->UpdateAttack();
    // It started at 40 and one update moves it by 25.
    EXPECT_FLOAT_EQ(crate.position.x, 15.0f) << "pulled 25 toward a low ball";

    // Standing in the feed from the beam node (0, 16, 2) to the ball (0, 100, 0): four times the pull.
    PutPlayer({0.0f, 48.0f, 1.0f});
    dsl->UpdateAttack();
    EXPECT_FLOAT_EQ(hero.body.knockback.kbDistance, 4.0f * pulled);
}

// Calls the state's Execute directly, so that no motion carries the boss and the test alone
// decides where it stands.
TEST_F(TwinFight, WalksToAFiringPlaceAndFliesOffWhenTheSightStaysBlocked)
{
    LoadPair();
    PutPlayer({150.0f, 0.0f, 30.0f});
    dsl->position = {150.0f, 0.0f, 0.0f};
    dsl->twin.SetOwnZone(3);
    dsl->playerPosition = {150.0f, 0.0f, 30.0f};
    dsl->ChangeState(DSLBoss::kAtkPosMove);
    EXPECT_EQ(dsl->motionId, 6);
    EXPECT_EQ(dsl->dslAtkPosMoveState.target.z, 30.0f) << "in the middle zones it walks toward the player";
    EXPECT_EQ(dsl->dslAtkPosMoveState.target.y, 0.0f) << "at its own height";

    dsl->playerOccluded = 1;
    // Open space ahead, so that an obstacle cannot be what stops the walk.
    dsl->probeDistance[kProbeFront] = 300.0f;
    dsl->dslAtkPosMoveState.Execute(dsl);
    EXPECT_EQ(dsl->motionId, 6) << "still 30 away";
    // 4 short of the target at 30, inside the stopping distance of 5.
    dsl->position.z = 26.0f;
    dsl->dslAtkPosMoveState.Execute(dsl);
    EXPECT_EQ(dsl->motionId, 0) << "within 5: it stops";
    int executes = 0;
    while (dsl->machine.currentIndex == DSLBoss::kAtkPosMove && executes < 500) {
        dsl->dslAtkPosMoveState.Execute(dsl);
        ++executes;
    }
    // Each call adds 100: after 120 the count is 12000 and not yet past it, and call 121 ends the
    // wait.
    EXPECT_EQ(executes, 121) << "blocked for more than 12000 while standing";
    EXPECT_EQ(dsl->machine.currentIndex, DSLBoss::kAirMove);

    // With the player in sight it fires at once: the cannon or the beam.
    std::map<int32_t, int> counts;
    dsl->playerOccluded = 0;
    for (int i = 0; i < 400; ++i) {
        // As with the other choices, a ball left in the slot would block the cannon and shift the
        // shares.
        dsl->canonBall.Kill();
        dsl->ChangeState(DSLBoss::kAtkPosMove);
        dsl->dslAtkPosMoveState.CheckTransition(dsl);
        ++counts[dsl->machine.currentIndex];
    }
    // Two entries mean that the beam and the cannon are the only results. Half of 400 is 200, with
    // 32 allowed either way.
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_NEAR(counts[DSLBoss::kCanon] / 400.0, 0.5, 0.08);
}

// The beam meets the twin first and the player after it. A hit on the twin ends only the firing
// motion, a hit on the player ends the beam, and so one beam can hurt both.
TEST_F(TwinFight, ItsEyeBeamHurtsThePlayerLessUnderTheSpecialGuardAndHurtsItsTwinToo)
{
    for (const bool guarded : {false, true}) {
        SCOPED_TRACE(guarded);
        LoadPair();
        hero.specialGuard = guarded;
        hero.body.headPosition = {0.0f, 12.0f, 50.0f};
        PlaceTwin({0.0f, 5.0f, 25.0f}); // its sight point (0, 15, 25) on the line of the beam
        dsl->ChangeState(DSLBoss::kBeam);
        // Runs out the aiming motion 47; the beam itself exists only from motion 48.
        for (int frame = 0; frame < 100 && dsl->motionId == 47; ++frame)
            Frame(*dsl);
        ASSERT_EQ(dsl->motionId, 48);
        ASSERT_NE(dsl->eyeBeam.Live(), nullptr);
        // The beam points at the boss's own stored aim point, so the boss has to outlive the beam.
        EXPECT_EQ(dsl->eyeBeam.task->target, &dsl->beamAimPoint);
        EXPECT_EQ(dsl->beamAimPoint.z, 50.0f) << "aimed where the player's head was";
        const float twinLife = dsr->life;
        bool twinHit = false;
        for (int frame = 0; frame < 30 && !twinHit; ++frame) {
            // Set again in every frame to keep the firing going, which also makes the 0 after the
            // hit a clear sign that the hit was accepted.
            dsl->downTimer = 12000;
            Frame(*dsl);
            if (dsr->life < twinLife) {
                twinHit = true;
                EXPECT_FLOAT_EQ(dsr->life, twinLife - 2.5f);
                EXPECT_EQ(dsl->downTimer, 0) << "the accepted hit ends the firing";
                EXPECT_NE(dsl->eyeBeam.Live(), nullptr) << "but not the beam";
            }
        }
        // The twin steps aside; the beam goes on to the player.
        PlaceTwin({200.0f, 0.0f, 0.0f});
        for (int frame = 0; frame < 60 && dsl->eyeBeam.Live() != nullptr; ++frame) {
            dsl->downTimer = 12000;
            Frame(*dsl);
        }
        EXPECT_TRUE(twinHit);
        ASSERT_FALSE(hero.hits.empty()) << "the beam reached the player too";
        EXPECT_EQ(hero.hits[0].damage, guarded ? 0.1f : 2.0f);
        EXPECT_EQ(hero.hits[0].knock, 3.0f);
        // The drain is the same with and without the special guard, which lowers the damage only.
        EXPECT_EQ(hero.drainFractions, std::vector<float>{0.02f});
        EXPECT_EQ(dsl->eyeBeam.task, nullptr) << "the hit on the player ends the beam";
        // The sound count is not reset between the two cases, so it stands at 1 after the first
        // and at 2 after the second.
        EXPECT_EQ(Plays(1756), guarded ? 2 : 1);
        hero.hits.clear();
        hero.drainFractions.clear();
    }
}

// The same change to the death state gives two outcomes, depending on whether the partner is still
// up: the motion for being down, or the final motion with its slow motion, scene flag and the end
// of the battle.
TEST_F(TwinFight, TheLastTwinToFallEndsTheBattleWhileTheFirstStaysDown)
{
    DescribeMotion(DSLBoss::kFinalDeathMotion, {.frames = 90, .channels = {}});
    LoadPair();
    dsl->ChangeState(kEnemyRoleDeath);
    EXPECT_EQ(dsl->motionId, DSLBoss::kDownMotion) << "its twin lives: down";
    EXPECT_EQ(dsl->flags & kActorLockable, 0u);
    EXPECT_EQ(manager->slowMotionLength, 0);
    EXPECT_TRUE(IsTwinDown(dsl));

    SetDeathMatch(true);
    dsl->ChangeState(kTwinHold);
    // Written straight into the partner's machine, so that the partner counts as fallen without
    // running its own death.
    dsr->machine.currentIndex = kEnemyRoleDeath;
    dsl->ChangeState(kEnemyRoleDeath);
    EXPECT_EQ(dsl->motionId, DSLBoss::kFinalDeathMotion);
    EXPECT_TRUE(dsl->IsInDeathState());
    // 10 for each of the 90 frames plus 400 makes 1300.
    EXPECT_EQ(manager->slowMotionLength, 90 * 10 + 400);
    EXPECT_EQ(manager->slowMotionKind, 1);
    EXPECT_EQ(manager->deathSceneFlag, 1);
    EXPECT_TRUE(hero.controlReleased);
    EXPECT_EQ(Plays(481), 1);
    EXPECT_EQ(Plays(385), 1);
    Frame(*dsl, 10);
    EXPECT_EQ(main->deathMatchEndRequest, 0) << "the battle ends once the motion has";
    // 100 frames in all, past the 90 of the motion, and only then is the end requested.
    Frame(*dsl, 90);
    EXPECT_EQ(main->deathMatchEndRequest, 1);
    EXPECT_EQ(dsl->machine.currentIndex, kEnemyRoleDeath);

    // Alone, its death is the last.
    dsl->partner = nullptr;
    dsl->ChangeState(kTwinHold);
    dsl->ChangeState(kEnemyRoleDeath);
    EXPECT_EQ(dsl->motionId, DSLBoss::kFinalDeathMotion);
    dsl->partner = dsr;
}

// Every new entry into the guard state counts as one more guarded hit. The count lives in the
// state object and outlasts single entries, so it takes a guard that runs out to clear it.
TEST_F(TwinFight, CountersOnTheThirdGuardInARowAndFliesOffAfterItsReactions)
{
    LoadPair();
    dsl->ChangeState(kEnemyRoleGuard);
    EXPECT_EQ(dsl->motionId, 16);
    EXPECT_EQ(dsl->stateTimer, 12000);
    dsl->ChangeState(kEnemyRoleGuard);
    EXPECT_EQ(hero.contacts.size(), 1u) << "a guarded hit while guarding";
    EXPECT_EQ(dsl->machine.currentIndex, kEnemyRoleGuard);
    // With the count already at two, this entry does not stay in guard but goes straight into the
    // counter with motion 46.
    dsl->ChangeState(kEnemyRoleGuard);
    EXPECT_EQ(dsl->machine.currentIndex, DSLBoss::kMunt) << "the third guard in a row";
    EXPECT_EQ(dsl->motionId, 46);
    // The guard that runs out starts the count again.
    dsl->ChangeState(kEnemyRoleGuard);
    dsl->ChangeState(kEnemyRoleGuard);
    dsl->stateTimer = 0;
    dsl->dslGuardState.CheckTransition(dsl);
    EXPECT_NE(dsl->machine.currentIndex, kEnemyRoleGuard);
    EXPECT_EQ(dsl->dslGuardState.count, 0);

    // The hit reaction and the evasion end in a flight once their motion is over.
    for (const int32_t reaction : {kEnemyRoleDamage, kEnemyRoleAvoid}) {
        dsl->ChangeState(reaction);
        // Ends any looping part at once, which leaves only the motion itself to run out. A result
        // below 200 means the state was left before the limit.
        dsl->downTimer = 0;
        EXPECT_LT(RunWhileIn(reaction, 200), 200) << reaction;
        EXPECT_EQ(dsl->machine.currentIndex, DSLBoss::kAirMove) << reaction;
        dsl->ChangeState(kTwinHold);
    }
}

// The cases bracket the reach at 17 straight ahead. (10, 5) is only about 11 away but some 63
// degrees to the side, so there it is the angle that refuses the hit, as it is for the player
// behind.
TEST_F(TwinFight, ItsSparksHitThePlayerAheadAndTheBindEndsInAThrow)
{
    LoadPair();
    const struct {
        Vec3 player;
        bool hit;
    } cases[] = {{{0.0f, 0.0f, 10.0f}, true}, {{0.0f, 0.0f, 16.9f}, true}, {{0.0f, 0.0f, 17.1f}, false},
                 {{10.0f, 0.0f, 5.0f}, false}, {{0.0f, 0.0f, -10.0f}, false}};
    for (const auto& c : cases) {
        PutPlayer(c.player);
        hero.hits.clear();
        dsl->PlayOwn(44, true);
        // A timer above 0 keeps the spark loop open; it has to be unchanged after a miss and 0
        // after an accepted hit.
        dsl->downTimer = 18000;
        dsl->UpdateAttack();
        ASSERT_EQ(hero.hits.size(), c.hit ? 1u : 0u) << c.player.x << " " << c.player.z;
        EXPECT_EQ(dsl->downTimer, c.hit ? 0 : 18000) << "an accepted hit ends the loop";
        if (c.hit) {
            EXPECT_EQ(hero.hits[0].damage, 3.0f);
            EXPECT_EQ(hero.hits[0].reaction, 790);
            EXPECT_EQ(hero.hits[0].flags, 128u);
        }
    }

    // 50 away is far outside the sparks' reach, so the throw at the end of the bind does not
    // depend on that test.
    PutPlayer({0.0f, 0.0f, 50.0f});
    hero.hits.clear();
    dsl->OnMiniDemoEnd();
    EXPECT_EQ(hero.knockFlats, 1);
    ASSERT_EQ(hero.hits.size(), 1u);
    EXPECT_EQ(hero.hits[0].damage, 5.0f);
    EXPECT_EQ(hero.hits[0].flags, 140u);
    EXPECT_FLOAT_EQ(hero.hits[0].direction.z, 1.0f) << "thrown away from the boss";
    EXPECT_EQ(dsl->machine.currentIndex, kEnemyRoleIdle);
}

using TwinDeathScript = ScriptRuntimeOver<TwinFight>;

// Runs a small assembled script that adds one to a global, so the number of calls can be read from
// that global. Both death motions are made 90 frames long, which leaves the twin's state as the
// only difference between the two runs.
TEST_F(TwinDeathScript, OnlyTheLastTwinCallsItsDeathScriptOnceWithin400OfItsFinalMotionsEnd)
{
    ScriptAssembler a;
    // TwinDie(int, int, int): ++global 30.
    a.AddFunction("TwinDie", kScriptInt32, {kScriptInt32, kScriptInt32, kScriptInt32})
        .code.Var(kScriptInt32, 1, 30)
        .Op(kPreIncrement)
        .EndStatement()
        .Return();
    ScriptGlobalVars.Set<int32_t>(30, 0);
    ScriptInstance* script = Loaded(a);
    // Read before GetInstance is called, which can create the manager; the end of the test needs
    // to know whether one existed.
    StageManager* const stageBefore = StageManager::Instance();
    StageManager::GetInstance().eventScriptId = script->Id();
    DescribeMotion(DSLBoss::kFinalDeathMotion, {.frames = 90, .channels = {}});
    DescribeMotion(DSLBoss::kDownMotion, {.frames = 90, .channels = {}});
    LoadPair();
    dsl->scriptCallback = "TwinDie";
    // Sets the motion clock the given distance before its end, runs the death state once and steps
    // the script twice, so that a call just made has run before the global is read.
    const auto run = [&](float fromEnd) {
        dsl->model->SetMotionFrame(0, dsl->model->GetMotionEndFrame(0) - fromEnd, false);
        dsl->dslDeathState.Execute(dsl);
        script->Step();
        script->Step();
        return Global(30);
    };
    dsl->ChangeState(kEnemyRoleDeath);
    EXPECT_EQ(run(100.0f), 0) << "down while its twin lives: no script";
    dsl->ChangeState(kTwinHold);
    // The partner now counts as fallen, which makes the next death the last.
    dsr->machine.currentIndex = kEnemyRoleDeath;
    dsl->ChangeState(kEnemyRoleDeath);
    EXPECT_EQ(run(500.0f), 0) << "not yet within 400 of the end";
    // The first update inside 400 makes the call; the next one, nearer still to the end, must not
    // repeat it.
    EXPECT_EQ(run(300.0f), 1);
    EXPECT_EQ(run(100.0f), 1) << "once";
    // A manager that existed before this test lives on and must not keep the id of this test's
    // script.
    StageManager::GetInstance().eventScriptId = 0;
    // A stage manager this test made goes with it: the suites after it run without a stage.
    if (stageBefore == nullptr)
        StageManager::Instance()->Teardown();
}

// Sets up everything a hit can interrupt at the same time, both balls, the joint charge and the
// pending first flight, and then calls OnFlinch once.
TEST_F(TwinFight, AHitCallsOffItsShotsTheJointAttackAndTheFirstFlight)
{
    LoadPair();
    dsl->life = 50.0f;
    dsl->playerZone = TwinArena::kNoZone;
    ASSERT_TRUE(dsl->TryPreemptAction());
    // Both balls are kept as plain pointers, because the slots are emptied by the hit while the
    // checks and the clean-up below still need the balls.
    DestBuster* buster = dsl->busterBall.Live();
    dsl->canonBall.Hold(DestCanon::Create({0.0f, 12.0f, 3.0f}));
    DestCanon* canon = dsl->canonBall.Live();
    ASSERT_NE(canon, nullptr);
    // Set again by hand, since starting the joint ball has already cleared it.
    dsl->firstFlightPending = 1;
    EXPECT_TRUE(dsl->OnFlinch());
    EXPECT_EQ(dsl->canonBall.task, nullptr);
    EXPECT_EQ(canon->killRequest, 1) << "the ball exploded";
    EXPECT_EQ(dsl->busterBall.task, nullptr);
    EXPECT_EQ(buster->state, DestBuster::kExploding);
    EXPECT_EQ(dsr->machine.currentIndex, kEnemyRoleIdle) << "the twin stops charging";
    EXPECT_EQ(dsl->firstFlightPending, 0);
    EndShots({buster, canon});
}

} // namespace
} // namespace dsl_boss_test
