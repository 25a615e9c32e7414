// The thirteen grunt kinds: what each class fixes at construction, its attack table, step-in, special and
// remapped motions, the entries of the state table it replaces, and the small rules it changes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "ZakoKindsFixture.h"
#include "game2/system/actors/CmnObjEntry.h"

namespace {

// Checks what sets the grunt kinds apart by running tables of expected values over freshly made
// grunts. Rules fixed in the class are read from a bare grunt, while motion remaps first need
// ListMotions to set lists of a chosen length and the state table needs Load. Random choices are
// predicted by drawing from the same seed, then seeding again before the call. Lists, the player's
// character and the locked-on grunt are shared by the rows, so each test sets them before the call
// that reads them.
constexpr float kPiValue = 3.14159265f;

using ZakoKinds = ZakoKindsFixture;

using GruntMaker = std::function<std::unique_ptr<Zako>()>;

// The tables hold makers and not grunts, so each row builds its own grunt at its turn, after the
// shared lists and flags have been set for it.
template <class Kind>
GruntMaker MakerOf()
{
    // Returned as the base type, so kinds of different classes fit in one table and every call
    // goes through the virtual methods, as it does in the game.
    return [] { return std::unique_ptr<Zako>(new ScriptedZakoKind<Kind>()); };
}

TEST_F(ZakoKinds, EachKindFixesItsFamilyValuesAtConstruction)
{
    struct Case {
        const char* name;
        GruntMaker make;
        int16_t weaponKind;
        int32_t group;
        float turnFrames;
        int32_t commonCount, motionCount;
    };
    // Kinds of one motion group share their turn time and common count. The total less the common
    // count is the number of motions of the kind's own: 120 - 108 = 12 for the pipe and 161 - 111
    // = 50 for the martial-arts grunt.
    const Case cases[] = {
        {"pipe", MakerOf<ZakoPipe>(), kZakoPipe, 0, 6.0f, 108, 120},
        {"bat", MakerOf<ZakoBat>(), kZakoBat, 0, 6.0f, 108, 119},
        {"handgun", MakerOf<ZakoHandGun>(), kZakoHandGun, 0, 6.0f, 108, 120},
        {"smg", MakerOf<ZakoSubMachineGun>(), kZakoSubMachineGun, 0, 6.0f, 108, 122},
        {"knife", MakerOf<ZakoKnife>(), kZakoKnife, 1, 4.0f, 113, 127},
        {"kakuto", MakerOf<ZakoKakuto>(), kZakoKakuto, 2, 10.0f, 111, 161},
        {"nihonto", MakerOf<ZakoNihonto>(), kZakoNihonto, 2, 10.0f, 111, 122},
        {"beam", MakerOf<ZakoBeamKatana>(), kZakoBeamKatana, 2, 10.0f, 111, 123},
        {"warpick", MakerOf<ZakoWarPick>(), kZakoWarPick, 3, 24.0f, 110, 120},
        {"chainsaw", MakerOf<ZakoChainSaw>(), kZakoChainSaw, 3, 24.0f, 110, 129},
        {"five nata", MakerOf<ZakoFiveNata>(), kZakoFiveNata, 4, 6.0f, 108, 120},
        {"five handgun", MakerOf<ZakoFiveHandGun>(), kZakoFiveHandGun, 4, 6.0f, 108, 120},
        {"five smg", MakerOf<ZakoFiveMachineGun>(), kZakoFiveMachineGun, 4, 6.0f, 108, 122},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Zako> grunt = c.make();
        EXPECT_EQ(grunt->weaponKind, c.weaponKind) << c.name;
        // The general kind number is the weapon kind shifted by 3, and both must stay in step when
        // a kind is added.
        EXPECT_EQ(grunt->kind, c.weaponKind + 3) << c.name;
        EXPECT_EQ(grunt->motionGroup, c.group) << c.name;
        EXPECT_EQ(grunt->turnFrames, c.turnFrames) << c.name;
        EXPECT_EQ(grunt->GetCommonMotionCount(), c.commonCount) << c.name;
        EXPECT_EQ(grunt->GetMotionCount(), c.motionCount) << c.name;
    }
    EXPECT_EQ(ZakoHandGun().roundsLeft, 12);
    EXPECT_EQ(ZakoChainSaw().chainCounter, 0);
}

TEST_F(ZakoKinds, AttackTablesGiveEachSlotItsReachArcDamageStrengthAndHitBits)
{
    struct Case {
        const char* name;
        GruntMaker make;
        int32_t motion; // mapped to its slot first
        int32_t slot;
        float reach, arc, damage, strength, bits;
    };
    // Slots count from 1 at the kind's first attack motion, so the pipe's 119 is slot 119 - 114 +
    // 1 = 6. The martial-arts grunt breaks this order: 141 is slot 5 and the lower 133 is slot 6.
    // Arcs are in radians, and a full turn, as in the knife's spin, reaches all round.
    const Case cases[] = {
        {"pipe first", MakerOf<ZakoPipe>(), 114, 1, 16, kPiValue / 2, 0.3f, 6, 1},
        {"pipe last", MakerOf<ZakoPipe>(), 119, 6, 16, kPiValue / 2, 0.6f, 6, 2},
        {"five nata shares the pipe's", MakerOf<ZakoFiveNata>(), 116, 3, 16, kPiValue / 2, 0.45f, 16, 2},
        {"bat", MakerOf<ZakoBat>(), 117, 4, 17, kPiValue / 2, 0.5f, 16, 130},
        {"handgun", MakerOf<ZakoHandGun>(), 118, 1, 16, kPiValue / 2, 0.3f, 6, 1},
        {"smg", MakerOf<ZakoSubMachineGun>(), 119, 1, 16, kPiValue / 2, 0.3f, 12, 2},
        {"knife spin", MakerOf<ZakoKnife>(), 124, 6, 23, 2 * kPiValue, 0.3f, 6, 260},
        {"knife lunge", MakerOf<ZakoKnife>(), 126, 8, 40, kPiValue, 0.3f, 6, 258},
        {"kakuto special", MakerOf<ZakoKakuto>(), 141, 5, 14, kPiValue / 2, 0.9f, 0, 17},
        {"kakuto grab never hits", MakerOf<ZakoKakuto>(), 133, 6, 0, 0, 0, 0, 0},
        {"nihonto", MakerOf<ZakoNihonto>(), 120, 4, 25, kPiValue, 1.2f, 18, 132},
        {"beam", MakerOf<ZakoBeamKatana>(), 121, 5, 18, kPiValue, 1.0f, 25, 132},
        {"warpick", MakerOf<ZakoWarPick>(), 118, 3, 14, kPiValue, 2.0f, 15, 4},
        {"chainsaw narrow", MakerOf<ZakoChainSaw>(), 118, 3, 23, 2 * kPiValue / 9, 1.5f, 0, 129},
        {"chainsaw wide", MakerOf<ZakoChainSaw>(), 119, 4, 21, 2 * kPiValue / 3, 2.0f, 30, 132},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Zako> grunt = c.make();
        // Asserted, since comparing the columns of a wrong slot would say nothing.
        ASSERT_EQ(grunt->MapAttackSlot(c.motion), c.slot) << c.name;
        const float expected[5] = {c.reach, c.arc, c.damage, c.strength, c.bits};
        for (int32_t column = 0; column < 5; ++column)
            EXPECT_NEAR(grunt->GetAttackParam(c.slot, column), expected[column], 1e-5f) << c.name << " " << column;
        // Lookups outside the table must give 0 and not read a neighbouring value. Slot 9 lies one
        // past the highest slot used here, the knife's 8.
        EXPECT_EQ(grunt->GetAttackParam(c.slot, 5), 0.0f) << c.name << ": the sixth column is 0";
        EXPECT_EQ(grunt->GetAttackParam(0, 0), 0.0f) << c.name << ": slot 0 is left out";
        EXPECT_EQ(grunt->GetAttackParam(9, 0), 0.0f) << c.name;
    }
    // A motion that is no attack of the kind maps to no slot.
    EXPECT_EQ(ZakoBat().MapAttackSlot(119), -1);
    // Motion numbers mean different things to different kinds: 118 is the handgun's first attack
    // but no attack at all for the submachine gun, whose first is 119.
    EXPECT_EQ(ZakoHandGun().MapAttackSlot(117), -1);
    EXPECT_EQ(ZakoSubMachineGun().MapAttackSlot(118), -1);
}

// The grab motion has a slot, but its reach and arc are 0, so even a distance of 1 is too far.
// This leaves the seizing to the hold state; an ordinary hit here would hurt the player without
// holding it.
TEST_F(ZakoKinds, TheGrabMotionsSlotFailsTheOrdinaryHitTestAtPointBlank)
{
    ScriptedZakoKind<ZakoKakuto> grunt;
    Face(grunt, 1.0f);
    grunt.motionId = 133;
    // Kept the same for both tries, so only the motion differs between the miss and the hit.
    grunt.phase = 2;
    EXPECT_FALSE(grunt.HitTestAttack());
    EXPECT_TRUE(hero.hits.empty());
    // The same stance in an attack motion with reach lands.
    grunt.motionId = 117;
    // The control: the same distance and phase land with 117, so the miss above came from the slot
    // and not from the setup.
    EXPECT_TRUE(grunt.HitTestAttack());
    EXPECT_EQ(hero.hits.size(), 1u);
}

TEST_F(ZakoKinds, StepInMotionsFollowOneDrawAndThePlayersFocus)
{
    struct Case {
        const char* name;
        GruntMaker make;
        bool focused;
        int32_t rank;
        int32_t evenDraw, oddDraw;
    };
    // Where the two draws share a value, the choice does not depend on the draw. Focus matters for
    // the beam sword, which then gives 121 for both parities, and -1 marks kinds that have no
    // step-in.
    const Case cases[] = {
        {"pipe", MakerOf<ZakoPipe>(), false, 0, 117, 118},
        {"bat", MakerOf<ZakoBat>(), true, 0, 117, 118},
        {"five nata", MakerOf<ZakoFiveNata>(), false, 0, 117, 118},
        {"nihonto unfocused", MakerOf<ZakoNihonto>(), false, 0, 119, 120},
        {"beam unfocused", MakerOf<ZakoBeamKatana>(), false, 0, 121, 122},
        {"beam focused", MakerOf<ZakoBeamKatana>(), true, 0, 121, 121},
        {"kakuto", MakerOf<ZakoKakuto>(), false, 0, 120, 120},
        {"warpick", MakerOf<ZakoWarPick>(), false, 0, 119, 119},
        {"handgun", MakerOf<ZakoHandGun>(), false, 0, -1, -1},
        {"knife", MakerOf<ZakoKnife>(), false, 0, -1, -1},
        {"chainsaw", MakerOf<ZakoChainSaw>(), false, 0, -1, -1},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Zako> grunt = c.make();
        grunt->groupId = c.rank;
        // Focus means that the player's lock-on points at this very grunt.
        hero.lockOn = c.focused ? grunt.get() : nullptr;
        bool sawEven = false, sawOdd = false;
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            CrtSrand(seed);
            // The low bit of the first number decides between the two motions. This draw uses it
            // up, so the seed is set again for the method to see the same number.
            const bool odd = (CrtRand() & 1) != 0;
            CrtSrand(seed);
            EXPECT_EQ(grunt->GetStepInMotion(), odd ? c.oddDraw : c.evenDraw) << c.name << " seed " << seed;
            (odd ? sawOdd : sawEven) = true;
        }
        // Without this, seeds that all gave one parity would leave half of the table untested.
        EXPECT_TRUE(sawEven && sawOdd) << "both parities were drawn";
    }
    hero.lockOn = nullptr;
    // In focus the sword grunt first draws 0 to 5 and gives none when its rank is below the draw.
    ZakoNihonto sword;
    hero.lockOn = &sword;
    // Rank 0 gets through only on a draw of 0, while rank 4 is turned away only by a 5, so the two
    // sit near both ends of the rule.
    for (const int32_t rank : {0, 4}) {
        sword.groupId = rank;
        for (uint32_t seed = 1; seed <= 30; ++seed) {
            CrtSrand(seed);
            // The order of the draws matters: the rank test takes the first number and the choice
            // of motion the second. Swapping them would change the result for the same seed.
            const int32_t r = CrtRand() % 6;
            const bool odd = (CrtRand() & 1) != 0;
            CrtSrand(seed);
            // A rank equal to the draw passes: rank 4 with a draw of 4 steps in, and with a draw
            // of 5 gives -1.
            const int32_t expected = rank < r ? -1 : (odd ? 120 : 119);
            EXPECT_EQ(sword.GetStepInMotion(), expected) << "rank " << rank << " seed " << seed;
        }
    }
    // The sword is a local that dies before the fixture's hero, so the pointer is cleared first.
    hero.lockOn = nullptr;
}

