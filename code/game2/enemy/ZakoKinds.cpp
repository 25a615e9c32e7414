/*
 * Gives each grunt kind its numbers and states, and builds the grunt an actor order asks for.
 * Constructors run from family to kind, so the kind's values overwrite the family's, and MakeGrunt
 * then lays the order's own values over both. In play a motion number passes through MapAttackSlot
 * to a slot counted from 1, and GetAttackParam reads that slot's column from the kind's table.
 * LoadResources runs the base load first and then puts the kind's states in place, most of them
 * members of the grunt itself. The run given to SlotInRun and the rows of the matching table must
 * be kept in step by hand.
 */
#include "game2/enemy/ZakoKinds.h"

#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/GameUtility.h"
#include "platform/crt/CrtRand.h"

namespace {

// Locomotion (0 to 5) and combo (6 to 9) motions; -1 none.
using KindMotions = int32_t[10];
// Each table begins at its family's common motion count, 108 here, so the kind's own motions
// follow straight on from the common ones. Entry 6 gives the first combo motion, 114, and entry 9
// is empty.
constexpr KindMotions kArmedMelee = {108, 109, 110, 111, 112, 113, 114, 115, 116, -1};
constexpr KindMotions kArmedGun = {108, 109, 110, 111, 112, 113, -1, -1, -1, -1};
constexpr KindMotions kKnife = {113, 114, 115, 116, 117, 118, 119, 120, 121, 122};
constexpr KindMotions kKakuto = {111, 112, 113, 114, 115, 116, 117, 118, 119, -1};
constexpr KindMotions kNihonto = {111, 112, 113, 114, 115, 116, 117, 118, -1, -1};
constexpr KindMotions kBeamKatana = {111, 112, 113, 114, 115, 116, 117, 118, 119, 120};
constexpr KindMotions kWarPick = {110, 111, 112, 113, 114, 115, 116, 117, 118, -1};
// The combo goes from 116 straight to 118. Motion 117 is left out of this table but still has an
// attack slot, number 2.
constexpr KindMotions kChainSaw = {110, 111, 112, 113, 114, 115, 116, 118, -1, -1};

int32_t KindMotion(const KindMotions& table, int32_t i)
{
    // An index outside the table gives the same -1 as an empty entry, so a caller cannot tell the
    // two apart.
    return i >= 0 && i < 10 ? table[i] : -1;
}

// Slot n + 1 for the motion first + n, n below count.
int32_t SlotInRun(int32_t motion, int32_t first, int32_t count)
{
    // With first 114 and count 6, motion 116 gives slot 3, while 113 and 120 give -1.
    return motion >= first && motion < first + count ? motion - first + 1 : -1;
}

// One attack slot's columns: reach, half-width of the hit arc about the facing, damage, then the strength
// and the hit bits the player's damage takes; the sixth column is 0 everywhere.
struct AttackRow {
    // All columns are floats so that one getter can return any of them. The hit bits are small
    // whole numbers, 260 at most, which a float holds exactly.
    float reach, arc, damage, strength, hitBits;
};

// The arc is a half-width, so this value covers the front half circle, and a column of kPi already
// takes in every direction.
constexpr float kHalfPi = kPi / 2.0f;

// Slots from 1 on; slot 0 is never selected.
constexpr AttackRow kPipeAttacks[] = {{16, kHalfPi, 0.3f, 6, 1},    {16, kHalfPi, 0.36f, 6, 2},
                                      {16, kHalfPi, 0.45f, 16, 2},  {16, kHalfPi, 0.3f, 16, 2},
                                      {16, kHalfPi, 0.6f, 16, 2},   {16, kHalfPi, 0.6f, 6, 2}};
// Hit bits may be combined in one value: 130 in the fourth row is 128 + 2.
constexpr AttackRow kBatAttacks[] = {{17, kHalfPi, 0.3f, 10, 1},
                                     {17, kHalfPi, 0.4f, 10, 2},
                                     {17, kHalfPi, 0.5f, 18, 4},
                                     {17, kHalfPi, 0.5f, 16, 130},
                                     {17, kHalfPi, 0.7f, 12, 2}};
// One row is enough, because MapAttackSlot sends each of the gun's attack motions to slot 1.
constexpr AttackRow kHandGunAttacks[] = {{16, kHalfPi, 0.3f, 6, 1}};
constexpr AttackRow kSubMachineGunAttacks[] = {{16, kHalfPi, 0.3f, 12, 2}};
// Rows 1 to 8 answer to motions 119 to 126, so the two long reaches of 40 belong to 125 and 126.
constexpr AttackRow kKnifeAttacks[] = {{21, kHalfPi, 0.3f, 6, 2},   {18, kHalfPi, 0.3f, 6, 1},
                                       {18, kHalfPi, 0.3f, 6, 2},   {18, kHalfPi, 0.3f, 6, 2},
                                       {18, kHalfPi, 0.3f, 6, 130}, {23, 2.0f * kPi, 0.3f, 6, 260},
                                       {40, kPi, 0.3f, 6, 258},     {40, kPi, 0.3f, 6, 258}};
// Slot 6 belongs to the grab motion 133: reach 0 never hits, the grab tests for itself.
constexpr AttackRow kKakutoAttacks[] = {{14, kHalfPi, 0.6f, 6, 258}, {14, kHalfPi, 0.8f, 6, 258},
                                        {14, kHalfPi, 1.2f, 7, 260}, {20, kHalfPi, 1.8f, 20, 132},
                                        {14, kHalfPi, 0.9f, 0, 17},  {0, 0, 0, 0, 0}};
constexpr AttackRow kNihontoAttacks[] = {{19, kHalfPi, 0.6f, 2, 2},
                                         {22, kHalfPi, 0.72f, 13, 2},
                                         {30, kHalfPi, 0.6f, 18, 260},
                                         {25, kPi, 1.2f, 18, 132}};
constexpr AttackRow kBeamKatanaAttacks[] = {{18, kHalfPi, 0.6f, 6, 2}, {18, kHalfPi, 0.6f, 6, 2},
                                            {18, kHalfPi, 0.6f, 5, 2}, {21, kHalfPi, 0.6f, 6, 4},
                                            {18, kPi, 1.0f, 25, 132},  {18, kHalfPi, 1.0f, 26, 2}};
constexpr AttackRow kWarPickAttacks[] = {
    {14, kPi, 1.0f, 10, 4}, {14, kPi, 1.5f, 15, 4}, {14, kPi, 2.0f, 15, 4}, {14, kPi, 1.0f, 15, 4}};
constexpr AttackRow kChainSawAttacks[] = {{21, 2.0f * kPi / 9.0f, 1.0f, 0, 129},
                                          {21, 2.0f * kPi / 9.0f, 1.0f, 0, 129},
                                          {23, 2.0f * kPi / 9.0f, 1.5f, 0, 129},
                                          {21, 2.0f * kPi / 3.0f, 2.0f, 30, 132}};

// A column of a slot of a table of count rows; 0 for slot 0, a slot past the table, the unread sixth
// column or any other column.
float AttackColumn(const AttackRow* rows, int32_t count, int32_t slot, int32_t column)
{
    // This also catches the -1 that MapAttackSlot gives for a motion without a slot, so such a
    // motion has no reach and no damage. Slots count from 1: slot 3 of the pipe reads rows[2],
    // with damage 0.45.
    if (slot < 1 || slot > count)
        return 0.0f;
    const AttackRow& row = rows[slot - 1];
    switch (column) {
    case 0: return row.reach;
    case 1: return row.arc;
    case 2: return row.damage;
    case 3: return row.strength;
    case 4: return row.hitBits;
    default: return 0.0f;
    }
}

// Takes the row count from the array itself, so a row added to a table is readable at once. It is
// reached only when MapAttackSlot also yields its slot.
template <size_t N>
float AttackColumn(const AttackRow (&rows)[N], int32_t slot, int32_t column)
{
    return AttackColumn(rows, int32_t(N), slot, column);
}

// The death-motion times of the martial-arts, sword and heavy grunts.
int32_t StrongDeathMotionTime(Zako& grunt, int32_t motion)
{
    // ResolveMotion is virtual, so the comparison uses the motions this kind really plays for
    // actions 44 and 45. The test for a negative motion keeps -1 from matching an action that
    // resolves to -1. This check comes first, so it wins if a resolved motion also falls in a
    // range below.
    if (motion >= 0 && (motion == grunt.ResolveMotion(44) || motion == grunt.ResolveMotion(45)))
        return 34000;
    if (motion == 36)
        return 6000;
    if (motion >= 46 && motion <= 49)
        return 18000;
    return 0;
}

// One draw: an odd one gives odd, an even one even.
int32_t OddOrEven(int32_t even, int32_t odd)
{
    return (CrtRand() & 1) != 0 ? odd : even;
}

// The action's remap from a table of {action, motion} pairs, the action itself when it has none.
template <size_t N>
int32_t Remapped(const int32_t (&pairs)[N][2], int32_t action)
{
    // The first pair that matches wins, so an action should appear only once in a table.
    for (const auto& pair : pairs) {
        if (pair[0] == action)
            return pair[1];
    }
    return action;
}

void SetKind(Zako& grunt, int16_t weaponKind)
{
    grunt.weaponKind = weaponKind;
    // Both fields are set together here, but an order's variant later replaces weaponKind alone
    // and leaves kind as it was.
    grunt.kind = weaponKind + 3;
}

} // namespace

