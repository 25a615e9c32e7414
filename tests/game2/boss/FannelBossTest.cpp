// The funnel boss: its two phases by the event bit, its tuning and answers, when it can be hit, the first
// phase's life floor, the corner moves and the funnel cycle, the rotating beams, the big beam and its own
// hit by it, the bombs, the bind that ends the first phase and the ends of its cut-scenes, and the stun.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game2/boss/FannelBoss.h"
#include "game2/chrfx/Bom.h"
#include "game2/chrfx/FannnelBeam.h"
#include "game2/chrfx/TubaInter.h"
#include "game2/demo/MiniDemo.h"
#include "game2/effect/EffectClock.h"
#include "game2/effect/SwordLaser.h"
#include "game2/model/ModelNode.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/ByteImage.h"
#include "support/game2/BossHarness.h"
#include "support/ravav/RslWriter.h"

namespace {

// Half a turn, used to bring the difference of two sweep angles back into range when an angle has
// wrapped between two readings.
constexpr float kFunnelTestPi = 3.1415927f;

// Builds a model image for a part the boss loads. Each name becomes a root beside ROOT, not a
// child of it, and stands 40 up, so a test can tell a position read from the node from one read at
// the model's origin.
Bytes FunnelPartImage(const std::vector<const char*>& nodes)
{
    Gm2Writer writer;
    writer.roots.push_back(Gm2Node("ROOT"));
    for (const char* node : nodes) {
        Gm2Writer::Node made = Gm2Node(node);
        made.translation[1] = 40.0f;
        writer.roots.push_back(made);
    }
    return writer.Build(true);
}

// Drives the boss in two ways. Boss() loads it and swaps in hand-made models, which suits the
// tests of states and attacks. StageParts() followed by Load() makes it build its parts from a
// staged effect table, which suits the tests of what is loaded, mounted and given back. Tests then
// enter states directly and advance the boss with Frame, or call a single step such as
// AfterStateUpdate or UpdateAttack when nothing else may move.
class FunnelFight : public BossHarness {
protected:
    // The corner and beam draws come from the game generator: a fixed start whatever ran before.
    FunnelFight() { GameRandSeed = 0x46554E4Eu; }
    // The event bit is not part of the boss and would outlast it, so a test that ends in the
    // second phase clears it here for the next one.
    ~FunnelFight() override { SetEventBit(FannelBoss::kPhaseTwoBit, false); }

    // The boss of the phase with its mounts, wrists and funnel pack, held in the inert state so the test
    // drives it. Its dash slashes are long enough to read their hit windows.
    FannelBoss& Boss(bool phaseTwo)
    {
        // Set before loading, because the boss takes its phase from the bit while it is set up.
        SetEventBit(FannelBoss::kPhaseTwoBit, phaseTwo);
        // Each channel entry is a key and its length in frames, and the lengths add up to the
        // motion: 20 + 20 + 160 = 200. The motion clock runs at 100 per frame, so key 3 of motion
        // 49 begins at clock 4000, and the 16300 and 16400 that the hit test reads are frames 163
        // and 164.
        DescribeMotion(49, {.frames = 200, .channels = {{0, {{1, 20}, {2, 20}, {3, 160}}}}});
        DescribeMotion(50, {.frames = 150, .channels = {{0, {{1, 20}, {2, 20}, {3, 110}}}}});
        DescribeMotion(51, {.frames = 60, .channels = {{0, {{1, 10}, {2, 5}, {3, 45}}}}});
        FannelBoss& boss = Load<FannelBoss>();
        // The loaded model is released before its pointer is replaced. SetUpParts has to come
        // after both models are in place, as it finds the mounts by their nodes.
        Model::Release(boss.model);
        boss.model = MakeModel({{"A", {0.0f, 0.0f, 0.0f}},
                                {"FUNNEL_S", {0.0f, 20.0f, -3.0f}},
                                {"ARMSET", {0.0f, 15.0f, 0.0f}},
                                {"WRISTR", {5.0f, 12.0f, 3.0f}},
                                {"WRISTL", {-5.0f, 12.0f, 3.0f}},
                                {"head", {0.0f, 31.0f, 2.0f}}});
        boss.funnelModel = MakeModel({{"FUNNELA", {-30.0f, 40.0f, 0.0f}},
                                      {"FUNNELB", {30.0f, 40.0f, 0.0f}},
                                      {"FUNNELC", {-30.0f, 40.0f, 30.0f}},
                                      {"FUNNELD", {30.0f, 40.0f, 30.0f}},
                                      {"FUNNELE", {-30.0f, 40.0f, -30.0f}},
                                      {"FUNNELF", {30.0f, 40.0f, -30.0f}}});
        boss.SetUpParts();
        boss.ChangeState(kEnemyRoleHold);
        return boss;
    }
    // Frames of the boss with its reference point kept 10 above it, as the actor's pre-update keeps it in
    // the game, so that its turns aim from where it stands; while in state, at most limit frames.
    void WalkWhileIn(FannelBoss& boss, int32_t state, int32_t limit)
    {
        for (int32_t i = 0; i < limit && boss.machine.currentIndex == state; ++i) {
            boss.navelPosition = {boss.position.x, boss.position.y + 10.0f, boss.position.z};
            Frame(boss);
        }
    }
    static int32_t LiveBeams(FannelBoss& boss)
    {
        int32_t n = 0;
        for (TaskSlot<FannnelBeam>& slot : boss.funnelBeams)
            n += slot.Live() != nullptr ? 1 : 0;
        return n;
    }
    static int32_t LiveBombs(FannelBoss& boss)
    {
        int32_t n = 0;
        for (TaskSlot<Bom>& slot : boss.bombs)
            n += slot.Live() != nullptr ? 1 : 0;
        return n;
    }
    // The gauge exists from set-up on but starts hidden, so being live is not enough: it counts as
    // shown only with its visible flag set.
    static bool GaugeShown(FannelBoss& boss)
    {
        TubaInter* gauge = boss.bindGauge.Live();
        return gauge != nullptr && (gauge->clock.flags & EffectClock::kVisible) != 0;
    }
    // The stage's effect table with those of the boss's part models named, each with the nodes the fight
    // looks for in it. The boss must be given back (PartsGivenBack) before the test ends.
    void StageParts(std::initializer_list<const char*> names)
    {
        const std::map<std::string, std::vector<const char*>> nodes = {
            {"OBJ1231.GM2", {"FUNNELA", "FUNNELB", "FUNNELC", "FUNNELD", "FUNNELE", "FUNNELF"}},
            {"OBJ5512.GM2", {"S"}},
            {"OBJ5513.GM2", {"ARM"}},
            {"WYL00.GM2", {"WPN_R"}},
            {"OBJ1217.GM2", {"LASERT", "LASERB"}}};
        RslWriter parts;
        parts.stringTable = false;
        for (const char* name : names)
            parts.Item(name, FunnelPartImage(nodes.at(name)));
        RslWriter list;
        list.Table("EFFECT", parts);
        // Held by the fixture because the opened table is used long after this function returns,
        // up to PartsGivenBack.
        partsImage = std::make_unique<AlignedImage>(list.Build(true));
        stage.stageList = RslTable::Open(partsImage->data(), partsImage->size);
        ASSERT_NE(stage.stageList, nullptr);
    }
    // Unloaded while the effect table its parts came from still stands; the motion list stays the harness's.
    void PartsGivenBack(FannelBoss& boss)
    {
        boss.motions = nullptr;
        boss.motionCount = 0;
        // Unload may need more than one call and returns true when it is done. Three tries bound
        // the loop. The stage list is cleared only afterwards, so the parts go before the table
        // they came from.
        boss.finished = 1;
        for (int32_t i = 0; i < 3 && !boss.Unload(); ++i) {
        }
        stage.stageList = nullptr;
    }

