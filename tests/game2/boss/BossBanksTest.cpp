// The boss classes' banks: what each registers at which index (shared singletons or its own embedded
// states, by their names), how the bank starts at load, the fields its states start with, the constant
// answers each class gives, and what each gives back when destroyed.
#include <bit>
#include <functional>
#include <typeinfo>
#include <cstdint>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "game2/boss/ASTBoss.h"
#include "game2/boss/BatBoss.h"
#include "game2/boss/BikeJPYBoss.h"
#include "game2/boss/BossClasses.h"
#include "game2/boss/BreathBoss.h"
#include "game2/boss/CEWBoss.h"
#include "game2/boss/DSLBoss.h"
#include "game2/boss/DSRBoss.h"
#include "game2/boss/FannelBoss.h"
#include "game2/boss/GSRBoss.h"
#include "game2/boss/GYNBoss.h"
#include "game2/boss/JPYBoss.h"
#include "game2/boss/VersusFighter.h"
#include "game2/boss/LEZBoss.h"
#include "game2/boss/MGNBoss.h"
#include "game2/boss/MOEBoss.h"
#include "game2/boss/POPBoss.h"
#include "game2/boss/RKTBoss.h"
#include "game2/boss/SDPBoss.h"
#include "game2/boss/SKEBoss.h"
#include "game2/boss/SPUBoss.h"
#include "game2/enemy/BossBankStates.h"
#include "game2/enemy/BossStatesFixture.h"
#include "support/game2/FakeVersusFighterState.h"
#include "support/game2/RecordingTask.h"

namespace {

// An actor made by the boss factory, unloaded and deleted with its owner.
struct MadeBoss {
    // Owned by this holder. It may be null when nothing was made, and the destructor then does
    // nothing.
    Actor* actor = nullptr;