ZakoArmedBase::ZakoArmedBase()
{
    motionGroup = 0;
}

ZakoKnifeBase::ZakoKnifeBase()
{
    motionGroup = 1;
    turnFrames = 4.0f;
}

ZakoStrongBase::ZakoStrongBase()
{
    motionGroup = 2;
    turnFrames = 10.0f;
}

bool ZakoStrongBase::IsInHitStun()
{
    // IsCounterReady is virtual, so the sword kinds answer with their own rule. It is not called
    // at all while the player's motion set is 2.
    return GetEnemyPlayer().MotionSet() != 2 && IsCounterReady();
}

int32_t ZakoStrongBase::GetDeathMotionTime(int32_t motion)
{
    return StrongDeathMotionTime(*this, motion);
}

bool ZakoStrongBase::RollComboContinue()
{
    // The result is dropped, but the draw still moves the generator on. Removing it would shift
    // the later draws.
    CrtRand();
    return false;
}

bool ZakoStrongBase::LoadResources()
{
    Zako::LoadResources();
    // The state is a member of the grunt, so the pointer stays good for as long as the grunt
    // lives. ZakoKakuto sets another global state after this one.
    SetGlobalState(&strongGlobal);
    return true;
}

ZakoFatBase::ZakoFatBase()
{
    motionGroup = 3;
    turnFrames = 24.0f;
}