    std::unique_ptr<AlignedImage> partsImage;
};

// Life is the point where the phases meet: the second phase starts at 48, which is 40% of 120 and
// the same value the first phase is held at. The blade lock strength rises over the three rows
// from 60 to 80 to 100, while its time stays the same.
TEST_F(FunnelFight, StartsInThePhaseItsEventBitSaysWithItsTuningAndAnswers)
{
    const struct {
        bool bit;
        int32_t difficulty;
        float life;
        uint8_t attached;
        uint8_t strength;
    } cases[] = {{false, 0, 120.0f, 1, 60}, {false, 1, 120.0f, 1, 80}, {true, 2, 48.0f, 0, 100}};
    for (const auto& c : cases) {
        SetDifficulty(c.difficulty);
        FannelBoss& boss = Boss(c.bit);
        EXPECT_EQ(boss.phaseTwo, c.bit ? 1 : 0);
        EXPECT_EQ(boss.maxLife, 120.0f);
        EXPECT_EQ(boss.life, c.life);
        EXPECT_EQ(boss.funnelAttached, c.attached) << "the pack rides on the back in the first phase only";
        EXPECT_EQ(boss.bladeLockTime, 240000);
        EXPECT_EQ(boss.bladeLockStrength, c.strength);
        EXPECT_EQ(boss.stunDuration, 200000);
        EXPECT_EQ(boss.attackChance, 40);
        EXPECT_EQ(boss.guardChance, 0);
        ASSERT_NE(boss.bindGauge.Live(), nullptr);
        EXPECT_FALSE(GaugeShown(boss));
    }
    FannelBoss& boss = Boss(false);
    EXPECT_EQ(boss.GetDeathSoundId(), 391);
    const Vec3 head = *boss.GetHeadPositionRef();
    EXPECT_EQ(head.y, 31.0f) << "its head node's place";
    EXPECT_EQ(head.z, 2.0f);
    // Only the two long dash slashes, 49 and 50, have an attack index. Any other motion, here 51,
    // answers -1.
    EXPECT_EQ(boss.GetAttackIndex(49), 0);
    EXPECT_EQ(boss.GetAttackIndex(50), 1);
    EXPECT_EQ(boss.GetAttackIndex(51), -1);
    EXPECT_EQ(boss.GetTableValue(1, 2), 7.0f);
    EXPECT_EQ(boss.GetTableValue(2, 0), 0.0f);
    // Kinds 0 and 7 stand for the values outside the voice range and must give -1, not a sound.
    for (const auto& [kind, sound] :
         std::map<int32_t, int32_t>{{1, 2210}, {3, 2212}, {4, 2214}, {6, 2216}, {0, -1}, {7, -1}})
        EXPECT_EQ(boss.GetVoiceSoundId(kind), sound) << kind;
    EXPECT_FALSE(boss.IsBusyMotion());
    EXPECT_FALSE(boss.QueryB()) << "binds start from its dash slashes only";
    boss.PlayOwn(50, false, 1.0f);
    EXPECT_TRUE(boss.IsBusyMotion());
    EXPECT_FALSE(boss.IsKnockedBackByHits());
}

// The dashes open late: motion 49 between frames 163 and 164, motion 50 between 115 and 116. For
// the stun motions the state matters too, since motion 53 can be hit in state 5 but not in state
// 11, and the fall (52) and the getting up (58) cannot be hit even in state 5.
TEST_F(FunnelFight, IsHitOnlyLateInItsDashesAndWhileStunned)
{
    FannelBoss& boss = Boss(true);
    const struct {
        int32_t motion, clock, state;
        bool hittable;
    } cases[] = {
        {49, 16300, 15, false}, {49, 16400, 15, true}, {50, 11500, 16, false}, {50, 11600, 16, true},
        {52, 0, 5, false},      {58, 0, 5, false},     {53, 0, 5, true},       {53, 0, 11, false},
        {0, 0, 11, false},
    };
    for (const auto& c : cases) {
        boss.PlayOwn(c.motion, false, 1.0f);
        boss.model->SetMotionFrame(0, float(c.clock), false);
        // The index is written directly because ChangeState would run the state's entry code,
        // which could replace the motion and clock just set.
        boss.machine.currentIndex = c.state;
        EXPECT_EQ(boss.CanBeHit(1000 + c.clock + c.motion, 0, false), c.hittable)
            << c.motion << " " << c.clock << " in " << c.state;
    }
    boss.machine.currentIndex = kEnemyRoleHold;
}

// Two separate rules protect the first phase. Below 60, half of 120, hits no longer take life; and
// a life found under the floor is raised on the next frame, here from 20 to 120 * 0.4 = 48. The
// second phase has neither, so its 20 stays 20.
TEST_F(FunnelFight, TheFirstPhaseCannotBeBeatenByDamage)
{
    FannelBoss& boss = Boss(false);
    boss.life = 61.0f;
    EXPECT_TRUE(boss.TakesLifeDamage());
    boss.life = 59.0f;
    EXPECT_FALSE(boss.TakesLifeDamage()) << "no life lost below half";
    boss.life = 20.0f;
    Frame(boss);
    EXPECT_FLOAT_EQ(boss.life, 48.0f) << "raised back to 40%";

    FannelBoss& second = Boss(true);
    second.life = 20.0f;
    EXPECT_TRUE(second.TakesLifeDamage());
    Frame(second);
    EXPECT_FLOAT_EQ(second.life, 20.0f);
}

// Most states have a fixed window. State 12 also depends on how far its motion has run, so it is
// tried apart from the table.
TEST_F(FunnelFight, OpensItsFlinchWindowByState)
{
    FannelBoss& boss = Boss(false);
    const std::map<int32_t, int32_t> windows = {{1, 20000}, {4, 20000}, {5, 4000},  {6, 0},    {15, 0},
                                                {16, 0},    {7, 2000},  {9, 2000},  {11, 0},   {19, 0}};
    for (const auto& [state, window] : windows) {
        boss.machine.currentIndex = state;
        EXPECT_EQ(boss.GetFlinchWindow(), window) << state;
    }
    boss.PlayOwn(49, false, 1.0f);
    // Clock 5000 is frame 50, past the 20 + 20 frames of keys 1 and 2 and so inside key 3.
    boss.model->SetMotionFrame(0, 5000.0f, false);
    boss.machine.currentIndex = 12;
    EXPECT_EQ(boss.GetFlinchWindow(), 12000) << "key 3 and beyond";
    boss.machine.currentIndex = kEnemyRoleHold;
}

// Each entry into the move state draws a corner, so entering it 40 times without a frame between
// shows the whole set of choices.
TEST_F(FunnelFight, MovesToACornerThenDashesAlongItsDiagonalInTheSecondPhase)
{
    FannelBoss& boss = Boss(true);
    std::set<int32_t> picked;
    for (int32_t i = 0; i < 40; ++i) {
        boss.ChangeState(FannelBoss::kPointMove);
        picked.insert(boss.cornerIndex);
    }
    EXPECT_EQ(picked, (std::set<int32_t>{0, 1})) << "the second phase keeps to one diagonal";
    EXPECT_NE(boss.flags & kActorNoGroundSnap, 0u);
    // Copied now, because on arrival the boss replaces cornerIndex with the paired corner it will
    // dash toward.
    const int32_t corner = boss.cornerIndex;
    const Vec3 goal = FannelBoss::kCorners[corner];
    const float before = std::hypot(goal.x - boss.position.x, goal.z - boss.position.z);
    // Three frames are enough to show that it heads for the goal and not away from it. The second,
    // longer walk takes it all the way and stops when the state changes.
    WalkWhileIn(boss, FannelBoss::kPointMove, 3);
    EXPECT_LT(std::hypot(goal.x - boss.position.x, goal.z - boss.position.z), before);
    WalkWhileIn(boss, FannelBoss::kPointMove, 400);
    EXPECT_EQ(boss.machine.currentIndex, FannelBoss::kBigAtk);
    EXPECT_LT(std::hypot(goal.x - boss.position.x, goal.z - boss.position.z), 6.0f);
    EXPECT_EQ(boss.cornerIndex, FannelBoss::PairedCorner(corner)) << "aimed down the diagonal";
    EXPECT_EQ(boss.flags & kActorNoGroundSnap, 0u);
    EXPECT_EQ(boss.motionId, 50);
}

// Twenty entries must give both beam attacks and nothing else. An idle that waited even one frame
// would put its own index into the set and fail the comparison.
TEST_F(FunnelFight, TheFunnelIdlePicksItsBeamAttackInItsFirstFrame)
{
    FannelBoss& boss = Boss(false);
    std::set<int32_t> next;
    for (int32_t i = 0; i < 20; ++i) {
        // In the cycle the beam attack before has run its timer out.
        boss.stateTimer = 0;
        boss.ChangeState(FannelBoss::kFannelIdle);
        Frame(boss);
        next.insert(boss.machine.currentIndex);
        boss.ChangeState(kEnemyRoleHold);
    }
    EXPECT_EQ(next, (std::set<int32_t>{FannelBoss::kRotBeam, FannelBoss::kSettBeam}));
}

TEST_F(FunnelFight, RotatingBeamsTurnNeighboursOppositeWaysAndEndWithTheirState)
{
    FannelBoss& boss = Boss(false);
    // One frame first, so that funnelPositions already hold the pack's world positions when
    // entering the state works out the beam bases from them.
    Frame(boss);
    boss.ChangeState(FannelBoss::kRotBeam);
    ASSERT_EQ(boss.beamMode, FannelBoss::kRotatingBeams);
    EXPECT_EQ(LiveBeams(boss), FannelBoss::kFunnels);
    float angles[FannelBoss::kFunnels];
    for (int32_t i = 0; i < FannelBoss::kFunnels; ++i) {
        EXPECT_GE(boss.sweepLengths[i], 90.0f);
        EXPECT_LE(boss.sweepLengths[i], 110.0f);
        EXPECT_EQ(boss.sweepBases[i].y, 0.0f);
        EXPECT_EQ(boss.funnelBeams[i].task->soundKind, i == 0 ? 0 : 10);
        angles[i] = boss.sweepAngles[i];
    }
    // Each base: the funnel on the ground, 5 nearer the world origin, its x squashed to 0.6.
    for (int32_t i = 0; i < FannelBoss::kFunnels; ++i) {
        // For example, a funnel above (30, 40) is 50 from the origin. Moving it 5 nearer scales
        // both by 45 / 50, giving (27, 36), and the squash then takes x to 16.2. The division is
        // why the distance is first asserted to be above 5.
        const Vec3 p = boss.funnelPositions[i];
        const float ground = std::hypot(p.x, p.z);
        ASSERT_GT(ground, 5.0f);
        EXPECT_NEAR(boss.sweepBases[i].x, p.x * (ground - 5.0f) / ground * 0.6f, 1e-3f) << i;
        EXPECT_NEAR(boss.sweepBases[i].z, p.z * (ground - 5.0f) / ground, 1e-3f) << i;
    }
    // Called alone so that the angles turn by exactly one step, which a comparison with the saved
    // angles can measure.
    boss.AfterStateUpdate();
    for (int32_t i = 0; i < FannelBoss::kFunnels; ++i) {
        // An angle may wrap during the step. Going from 3.13 to -3.128 reads as -6.258, and adding
        // a full turn gives the true 0.025. Even funnels turn by +0.025 and odd ones by -0.025.
        float turned = boss.sweepAngles[i] - angles[i];
        turned = turned > kFunnelTestPi ? turned - 2.0f * kFunnelTestPi
                                        : turned < -kFunnelTestPi ? turned + 2.0f * kFunnelTestPi : turned;
        EXPECT_NEAR(turned, i % 2 == 0 ? 0.025f : -0.025f, 1e-5f) << i;
        const Vec3 end = FannelBoss::SweepEnd(boss.sweepBases[i], boss.sweepLengths[i], boss.sweepAngles[i]);
        EXPECT_NEAR(boss.sweepEnds[i].x, end.x, 1e-4f);
        EXPECT_NEAR(boss.sweepEnds[i].z, end.z, 1e-4f);
    }
    // The change of state does not have to end the beams by itself; the update after it does. The
    // slots must then be empty, not merely hold beams that are ending.
    boss.ChangeState(FannelBoss::kFannelClose);
    boss.AfterStateUpdate();
    EXPECT_EQ(boss.beamMode, FannelBoss::kNoBeams);
    for (TaskSlot<FannnelBeam>& slot : boss.funnelBeams)
        EXPECT_EQ(slot.task, nullptr);
}

TEST_F(FunnelFight, ConvergingBeamsEachHitAPlayerAtTheirFocusWithItsOwnSound)
{
    FannelBoss& boss = Boss(false);
    // The player stands exactly where the beams meet, so every beam that reaches the focus point
    // can hit.
    PutPlayer(boss.focusPoint);
    Frame(boss);
    boss.ChangeState(FannelBoss::kSettBeam);
    ASSERT_EQ(boss.beamMode, FannelBoss::kConvergingBeams);
    ASSERT_EQ(LiveBeams(boss), FannelBoss::kFunnels);
    // The beams charge, then grow down to the focus point.
    for (int32_t i = 0; i < 200 && boss.focusTime == 0; ++i)
        Frame(boss);
    ASSERT_GT(boss.focusTime, 0) << "the beams reached the focus point";
    // Hits and sounds from the frame that first reached the focus are dropped, leaving one full
    // frame to count. focusTime gains 100 per frame, so it reads 200 after this second one.
    hero.hits.clear();
    sounds.calls.clear();
    Frame(boss);
    EXPECT_EQ(boss.focusTime, 200);
    // One hit must not shut out the others of the same frame: each beam lands its own, with its
    // own sound.
    EXPECT_EQ(int32_t(hero.hits.size()), FannelBoss::kFunnels) << "one hit per beam in one frame";
    for (const FakeEnemyPlayer::Hit& hit : hero.hits) {
        EXPECT_EQ(hit.damage, 4.0f);
        EXPECT_EQ(hit.knock, 3.0f);
        EXPECT_EQ(hit.flags, 130u);
        EXPECT_EQ(hit.attacker, &boss);
    }
    EXPECT_EQ(Plays(2165), FannelBoss::kFunnels);
    // While the beams are out, others look at the focus point.
    Vec3 aim{};
    ASSERT_TRUE(boss.GetAimPoint(&aim));
    EXPECT_EQ(aim.y, boss.focusPoint.y);
    boss.ChangeState(kEnemyRoleHold);
    // The beams end in the update after the state is left, so a frame has to pass before the aim
    // point is back on the boss.
    Frame(boss);
    EXPECT_EQ(LiveBeams(boss), 0);
    ASSERT_TRUE(boss.GetAimPoint(&aim));
    EXPECT_EQ(aim.y, boss.navelPosition.y);
}

TEST_F(FunnelFight, TheMountedPackPlaysItsOwnMotionsWithTheFunnelStates)
{
    FannelBoss& boss = Boss(false);
    ASSERT_EQ(boss.funnelAttached, 1);
    // The corner index selects the side the pack opens to, so it must be set before the state is
    // entered.
    boss.cornerIndex = 2;
    boss.ChangeState(FannelBoss::kFannelOpen);
    EXPECT_EQ(boss.motionId, 46) << "side B";
    ASSERT_TRUE(boss.funnelModel->IsMotionPlaying(0));
    Frame(boss, 5);
    EXPECT_GT(boss.funnelModel->GetMotionFrame(0), 0.0f) << "the pack's motion runs on its back";
    // The opening ends with its motion: the idle, which picks its beam attack.
    boss.model->SetMotionFrame(0, float(kDefaultFrames * 100), false);
    EXPECT_FALSE(boss.model->IsMotionPlaying(0));
    EXPECT_EQ(FramesWhileIn(boss, FannelBoss::kFannelOpen, 3), 1);
    EXPECT_EQ(boss.machine.currentIndex, FannelBoss::kFannelIdle);
}

// The beam starts for a focusTime of 8000 or 8400 but not for 7900 or 8500, as set just before the
// update. The upper limit matters as much as the lower one: a time past the window starts no beam.
TEST_F(FunnelFight, TheBigBeamStartsOnlyInItsFocusWindowSweepsTowardThePlayerAndEndsHighUp)
{
    const struct {
        int32_t focusTime;
        bool starts;
    } windows[] = {{7900, false}, {8000, true}, {8400, true}, {8500, false}};
    for (const auto& w : windows) {
        FannelBoss& boss = Boss(false);
        // Off to the side of the focus point, so that its own beam does not strike it and cut the
        // sweep short.
        boss.SetPosition({80.0f, 0.0f, 130.0f}, 1, 0.0f);
        PutPlayer({0.0f, 0.0f, -100.0f});
        // Set by hand as well as through PutPlayer, because AfterStateUpdate is called here
        // without the full frame around it.
        boss.playerPosition = {0.0f, 0.0f, -100.0f};
        boss.ChangeState(FannelBoss::kSettBeam);
        boss.focusTime = w.focusTime;
        boss.AfterStateUpdate();
        EXPECT_EQ(boss.bigBeam.Live() != nullptr, w.starts) << w.focusTime;
        if (!w.starts)
            continue;
        EXPECT_EQ(boss.bigBeam.task->chargeFirst, 0);
        EXPECT_EQ(boss.bigBeam.task->soundKind, 1);
        // Toward the player along the ground (the player stands on -z of the focus).
        EXPECT_LT(boss.bigBeamEnd.z, boss.focusPoint.z);
        EXPECT_NEAR(boss.bigBeamEnd.x, 0.0f, 1e-3f);
        int32_t frames = 0;
        // The sweep ends by itself after 26 to 39 updates. The bound of 60 only keeps the loop
        // finite.
        while (boss.bigBeam.Live() != nullptr && frames < 60) {
            boss.AfterStateUpdate();
            ++frames;
        }
        EXPECT_EQ(boss.bigBeam.Live(), nullptr);
        EXPECT_GT(frames, 25) << "it sweeps for a while";
        EXPECT_LT(frames, 40);
        EXPECT_EQ(LiveBeams(boss), 0) << "the funnel beams end with it";
        boss.ChangeState(kEnemyRoleHold);
    }
}

TEST_F(FunnelFight, ItsOwnBigBeamStunsItAndCostsItThreeLife)
{
    FannelBoss& boss = Boss(true);
    boss.life = 30.0f;
    boss.ChangeState(FannelBoss::kSettBeam);
    // Jumps straight into the big beam's window, skipping the charge and the growth of the funnel
    // beams.
    boss.focusTime = 8000;
    boss.AfterStateUpdate();
    ASSERT_NE(boss.bigBeam.Live(), nullptr);
    // The beam grows down from the focus point through the boss standing beneath it.
    for (int32_t i = 0; i < 20 && boss.machine.currentIndex == FannelBoss::kSettBeam; ++i)
        Frame(boss);
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleDamage);
    EXPECT_FLOAT_EQ(boss.life, 27.0f);
    EXPECT_EQ(boss.motionId, 52) << "the fall of a self-hit";
    // The mark is used up when the stun is entered, where it selects the fall. Left set, it would
    // make a later stun look like another self-hit.
    EXPECT_EQ(boss.selfHit, 0);
    EXPECT_EQ(boss.stateTimer, FannelBoss::kStunTime);
    Frame(boss);
    EXPECT_EQ(boss.beamMode, FannelBoss::kNoBeams) << "leaving the beam state ends the beams";
    EXPECT_EQ(boss.bigBeam.Live(), nullptr);
    EXPECT_EQ(LiveBeams(boss), 0);
}