    explicit MadeBoss(int32_t kind) : actor(NewBossOfKind(kind)) {}
    // The finished flag goes up before Unload, so Unload runs on an actor already marked as ended,
    // and the delete comes last because Unload still works on the object.
    ~MadeBoss()
    {
        if (actor == nullptr)
            return;
        actor->finished = 1;
        actor->Unload();
        delete actor;
    }
    // A copy would hold the same pointer, and the second destructor would unload and delete an
    // actor already gone.
    MadeBoss(const MadeBoss&) = delete;
    MadeBoss& operator=(const MadeBoss&) = delete;
    // Null for an actor that is not built on the enemy base, as kind 35 shows below. Tests of that
    // kind go through actor instead.
    EnemyBase* Enemy() const { return AsEnemyBase(actor); }
};

// Adds the bank printout to the shared fixture. Comparing whole banks as text shows a missing,
// extra, moved or renamed entry in one failure message.
class BossBanks : public BossStatesFixture {
protected:
    // The bank as "index:name" words in index order, a member of the boss marked with "*": an entry is a
    // member when a second boss of the class registers another object there, shared when the same one.
    static std::string Bank(EnemyBase& one, EnemyBase& two)
    {
        // Empty slots are skipped but the index is printed with each entry, so a gap shows as a
        // jump: "5:CmDamage 7:CmGuard" means that slot 6 holds nothing.
        std::string text;
        for (int32_t i = 0; i < StateMachine::kStateCount; ++i) {
            BossState* state = one.machine.states[i];
            if (state == nullptr)
                continue;
            // A state may give no name. It is printed as "(null)" because building a std::string
            // from a null pointer is undefined.
            const char* name = state->GetName();
            text += (text.empty() ? "" : " ") + std::to_string(i) + ":" + (name != nullptr ? name : "(null)") +
                    (two.machine.states[i] != state ? "*" : "");
        }
        return text;
    }
};

// One class's expected bank and start. The four values of start are, in order, the first state's
// index, the global state's index (-1 for none), whether the global state is entered before the
// first, and whether the first switch goes through the enemy rather than straight to the machine.
struct BankCase {
    int32_t kind;
    const char* bank;
    BossBankStart start;
};

// One row a kind. Kind 35 has no row because its class has another machine and is not an enemy; it
// has its own test at the end. A start such as {14, 16, true, false} reads: enter global state 16,
// then state 14, directly on the machine. The first state need not be the idle role: kind 30
// starts at 11 and kind 34 at 21.
const BankCase kBankCases[] = {
    {18,
     "0:CmDebug 1:CmIdle 2:CmPursuit 3:CmMeasureDist 4:CmSideMove 5:CmDamage 7:CmGuard 8:CmDeath 9:CmTuba "
     "10:CmFinish 11:SKEAtkCmbA* 12:SKEAtkA* 13:SKEAtkB* 14:SKEAtkC* 15:SKEAtkD* 16:SKEAtkE* 17:SKEAtkF* "
     "18:SKEAtkG*",
     {1, -1, false, false}},
    {19,
     "0:CmDebug 1:CmIdle 2:CmPursuit 3:CmMeasureDist 4:CmSideMove 5:CmDamage* 7:CmGuard 8:CmDeath 9:CmTuba "
     "11:SPUAtkCmbA* 12:SPUAtkA* 13:SPUAtkB* 14:SPUAtkC* 15:SPUAtkD* 16:SPUAtkE*",
     {1, -1, false, false}},
    {20,
     "0:CmDebug 1:CmIdle* 2:CmPursuit 3:CmMeasureDist 4:CmSideMove 5:DSLDamage* 6:DSLAvoid* 7:DSLGuard* "
     "8:DSLDeath* 9:CmTuba 11:DSLBeam* 12:DSLSpark* 13:DSLCanon* 14:DSLBuster* 15:DSLMunt* 16:DSLFlightAtk* "
     "17:DSLRestore* 18:DSLRevive* 19:DSLAirMove* 20:DSLAtkPosMove*",
     {1, -1, false, true}},
    {21,
     "0:CmDebug 1:CmIdle* 2:CmPursuit* 3:CmMeasureDist 4:CmSideMove 5:DSRDamage* 6:DSRAvoid* 7:DSRGuard* "
     "8:DSRDeath* 9:CmTuba 11:DSRCombo* 12:DSRBeam* 13:DSRSpark* 14:DSRBuster* 15:DSRMunt* 16:DSRFlightAtk* "
     "17:DSRRestore* 18:DSRRevive* 19:DSLAirMove*",
     {1, -1, false, false}},
    {22,
     "0:CmDebug 1:LsBossIdleState 2:GSRPursuitState 3:LsBossMeasureDistState 4:LsBossSideMoveState "
     "5:GSRDamageState 6:GSRAvoidState 7:LsBossGuardState 8:CmDeath 9:CmTuba 11:GsrGetRunAwayPointState "
     "13:GSRScythComboState* 14:GSRScyth2GunComboState* 15:GSRMidRangeShootAtkState* 16:GSRSnipingState* "
     "17:GsrSwitchWepState* 18:GSRGoSnipePlaceDemoState* 19:GSRDropAttackState* 20:GSRFadeMoveState* "
     "21:GSRGlobalState* 22:GSRSSummerSaltAtkState* 23:GSRFloatState*",
     {1, 21, false, false}},
    {23,
     "0:CmDebug 1:CmIdle 2:CmPursuit 3:CmMeasureDist 4:CmSideMove 5:POPDamage* 6:POPAvoid* 8:CmDeath 9:CmTuba "
     "11:POPCombo* 12:POPRoar* 13:POPFingerPoison* 14:POPVomit* 15:POPPoisonEye* 16:POPTackle* 17:POPAirMove*",
     {1, -1, false, true}},
    {24,
     "0:CmDebug 1:LsBossIdleState 2:LsBossPursuitState 3:LsBossMeasureDistState 4:LsBossSideMoveState "
     "5:LsBossDamageState 6:JPYAvoidState* 7:LsBossGuardState 8:CmDeath 9:CmTuba 13:JPYAtkState_2DanCombo* "
     "14:JPYAtkState_Tadan* 15:JPYAtkState_Tosshin* 16:JPYAtkState_BeamDragon* 17:JPYAtkState_Catch* "
     "18:JPYAtkState_Stomping* 19:JPYGlobalState*",
     {1, 19, false, false}},
    {25,
     "0:CmDebug 1:GYNIdleState* 2:LsBossPursuitState 3:LsBossMeasureDistState 4:LsBossSideMoveState "
     "5:GYNDamageState* 6:GYNAvoidState* 7:LsBossGuardState 8:CmDeath 9:CmTuba 11:GynGetRunAwayPointState* "
     "13:GYNAtkState_2DanBinta* 14:GYNAtkState_SonicWave* 15:GYNAtkState_SummerSalt* 16:GYNAtkState_Catch* "
     "17:GYNAtkState_MissileRadiCase* 18:GYNAtkState_RadCtrl_Chan* 19:GYNAtkState_RadCtrl_Gun* "
     "20:GYNAtkState_RadCtrl_Bomb* 21:GYNAtkState_RadCtrl_Conveyor* 22:GYNState_Change2RajikaseMode* "
     "23:GYNState_Change2TeMode* 24:GYNGlobalState*",
     {1, 24, true, false}},
    {26,
     "0:CmDebug 1:CmIdle 2:CmPursuit 3:CmMeasureDist 4:CmSideMove 5:CmDamage 7:CmGuard 8:CmDeath 9:CmTuba "
     "11:MGNAtkCmbA* 12:MGNAtkCmbB* 13:MGNAtkCmbC* 14:MGNAtkCmbD* 15:MGNAtkA* 16:MGNLOSTPC*",
     {1, -1, false, false}},
    {27,
     "0:CmDebug 1:LsBossIdleState 2:MOEPursuitState 3:MOEMeasureDistState 4:LsBossSideMoveState "
     "5:LsBossDamageState 6:MOEAvoidState* 7:LsBossGuardState 8:CmDeath 9:CmTuba 13:MOEGlobalState* "
     "14:MOEAtkState_OneTwoPunch* 15:MOEAtkState_Binta* 16:MOEAtkState_DropHummer* 17:MOEAtkState_DoubleLariat* "
     "18:MOEAtkState_FingerMissile* 19:MOEAtkState_CannonBeam* 20:MOEAtkState_RocketPunch* 21:MOEAtkState_Catch*",
     {1, 13, false, false}},
    {28, "0:CmDebug 1:LEZIdel* 5:LEZDamage* 8:CmDeath 11:Quake* 12:LEZMove* 13:LEZBeam* 14:LEZArm*",
     {1, -1, false, true}},
    {29,
     "0:CmDebug 1:CEWIdleState* 2:CmPursuit 3:CmMeasureDist 4:CmSideMove 5:CEWDamageState* 6:CmAvoid "
     "8:CEWDeathState* 9:CmTuba 11:CEWGlobalState* 12:CEWAtkState_Mekuramasi* 13:CEWAtkState_CoinGun* "
     "14:CEWAtkState_MachineGun* 15:CEWAtkState_Binta* 16:CEWState_ReloadPaper* 17:CEWState_GoOtherFloor*",
     {1, 11, true, true}},
    {30,
     "0:CmDebug 5:Damage* 8:CmDeath 9:CmTuba 11:PointMove* 12:FannelOpen* 13:FannelIdle* 14:FannelClose* "
     "15:SmallAtk* 16:BigAtk* 17:RotBeam* 18:SettBeam* 19:Bom*",
     {11, -1, false, true}},
    {31,
     "0:CmDebug 1:CmIdle 2:CmPursuit 3:CmMeasureDist 4:CmSideMove 5:CmDamage 6:Avoid* 7:Guard* 8:CmDeath "
     "9:CmTuba 11:Combo* 12:Corkscrew* 13:DoubleChop* 14:BatAtk* 15:PizzaBomb* 16:MomentAtk* 17:MomentMove* "
     "18:CorkMom*",
     {1, -1, false, true}},
    {32, "0:CmDebug 1:Idle* 5:Damage* 8:CmDeath 9:Tuba* 11:Breath* 12:Punch* 13:Chop* 14:Beam*",
     {1, -1, false, true}},
    {33,
     "0:CmDebug 1:ASTIdleState* 2:ASTPursuitState* 3:ASTMeasureDistState* 4:LsBossSideMoveState "
     "5:LsBossDamageState 6:ASTAvoidState* 7:ASTGuardState* 8:CmDeath 9:ASTTubaState* 11:ASTGlobalState* "
     "12:ASTAtkState_StoneAtk* 13:ASTAtkState_NormalBeam* 14:ASTAtkState_FatBeam* 15:ASTAtkState_SOL_Yellow* "
     "16:ASTAtkState_SOL_Blue* 17:ASTAtkState_Catch* 18:ASTState_Teleport*",
     {1, 11, true, true}},
    {34,
     "0:CmDebug 1:LsBossIdleState 2:LsBossPursuitState 3:LsBossMeasureDistState 4:LsBossSideMoveState "
     "5:RKTState_RktDamageState* 6:LsBossAvoidState 7:LsBossGuardState 8:CmDeath 9:RKTTubaState* "
     "13:RKTGlobalState* 14:RKTState_LiftUp* 15:RKTState_LiftDown* 16:RKTState_AtkCombo3Dan* "
     "17:RKTState_AtkTadan* 18:RKTState_SippoKiri* 19:RKTState_KyuKoka* 20:RKTState_ThroughBeam* "
     "21:RKTIdleState* 22:RKTState_PositioningToLiftUp*",
     {21, 13, true, true}},
    {36, "1:Idle* 5:Damage* 8:SDPDeath* 11:Combo* 12:Guard* 13:Beam* 14:Move*", {1, -1, false, true}},
    {37,
     "0:CmDebug 1:BikeJPYIdleState* 2:CmPursuit 3:CmMeasureDist 4:CmSideMove 5:BikeJPYDamageState* 6:CmAvoid "
     "7:CmGuard 8:CmDeath 9:CmTuba 11:BikeJPYRotateState* 12:BikeJPYTossinState* 13:BikeJPYBreakState* "
     "14:BikeJPYHangOnState* 15:BikeJPYPiyoriState* 16:BikeJPYGlobalState*",
     {14, 16, true, false}},
};

// The start each class declares.
BossBankStart DeclaredStart(int32_t kind)
{
    // Kind 37 falls to the default, and so would any kind without a case here. A new row in the
    // table therefore needs its own case, or it is compared with the bike's start.
    switch (kind) {
    case 18: return SKEBoss::kBankStart;
    case 19: return SPUBoss::kBankStart;
    case 20: return DSLBoss::kBankStart;
    case 21: return DSRBoss::kBankStart;
    case 22: return GSRBoss::kBankStart;
    case 23: return POPBoss::kBankStart;
    case 24: return JPYBoss::kBankStart;
    case 25: return GYNBoss::kBankStart;
    case 26: return MGNBoss::kBankStart;
    case 27: return MOEBoss::kBankStart;
    case 28: return LEZBoss::kBankStart;
    case 29: return CEWBoss::kBankStart;
    case 30: return FannelBoss::kBankStart;
    case 31: return BatBoss::kBankStart;
    case 32: return BreathBoss::kBankStart;
    case 33: return ASTBoss::kBankStart;
    case 34: return RKTBoss::kBankStart;
    case 36: return SDPBoss::kBankStart;
    default: return BikeJPYBoss::kBankStart;
    }
}

// Checks each class three ways: the registered bank against the table, the start the class
// declares against the table, and the machine's indices after a real load against the same start.
TEST_F(BossBanks, EveryClassRegistersItsBankEntersItsFirstStateAndIgnoresItsEmptyRoles)
{
    for (const BankCase& c : kBankCases) {
        SCOPED_TRACE(c.kind);
        // The second boss is there only for comparison. Both must be loaded before Bank is called,
        // since the states are registered during the load, and both must be alive so that their
        // embedded states have different addresses.
        MadeBoss one(c.kind), two(c.kind);
        ASSERT_NE(one.Enemy(), nullptr);
        EnemyBase& boss = *one.Enemy();
        EXPECT_EQ(boss.kind, c.kind);
        EXPECT_EQ(boss.machine.currentIndex, -1) << "nothing registered before the load";
        ASSERT_TRUE(boss.LoadResources());
        ASSERT_TRUE(two.Enemy()->LoadResources());
        EXPECT_EQ(Bank(boss, *two.Enemy()), c.bank);

        // The declared constant and the result of the load are checked apart, so a bank that is
        // filled with something other than its class's own constant is noticed as well.
        const BossBankStart declared = DeclaredStart(c.kind);
        EXPECT_EQ(declared.first, c.start.first);
        EXPECT_EQ(declared.global, c.start.global);
        EXPECT_EQ(declared.globalFirst, c.start.globalFirst);
        EXPECT_EQ(declared.throughEnemy, c.start.throughEnemy);
        EXPECT_EQ(boss.machine.globalIndex, c.start.global);
        // The first state was entered; an idle that passes straight on leaves it as the previous one.
        EXPECT_TRUE(boss.machine.currentIndex == c.start.first || boss.machine.previousIndex == c.start.first)
            << boss.machine.currentIndex << " after " << boss.machine.previousIndex;

        // Read after the load and not taken from the table, because the first state may already
        // have passed on to another one.
        const int32_t current = boss.machine.currentIndex;
        for (int32_t role = kEnemyRoleHold; role <= kEnemyRoleFinish; ++role) {
            if (boss.machine.states[role] != nullptr)
                continue;
            // This is the enemy's own switch, not the machine's. The index must stay as it was for
            // each empty role, so a request for a role the class lacks leaves the running state in
            // place.
            boss.ChangeState(role);
            EXPECT_EQ(boss.machine.currentIndex, current) << "a switch to the empty role " << role;
        }
    }
}

// Each row names a kind, a bank index, a reader that turns the state's fields into a list of
// integers, and the list expected. One loop can then check states whose classes share no fields.
TEST_F(BossBanks, StatesStartWithTheFieldsOfTheirClasses)
{
    // Wraps a braced list as a vector, so the longer readers can return their fields in one line.
    // Their order must match the expected list.
    const auto ints = [](std::initializer_list<int32_t> values) { return std::vector<int32_t>(values); };
    // A state of another class gives an empty list, which fails the comparison and lets the loop
    // go on. The readers that cast to a reference throw std::bad_cast instead, which ends the
    // test.
    const auto guard = [](BossState* s) {
        auto* g = dynamic_cast<CmGuard*>(s);
        return g != nullptr ? std::vector<int32_t>{g->guardTime, g->guardLimit} : std::vector<int32_t>{};
    };
    const auto down = [](BossState* s) {
        auto* d = dynamic_cast<CmDamage*>(s);
        return d != nullptr ? std::vector<int32_t>{d->downTime} : std::vector<int32_t>{};
    };
    const struct {
        int32_t kind, index;
        std::function<std::vector<int32_t>(BossState*)> fields;
        std::vector<int32_t> expected;
    } cases[] = {
        {19, 5, down, {12000}},
        {20, 1, [](BossState* s) { return std::vector<int32_t>{dynamic_cast<CmIdle&>(*s).duration}; }, {12000}},
        {20, 7, guard, {12000, 6}},
        {20, 18, [](BossState* s) { return std::vector<int32_t>{dynamic_cast<DSLBoss::DSLRevive&>(*s).count}; }, {1}},
        {21, 2, [](BossState* s) { return std::vector<int32_t>{dynamic_cast<CmPursuit&>(*s).duration}; }, {36000}},
        {21, 7,
         [&](BossState* s) {
             // This guard has a count of its own beside commonCount. Both are read so that neither
             // can start at something other than 0 unnoticed: {12000, 0, 6, 0} is time, common
             // count, limit, own count.
             auto& g = dynamic_cast<DSRBoss::DSRGuard&>(*s);
             return ints({g.guardTime, g.commonCount, g.guardLimit, g.count});
         },
         {12000, 0, 6, 0}},
        {28, 11,
         [&](BossState* s) {
             auto& q = dynamic_cast<LEZBoss::Quake&>(*s);
             return ints({q.zone, q.variant, q.stepLength, q.stepsLeft, q.stepTime, q.dropSoundDone, q.dropHitDone});
         },
         {0, 0, 0, 0, 0, 0, 0}},
        {28, 13, [&](BossState* s) { return ints({dynamic_cast<LEZBoss::LEZBeam&>(*s).hit}); }, {0}},
        {30, 5, down, {52000}},
        {31, 7, guard, {12000, 4}},
        {32, 5, down, {36000}},
        {36, 5, down, {36000}},
        {37, 11,
         [&](BossState* s) {
             // The sound ids are cast to fit the integer list. They are read without the spin ever
             // having been entered, since this boss starts in state 14 with global state 16, so -1
             // is the value before any loop is started.
             auto& spin = dynamic_cast<BikeJPYBoss::BikeJPYRotateState&>(*s);
             return ints({int32_t(spin.sounds[0]), int32_t(spin.sounds[1])});
         },
         {-1, -1}},
        {22, 2, [](BossState* s) { return std::vector<int32_t>{dynamic_cast<GSRPursuitState&>(*s).duration}; }, {36000}},
        {22, 5, down, {12000}},
        {27, 3, [](BossState* s) { return std::vector<int32_t>{dynamic_cast<MOEMeasureDistState&>(*s).duration}; },
         {36000}},
        {33, 7,
         [&](BossState* s) {
             auto& g = dynamic_cast<ASTBoss::ASTGuardState&>(*s);
             return ints({g.guardWait, g.guardCount, g.guardLimit});
         },
         {12000, 0, 15}},
        {33, 18,
         [&](BossState* s) {
             // The alpha starts at 255 and not at 0 like the two fields before it, so a state that
             // merely clears all its fields would fail here.
             auto& t = dynamic_cast<ASTBoss::ASTState_Teleport&>(*s);
             return ints({t.phase, t.timer, t.alpha});
         },
         {0, 0, 255}},
        {34, 21, [](BossState* s) { return std::vector<int32_t>{dynamic_cast<RKTBoss::RKTIdleState&>(*s).duration}; },
         {12000}},
        {25, 20, [](BossState* s) { return std::vector<int32_t>{dynamic_cast<GYNBoss::GYNAtkState_RadCtrl_Bomb&>(*s).flag}; },
         {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " at " + std::to_string(c.index));
        MadeBoss made(c.kind);
        // The load also enters the first state. For kind 20 at index 1 and kind 34 at index 21 the
        // state read is that first state, so its value is the one that remains after the entry,
        // not just after construction.
        ASSERT_TRUE(made.Enemy()->LoadResources());
        BossState* state = made.Enemy()->machine.states[c.index];
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(c.fields(state), c.expected);
    }
}

// Kinds 20 and 21 both register a "DSLAirMove" at index 19. The name therefore does not identify a
// state's class, and code that tells states apart must not rely on it.
TEST_F(BossBanks, TwoBossesOfAClassHaveTheirOwnStatesOfTheSameNameAsDifferentClasses)
{
    MadeBoss left(20), right(21);
    ASSERT_TRUE(left.Enemy()->LoadResources());
    ASSERT_TRUE(right.Enemy()->LoadResources());
    BossState* leftAir = left.Enemy()->machine.states[19];
    BossState* rightAir = right.Enemy()->machine.states[19];
    // Both pointers are checked before typeid, which throws std::bad_typeid when given a
    // dereferenced null pointer.
    ASSERT_NE(leftAir, nullptr);
    ASSERT_NE(rightAir, nullptr);
    EXPECT_STREQ(leftAir->GetName(), rightAir->GetName());
    // The pointers are dereferenced on purpose: typeid then gives the class of the object itself,
    // while typeid of the pointers would be BossState* on both sides.
    EXPECT_NE(typeid(*leftAir), typeid(*rightAir));
    // The own idle of the first twin is not the shared idle, though it names itself the same.
    EXPECT_NE(left.Enemy()->machine.states[1], CmIdle::Instance());
    EXPECT_STREQ(left.Enemy()->machine.states[1]->GetName(), CmIdle::Instance()->GetName());
}

TEST_F(BossBanks, TheBankStartsWithTheGlobalStateBeforeOrAfterTheFirstAndThroughTheEnemyWhenAsked)
{
    // All three fakes write to one trace, so the text shows the order of entries across states and
    // not just that each was entered.
    CallTrace calls;
    FakeBossState idle(calls, "idle"), first(calls, "first"), global(calls, "global");
    // The last two rows differ only in throughEnemy. With the player in state 13, the direct start
    // still enters 11, while the start through the enemy ends in 1. The global state is entered in
    // both, so it is not diverted.
    const struct {
        const char* why;
        BossBankStart start;
        int32_t playerState;
        const char* trace;
        int32_t current;
    } cases[] = {
        {"global after the first", {11, 12, false, false}, 0, "first.enter global.enter", 11},
        {"global first", {11, 12, true, false}, 0, "global.enter first.enter", 11},
        {"no global", {11, -1, false, false}, 0, "first.enter", 11},
        {"straight to the machine", {11, 12, true, false}, 13, "global.enter first.enter", 11},
        // The enemy's own switch sends every switch to idle while the player holds the world.
        {"through the enemy", {11, 12, true, true}, 13, "global.enter idle.enter", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A new boss each round, so every start begins with no current and no previous state,
        // which the empty names confirm.
        FakeBoss target;
        EXPECT_STREQ(target.machine.GetCurrentStateName(), "");
        EXPECT_STREQ(target.machine.GetPreviousStateName(), "");
        // Set before the bank is filled, because the first switch happens inside FillBossBank and
        // looks at the player's state then.
        hero.mainState = c.playerState;
        calls.calls.clear();
        // Index 1 is registered although no row starts there, because the diverted switch needs an
        // idle to land in.
        FillBossBank(target, {{1, &idle}, {11, &first}, {12, &global}}, c.start);
        EXPECT_EQ(calls.Text(), c.trace);
        EXPECT_EQ(target.machine.currentIndex, c.current);
        EXPECT_EQ(target.machine.globalIndex, c.start.global);
        EXPECT_STREQ(target.machine.GetCurrentStateName(), c.current == 1 ? "idle" : "first");
        // Still empty after the start: exactly one switch was made, from no state at all, and
        // entering the global state does not count as one.
        EXPECT_STREQ(target.machine.GetPreviousStateName(), "");
    }
    hero.mainState = 0;
}

// The bosses here are made but never loaded, so these answers have to come from the class and its
// constructor, not from resources or a filled bank.
TEST_F(BossBanks, EachClassGivesItsConstantAnswers)
{
    const struct {
        int32_t kind, deathSound, stunMotion;
        const char* finishDemo;
        bool stunnable, knockedBack;
    } cases[] = {
        {18, 377, 55, "0102", true, true}, {19, 381, 59, "", true, true},  {20, 385, -1, "", true, true},
        {21, 385, -1, "", true, true},     {22, 388, 58, "", true, true},  {23, 382, 55, "", true, true},
        {24, 386, 57, "", true, true},     {25, 378, 79, "", true, true},  {26, 380, 60, "", true, true},
        {27, 387, -1, "", true, true},     {28, 383, -1, "", false, false}, {29, 384, -1, "", true, true},
        {30, 391, -1, "", true, true},     {31, 392, 65, "", true, true},  {32, 393, -1, "", false, true},
        {33, 389, -1, "", false, true},    {34, 390, 68, "", true, true},  {36, 379, -1, "", true, true},
        {37, -1, -1, "", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        MadeBoss made(c.kind);
        EnemyBase& boss = *made.Enemy();
        EXPECT_EQ(boss.GetDeathSoundId(), c.deathSound);
        EXPECT_EQ(boss.GetStunMotion(), c.stunMotion);
        // A class with no finish demo answers an empty string, not null. This check comes first so
        // that the two cases are told apart.
        ASSERT_NE(boss.GetFinishDemoName(), nullptr);
        EXPECT_STREQ(boss.GetFinishDemoName(), c.finishDemo);
        // With the marker present a stunnable class must answer true, so the false of kinds 28, 32
        // and 33 comes from the class and not from a missing effect.
        ASSERT_TRUE(boss.CreateTargetMarker());
        EXPECT_EQ(boss.IsStunned(), c.stunnable) << "while its stun effect runs";
        boss.DestroyTargetMarker();
        EXPECT_EQ(boss.IsKnockedBackByHits(), c.knockedBack);
        // The flags of the actor: the model-shown flag (cleared here), and the two queries.
        boss.SetModelShown(false);
        EXPECT_EQ(boss.GetFlag4(), c.kind == 31);
        EXPECT_EQ(boss.QueryA(), c.kind != 32);
        EXPECT_EQ(boss.QueryN(), c.kind != 32);
        // Addresses are compared, not coordinates. On an unloaded boss the two positions could be
        // equal, and a caller holding the reference needs the member that keeps being updated.
        EXPECT_EQ(boss.GetPositionRef(), c.kind == 30 || c.kind == 32 ? &boss.navelPosition : &boss.position);
        if (BossBase* based = AsBossBase(&boss); based != nullptr && c.kind == 33) {
            // Drawn once and kept, because a second call could give another number than the one
            // tested and printed.
            const float push = based->GetEvadePower();
            EXPECT_TRUE(push >= 40.0f && push <= 80.0f) << "a drawn push of 40 to 80: " << push;
        } else if (based != nullptr) {
            // Compared by bits, since the value for kind 25 is one step above 30: 0x41F00000 is
            // 30.0f, and the next float, 0x41F00001, is about 30.000002. A comparison with a
            // tolerance would accept plain 30. The 0u stands for positive zero, so a negative zero
            // would fail too.
            const uint32_t push = c.kind == 25 ? 0x41F00001u : c.kind == 24 ? std::bit_cast<uint32_t>(20.0f) : 0u;
            EXPECT_EQ(std::bit_cast<uint32_t>(based->GetEvadePower()), push);
        }
    }
    MadeBoss gunner(22);
    auto& gsr = dynamic_cast<GSRBoss&>(*gunner.actor);
    // The addresses of the two array slots serve as two different non-null pointers. The getters
    // only have to hand them back, so nothing may be read through them.
    Model* own[2] = {reinterpret_cast<Model*>(&gsr.weaponModels[0]), reinterpret_cast<Model*>(&gsr.weaponModels[1])};
    gsr.weaponModels[GSRBoss::kRightScythe] = own[0];
    gsr.weaponModels[GSRBoss::kLeftScythe] = own[1];
    // The scythes in every weapon mode.
    for (int32_t mode : {GSRBoss::kScythes, GSRBoss::kGuns, GSRBoss::kSniper}) {
        gsr.weaponMode = mode;
        EXPECT_EQ(gsr.GetWeaponModel1(), own[0]);
        EXPECT_EQ(gsr.GetWeaponModel2(), own[1]);
    }
    // Cleared before gunner goes out of scope, so that its Unload and destructor do not meet
    // pointers to things that are not models.
    gsr.weaponModels[0] = gsr.weaponModels[1] = nullptr;
    // Repeated because a single allocation can land on a 16-byte boundary by chance.
    for (int i = 0; i < 4; ++i) {
        MadeBoss flyer(34);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(flyer.actor) % 16, 0u) << "kept at 16-byte alignment";
    }
    MadeBoss kicker(35);
    EXPECT_EQ(AsEnemyBase(kicker.actor), nullptr) << "built on the actor, with the actor's answers";
    EXPECT_EQ(kicker.actor->kind, 35);
}

// Four slots cover the possible contents: a living task with its handle, a freed task with its
// handle, a bare task pointer without a handle, and nothing.
TEST_F(BossBanks, ATaskSlotKillsItsTaskOnlyWhileItLives)
{
    TaskLog log;
    auto* live = new RecordingTask(18, "LIVE", &log);
    auto* gone = new RecordingTask(18, "GONE", &log);
    auto* raw = new RecordingTask(18, "RAW", &log);
    TaskManager::Flush();
    BossTaskSlot held, dead, stored, empty;
    held.Hold(live);
    dead.Hold(gone);
    stored.task = raw; // kept without its handle
    gone->Kill();
    TaskManager::Flush(); // the task system has freed it
    // Drops what the log holds so far, including the end of GONE, so the text checked below comes
    // from the releases alone.
    log.Take();
    for (BossTaskSlot* slot : {&held, &dead, &stored, &empty}) {
        // After a release both the task and the handle are null, whether or not anything was
        // killed, so the slot can be used again.
        slot->Release();
        EXPECT_TRUE(slot->IsEmpty());
        EXPECT_EQ(slot->handle.task, nullptr);
    }
    // The order follows the loop. RAW is killed although its slot has no handle: with no handle
    // there is no check of life, so whoever stores a bare pointer must make sure the task outlives
    // it.
    EXPECT_EQ(log.Take(), "LIVE.K RAW.K") << "the freed task is not touched";
    TaskManager::Flush();
}

// Each row gathers the addresses of all slots in one boss. The counts also fix the array sizes: 13
// is twelve shots and the laser sight, and 50 is the through beams alone.
TEST_F(BossBanks, DestroyingABossKillsTheTasksItsSlotsStillHold)
{
    const struct {
        int32_t kind;
        size_t slots;
        std::function<std::vector<BossTaskSlot*>(Actor*)> of;
    } cases[] = {
        {22, 13,
         [](Actor* a) {
             auto& b = dynamic_cast<GSRBoss&>(*a);
             // The laser sight the constructor made gives its slot to the test's task.
             b.laserSlot.Release();
             std::vector<BossTaskSlot*> all;
             for (GSRBoss::ShotRecord& s : b.shots)
                 all.push_back(&s.slot);
             all.push_back(&b.laserSlot);
             return all;
         }},
        {34, 50,
         [](Actor* a) {
             std::vector<BossTaskSlot*> all;
             for (RKTBoss::BeamRecord& s : dynamic_cast<RKTBoss&>(*a).throughBeams)
                 all.push_back(&s.slot);
             return all;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        TaskLog log;
        // Not held in a MadeBoss, because the delete itself is under test: the tasks must go with
        // the destructor, without an Unload before it.
        Actor* boss = NewBossOfKind(c.kind);
        const std::vector<BossTaskSlot*> slots = c.of(boss);
        ASSERT_EQ(slots.size(), c.slots);
        // Every slot holds a task; the first slot's and the last slot's have ended before the boss goes.
        for (BossTaskSlot* slot : slots)
            slot->Hold(new RecordingTask(18, "T", &log));
        TaskManager::Flush();
        // Ending the first and the last slot's task puts a freed task at both ends of the walk, so
        // the destructor has to pass over one at the start and still go on to the end.
        slots.front()->task->Kill();
        slots.back()->task->Kill();
        TaskManager::Flush();
        log.Take();
        // The addresses in slots point into the boss and are invalid from here on. The loop below
        // therefore counts with c.slots and does not touch them.
        delete boss;
        std::string expected;
        // Starts at 2 to leave out the two tasks already ended: 13 slots give eleven "T.K" words,
        // and 50 give forty-eight.
        for (size_t i = 2; i < c.slots; ++i)
            expected += expected.empty() ? "T.K" : " T.K";
        EXPECT_EQ(log.Take(), expected);
        // The killed tasks still point to this round's log, so they are cleared out before it goes
        // out of scope.
        TaskManager::Flush();
    }
}

TEST_F(BossBanks, DestroyingABossGivesThePlayerBackWhatItTook)
{
    // The player is hidden first and the hiding is checked, since otherwise the flags seen after
    // the delete would prove nothing.
    hero.body.SetVisible(false);
    ASSERT_FALSE(hero.body.flags & kActorVisible);
    delete NewBossOfKind(35);
    EXPECT_TRUE(hero.body.flags & kActorVisible);
    EXPECT_TRUE(hero.body.flags & kActorWeaponsVisible);

    hero.body.SetHeightOffset(2.5f);
    delete NewBossOfKind(31);
    EXPECT_EQ(hero.body.heightOffset, 0.0f) << "the player's movement value";

    // With no player in the game the same two destructors must run through without one to restore.
    // The player is put back afterwards for the rest of the fixture.
    hero.present = false;
    delete NewBossOfKind(35); // nothing to give back to
    delete NewBossOfKind(31);
    hero.present = true;
}

TEST_F(BossBanks, TheVersusFighterRegistersEightStatesRunsNoneBeforeItsFirstSwitchAndEndsAllAtUnload)
{
    MadeBoss made(35);
    // Reached through the actor, as Enemy() is null for this kind. The machine here holds
    // VersusFighterState objects, not the enemies' BossState.
    auto& boss = dynamic_cast<VersusFighter&>(*made.actor);
    ASSERT_TRUE(boss.LoadResources());
    std::string names;
    for (VersusFighterState* state : boss.machine.states)
        names += std::string(names.empty() ? "" : " ") + (state != nullptr ? state->GetName() : "-");
    // Empty slots are printed as "-", and the text is cut at the first of them, so the comparison
    // does not depend on how many slots the machine has.
    EXPECT_EQ(names.substr(0, names.find(" -")), "Idle Walk Jamp Damage Guard Combo Kick Death");
    EXPECT_EQ(boss.machine.currentIndex, -1);
    EXPECT_EQ(boss.machine.globalIndex, -1);

    CallTrace calls;
    std::vector<std::unique_ptr<FakeVersusFighterState>> states;
    for (int32_t i = 0; i < 8; ++i) {
        states.push_back(std::make_unique<FakeVersusFighterState>(calls, std::to_string(i)));
        // The real states are replaced so that each call can be seen. The fakes are owned by the
        // vector, and the machine only borrows them.
        boss.machine.SetState(i, states.back().get());
    }
    boss.machine.Update();
    EXPECT_EQ(calls.Text(), "") << "no current and no global state";
    boss.machine.ChangeState(3);
    // Nothing is registered at 40, so this switch must neither leave state 3 nor enter anything.
    // The update that follows still executes 3.
    boss.machine.ChangeState(40);
    boss.machine.Update();
    EXPECT_EQ(calls.Text(), "3.enter 3.execute");
    calls.calls.clear();

    boss.finished = 1;
    boss.Unload();
    boss.Unload(); // asked again: the states end once
    // Every registered state gets its exit, though only 3 was ever entered, so an exit must cope
    // with a state that never ran. All exits come before the first release.
    EXPECT_EQ(calls.Text(), "0.exit 1.exit 2.exit 3.exit 4.exit 5.exit 6.exit 7.exit "
                            "0.release 1.release 2.release 3.release 4.release 5.release 6.release 7.release");
    EXPECT_EQ(boss.machine.currentIndex, 3) << "the exits change no index";
    // The fakes are destroyed before made, which was declared earlier and unloads the boss once
    // more in its destructor. Emptying the slots keeps the machine from pointing to dead states
    // then.
    for (int32_t i = 0; i < 8; ++i)
        boss.machine.SetState(i, nullptr);
}

} // namespace