bool ZakoFatBase::IsInHitStun()
{
    return GetEnemyPlayer().MotionSet() != 2 && IsCounterReady();
}

int32_t ZakoFatBase::GetDeathMotionTime(int32_t motion)
{
    return StrongDeathMotionTime(*this, motion);
}

ZakoPipe::ZakoPipe()
{
    SetKind(*this, kZakoPipe);
}

int32_t ZakoPipe::GetKindMotion(int32_t i)
{
    return KindMotion(kArmedMelee, i);
}

int32_t ZakoPipe::MapAttackSlot(int32_t motion)
{
    // Covers more than the three combo motions 114 to 116: the step-in motions 117 and 118 take
    // slots 4 and 5, and the special motion 119 takes slot 6.
    return SlotInRun(motion, 114, 6);
}

float ZakoPipe::GetAttackParam(int32_t attack, int32_t column)
{
    return AttackColumn(kPipeAttacks, attack, column);
}

int32_t ZakoPipe::GetStepInMotion()
{
    return OddOrEven(117, 118);
}

ZakoBat::ZakoBat()
{
    SetKind(*this, kZakoBat);
}

int32_t ZakoBat::GetKindMotion(int32_t i)
{
    return KindMotion(kArmedMelee, i);
}

int32_t ZakoBat::MapAttackSlot(int32_t motion)
{
    // Motion 118 is both a step-in motion and the special motion, and takes slot 5 in either use.
    return SlotInRun(motion, 114, 5);
}