// At the first phase's floor of 48 the stun time already runs during the fall; in the other two
// cases it begins again when the fall ends. The two timer checks tell these apart by how much is
// left when the loop motion 57 begins.
TEST_F(FunnelFight, ASelfHitStunCountsFromTheEndOfTheFallUnlessTheFirstPhaseIsAtItsLifeFloor)
{
    const struct {
        bool phaseTwo;
        float life;
        bool restarts;
    } cases[] = {{true, 30.0f, true}, {false, 60.0f, true}, {false, 48.0f, false}};
    for (const auto& c : cases) {
        FannelBoss& boss = Boss(c.phaseTwo);
        boss.life = c.life;
        // Marks the hit by hand in place of a real beam, so the flag is set before the state is
        // entered and cleared right after, once the motion has been chosen.
        boss.selfHit = 1;
        boss.ChangeState(kEnemyRoleDamage);
        boss.selfHit = 0;
        ASSERT_EQ(boss.motionId, 52) << c.life;
        for (int32_t i = 0; i < 200 && boss.motionId == 52; ++i)
            Frame(boss);
        EXPECT_EQ(boss.motionId, 57) << "the stunned loop after the fall: " << c.life;
        if (c.restarts)
            EXPECT_GT(boss.stateTimer, FannelBoss::kStunTime - 500) << c.life;
        else
            EXPECT_LT(boss.stateTimer, FannelBoss::kStunTime - 5000) << "counted from the hit: " << c.life;
        boss.ChangeState(kEnemyRoleHold);
    }
}

