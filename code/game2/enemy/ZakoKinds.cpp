#include "game2/enemy/ZakoKinds.h"

namespace {

// Locomotion (0 to 5) and combo (6 to 9) motions; -1 none.
using KindMotions = int32_t[10];
constexpr KindMotions kArmedMelee = {108, 109, 110, 111, 112, 113, 114, 115, 116, -1};
constexpr KindMotions kArmedGun = {108, 109, 110, 111, 112, 113, -1, -1, -1, -1};
constexpr KindMotions kKnife = {113, 114, 115, 116, 117, 118, 119, 120, 121, 122};
constexpr KindMotions kKakuto = {111, 112, 113, 114, 115, 116, 117, 118, 119, -1};
constexpr KindMotions kNihonto = {111, 112, 113, 114, 115, 116, 117, 118, -1, -1};
constexpr KindMotions kBeamKatana = {111, 112, 113, 114, 115, 116, 117, 118, 119, 120};
constexpr KindMotions kWarPick = {110, 111, 112, 113, 114, 115, 116, 117, 118, -1};
constexpr KindMotions kChainSaw = {110, 111, 112, 113, 114, 115, 116, 118, -1, -1};

int32_t KindMotion(const KindMotions& table, int32_t i)
{
    return i >= 0 && i < 10 ? table[i] : -1;
}

// Slot n + 1 for the motion first + n, n below count.
int32_t SlotInRun(int32_t motion, int32_t first, int32_t count)
{
    return motion >= first && motion < first + count ? motion - first + 1 : -1;
}

void SetKind(Zako& grunt, int16_t weaponKind)
{
    grunt.weaponKind = weaponKind;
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

ZakoFatBase::ZakoFatBase()
{
    motionGroup = 3;
    turnFrames = 24.0f;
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
    return SlotInRun(motion, 114, 6);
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
    return SlotInRun(motion, 114, 5);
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
    return motion == 114 || motion == 115 || motion == 116 || motion == 118 ? 1 : -1;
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
    if (motion == 141)
        return 5;
    if (motion == 133)
        return 6;
    return SlotInRun(motion, 117, 4);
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

ZakoFiveNata::ZakoFiveNata()
{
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
    if (order.variant >= 0 && order.variant < kZakoKinds)
        grunt->weaponKind = int16_t(order.variant);
    if (order.commonMotionSet >= 0)
        grunt->motionGroup = order.commonMotionSet;
    if (order.weaponRange >= 0.0f)
        grunt->turnFrames = order.weaponRange;
    return grunt;
}