float ZakoBat::GetAttackParam(int32_t attack, int32_t column)
{
    return AttackColumn(kBatAttacks, attack, column);
}

int32_t ZakoBat::GetStepInMotion()
{
    return OddOrEven(117, 118);
}

ZakoHandGun::ZakoHandGun()
{
    SetKind(*this, kZakoHandGun);
}

int32_t ZakoHandGun::GetKindMotion(int32_t i)
{
    return KindMotion(kArmedGun, i);
}

int32_t ZakoHandGun::MapAttackSlot(int32_t motion)
{
    // The motions do not form an unbroken run, since 117 has no slot, so they are tested one by
    // one.
    return motion == 114 || motion == 115 || motion == 116 || motion == 118 ? 1 : -1;
}

float ZakoHandGun::GetAttackParam(int32_t attack, int32_t column)
{
    return AttackColumn(kHandGunAttacks, attack, column);
}

bool ZakoHandGun::LoadResources()
{
    Zako::LoadResources();
    // State 54 is the kind's own attack state: shooting for the gun kinds, the throw for the
    // knife, the hold for the martial-arts grunt. It is replaced after the base load so that this
    // is the later write.
    ReplaceState(54, &shoot);
    return true;
}

ZakoSubMachineGun::ZakoSubMachineGun()
{
    SetKind(*this, kZakoSubMachineGun);
}

int32_t ZakoSubMachineGun::GetKindMotion(int32_t i)
{
    return KindMotion(kArmedGun, i);
}

int32_t ZakoSubMachineGun::MapAttackSlot(int32_t motion)
{
    return motion == 114 || motion == 115 || motion == 116 || motion == 119 ? 1 : -1;
}

float ZakoSubMachineGun::GetAttackParam(int32_t attack, int32_t column)
{
    return AttackColumn(kSubMachineGunAttacks, attack, column);
}

int32_t ZakoSubMachineGun::ResolveMotion(int32_t action)
{
    // Both death actions become 121, the last of the kind's 122 motions, before the check in
    // ExistingMotion.
    return ExistingMotion(action == 44 || action == 45 ? 121 : action);
}

bool ZakoSubMachineGun::LoadResources()
{
    Zako::LoadResources();
    ReplaceState(54, &shoot);
    ReplaceState(kZakoStateDying, &dying);
    return true;
}

ZakoKnife::ZakoKnife()
{
    SetKind(*this, kZakoKnife);
}

int32_t ZakoKnife::GetKindMotion(int32_t i)
{
    return KindMotion(kKnife, i);
}

int32_t ZakoKnife::MapAttackSlot(int32_t motion)
{
    return SlotInRun(motion, 119, 8);
}

float ZakoKnife::GetAttackParam(int32_t attack, int32_t column)
{
    return AttackColumn(kKnifeAttacks, attack, column);
}

bool ZakoKnife::LoadResources()
{
    Zako::LoadResources();
    // IsInAttackState names 54 as well, so the throw counts as an attack. A change of this index
    // must be made there too.
    ReplaceState(54, &throwKnife);
    ReplaceState(kZakoStateAmbush, &ambush);
    return true;
}

ZakoKakuto::ZakoKakuto()
{
    SetKind(*this, kZakoKakuto);
}

int32_t ZakoKakuto::GetKindMotion(int32_t i)
{
    return KindMotion(kKakuto, i);
}

int32_t ZakoKakuto::MapAttackSlot(int32_t motion)
{
    // Motions 141 and 133 lie outside the run 117 to 120 and would otherwise give -1.
    if (motion == 141)
        return 5;
    if (motion == 133)
        return 6;
    return SlotInRun(motion, 117, 4);
}

float ZakoKakuto::GetAttackParam(int32_t attack, int32_t column)
{
    return AttackColumn(kKakutoAttacks, attack, column);
}