// Here the boss builds everything itself from the table, with no hand-made model put in, so
// loading alone must produce the second phase's whole layout.
TEST_F(FunnelFight, TheSecondPhaseStandsThePackApartBesideThePartnerAndGivesItAllBackOnUnload)
{
    RslWriter parts;
    parts.stringTable = false;
    parts.Item("OBJ1231.GM2", FunnelPartImage({"FUNNELA", "FUNNELB", "FUNNELC", "FUNNELD", "FUNNELE", "FUNNELF"}));
    parts.Item("OBJ5512.GM2", FunnelPartImage({"S"}));
    parts.Item("OBJ5513.GM2", FunnelPartImage({"ARM"}));
    parts.Item("WYL00.GM2", FunnelPartImage({"WPN_R"}));
    parts.Item("OBJ1217.GM2", FunnelPartImage({"LASERT", "LASERB"}));
    RslWriter list;
    list.Table("EFFECT", parts);
    const AlignedImage image(list.Build(true));
    stage.stageList = RslTable::Open(image.data(), image.size);
    ASSERT_NE(stage.stageList, nullptr);

    SetEventBit(FannelBoss::kPhaseTwoBit, true);
    FannelBoss& boss = Load<FannelBoss>();
    ASSERT_NE(boss.funnelModel, nullptr);
    ASSERT_NE(boss.spareModel, nullptr);
    ASSERT_NE(boss.armModel, nullptr);
    ASSERT_NE(boss.partnerModel, nullptr);
    ASSERT_NE(boss.partnerWeaponModel, nullptr);
    EXPECT_EQ(boss.funnelAttached, 0);
    EXPECT_EQ(boss.armModel->attachedTo, nullptr) << "the arm piece is mounted in the first phase only";
    ASSERT_NE(boss.partnerWeaponModel->attachedTo, nullptr) << "the sword in the partner's hand";
    // Kept as a plain pointer so the laser can still be examined after the boss has unloaded. It
    // may be read only until the Flush below, which ends the task.
    SwordLaser* laser = boss.partnerLaser.Live();
    ASSERT_NE(laser, nullptr);
    ModelNode* tip = nullptr;
    ModelNode* base = nullptr;
    laser->GetNodes(&tip, &base);
    EXPECT_NE(tip, nullptr);
    EXPECT_NE(base, nullptr);
    // The pack stands at its place: its funnels' world positions are read from there.
    boss.ChangeState(kEnemyRoleHold);
    Frame(boss);
    // The staged funnel nodes have no x or z offset and stand 40 up, so the funnel's world place
    // is the stand place with a height of 40.
    EXPECT_NEAR(boss.funnelPositions[0].x, FannelBoss::kStandPlace.x, 1e-3f);
    EXPECT_NEAR(boss.funnelPositions[0].y, 40.0f, 1e-3f);
    EXPECT_NEAR(boss.funnelPositions[0].z, FannelBoss::kStandPlace.z, 1e-3f);

    // Unloaded here, while the effect table its parts came from still stands; the motion list stays the
    // harness's.
    boss.motions = nullptr;
    boss.motionCount = 0;
    boss.finished = 1;
    for (int32_t i = 0; i < 3 && !boss.Unload(); ++i) {
    }
    EXPECT_EQ(boss.funnelModel, nullptr);
    EXPECT_EQ(boss.partnerModel, nullptr);
    EXPECT_EQ(boss.partnerWeaponModel, nullptr);
    EXPECT_EQ(boss.bindGauge.Live(), nullptr);
    // The laser lets go of the weapon's nodes at once and ends at its next update.
    laser->GetNodes(&tip, &base);
    EXPECT_EQ(tip, nullptr);
    EXPECT_EQ(base, nullptr);
    EXPECT_EQ(laser->killRequest, 1);
    TaskManager::UpdatePass();
    TaskManager::Flush();
    EXPECT_EQ(boss.partnerLaser.Live(), nullptr);
    stage.stageList = nullptr;
}

