// The cable-bound beam boss: its cables by life and the break events of each count, the cable actor that
// guards its front and stands up again, its tuning, the dawn of the arena, its attack and escape choices,
// the guard that passes five times, the teleport, the beams' hits and the bind, the blue blast and the
// stones.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game2/boss/ASTBoss.h"
#include "game2/chrfx/AstSolBlue.h"
#include "game2/chrfx/AstSolYellow.h"
#include "game2/chrfx/AstStoneAtk.h"
#include "game2/chrfx/BKTame.h"
#include "game2/chrfx/GenBeam.h"
#include "game2/enemy/simple/GlowingObject.h"
#include "game2/enemy/simple/SimpleActorMaker.h"
#include "support/game2/BossHarness.h"

namespace {

constexpr float kAstTestPi = 3.14159265f;

// Gathers what every boss test here needs. The cable actor is made for real, because the tests
// read its life state, level and position, and the fixture owns whatever actors it made until its
// destructor runs.
class AstFight : public BossHarness {
protected:
    AstFight()
    {
        // The cable actor is the game's own common object 155.
        world.makeWith = [this](const ActorOrder& order) -> ManagedActor* {
            // Orders for anything but the cable kind get null, so the cable is the only real actor
            // this hook makes.
            ManagedActor* made = order.objectId == ASTBoss::kCableKind ? MakeSimpleActor(order) : nullptr;
            // Only actors that were really made are listed, since the destructor deletes every
            // entry.
            if (made != nullptr)
                cables.push_back(made);
            return made;
        };
        // A round capacity makes the drains easy to read: a tenth of the battery shows up as 100
        // and a full drain as 1000.
        hero.batteryCapacity = 1000;
        // The names are built once and kept in the fixture, so the pointers that Boss() takes with
        // c_str stay valid however often a test calls it.
        for (int32_t i = 0; i < 26; ++i)
            cordNames.push_back("Coad" + std::to_string(i));
    }

    // The boss with its beam node 10 up, its glow node and the cord nodes; held in the hold state unless a
    // test lets it run.
    ASTBoss& Boss()
    {
        ASTBoss& boss = Load<ASTBoss>();
        // The model that came with loading is released before the pointer is overwritten below, as
        // nothing else in this function keeps hold of it.
        Model::Release(boss.model);
        std::vector<NodeAt> nodes = {{"A", {0, 0, 0}}, {"Beam", {0, 10, 0}}, {"FL", {0, 12, 0}}};
        // Each cord node gets its own x, from 0 to 25, so no two cords share a point. The count
        // has to match the 26 names made in the constructor.
        for (int32_t i = 0; i < 26; ++i)
            nodes.push_back({cordNames[size_t(i)].c_str(), {float(i), 5.0f, 0.0f}});
        boss.model = MakeModel(nodes);
        boss.ChangeState(kEnemyRoleHold);
        return boss;
    }

    // Counts trails whose task still runs. It asks Live() on each slot, so a slot whose trail has
    // ended counts as 0.
    static int32_t LiveCordTrails(ASTBoss& boss)
    {
        int32_t live = 0;
        for (TaskSlot<BKTame>& trail : boss.m_pCordTrails)
            live += trail.Live() != nullptr ? 1 : 0;
        return live;
    }

    ~AstFight() override
    {
        // The manager leaves the actors it made to the actor pass, which the bench does not run.
        for (ManagedActor* cable : cables)
            delete cable;
    }