bool ZakoKakuto::LoadResources()
{
    // Goes through the family's load, which sets strongGlobal. The SetGlobalState below must come
    // later, or the family's state would stay in force.
    ZakoStrongBase::LoadResources();
    ReplaceState(54, &hold);
    ReplaceState(kZakoStateGlobal, &kakutoGlobal);
    SetGlobalState(&kakutoGlobal);
    return true;
}

int32_t ZakoKakuto::ResolveMotion(int32_t action)
{
    // Action 14 becomes 145, while action 3 has no pair and goes on unchanged. The targets run
    // from 142 to 160, the last of the kind's 161 motions.
    static constexpr int32_t kRemaps[][2] = {{0, 142},  {1, 143},  {2, 144},  {14, 145}, {15, 146},
                                            {16, 147}, {17, 148}, {18, 149}, {19, 150}, {20, 151},
                                            {21, 152}, {22, 153}, {40, 154}, {41, 155}, {64, 156},
                                            {66, 157}, {67, 158}, {68, 159}, {69, 160}};
    return ExistingMotion(Remapped(kRemaps, action));
}


ZakoNihonto::ZakoNihonto()
{
    SetKind(*this, kZakoNihonto);
}

int32_t ZakoNihonto::GetKindMotion(int32_t i)
{
    return KindMotion(kNihonto, i);
}

int32_t ZakoNihonto::MapAttackSlot(int32_t motion)
{
    return SlotInRun(motion, 117, 4);
}

float ZakoNihonto::GetAttackParam(int32_t attack, int32_t column)
{
    return AttackColumn(kNihontoAttacks, attack, column);
}

int32_t ZakoNihonto::GetStepInMotion()
{
    if (IsPlayerFocusedOnMe()) {
        // At rank 0 five of the six draws refuse the step-in, at rank 3 only 4 and 5 do, and from
        // rank 5 on none does. Outside the player's focus this draw is not made, so the call takes
        // one or two draws.
        const int32_t r = CrtRand() % 6;
        if (Rank() < r)
            return -1;
    }
    return OddOrEven(119, 120);
}

int32_t ZakoNihonto::ResolveMotion(int32_t action)
{
    if (action == 2)
        return ExistingMotion(121);
    if (action == 3 && PlayerCharacter() == 1)
        return ExistingMotion(108);
    return ExistingMotion(action);
}

ZakoBeamKatana::ZakoBeamKatana()
{
    SetKind(*this, kZakoBeamKatana);
}

int32_t ZakoBeamKatana::GetKindMotion(int32_t i)
{
    return KindMotion(kBeamKatana, i);
}

int32_t ZakoBeamKatana::MapAttackSlot(int32_t motion)
{
    return SlotInRun(motion, 117, 6);
}

float ZakoBeamKatana::GetAttackParam(int32_t attack, int32_t column)
{
    return AttackColumn(kBeamKatanaAttacks, attack, column);
}

int32_t ZakoBeamKatana::GetStepInMotion()
{
    // In focus the answer is fixed and no draw is made. Motion 121 is slot 5, which hits all
    // round, while 122 is slot 6, which hits only to the front.
    if (IsPlayerFocusedOnMe())
        return 121;
    return OddOrEven(121, 122);
}

int32_t ZakoBeamKatana::ResolveMotion(int32_t action)
{
    // Returned whether or not the kind has that motion.
    if (action == 3 && PlayerCharacter() == 1)
        return 108;
    return ExistingMotion(action);
}

ZakoWarPick::ZakoWarPick()
{
    SetKind(*this, kZakoWarPick);
}

int32_t ZakoWarPick::GetKindMotion(int32_t i)
{
    return KindMotion(kWarPick, i);
}

int32_t ZakoWarPick::MapAttackSlot(int32_t motion)
{
    return SlotInRun(motion, 116, 4);
}

float ZakoWarPick::GetAttackParam(int32_t attack, int32_t column)
{
    return AttackColumn(kWarPickAttacks, attack, column);
}

bool ZakoWarPick::LoadResources()
{
    Zako::LoadResources();
    // Unlike the member states, this one comes from Instance() and is not part of the grunt.
    // ZakoChainSaw installs it in the same way.
    ReplaceState(kZakoStateDefence, &ZakoFatDefenceState::Instance());
    return true;
}