TEST_F(FunnelFight, ThrowsTwoBombsOncePerThrowAndNoneWhenEverySlotIsBusy)
{
    FannelBoss& boss = Boss(true);
    boss.ChangeState(FannelBoss::kBom);
    // Steps only the state and its motion, without a whole frame, so the thrown bombs themselves
    // do not move or end while they are counted.
    for (int32_t i = 0; i < 14; ++i)
        boss.bomState.Execute(&boss), boss.model->UpdateMotion(-1.0f, nullptr);
    EXPECT_EQ(LiveBombs(boss), 2) << "once, though the key lasts five frames";

    // Fills the slots left by the first throw with bombs high above the ground. The second throw
    // then finds none free and must leave them as they are.
    for (TaskSlot<Bom>& slot : boss.bombs)
        if (slot.Live() == nullptr)
            slot.Hold(Bom::Create({0.0f, 500.0f, 0.0f}, {0.0f, 500.0f, 10.0f}));
    boss.ChangeState(FannelBoss::kBom);
    for (int32_t i = 0; i < 14; ++i)
        boss.bomState.Execute(&boss), boss.model->UpdateMotion(-1.0f, nullptr);
    EXPECT_EQ(LiveBombs(boss), FannelBoss::kBombSlots);
    boss.ChangeState(kEnemyRoleHold);
}

