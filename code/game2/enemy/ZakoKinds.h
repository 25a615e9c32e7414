#pragma once
// The thirteen grunt kinds over their four family bases. A family chooses the common motion group, the
// turn frames and the common motion count; a kind gives its weapon kind, its motion count, its locomotion
// and combo motions and the attack slots of its attack motions. The three "Five" kinds are the
// motion-group-4 twins of the pipe, handgun and submachine-gun kinds and share their tables.
#include "game2/enemy/Zako.h"
#include "game2/system/actors/ActorClassMaker.h"

class ZakoArmedBase : public Zako {
public:
    ZakoArmedBase();
    int32_t GetCommonMotionCount() override { return 108; }
};

class ZakoKnifeBase : public Zako {
public:
    ZakoKnifeBase();
    int32_t GetCommonMotionCount() override { return 113; }
};

class ZakoStrongBase : public Zako {
public:
    ZakoStrongBase();
    int32_t GetCommonMotionCount() override { return 111; }
};

class ZakoFatBase : public Zako {
public:
    ZakoFatBase();
    int32_t GetCommonMotionCount() override { return 110; }
};

class ZakoPipe : public ZakoArmedBase {
public:
    ZakoPipe();
    int32_t GetMotionCount() override { return 120; }
    int32_t GetKindMotion(int32_t i) override;
    int32_t MapAttackSlot(int32_t motion) override;
};

class ZakoBat : public ZakoArmedBase {
public:
    ZakoBat();
    int32_t GetMotionCount() override { return 119; }
    int32_t GetKindMotion(int32_t i) override;
    int32_t MapAttackSlot(int32_t motion) override;
};

class ZakoHandGun : public ZakoArmedBase {
public:
    ZakoHandGun();
    int32_t GetMotionCount() override { return 120; }
    int32_t GetKindMotion(int32_t i) override;
    int32_t MapAttackSlot(int32_t motion) override;

    int32_t roundsLeft = 12;
};

class ZakoSubMachineGun : public ZakoArmedBase {
public:
    ZakoSubMachineGun();
    int32_t GetMotionCount() override { return 122; }
    int32_t GetKindMotion(int32_t i) override;
    int32_t MapAttackSlot(int32_t motion) override;
};

class ZakoKnife : public ZakoKnifeBase {
public:
    ZakoKnife();
    int32_t GetMotionCount() override { return 127; }
    int32_t GetKindMotion(int32_t i) override;
    int32_t MapAttackSlot(int32_t motion) override;
};

class ZakoKakuto : public ZakoStrongBase {
public:
    ZakoKakuto();
    int32_t GetMotionCount() override { return 161; }
    int32_t GetKindMotion(int32_t i) override;
    int32_t MapAttackSlot(int32_t motion) override;
};

class ZakoNihonto : public ZakoStrongBase {
public:
    ZakoNihonto();
    int32_t GetMotionCount() override { return 122; }
    int32_t GetKindMotion(int32_t i) override;
    int32_t MapAttackSlot(int32_t motion) override;
};

class ZakoBeamKatana : public ZakoStrongBase {
public:
    ZakoBeamKatana();
    int32_t GetMotionCount() override { return 123; }
    int32_t GetKindMotion(int32_t i) override;
    int32_t MapAttackSlot(int32_t motion) override;
};

class ZakoWarPick : public ZakoFatBase {
public:
    ZakoWarPick();
    int32_t GetMotionCount() override { return 120; }
    int32_t GetKindMotion(int32_t i) override;
    int32_t MapAttackSlot(int32_t motion) override;
};

class ZakoChainSaw : public ZakoFatBase {
public:
    ZakoChainSaw();
    int32_t GetMotionCount() override { return 129; }
    int32_t GetKindMotion(int32_t i) override;
    int32_t MapAttackSlot(int32_t motion) override;

    int32_t chainCounter = 0;
};

class ZakoFiveNata : public ZakoPipe {
public:
    ZakoFiveNata();
};

class ZakoFiveHandGun : public ZakoHandGun {
public:
    ZakoFiveHandGun();
};

class ZakoFiveMachineGun : public ZakoSubMachineGun {
public:
    ZakoFiveMachineGun();
};

// The grunt class an order names, with the order's weapon kind, motion group and turn frames applied; null
// for an order of another class.
Zako* MakeGrunt(const ActorOrder& order);