    // Filled in the constructor and not changed afterwards; adding names later could move the
    // strings and spoil pointers already handed out.
    std::vector<std::string> cordNames;
    // Actors stay here even after the boss has dropped or replaced them, which lets a test look at
    // a broken cable actor through an old pointer.
    std::vector<ManagedActor*> cables;
};

TEST(AstCables, CountFollowsLifeAndEachFallRunsTheEventsOfEveryCountPassed)
{
    // With a full life of 200 the count drops below 165, 130, 95 and 60, in steps of 35. Each
    // limit itself still belongs to the higher count: 165 gives 4 cables and 164.9 gives 3.
    const struct {
        float life;
        int32_t cables;
    } counts[] = {{200.0f, 4}, {199.9f, 4}, {165.0f, 4}, {164.9f, 3}, {130.0f, 3}, {129.9f, 2},
                  {95.0f, 2},  {94.9f, 1},  {60.0f, 1},  {59.9f, 0},  {0.0f, 0}};
    for (const auto& c : counts)
        EXPECT_EQ(ASTBoss::CablesForLife(c.life, 200.0f, 4), c.cables) << c.life;
    // The last argument is the count held so far. Full life would allow 4 cables, yet a boss that
    // is down to 3 keeps 3, so regained life brings no cable back.
    EXPECT_EQ(ASTBoss::CablesForLife(200.0f, 200.0f, 3), 3) << "at full life the count stays";

    // A fall by more than one count runs the events of each count it passes, in order.
    const struct {
        // The row from 4 to 0 is the four single falls joined together: 0, then 1, then 2 and 3,
        // then 4, 5, 6, 7, 3, 8 and 9. Event 3 belongs to two of the falls and so appears twice.
        // Equal counts yield no event.
        int32_t from, to;
        std::vector<int32_t> events;
    } falls[] = {
        {4, 3, {0}},
        {3, 2, {1}},
        {2, 1, {2, 3}},
        {1, 0, {4, 5, 6, 7, 3, 8, 9}},
        {4, 0, {0, 1, 2, 3, 4, 5, 6, 7, 3, 8, 9}},
        {3, 1, {1, 2, 3}},
        {2, 2, {}},
    };
    for (const auto& f : falls) {
        // The longest fall, from 4 to 0, writes 11 events, so 16 entries leave room to spare.
        int32_t out[16];
        const int32_t n = ASTBoss::BreakEventsFor(f.from, f.to, out);
        // Just the first n entries are compared, because the rest of the array was never written.
        // With n at 0 both sides are empty.
        EXPECT_EQ(std::vector<int32_t>(out, out + n), f.events) << f.from << " to " << f.to;
    }
}

TEST(AstCables, TeleportGoesToTheFarthestOfItsFivePoints)
{
    // Starts on opposite sides must lead to different points: x of 270 gives point 1 and x of -270
    // gives point 3. The origin gives point 2, which the teleport test further down relies on.
    const struct {
        Vec3 from;
        int32_t point;
    } cases[] = {{{0, 0, 0}, 2}, {{270, 0, 0}, 1}, {{0, 0, 270}, 4}, {{-270, 0, 0}, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(ASTBoss::FarthestTeleportPoint(c.from), c.point) << c.from.x << "," << c.from.z;
}

TEST_F(AstFight, LoadsItsTuningByDifficultyItsCableActorTrailsAndHum)
{
    // The values do not simply rise with the level. Strength goes 4, 5, 6 and back to 5, and the
    // last level alone has the special limit of 10 and its decay of 0.025, so every row is written
    // out in full.
    const struct {
        int32_t level;
        int32_t strength;
        float damageLimit, damageDecay, specialLimit, specialDecay;
    } cases[] = {{0, 4, 25.0f, 0.02f, 20.0f, 0.02f},
                 {1, 5, 27.0f, 0.02f, 20.0f, 0.02f},
                 {2, 6, 30.0f, 0.025f, 20.0f, 0.02f},
                 {3, 5, 30.0f, 0.01f, 10.0f, 0.025f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // The level has to be chosen before Boss(), because the values checked below are the ones
        // the boss holds straight after loading.
        SetDifficulty(c.level);
        ASTBoss& boss = Boss();
        EXPECT_EQ(boss.life, 200.0f);
        EXPECT_EQ(boss.idealDistance, 20.0f);
        EXPECT_EQ(boss.bladeLockTime, 24000);
        EXPECT_EQ(boss.bladeLockStrength, c.strength);
        EXPECT_FLOAT_EQ(boss.damageGaugeLimit, c.damageLimit);
        EXPECT_FLOAT_EQ(boss.damageGaugeDecay, c.damageDecay);
        EXPECT_FLOAT_EQ(boss.guardGaugeLimit, c.specialLimit);
        EXPECT_FLOAT_EQ(boss.guardGaugeDecay, c.specialDecay);
        EXPECT_EQ(boss.attackChance, 10);
        EXPECT_EQ(boss.guardChance, 0);
        EXPECT_EQ(boss.probeRange, 10000.0f);
        // A null here ends the test at once, as the next line reads through the pointer.
        ASSERT_NE(boss.m_pCable, nullptr) << "the cable actor stands before it";
        EXPECT_EQ(boss.m_pCable->lifeState, 0);
        EXPECT_EQ(LiveCordTrails(boss), 26);
        EXPECT_NE(boss.m_pChargeTrail.Live(), nullptr);
        EXPECT_NE(boss.m_hHumSound, 0u);
    }
    // Ranges and the evasion's push.
    ASTBoss& boss = Boss();
    const float ranges[8] = {80.0f, 100.0f, 140.0f, 185.0f, 250.0f, 300.0f, 350.0f, 400.0f};
    for (int32_t n = 0; n < 8; ++n)
        EXPECT_EQ(boss.GetBossRange(n), ranges[n]) << n;
    // The push may differ from call to call, so twenty draws are held against the bounds, both
    // ends included, and no single value is expected.
    for (int i = 0; i < 20; ++i) {
        const float push = boss.GetEvadePower();
        EXPECT_GE(push, 40.0f);
        EXPECT_LE(push, 80.0f);
    }
    Vec3 extent{};
    boss.GetCullExtent(&extent);
    EXPECT_EQ(extent.y, 100.0f);
}

TEST_F(AstFight, ArenaDawnsAsItLosesLife)
{
    ASTBoss& boss = Boss();
    // The blend is the share of life lost: 150 of 200 leaves 0.25 and 20 of 200 leaves 0.9. Life
    // is written directly and one frame passes the new blend to the stage.
    for (const auto& [life, blend] : {std::pair{200.0f, 0.0f}, {150.0f, 0.25f}, {20.0f, 0.9f}}) {
        boss.life = life;
        Frame(boss);
        // back() on an empty vector is undefined, so the test stops here if no blend was ever
        // sent.
        ASSERT_FALSE(stage.dawnBlends.empty());
        EXPECT_FLOAT_EQ(stage.dawnBlends.back(), blend) << life;
    }
}

TEST_F(AstFight, CablesFallWithLifeAndAFallToNoneCutsEveryCordAndBreaksTheCableActor)
{
    ASTBoss& boss = Boss();
    // 150 lies between 130 and 165, so exactly one cable falls, from 4 to 3, and only event 0
    // runs.
    boss.life = 150.0f;
    Frame(boss);
    EXPECT_EQ(boss.m_nCableRest, 3);
    EXPECT_EQ(LiveCordTrails(boss), 26 - 7) << "event 0 cuts cords 11 to 17";
    EXPECT_EQ(Plays(ASTBoss::kBreakSound), 1);
    Frame(boss);
    EXPECT_EQ(Plays(ASTBoss::kBreakSound), 1) << "nothing more while the count holds";

    // The pointer is copied while the cable still stands, because the boss clears its own once the
    // last cable falls. The actor stays readable, since the fixture frees it only at the end.
    GlowingObject* cable = boss.m_pCable;
    ASSERT_NE(cable, nullptr);
    // Marks where the sound log ends now, so the loop below sees only what the second fall adds.
    const size_t prepared = sounds.calls.size();
    // 59 is under the last limit of 60, so the count goes from 3 straight to 0 in one frame and
    // the events of all three counts must run in it.
    boss.life = 59.0f;
    Frame(boss);
    EXPECT_EQ(boss.m_nCableRest, 0);
    // Cord 0 belongs to no event; every other cord's trail is gone, none of a skipped count left glowing.
    EXPECT_EQ(LiveCordTrails(boss), 1);
    EXPECT_NE(boss.m_pCordTrails[0].Live(), nullptr);
    EXPECT_EQ(Plays(ASTBoss::kBreakSound), 1 + 10) << "events 1, 2, 3, 4, 5, 6, 7, 3, 8 and 9";
    int32_t countSounds = 0;
    // rfind from position 0 is a test for a prefix. The space after 2082 keeps a longer number
    // that starts with the same digits from matching.
    for (size_t i = prepared; i < sounds.calls.size(); ++i)
        countSounds += sounds.calls[i].rfind("prepare 2082 ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(countSounds, 1) << "the count's sound once for the fall";
    EXPECT_EQ(boss.m_pCable, nullptr);
    EXPECT_NE(cable->lifeState, 0) << "the cable actor was broken";
}

TEST_F(AstFight, ADeadCableActorStandsUpAgainWhileCablesRemain)
{
    ASTBoss& boss = Boss();
    GlowingObject* first = boss.m_pCable;
    ASSERT_NE(first, nullptr);
    // Any life state but 0 marks the cable actor as no longer standing. All 4 cables remain, so
    // the boss has cause to raise another.
    first->lifeState = 3;
    Frame(boss);
    Frame(boss);
    ASSERT_NE(boss.m_pCable, nullptr);
    // Comparing addresses is sound because the first actor is not freed before the fixture ends,
    // so a new one cannot land in the same memory.
    EXPECT_NE(boss.m_pCable, first);
    EXPECT_EQ(boss.m_pCable->lifeState, 0);
    EXPECT_EQ(boss.m_pCable->level, 4) << "it carries the cable count";
    // In front of the boss, 7 along its facing from its reference point.
    EXPECT_NEAR(boss.m_pCable->position.z, 7.0f, 0.01f);
}

TEST_F(AstFight, CablesGuardItsFrontAndTheGuardStateGuardsEverySide)
{
    ASTBoss& boss = Boss();
    // The front reaches to a quarter turn, about 1.5708: an angle of 1.57 is guarded and 1.6 is
    // not. A blow of direction class 2 gets through even at 0.3, and so does a finishing blow. In
    // the guard state neither the angle of 2.5 nor class 1 matters.
    const struct {
        const char* why;
        float angleToPlayer;
        int32_t state;
        int32_t directionClass;
        bool finishing;
        bool guarded;
    } cases[] = {
        {"front", 0.3f, kEnemyRoleHold, 0, false, true},
        {"beside, just inside", 1.57f, kEnemyRoleHold, 3, false, true},
        {"behind its facing", 1.6f, kEnemyRoleHold, 1, false, false},
        {"from behind", 0.3f, kEnemyRoleHold, 2, false, false},
        {"a finishing blow", 0.3f, kEnemyRoleHold, 0, true, false},
        {"any side in the guard state", 2.5f, kEnemyRoleGuard, 1, false, true},
    };
    for (const auto& c : cases) {
        boss.m_fSubAngle2Pc = c.angleToPlayer;
        // The index is written directly, without ChangeState, because entering the guard state
        // runs its entry code, which moves on to another state at once.
        boss.machine.currentIndex = c.state;
        hero.finishing = c.finishing;
        EXPECT_EQ(boss.BlocksHit(c.directionClass, 0), c.guarded) << c.why;
    }
    hero.finishing = false;
    boss.machine.currentIndex = kEnemyRoleHold;
    // The same quarter turn decides the flinch window: 0.3 lies behind the cables and gives 0,
    // while 2.0 lies outside and gives 2000.
    boss.m_fSubAngle2Pc = 0.3f;
    EXPECT_EQ(boss.GetFlinchWindow(), 0) << "behind its cables";
    boss.m_fSubAngle2Pc = 2.0f;
    EXPECT_EQ(boss.GetFlinchWindow(), 2000);
    // The angle is still 2.0, which gave 2000 just now, so the 0 comes from the stone attack
    // alone.
    boss.machine.currentIndex = ASTBoss::kStoneAtk;
    EXPECT_EQ(boss.GetFlinchWindow(), 0) << "in its stone attack";
    // With life state 2 the actor no longer stands, and then even the guard state, which blocked
    // this direction class in the table above, lets the blow in.
    boss.m_pCable->lifeState = 2;
    boss.machine.currentIndex = kEnemyRoleGuard;
    EXPECT_FALSE(boss.BlocksHit(1, 0)) << "no cable actor, no guard";
    boss.machine.currentIndex = kEnemyRoleHold;
}

TEST_F(AstFight, ChoosesItsAttackByCablesAndDistance)
{
    ASTBoss& boss = Boss();
    // Returns the set of states reached over a number of draws, with -1 standing for a refused
    // attack. A set ignores how often each came up; it only has to match exactly, so both a stray
    // state and an absent one fail.
    const auto picks = [&](int32_t cables, float distance, int32_t draws) {
        std::set<int32_t> seen;
        for (int32_t i = 0; i < draws; ++i) {
            boss.ChangeState(kEnemyRoleHold);
            // Cables and distance are written after the change of state and before each draw, so
            // every draw starts from the same situation.
            boss.m_nCableRest = cables;
            boss.distToPlayer = distance;
            if (boss.TryStartAttack())
                seen.insert(boss.machine.currentIndex);
            else
                seen.insert(-1);
            boss.ChangeState(kEnemyRoleHold);
            // A field or blast left from one draw would turn the same pick into a refusal in the
            // next and put -1 in the set.
            boss.m_SolYellow.Kill();
            boss.m_SolBlue.Kill();
        }
        return seen;
    };
    // With cables left the near range ends at 200 and without them at 300, the limit itself
    // counting as far. Near there is a single answer, so ten draws are enough.
    EXPECT_EQ(picks(4, 199.9f, 10), (std::set<int32_t>{ASTBoss::kNormalBeam})) << "near with cables";
    EXPECT_EQ(picks(1, 200.0f, 40), (std::set<int32_t>{ASTBoss::kSolYellow, ASTBoss::kNormalBeam, ASTBoss::kStoneAtk}))
        << "at exactly 200 by a draw";
    EXPECT_EQ(picks(0, 299.9f, 10), (std::set<int32_t>{ASTBoss::kFatBeam})) << "near without cables";
    // A far choice has three outcomes, and forty draws give each of them room to appear; one that
    // never came up would fail the comparison.
    EXPECT_EQ(picks(0, 300.0f, 40), (std::set<int32_t>{ASTBoss::kSolBlue, ASTBoss::kSolYellow, ASTBoss::kStoneAtk}));

    // A field or blast that still lives turns its pick into no attack.
    boss.m_nCableRest = 0;
    // Both long-lived effects are now alive, so two of the three far picks must be refused. The
    // stone attack can still be chosen, which is why the loop goes on until a refusal appears.
    boss.m_SolBlue.Hold(AstSolBlue::Create({0, 0, 0}));
    boss.StartSolYellow();
    bool refused = false;
    for (int32_t i = 0; i < 40 && !refused; ++i) {
        boss.distToPlayer = 300.0f;
        refused = !boss.TryStartAttack();
        boss.ChangeState(kEnemyRoleHold);
    }
    EXPECT_TRUE(refused);
    hero.body.life = 0.0f;
    // At distance 10 without cables the boss would otherwise fire its fat beam, so the refusal can
    // only come from the player's life being 0.
    boss.distToPlayer = 10.0f;
    EXPECT_FALSE(boss.TryStartAttack()) << "nothing against a dead player";
}

TEST_F(AstFight, EscapesByTeleportWhenCorneredOrHurtAndBlastsWithoutCables)
{
    ASTBoss& boss = Boss();
    // Little room behind or damage above 50 leads to the teleport, and damage above 10 without
    // cables leads to the blue blast, unless one still lives. A back distance of 500 leaves room
    // enough, so that damage alone decides. 60.000004f is the next float above 60 and already
    // counts as room.
    const struct {
        const char* why;
        int32_t state;
        float back, damage;
        int32_t cables;
        bool blastAlive;
        int32_t to;
    } cases[] = {
        {"cornered, unhurt", kEnemyRoleIdle, 59.0f, 0.0f, 4, false, ASTBoss::kTeleport},
        {"cornered while side stepping", kEnemyRoleSideMove, 59.0f, 0.0f, 4, false, ASTBoss::kTeleport},
        {"room at 60", kEnemyRoleAvoid, 60.000004f, 0.0f, 4, false, kEnemyRoleAvoid},
        {"hurt above 50", kEnemyRolePursuit, 500.0f, 50.5f, 4, false, ASTBoss::kTeleport},
        {"no cables, hurt above 10", kEnemyRoleMeasureDistance, 500.0f, 10.5f, 0, false, ASTBoss::kSolBlue},
        {"a blast still lives", kEnemyRoleMeasureDistance, 500.0f, 10.5f, 0, true, kEnemyRoleMeasureDistance},
        {"cables left", kEnemyRoleMeasureDistance, 500.0f, 10.5f, 2, false, kEnemyRoleMeasureDistance},
        {"not a common state", ASTBoss::kStoneAtk, 10.0f, 60.0f, 4, false, ASTBoss::kStoneAtk},
    };
    for (const auto& c : cases) {
        // The state is set by hand so that its entry code cannot change the values prepared for
        // the row.
        boss.machine.currentIndex = c.state;
        boss.probeDistance[kProbeBack] = c.back;
        boss.totalDamage = c.damage;
        boss.m_nCableRest = c.cables;
        boss.m_SolBlue.Kill();
        if (c.blastAlive)
            boss.m_SolBlue.Hold(AstSolBlue::Create({0, 0, 0}));
        // The check of the global state is called directly, without a frame, so that nothing else
        // has a chance to change the state first.
        boss.astGlobalState.CheckTransition(&boss);
        EXPECT_EQ(boss.machine.currentIndex, c.to) << c.why;
        // The sum is looked at only where an escape is expected; rows that stay put make no claim
        // about it.
        if (c.to == ASTBoss::kTeleport || c.to == ASTBoss::kSolBlue) {
            EXPECT_EQ(boss.totalDamage, 0.0f) << c.why << ": the damage sum starts again";
        }
        boss.ChangeState(kEnemyRoleHold);
    }
}

TEST_F(AstFight, GuardPassesFiveEntriesAndAttacksOnTheSixth)
{
    ASTBoss& boss = Boss();
    // Each of the first five entries turns into keeping distance within the same call, with a
    // timer of 12000, so the guard state is never seen as the current one here.
    for (int32_t entry = 1; entry <= 5; ++entry) {
        boss.ChangeState(kEnemyRoleGuard);
        EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleMeasureDistance) << entry;
        EXPECT_EQ(boss.stateTimer, 12000) << entry;
    }
    boss.ChangeState(kEnemyRoleGuard);
    // The sixth entry may pick either attack, so both are accepted, and the count goes back to 0
    // for the next run of guards.
    EXPECT_TRUE(boss.machine.currentIndex == ASTBoss::kNormalBeam || boss.machine.currentIndex == ASTBoss::kSolYellow)
        << boss.machine.currentIndex;
    EXPECT_EQ(boss.astGuardState.guardCount, 0);
    boss.ChangeState(kEnemyRoleHold);
    // With a yellow field alive the sixth entry always fires the beam.
    boss.StartSolYellow();
    // With no field alive the sixth entry may choose between two attacks, so one beam would prove
    // little. Six rounds of six entries ask for the beam every time, and each round relies on the
    // count having returned to 0.
    for (int32_t round = 0; round < 6; ++round) {
        for (int32_t entry = 1; entry <= 6; ++entry)
            boss.ChangeState(kEnemyRoleGuard);
        EXPECT_EQ(boss.machine.currentIndex, ASTBoss::kNormalBeam);
        boss.ChangeState(kEnemyRoleHold);
    }
}

TEST_F(AstFight, TeleportFlashesFadesMovesToTheFarthestPointAndFadesBackIn)
{
    ASTBoss& boss = Boss();
    boss.ChangeState(ASTBoss::kTeleport);
    ASTBoss::ASTState_Teleport& port = boss.astState_TeleportState;
    EXPECT_NE(port.fxHere.Live(), nullptr);
    EXPECT_FALSE(boss.CanBeHit(9001, 0, false)) << "not while teleporting";
    // Point 2 is the farthest from the origin, as the table of the teleport point test shows.
    const Vec3 target = ASTBoss::kTeleportPointTable[2];
    // The flash lasts 120 frames and more, so the phase is read after 121. Each later wait
    // likewise runs just past the end of its phase.
    Frame(boss, 121);
    EXPECT_EQ(port.phase, 1);
    EXPECT_NE(port.fxThere.Live(), nullptr);
    Frame(boss, 10);
    // The fade takes 4 off each frame, so ten frames leave 215.
    EXPECT_EQ(port.alpha, 255 - 40);
    Frame(boss, 61);
    EXPECT_EQ(port.phase, 2);
    // 71 frames of 4 would come to 284, more than the 255 there was, so the alpha has to stop at 0
    // and not run below it.
    EXPECT_EQ(port.alpha, 0);
    EXPECT_FLOAT_EQ(boss.position.x, target.x);
    EXPECT_FLOAT_EQ(boss.position.z, target.z);
    Frame(boss, 71);
    EXPECT_EQ(port.phase, 3);
    EXPECT_EQ(port.alpha, 255);
    // The last phase is measured by counting frames until the boss leaves the state, and has to
    // take exactly 71.
    const int32_t left = FramesWhileIn(boss, ASTBoss::kTeleport);
    EXPECT_EQ(left, 71);
    EXPECT_TRUE(boss.machine.currentIndex == ASTBoss::kStoneAtk || boss.machine.currentIndex == ASTBoss::kSolYellow)
        << boss.machine.currentIndex;
    EXPECT_EQ(port.fxHere.task, nullptr) << "its flashes end with it";
}

TEST_F(AstFight, ThinBeamHurtsOnceEveryThirtyFramesAndTheFatBeamEveryFrameWithItsDrain)
{
    ASTBoss& boss = Boss();
    ASSERT_TRUE(boss.StartHeadBeam(ASTBoss::kThinBeam));
    EXPECT_FALSE(boss.StartHeadBeam(ASTBoss::kThinBeam)) << "one head beam at a time";
    Frame(boss, 70);
    ASSERT_GE(hero.hits.size(), 2u) << "the beam reached the player";
    // The number of hits depends on when the beam first arrives. A first hit at frame 5 is
    // followed by 35 and 65 and makes three, while one at frame 15 is followed only by 45 and
    // makes two.
    EXPECT_LE(hero.hits.size(), 3u);
    const FakeEnemyPlayer::Hit& hit = hero.hits[0];
    EXPECT_EQ(hit.damage, 3.0f);
    // The knock is the float just above 60. Comparing bits tells it from 60 itself, which a
    // comparison with float tolerance would accept.
    EXPECT_EQ(std::bit_cast<uint32_t>(hit.knock), std::bit_cast<uint32_t>(60.000004f));
    EXPECT_EQ(hit.flags, 4u);
    EXPECT_EQ(hit.attacker, &boss);
    EXPECT_EQ(Plays(ASTBoss::kHurtSound), int32_t(hero.hits.size()));

    // Not hurt: the miss sound at the player and a tenth of the battery.
    hero.hits.clear();
    hero.takesHits = false;
    // Clearing the wait lets the beam strike in the very next frame, without sitting out the rest
    // of its thirty.
    boss.m_nBeamHitWait = 0;
    Frame(boss);
    ASSERT_EQ(hero.hits.size(), 1u);
    EXPECT_EQ(Plays(ASTBoss::kUnhurtSound), 1);
    // The list was not cleared since the beam began, so this also shows that the earlier hits,
    // which did hurt, drained nothing.
    EXPECT_EQ(hero.drains, std::vector<int32_t>{100});

    boss.EndHeadBeam();
    // A new head beam is refused while one lives, so the thin beam gets time to end before the fat
    // one is started.
    Frame(boss, 30);
    ASSERT_EQ(boss.m_HelmetBeam.Live(), nullptr);
    EXPECT_EQ(boss.m_nBeamKind, ASTBoss::kNoBeam);
    hero.hits.clear();
    hero.drains.clear();
    hero.takesHits = true;
    ASSERT_TRUE(boss.StartHeadBeam(ASTBoss::kFatBeamKind));
    Frame(boss, 40);
    ASSERT_GE(hero.hits.size(), 10u) << "the fat beam hits every frame it meets the player";
    EXPECT_EQ(hero.hits.back().damage, 15.0f);
    EXPECT_EQ(hero.hits.back().knock, 100.0f);
    EXPECT_EQ(hero.hits.back().flags, 0x84u);
    // The player takes hits again here, unlike in the drain check of the thin beam, and each hit
    // still comes with a drain of the whole 1000.
    EXPECT_EQ(hero.drains.size(), hero.hits.size()) << "a full drain with every hit, hurt or not";
    EXPECT_EQ(hero.drains.back(), 1000);
}

TEST_F(AstFight, ASlashIntoTheThinBeamStartsTheBindAndAWonBindSendsTheBeamBack)
{
    ASTBoss& boss = Boss();
    // The player stands 50 in front of the boss and is turned by half a circle.
    PutPlayer({0.0f, 0.0f, 50.0f}, kAstTestPi);
    hero.busy = true;
    hero.slashing = true;
    ASSERT_TRUE(boss.StartHeadBeam(ASTBoss::kThinBeam));
    // The loop ends with the first bind and gives up after 40 frames, so a beam that is never
    // caught fails the test and does not hang it.
    for (int32_t i = 0; i < 40 && hero.bindsWith.empty(); ++i) {
        boss.distToPlayer = 50.0f;
        Frame(boss);
    }
    ASSERT_EQ(hero.bindsWith, std::vector<Actor*>{&boss});
    EXPECT_TRUE(hero.hits.empty()) << "a caught beam does not hurt";
    EXPECT_EQ(boss.m_bBeamClashed, 1);

    // The player wins: the beam turns back, and once it has come back the boss reels.
    boss.m_vBladePoint = {0.0f, 10.0f, 40.0f};
    boss.HookC();
    EXPECT_EQ(boss.m_bBeamReflected, 1);
    // The reel motion has to be asked for now, while the beam is marked as turned back, because
    // the next frame clears both marks.
    EXPECT_EQ(boss.SelectDamageMotion(), 31);
    Frame(boss);
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleDamage);
    EXPECT_EQ(boss.m_bBeamReflected, 0);
    EXPECT_EQ(boss.m_bBeamClashed, 0);
}

TEST_F(AstFight, AWonBindEndsInABlowOnThePlayerOnceItsSceneIsOver)
{
    ASTBoss& boss = Boss();
    // The state is written directly, so the hook runs without whatever entering that state would
    // have started.
    boss.machine.currentIndex = ASTBoss::kTuba;
    boss.HookB();
    EXPECT_EQ(boss.m_bBindLostScene, 1);
    EXPECT_NE(hero.body.flags & kActorNoGroundSnap, 0u);
    // Throwing the scene away counts as its end, and the next frame deals the blow that was
    // waiting for it.
    MiniDemo::Discard();
    Frame(boss);
    EXPECT_EQ(boss.m_bBindLostScene, 0);
    ASSERT_EQ(hero.hits.size(), 1u);
    EXPECT_EQ(hero.hits[0].damage, 5.0f);
    EXPECT_EQ(hero.knockFlats, 1);
    EXPECT_EQ(hero.body.flags & kActorNoGroundSnap, 0u) << "the scene's mark comes off again";
    // Idle may hand over to another state within the same frame, so the test asks only that the
    // old state was left.
    EXPECT_NE(boss.machine.currentIndex, ASTBoss::kTuba) << "back to its idle and on";
}

TEST_F(AstFight, BlueBlastKillsWithinTwelveTimesItsScaleWhileItSpreads)
{
    ASTBoss& boss = Boss();
    // At scale 1 the reach is 12. The blast stands at z 50 like the player, so x alone is the
    // distance: 11.9 is hit and 12.1 is not.
    const struct {
        const char* why;
        Vec3 player;
        int32_t phase;
        bool hittable;
        bool hit;
    } cases[] = {
        {"inside while spreading", {11.9f, 0.0f, 50.0f}, AstSolBlue::kSpread, true, true},
        {"outside", {12.1f, 0.0f, 50.0f}, AstSolBlue::kSpread, true, false},
        {"still appearing", {0.0f, 0.0f, 50.0f}, AstSolBlue::kAppear, true, false},
        {"the player cannot be hit", {0.0f, 0.0f, 50.0f}, AstSolBlue::kSpread, false, false},
    };
    for (const auto& c : cases) {
        hero.hits.clear();
        boss.m_SolBlue.Kill();
        AstSolBlue* blast = AstSolBlue::Create({0.0f, 0.0f, 50.0f});
        boss.m_SolBlue.Hold(blast);
        // Phase and scale are forced after creation, so a row does not have to wait for the blast
        // to grow.
        blast->phase = c.phase;
        blast->scale = 1.0f;
        PutPlayer(c.player);
        hero.hittable = c.hittable;
        hero.lockOn = &boss;
        boss.Think();
        ASSERT_EQ(hero.hits.size(), c.hit ? 1u : 0u) << c.why;
        if (c.hit) {
            EXPECT_EQ(hero.hits[0].damage, 999.0f);
            EXPECT_EQ(hero.hits[0].flags, 0x88u);
            // The hit recorded the player's flag as 1 at the moment of the blow, while the next
            // line finds it 0 again, so it is raised for this one blow only.
            EXPECT_EQ(hero.hits[0].enemyHitFlag, 1) << "no guard turns it aside";
            EXPECT_EQ(hero.enemyHitFlag, 0);
            EXPECT_EQ(hero.lockOn, nullptr) << "the lock-on is let go";
        }
    }
    hero.hittable = true;
}

TEST_F(AstFight, StonesRiseAroundItAndNoneWhileThePlayerIsProtected)
{
    ASTBoss& boss = Boss();
    for (int32_t i = 0; i < 3; ++i)
        boss.LaunchStone();
    int32_t used = 0;
    for (ASTBoss::StoneRecord& record : boss.m_Stones) {
        AstStoneAtk* stone = record.stone.Live();
        if (stone == nullptr)
            continue;
        ++used;
        const float r = std::sqrt(stone->position.x * stone->position.x + stone->position.z * stone->position.z);
        // The boss stands at the origin, so the length of the stone's own position is its distance
        // from the boss.
        EXPECT_GE(r, 20.0f);
        EXPECT_LE(r, 60.0f);
        // The stones point at a member of the boss itself, so that point must live as long as they
        // do.
        EXPECT_EQ(stone->target, &boss.m_vPcPoint);
    }
    EXPECT_EQ(used, 3);
    hero.protectedFlag = true;
    boss.LaunchStone();
    int32_t after = 0;
    // This sums the marks of used records, where the loop above counted live stones. Three before
    // and three after means the protected player drew no fourth stone.
    for (ASTBoss::StoneRecord& record : boss.m_Stones)
        after += record.used;
    EXPECT_EQ(after, 3);
}

TEST_F(AstFight, ThePlayersTauntDrainsItsBatteryAndDrawsTheBeamFromAnAggressiveBoss)
{
    ASTBoss& boss = Boss();
    boss.ChangeState(kEnemyRoleIdle);
    // These have to be set after entering idle and before Think, which reads them to decide
    // whether the taunt draws the beam.
    boss.aggressionMode = 1;
    boss.moodCountdown = 10;
    hero.body.motionId = hero.SetMotionNumber(155);
    boss.Think();
    EXPECT_EQ(Plays(ASTBoss::kAnswerSound), 1);
    EXPECT_EQ(hero.drains, std::vector<int32_t>{200});
    EXPECT_EQ(boss.machine.currentIndex, ASTBoss::kNormalBeam);
    // The player's motion has not changed, so the taunt would count again if the sound still
    // playing did not hold it back.
    boss.Think();
    EXPECT_EQ(Plays(ASTBoss::kAnswerSound), 1) << "not while its answer still plays";
}

} // namespace