// The first bomb is 5 from the player along z and the second 40. Only the near one goes off, and
// it asks for its own end in the same update; the far one stays armed.
TEST_F(FunnelFight, ABombNearThePlayerExplodesAndHurtsIt)
{
    FannelBoss& boss = Boss(true);
    PutPlayer({0.0f, 0.0f, 50.0f});
    boss.bombs[0].Hold(Bom::Create({0.0f, 15.0f, 45.0f}, {0.0f, 15.0f, 60.0f}));
    boss.bombs[1].Hold(Bom::Create({0.0f, 15.0f, 10.0f}, {0.0f, 15.0f, 20.0f}));
    boss.UpdateAttack();
    ASSERT_EQ(hero.hits.size(), 1u);
    EXPECT_EQ(hero.hits[0].damage, 5.0f);
    EXPECT_EQ(hero.hits[0].knock, 20.0f);
    EXPECT_EQ(hero.hits[0].flags, 132u);
    EXPECT_EQ(boss.bombs[0].task->exploded, 1);
    EXPECT_EQ(boss.bombs[0].task->killRequest, 1);
    EXPECT_EQ(boss.bombs[1].task->exploded, 0);
    EXPECT_EQ(Plays(2168), 1);
}

// The limit is 60% of 120, so 72. At 80 the bind is an ordinary one and the fight goes on after
// it; at 70 it is scripted and the fight is over once its scene ends.
TEST_F(FunnelFight, ABindBegunBelowSixtyPercentInTheFirstPhaseIsScriptedAndEndsItsFight)
{
    FannelBoss& boss = Boss(false);
    // Sets up a dash in which a bind does start: the player is busy and 30 straight ahead of a
    // boss facing +z. The distance and player position are written directly because UpdateAttack
    // is called without the frame that would refresh them.
    const auto startDash = [&] {
        boss.SetPosition({0.0f, 0.0f, 0.0f}, 1, 0.0f);
        boss.ChangeState(FannelBoss::kSmallAtk);
        boss.model->SetMotionFrame(0, 2500.0f, false);
        hero.busy = true;
        PutPlayer({0.0f, 0.0f, 30.0f});
        boss.playerPosition = {0.0f, 0.0f, 30.0f};
        boss.distToPlayer = 30.0f;
        boss.rotation.y = 0.0f;
    };
    // Above 72 the bind is an ordinary one.
    boss.life = 80.0f;
    startDash();
    boss.UpdateAttack();
    ASSERT_EQ(hero.bindsWith.size(), 1u);
    EXPECT_EQ(boss.scriptedBind, 0);
    EXPECT_TRUE(GaugeShown(boss));
    // The bind's end in the boss's favour hides the gauge and starts the scene. The hit on the
    // player and the move to z -120 are checked only after OnMiniDemoEnd.
    boss.HookB();
    EXPECT_FALSE(GaugeShown(boss));
    EXPECT_EQ(boss.miniDemoId, 0) << "the counter scene";
    EXPECT_EQ(Plays(2213), 1);
    boss.OnMiniDemoEnd();
    EXPECT_EQ(boss.machine.currentIndex, FannelBoss::kPointMove);
    EXPECT_NEAR(boss.position.z, -120.0f, 1e-3f);
    ASSERT_EQ(hero.hits.size(), 1u);
    EXPECT_EQ(hero.hits[0].damage, 3.0f);
    EXPECT_EQ(hero.hits[0].flags, 140u);
    EXPECT_EQ(hero.knockFlats, 1);

    // Nothing starts a bind: a special attack, an uncatchable motion, an empty blade, behind or far.
    const struct {
        const char* why;
        bool special;
        int32_t playerMotion;
        float charge;
        Vec3 at;
    } refusals[] = {{"special", true, 0, 1.0f, {0, 0, 30}},
                    {"uncatchable", false, 1148, 1.0f, {0, 0, 30}},
                    {"empty blade", false, 0, 0.0f, {0, 0, 30}},
                    {"behind", false, 0, 1.0f, {0, 0, -30}},
                    {"far", false, 0, 1.0f, {0, 0, 50}}};
    boss.life = 70.0f;
    // Each row spoils one condition of the working set-up. "behind" keeps the distance of 30 but
    // lies on -z, and "far" keeps the direction but is 50 away. The overrides come after
    // startDash, which would otherwise put the player back in front.
    for (const auto& r : refusals) {
        hero.bindsWith.clear();
        startDash();
        hero.specialKill = r.special;
        hero.body.motionId = r.playerMotion;
        hero.equipmentCharge = r.charge;
        PutPlayer(r.at);
        boss.playerPosition = r.at;
        boss.distToPlayer = std::fabs(r.at.z);
        boss.UpdateAttack();
        EXPECT_TRUE(hero.bindsWith.empty()) << r.why;
    }
    // The refusal values stay on the player until they are reset, and any one of them would stop
    // the scripted bind below from starting.
    hero.specialKill = false;
    hero.body.motionId = 0;
    hero.equipmentCharge = 1.0f;

    // Below 72 in the first phase: the scripted bind, which the boss wins.
    hero.bindsWith.clear();
    startDash();
    boss.UpdateAttack();
    ASSERT_EQ(hero.bindsWith.size(), 1u);
    EXPECT_EQ(boss.scriptedBind, 1);
    // The scripted bind replaces the usual tuning, with its time cut from 240000 to 200 and its
    // strength raised to 250.
    EXPECT_EQ(boss.bladeLockTime, 200);
    EXPECT_EQ(boss.bladeLockStrength, 250);
    // The player is kept off the ground snap for the length of the scripted bind. HookB has to
    // clear the flag again, or it would stay on after the bind.
    EXPECT_NE(hero.body.flags & kActorNoGroundSnap, 0u);
    boss.HookB();
    EXPECT_EQ(boss.miniDemoId, 1);
    EXPECT_EQ(hero.body.flags & kActorNoGroundSnap, 0u);
    boss.OnMiniDemoEnd();
    EXPECT_EQ(boss.leftFight, 1);
    EXPECT_FALSE(boss.CanThink());
    EXPECT_TRUE(hero.controlReleased);
}