TEST_F(ZakoKinds, KindsRemapActionsOntoTheirOwnMotions)
{
    struct Case {
        const char* name;
        GruntMaker make;
        int32_t group;
        int16_t kind;
        // The lengths decide whether a target motion exists. With 108 common and 14 own motions
        // the last number is 121, so the submachine gunner's death is found; with 13 own motions
        // it ends at 120 and the answer is -1.
        int32_t commonCount, kindCount; // list lengths
        int32_t character;
        int32_t action, motion;
    };
    // The rows go in pairs that differ in one thing. Action 46 stays 46 for the five-group
    // submachine gunner but becomes 45 for its group mate. Motion 108 belongs to the common list,
    // so a common list of 100 lacks it even though 100 + 11 is more than 108. The beam sword gives
    // 108 even with lists far too short, as its answer is not checked against them.
    const Case cases[] = {
        {"five smg keeps a death action", MakerOf<ZakoFiveMachineGun>(), 4, kZakoFiveMachineGun, 108, 14, 0, 46, 46},
        {"five smg's death motion", MakerOf<ZakoFiveMachineGun>(), 4, kZakoFiveMachineGun, 108, 14, 0, 44, 121},
        {"five nata's group remap", MakerOf<ZakoFiveNata>(), 4, kZakoFiveNata, 108, 12, 0, 46, 45},
        {"smg death", MakerOf<ZakoSubMachineGun>(), 0, kZakoSubMachineGun, 108, 14, 0, 45, 121},
        {"smg death without the motion", MakerOf<ZakoSubMachineGun>(), 0, kZakoSubMachineGun, 108, 13, 0, 44, -1},
        {"kakuto evade", MakerOf<ZakoKakuto>(), 2, kZakoKakuto, 111, 50, 0, 0, 142},
        {"kakuto get-up", MakerOf<ZakoKakuto>(), 2, kZakoKakuto, 111, 50, 0, 69, 160},
        {"kakuto past its list", MakerOf<ZakoKakuto>(), 2, kZakoKakuto, 111, 40, 0, 69, -1},
        {"kakuto plain", MakerOf<ZakoKakuto>(), 2, kZakoKakuto, 111, 50, 0, 5, 5},
        {"nihonto step", MakerOf<ZakoNihonto>(), 2, kZakoNihonto, 111, 11, 0, 2, 121},
        {"nihonto lock, second character", MakerOf<ZakoNihonto>(), 2, kZakoNihonto, 111, 11, 1, 3, 108},
        {"nihonto lock, first character", MakerOf<ZakoNihonto>(), 2, kZakoNihonto, 111, 11, 0, 3, 3},
        {"nihonto lock without the motion", MakerOf<ZakoNihonto>(), 2, kZakoNihonto, 100, 11, 1, 3, -1},
        {"beam lock unchecked", MakerOf<ZakoBeamKatana>(), 2, kZakoBeamKatana, 4, 0, 1, 3, 108},
        {"chainsaw", MakerOf<ZakoChainSaw>(), 3, kZakoChainSaw, 110, 19, 0, 12, 128},
        {"chainsaw guard", MakerOf<ZakoChainSaw>(), 3, kZakoChainSaw, 110, 19, 0, 7, 123},
    };
    for (const Case& c : cases) {
        // Must come before the call to ResolveMotion, which reads the lists of the grunt's group
        // and kind. They are static and shared by all grunts, and the fixture puts the old ones
        // back.
        ListMotions(c.group, c.commonCount, c.kind, c.kindCount);
        manager->playerCharacter = c.character;
        std::unique_ptr<Zako> grunt = c.make();
        EXPECT_EQ(grunt->ResolveMotion(c.action), c.motion) << c.name;
    }
    manager->playerCharacter = 0;
}