ZakoChainSaw::ZakoChainSaw()
{
    SetKind(*this, kZakoChainSaw);
}

int32_t ZakoChainSaw::GetKindMotion(int32_t i)
{
    return KindMotion(kChainSaw, i);
}

int32_t ZakoChainSaw::MapAttackSlot(int32_t motion)
{
    return SlotInRun(motion, 116, 4);
}

float ZakoChainSaw::GetAttackParam(int32_t attack, int32_t column)
{
    return AttackColumn(kChainSawAttacks, attack, column);
}

int32_t ZakoChainSaw::ResolveMotion(int32_t action)
{
    // Action 6 has no pair and keeps its number, although 5 and 7 are remapped.
    static constexpr int32_t kRemaps[][2] = {{3, 120}, {4, 121},  {5, 122},  {7, 123}, {8, 124},
                                            {9, 125}, {10, 126}, {11, 127}, {12, 128}};
    return ExistingMotion(Remapped(kRemaps, action));
}

bool ZakoChainSaw::LoadResources()
{
    Zako::LoadResources();
    ReplaceState(kZakoStateDefence, &ZakoFatDefenceState::Instance());
    ReplaceState(kZakoStateClose, &sawClose);
    ReplaceState(kZakoStateComboAttack, &sawCombo);
    SetGlobalState(&sawGlobal);
    return true;
}

ZakoFiveNata::ZakoFiveNata()
{
    // The ZakoPipe constructor has already set its own kind and group 0, so both are overwritten
    // here. The motions and attack slots stay those of the pipe.
    SetKind(*this, kZakoFiveNata);
    motionGroup = 4;
}

ZakoFiveHandGun::ZakoFiveHandGun()
{
    SetKind(*this, kZakoFiveHandGun);
    motionGroup = 4;
}

ZakoFiveMachineGun::ZakoFiveMachineGun()
{
    SetKind(*this, kZakoFiveMachineGun);
    motionGroup = 4;
}

// The grunt is made with new and handed to the caller. An order of another class returns before
// any of its values are applied.
Zako* MakeGrunt(const ActorOrder& order)
{
    Zako* grunt = nullptr;
    switch (order.actorClass) {
    case ActorClass::kZakoPipe: grunt = new ZakoPipe(); break;
    case ActorClass::kZakoBat: grunt = new ZakoBat(); break;
    case ActorClass::kZakoHandGun: grunt = new ZakoHandGun(); break;
    case ActorClass::kZakoSubMachineGun: grunt = new ZakoSubMachineGun(); break;
    case ActorClass::kZakoKnife: grunt = new ZakoKnife(); break;
    case ActorClass::kZakoKakuto: grunt = new ZakoKakuto(); break;
    case ActorClass::kZakoNihonto: grunt = new ZakoNihonto(); break;
    case ActorClass::kZakoBeamKatana: grunt = new ZakoBeamKatana(); break;
    case ActorClass::kZakoWarPick: grunt = new ZakoWarPick(); break;
    case ActorClass::kZakoChainSaw: grunt = new ZakoChainSaw(); break;
    case ActorClass::kZakoFiveNata: grunt = new ZakoFiveNata(); break;
    case ActorClass::kZakoFiveHandGun: grunt = new ZakoFiveHandGun(); break;
    case ActorClass::kZakoFiveMachineGun: grunt = new ZakoFiveMachineGun(); break;
    default: return nullptr;
    }
    // Changes only the weaponKind field. The class, and with it the tables and states, still
    // follows actorClass, and a variant out of range keeps the constructor's value.
    if (order.variant >= 0 && order.variant < kZakoKinds)
        grunt->weaponKind = int16_t(order.variant);
    // A negative value keeps the family's group; 0 is a real choice and replaces it.
    if (order.commonMotionSet >= 0)
        grunt->motionGroup = order.commonMotionSet;
    // The order's weaponRange carries the turn frames here. With -1 a sword grunt keeps its 10,
    // with 15 it gets 15, and 0 is applied as well.
    if (order.weaponRange >= 0.0f)
        grunt->turnFrames = order.weaponRange;
    return grunt;
}