// The first stun sets the full time. Entering the damage state again while stunned picks a new
// motion from the hit but keeps the remaining time, so repeated hits cannot prolong the stun.
TEST_F(FunnelFight, ALostBindStunsItAndAStunWhileStunnedOnlyChangesTheMotion)
{
    FannelBoss& boss = Boss(false);
    boss.HookC();
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleDamage);
    EXPECT_EQ(Plays(2217), 1);
    EXPECT_EQ(boss.motionId, 53);
    EXPECT_EQ(boss.stateTimer, FannelBoss::kStunTime);
    Frame(boss, 10);
    const int32_t left = boss.stateTimer;
    boss.lastHitFlags = 1;
    boss.ChangeState(kEnemyRoleDamage);
    EXPECT_EQ(boss.motionId, 54);
    EXPECT_EQ(boss.stateTimer, left) << "the stun runs on";
    // Stunned to the end: the getting-up motion, then the corner move.
    boss.stateTimer = 0;
    Frame(boss);
    EXPECT_EQ(boss.motionId, 58);
    FramesWhileIn(boss, kEnemyRoleDamage, 200);
    EXPECT_EQ(boss.machine.currentIndex, FannelBoss::kPointMove);

    // A stun at 30% or less in the first phase turns the fight into its second phase.
    boss.life = 36.0f;
    boss.ChangeState(kEnemyRoleDamage);
    EXPECT_EQ(boss.phaseTwo, 1);
}