// One motion per kind serves both as the special attack and as the one that may hit a downed
// player, while motions that may hit again are a separate set. The martial-arts grunt's 141 is in
// both; the chainsaw has two repeating motions and no special.
TEST_F(ZakoKinds, SpecialMotionsAreTheOnesThatMayHitADownedPlayerOrHitAgain)
{
    struct Case {
        const char* name;
        GruntMaker make;
        int32_t special;     // also the motion that may hit a downed player
        int32_t repeats[2];  // motions that may hit again (-1 none)
    };
    const Case cases[] = {
        {"pipe", MakerOf<ZakoPipe>(), 119, {-1, -1}},
        {"five nata", MakerOf<ZakoFiveNata>(), 119, {-1, -1}},
        {"bat", MakerOf<ZakoBat>(), 118, {-1, -1}},
        {"handgun", MakerOf<ZakoHandGun>(), 119, {-1, -1}},
        {"five handgun", MakerOf<ZakoFiveHandGun>(), 119, {-1, -1}},
        {"smg", MakerOf<ZakoSubMachineGun>(), 120, {-1, -1}},
        {"five smg", MakerOf<ZakoFiveMachineGun>(), 120, {-1, -1}},
        {"kakuto", MakerOf<ZakoKakuto>(), 141, {141, -1}},
        {"knife", MakerOf<ZakoKnife>(), -1, {-1, -1}},
        {"nihonto", MakerOf<ZakoNihonto>(), -1, {-1, -1}},
        {"chainsaw", MakerOf<ZakoChainSaw>(), -1, {117, 118}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Zako> grunt = c.make();
        EXPECT_EQ(grunt->GetSpecialMotion(), c.special) << c.name;
        // The sweep covers every special and repeating motion in the table along with the numbers
        // around them, so an answer that is too generous fails as well. A -1 in the table matches
        // none of them, which makes the expected answer false throughout.
        for (int32_t motion = 108; motion <= 145; ++motion) {
            grunt->motionId = motion;
            EXPECT_EQ(grunt->QueryL(), motion == c.special) << c.name << " " << motion;
            EXPECT_EQ(grunt->QueryK(), motion == c.repeats[0] || motion == c.repeats[1]) << c.name << " " << motion;
        }
    }
}

TEST_F(ZakoKinds, LoadingFillsEachKindsOwnStatesIntoTheTable)
{
    struct Case {
        const char* name;
        GruntMaker make;
        std::vector<std::pair<int32_t, std::string>> entries;
        std::string global;
    };
    const std::string keep = "";
    // An empty name means that the entry holds no state, and a roster name that the kind left the
    // shared state in place. The other names are compared letter for letter with GetName, odd
    // spellings included. The global state is listed apart because it need not be entry 1: the
    // martial-arts grunt replaces both, while the sword grunt keeps roster1 in the table and runs
    // another.
    const Case cases[] = {
        {"pipe", MakerOf<ZakoPipe>(), {{54, ""}, {48, ""}, {17, "roster17"}}, "roster1"},
        {"handgun", MakerOf<ZakoHandGun>(), {{54, "ZkState_HandGun_Shoot"}, {17, "roster17"}}, "roster1"},
        {"five handgun", MakerOf<ZakoFiveHandGun>(), {{54, "ZkState_HandGun_Shoot"}}, "roster1"},
        {"smg",
         MakerOf<ZakoSubMachineGun>(),
         {{54, "ZkState_SubMachingeGun_Shoot"}, {17, "State_SubMachineGunDying"}},
         "roster1"},
        {"five smg", MakerOf<ZakoFiveMachineGun>(), {{17, "State_SubMachineGunDying"}}, "roster1"},
        {"knife",
         MakerOf<ZakoKnife>(),
         {{54, "ZkKnifeState_ThroughKnife"}, {48, "State_Ruve_Knife_SuddenAttack"}},
         "roster1"},
        {"kakuto",
         MakerOf<ZakoKakuto>(),
         {{54, "ZkState_Kakuto_Hagaijime"}, {1, "ZkState_Kakuto_Global"}},
         "ZkState_Kakuto_Global"},
        {"nihonto", MakerOf<ZakoNihonto>(), {{54, ""}, {1, "roster1"}}, "State_StrongGlobal"},
        {"beam", MakerOf<ZakoBeamKatana>(), {{54, ""}}, "State_StrongGlobal"},
        {"warpick",
         MakerOf<ZakoWarPick>(),
         {{10, "ZkState_FatBase_Defence"}, {40, "State_RezUduz_EatPizza"}, {2, "roster2"}, {8, "roster8"}},
         "roster1"},
        {"chainsaw",
         MakerOf<ZakoChainSaw>(),
         {{10, "ZkState_FatBase_Defence"},
          {40, "State_RezUduz_EatPizza"},
          {2, "ZkState_ChainSaw_Close"},
          {8, "State_ChainSawComboAttack"}},
         "ZkState_ChainSaw_Global"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Zako> grunt = c.make();
        // The table is filled while the resources load, so a grunt that has only been constructed
        // would not show these entries.
        Load(*grunt);
        for (const auto& [index, name] : c.entries)
            EXPECT_EQ(StateName(*grunt, index), name) << c.name << " entry " << index;
        EXPECT_EQ(GlobalName(*grunt), c.global) << c.name;
        // Replacing entries must not leave the grunt in one of its new states; it still starts
        // idle.
        EXPECT_EQ(grunt->stateIndex, kZakoStateIdle) << c.name;
    }
}

TEST_F(ZakoKinds, StrongAndHeavyKindsTimeTheirDeathsAndHitStunsTheirOwnWay)
{
    // Both grunts find their motions in these lists, whose own parts are as long as the
    // constructor counts: 161 - 111 = 50 and 120 - 110 = 10.
    ListMotions(2, 111, kZakoKakuto, 50);
    ListMotions(3, 110, kZakoWarPick, 10);
    ScriptedZakoKind<ZakoKakuto> fighter;
    ScriptedZakoKind<ZakoWarPick> heavy;
    ZakoPipe plain;
    struct Case {
        int32_t motion;
        int32_t strong, base;
    };
    // Motion 36 takes the same time for both. Motion 50 has a time only in the base table, where
    // the strong kinds give 0, and 60 is in neither, so an unlisted motion gives 0.
    const Case cases[] = {{44, 34000, 13000}, {36, 6000, 6000}, {46, 18000, 21400}, {49, 18000, 20000},
                          {50, 0, 20000},     {60, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(heavy.GetDeathMotionTime(c.motion), c.strong) << c.motion;
        EXPECT_EQ(plain.GetDeathMotionTime(c.motion), c.base) << c.motion;
    }
    EXPECT_EQ(fighter.GetDeathMotionTime(44), 34000);
    // Hit stun: in an attack motion with a slot; never while the player plays its motion set 2.
    heavy.motionId = 116;
    EXPECT_TRUE(heavy.IsInHitStun()) << "the heavy counter needs no armed counter";
    // The motion stays the same, so the player's motion set alone turns the answer to false.
    hero.motionSet = 2;
    EXPECT_FALSE(heavy.IsInHitStun());
    hero.motionSet = 0;
    fighter.motionId = 117;
    EXPECT_FALSE(fighter.IsInHitStun()) << "unarmed";
    // The fighter needs the armed flag on top of an attack motion, whereas the heavy grunt passed
    // without it.
    fighter.counterArmed = 1;
    EXPECT_TRUE(fighter.IsInHitStun());
    // The flag is still armed here, so the refusal comes from the motion.
    fighter.motionId = 26;
    EXPECT_FALSE(fighter.IsInHitStun()) << "the base's motions 26 to 30 are not used";
}

TEST_F(ZakoKinds, HeavyGruntsNeverEvadeAndTheFighterNeverOffersABladeLock)
{
    ListMotions(3, 110, kZakoWarPick, 10);
    ScriptedZakoKind<ZakoWarPick> heavy;
    for (const int32_t way : {0, 1, 2})
        EXPECT_FALSE(heavy.StartEvade(way));
    // A refused evade must not have started a motion either, as the caller would take the grunt to
    // be free.
    EXPECT_TRUE(heavy.plays.empty());
    EXPECT_EQ(heavy.GetEventMotion(110), -1);
    ZakoKakuto fighter;
    // Life is down to a tenth, and the answer is still no.
    fighter.maxLife = 10.0f;
    fighter.life = 1.0f;
    EXPECT_FALSE(fighter.QueryB());
}

// The test is for two exact values and not for a range: both neighbours of 1000 fail, and so do 0,
// 2 and -1.
TEST_F(ZakoKinds, ASpawnRecordOfCountOneOrAThousandIsASingleSpawn)
{
    ScriptedZakoKind<ZakoPipe> grunt;
    CmnObjEntry entry{};
    entry.Reset();
    const struct {
        int32_t count;
        bool single;
    } cases[] = {{0, false}, {1, true}, {2, false}, {999, false}, {1000, true}, {1001, false}, {-1, false}};
    for (const auto& c : cases) {
        // The one field that changes from row to row; the rest of the record stays as Reset left
        // it.
        entry.spawnsLeft = c.count;
        EXPECT_EQ(grunt.IsSingleSpawn(entry), c.single) << c.count;
    }
}

// Where the blade's points stand in the world, its weapon model placed off the origin and turned: the base at
// "LASERB", the tip 0.7 of the blade's length beyond "LASERT".
TEST_F(ZakoKinds, TheBladePointsStandWhereTheWeaponsNodesAreInTheWorld)
{
    struct Case {
        Vec3 at;
        float yaw;
    };
    // The first row would pass even if the node offsets were taken as world positions. The second
    // catches a missing shift and the third, turned by 2 radians, a missing rotation.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, 0.0f},
        {{25.0f, 3.0f, -60.0f}, 0.0f},
        {{-80.0f, 0.0f, 14.0f}, 2.0f},
    };
    auto grunt = Loaded<ZakoBeamKatana>();
    // The nodes are 20 apart along y, so the tip belongs 0.7 * 20 = 14 above the upper one, at y
    // 44.
    grunt->weaponModel1 = BuildModel({NodeAt("LASERB", 1.0f, 10.0f, 2.0f), NodeAt("LASERT", 1.0f, 30.0f, 2.0f)});
    ASSERT_NE(grunt->weaponModel1, nullptr);
    Model& weapon = *grunt->weaponModel1;
    for (const Case& c : cases) {
        weapon.position = {c.at.x, c.at.y, c.at.z, 1.0f};
        weapon.rotation.y = c.yaw;
        // Position and rotation were written straight into the model, so the root matrix is marked
        // stale and rebuilt before the grunt reads it.
        weapon.rootValid = 0;
        weapon.UpdateMatrices(nullptr, true);
        // Works out the blade points from the weapon's current matrices, so it has to run after
        // they are updated.
        grunt->UpdateCollisionAndTransform();
        // The weapon's root matrix carries the nodes' offsets into the world.
        const Mtx34& root = weapon.GetRootMatrix();
        // Applies the 3 by 4 matrix by hand: the first three columns turn the offset and the
        // fourth adds the position. This gives an expected value that does not go through the
        // grunt's own code.
        auto place = [&root](float x, float y, float z) {
            return Vec3{root.m[0][0] * x + root.m[0][1] * y + root.m[0][2] * z + root.m[0][3],
                        root.m[1][0] * x + root.m[1][1] * y + root.m[1][2] * z + root.m[1][3],
                        root.m[2][0] * x + root.m[2][1] * y + root.m[2][2] * z + root.m[2][3]};
        };
        const Vec3 base = place(1.0f, 10.0f, 2.0f);
        // The tip is extended in the weapon's own space and then carried into the world, so it
        // stays in line with the blade at any yaw.
        const Vec3 tip = place(1.0f, 44.0f, 2.0f);
        EXPECT_NEAR(grunt->bladeBase.x, base.x, 1e-3f) << c.at.x << " yaw " << c.yaw;
        EXPECT_NEAR(grunt->bladeBase.y, base.y, 1e-3f) << c.at.x << " yaw " << c.yaw;
        EXPECT_NEAR(grunt->bladeBase.z, base.z, 1e-3f) << c.at.x << " yaw " << c.yaw;
        EXPECT_NEAR(grunt->bladeTipNow.x, tip.x, 1e-3f) << c.at.x << " yaw " << c.yaw;
        EXPECT_NEAR(grunt->bladeTipNow.y, tip.y, 1e-3f) << c.at.x << " yaw " << c.yaw;
        EXPECT_NEAR(grunt->bladeTipNow.z, tip.z, 1e-3f) << c.at.x << " yaw " << c.yaw;
    }
    // The fixture owns the model and releases it, so the grunt lets go of it first.
    grunt->weaponModel1 = nullptr;
}

} // namespace