// The hit costs 3 and life stops at 0: 30 leaves 27, 3 leaves exactly 0, and 2 leaves 0 instead of
// -1. Reaching 0 sets the beaten flag, yet the boss still goes into its damage state as for any
// self-hit.
TEST_F(FunnelFight, ItsOwnBigBeamThatEmptiesItsLifeLeavesItBeatenForTheFinishingBlow)
{
    const struct {
        float life;
        float left;
        bool beaten;
    } cases[] = {{30.0f, 27.0f, false}, {3.0f, 0.0f, true}, {2.0f, 0.0f, true}};
    for (const auto& c : cases) {
        FannelBoss& boss = Boss(true);
        boss.life = c.life;
        boss.ChangeState(FannelBoss::kSettBeam);
        boss.focusTime = 8000;
        boss.AfterStateUpdate();
        ASSERT_NE(boss.bigBeam.Live(), nullptr);
        for (int32_t i = 0; i < 20 && boss.machine.currentIndex == FannelBoss::kSettBeam; ++i)
            Frame(boss);
        ASSERT_EQ(boss.machine.currentIndex, kEnemyRoleDamage) << c.life;
        EXPECT_FLOAT_EQ(boss.life, c.left) << c.life;
        EXPECT_EQ((boss.flags2 & kActor2Beaten) != 0, c.beaten) << c.life;
        boss.ChangeState(kEnemyRoleHold);
    }
}

TEST_F(FunnelFight, TheChangeToTheSecondPhaseTakesOffTheArmAndStandsThePackApartBesideThePartner)
{
    StageParts({"OBJ1231.GM2", "OBJ5512.GM2", "OBJ5513.GM2", "WYL00.GM2", "OBJ1217.GM2"});
    SetEventBit(FannelBoss::kPhaseTwoBit, false);
    FannelBoss& boss = Load<FannelBoss>();
    Model::Release(boss.model);
    // Only the two mounts this change is about are given. SetUpParts then attaches the pack and
    // the arm to them, which is the state the change must undo.
    boss.model = MakeModel({{"FUNNEL_S", {0.0f, 20.0f, -3.0f}}, {"ARMSET", {0.0f, 15.0f, 0.0f}}});
    boss.SetUpParts();
    ASSERT_EQ(boss.funnelAttached, 1);
    ASSERT_EQ(boss.armModel->attachedTo, boss.armMountNode);
    ASSERT_EQ(boss.partnerModel, nullptr);

    // A stun entered at 30% of its life or below.
    boss.life = 36.0f;
    // The change of phase happens on entering the stun, with no frame needed, at exactly 30%: 36
    // of 120.
    boss.ChangeState(kEnemyRoleDamage);
    ASSERT_EQ(boss.phaseTwo, 1);
    EXPECT_EQ(boss.funnelAttached, 0);
    EXPECT_EQ(boss.funnelModel->attachedTo, nullptr);
    // Both ends of the mount are checked. A node still pointing at the arm would keep the link
    // half alive after the arm itself was let go.
    EXPECT_EQ(boss.armModel->attachedTo, nullptr);
    EXPECT_EQ(boss.armMountNode->attachedModel, nullptr);
    ASSERT_NE(boss.partnerModel, nullptr);
    ASSERT_NE(boss.partnerWeaponModel, nullptr);
    EXPECT_NE(boss.partnerWeaponModel->attachedTo, nullptr) << "the sword in the partner's hand";
    EXPECT_NE(boss.partnerLaser.Live(), nullptr);
    Frame(boss);
    EXPECT_NEAR(boss.funnelPositions[0].x, FannelBoss::kStandPlace.x, 1e-3f) << "the pack stands at its place";
    EXPECT_NEAR(boss.funnelPositions[0].z, FannelBoss::kStandPlace.z, 1e-3f);
    PartsGivenBack(boss);
}

TEST_F(FunnelFight, AMissingPackIsReportedAndARepeatedSetUpBuildsNoPartTwice)
{
    // No funnel pack and no partner: the weapon is built alone, and only once.
    StageParts({"OBJ5512.GM2", "OBJ5513.GM2", "OBJ1217.GM2"});
    SetEventBit(FannelBoss::kPhaseTwoBit, true);
    // Capturing starts before the load, since the missing pack is reported while the boss is being
    // set up.
    testing::internal::CaptureStderr();
    FannelBoss& boss = Load<FannelBoss>();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("OBJ1231.GM2"), std::string::npos) << said;
    EXPECT_EQ(boss.funnelModel, nullptr);
    EXPECT_FALSE(boss.Think()) << "it stands still";

    // The pointers from the first set-up are kept for comparison: two more calls must leave the
    // same models in place, as a rebuilt part would replace its pointer and lose the earlier
    // model.
    Model* const weapon = boss.partnerWeaponModel;
    Model* const spare = boss.spareModel;
    Model* const arm = boss.armModel;
    ASSERT_NE(weapon, nullptr);
    boss.SetUpParts();
    boss.SetUpParts();
    EXPECT_EQ(boss.partnerWeaponModel, weapon);
    EXPECT_EQ(boss.spareModel, spare);
    EXPECT_EQ(boss.armModel, arm);
    PartsGivenBack(boss);
    EXPECT_EQ(boss.partnerWeaponModel, nullptr);
}

} // namespace
