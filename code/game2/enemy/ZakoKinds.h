#pragma once
// The thirteen grunt kinds over their four family bases. A family chooses the common motion group, the
// turn frames and the common motion count; a kind gives its weapon kind, its motion count, its locomotion
// and combo motions and the attack slots of its attack motions. The three "Five" kinds are the
// motion-group-4 twins of the pipe, handgun and submachine-gun kinds and share their tables.
#include "game2/enemy/Zako.h"
#include "game2/enemy/ZakoFatStates.h"
#include "game2/enemy/ZakoGunStates.h"
#include "game2/enemy/ZakoKnifeStates.h"
#include "game2/enemy/ZakoStrongStates.h"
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
    // From the taunts 108 and 109 the motion of action 18 or 21 when the kind has it, else the base's end.
    void EndTaunt() override;
};

// The martial-arts and sword grunts: slow turns and a global state of their own.
class ZakoStrongBase : public Zako {
public:
    ZakoStrongBase();
    int32_t GetCommonMotionCount() override { return 111; }
    bool LoadResources() override;
    // Not while the player plays its motion set 2; else the counter readiness.
    bool IsInHitStun() override;
    int32_t GetDeathMotionTime(int32_t motion) override;
    // One draw, never true.
    bool RollComboContinue() override;

    ZakoStrongGlobalState strongGlobal;

protected:
    // The evasion of the sword grunts and, after its own turn, the martial-arts grunt's: motion of action
    // 0 or 1 (one draw) for the aggressive temperament, else of action 2.
    bool StepAside();
    // One draw of the C runtime's generator: odd.
    static bool OddDraw();
};

// The heavy grunts: they wait eating, fight from a plain stance and never evade.
class ZakoFatBase : public Zako {
public:
    ZakoFatBase();
    ~ZakoFatBase() override;
    int32_t GetCommonMotionCount() override { return 110; }
    void SetupStates() override;
    // The grunt's post-move, then the food models follow their motion.
    bool UpdateCollisionAndTransform() override;
    // The grunt's drawing, then the food models.
    bool Draw() override;
    int32_t GetEventMotion(int32_t) override { return -1; }
    bool StartEvade(int32_t) override { return false; }
    // A weapon attack motion with an attack slot plays; no armed counter needed.
    bool IsCounterReady() override;
    bool IsInHitStun() override;
    int32_t GetDeathMotionTime(int32_t motion) override;
    bool RollComboContinue() override { return false; }

    // The food models from the motion group's "PIZZA" table (entries 0 and 1); each left as it was when
    // its data is missing.
    void LoadPizzaModels();
    void ReleasePizzaModels();

    ZakoEatPizzaState eatPizza;
    Model* pizzaModels[2] = {}; // right hand, left hand
};

class ZakoPipe : public ZakoArmedBase {
public:
    ZakoPipe();
    int32_t GetMotionCount() override { return 120; }
    int32_t GetKindMotion(int32_t i) override;
    int32_t MapAttackSlot(int32_t motion) override;
    float GetAttackParam(int32_t attack, int32_t column) override;
    int32_t GetStepInMotion() override;
    int32_t GetSpecialMotion() override { return 119; }
    bool QueryL() override { return motionId == 119; }
};

class ZakoBat : public ZakoArmedBase {
public:
    ZakoBat();
    int32_t GetMotionCount() override { return 119; }
    int32_t GetKindMotion(int32_t i) override;
    int32_t MapAttackSlot(int32_t motion) override;
    float GetAttackParam(int32_t attack, int32_t column) override;
    int32_t GetStepInMotion() override;
    int32_t GetSpecialMotion() override { return 118; }
    bool QueryL() override { return motionId == 118; }
};

// What the four gun kinds share: the shot decision and the look-at kept off.
class ZakoGunKind : public ZakoArmedBase {
public:
    // Refused while the grunts may not attack, the player cannot be attacked, or another grunt holds the
    // player and this one stands more than a quarter turn off its facing; else the shooting state.
    bool TryAttack(int32_t mode) override;
    bool StartSpecialAttack() override;
};

class ZakoHandGun : public ZakoGunKind {
public:
    ZakoHandGun();
    bool LoadResources() override;
    int32_t GetMotionCount() override { return 120; }
    int32_t GetKindMotion(int32_t i) override;
    int32_t MapAttackSlot(int32_t motion) override;
    float GetAttackParam(int32_t attack, int32_t column) override;
    int32_t GetSpecialMotion() override { return 119; }
    bool QueryL() override { return motionId == 119; }
    void UpdateReactionTarget() override;
    // One round spent, then a shot from the muzzle (a near miss while off-screen), registered to hurt.
    void FireWeapon(int32_t, int32_t) override;

    int32_t roundsLeft = 12;
    ZakoHandGunShootState shoot;
};

class ZakoSubMachineGun : public ZakoGunKind {
public:
    ZakoSubMachineGun();
    bool LoadResources() override;
    int32_t GetMotionCount() override { return 122; }
    int32_t GetKindMotion(int32_t i) override;
    int32_t MapAttackSlot(int32_t motion) override;
    float GetAttackParam(int32_t attack, int32_t column) override;
    int32_t GetSpecialMotion() override { return 120; }
    bool QueryL() override { return motionId == 120; }
    // Actions 44 and 45 give the death motion 121; no group remap.
    int32_t ResolveMotion(int32_t action) override;
    void UpdateReactionTarget() override;
    // A shot as the handgun's without a magazine; registered only when spray is 0.
    void FireWeapon(int32_t, int32_t spray) override;

    ZakoSubMachineGunShootState shoot;
    ZakoSubMachineGunDyingState dying;
};

class ZakoKnife : public ZakoKnifeBase {
public:
    ZakoKnife();
    bool LoadResources() override;
    int32_t GetMotionCount() override { return 127; }
    int32_t GetKindMotion(int32_t i) override;
    int32_t MapAttackSlot(int32_t motion) override;
    float GetAttackParam(int32_t attack, int32_t column) override;
    bool IsInAttackState() const override { return IsAttackState(stateIndex) || stateIndex == 54; }
    // Choice -1 random 0 to 2; 0 throws from afar (player turned toward it, beyond range 3) or closes in;
    // 1 and 2 the combo.
    bool TryAttack(int32_t mode) override;
    // Throws the knife from the right hand toward the player, registered to hurt.
    void FireWeapon(int32_t, int32_t) override;
    // Backs off unless a wall is behind, then steps to a free side; false when walled in.
    bool StartEvade(int32_t) override;
    bool CanCounterAttack() override;
    int32_t GetDamageMotion(int32_t reaction, int32_t hitType, uint32_t hitFlags, Actor* attacker) override;
    // One draw, never true.
    bool RollComboContinue() override;

    ZakoThrowKnifeState throwKnife;
    ZakoKnifeAmbushState ambush;
};

class ZakoKakuto : public ZakoStrongBase {
public:
    ZakoKakuto();
    bool LoadResources() override;
    int32_t GetMotionCount() override { return 161; }
    int32_t GetKindMotion(int32_t i) override;
    int32_t MapAttackSlot(int32_t motion) override;
    float GetAttackParam(int32_t attack, int32_t column) override;
    int32_t GetStepInMotion() override { return 120; }
    int32_t GetSpecialMotion() override { return 141; }
    bool QueryK() override { return motionId == 141; }
    bool QueryL() override { return motionId == 141; }
    // Never offers the blade lock.
    bool CanStartBladeLock() override { return false; }
    int32_t ResolveMotion(int32_t action) override;
    bool StartEvade(int32_t way) override;
    bool CanCounterAttack() override;
    // Places the grunt for a paired motion: the player's position plus the offset its current motion
    // stores (turned by the player's yaw), the player's rotation.
    void SnapToPlayer();

    ZakoKakutoGlobalState kakutoGlobal;
    ZakoKakutoHoldState hold;
};

class ZakoNihonto : public ZakoStrongBase {
public:
    ZakoNihonto();
    int32_t GetMotionCount() override { return 122; }
    int32_t GetKindMotion(int32_t i) override;
    int32_t MapAttackSlot(int32_t motion) override;
    float GetAttackParam(int32_t attack, int32_t column) override;
    // In the player's focus a rank below a draw of 0 to 5 gives none; else 119 or 120.
    int32_t GetStepInMotion() override;
    int32_t ResolveMotion(int32_t action) override;
    bool StartEvade(int32_t way) override;
    bool ShouldGuard() override;
    bool IsCounterReady() override;
};

class ZakoBeamKatana : public ZakoStrongBase {
public:
    ZakoBeamKatana();
    int32_t GetMotionCount() override { return 123; }
    int32_t GetKindMotion(int32_t i) override;
    int32_t MapAttackSlot(int32_t motion) override;
    float GetAttackParam(int32_t attack, int32_t column) override;
    int32_t GetStepInMotion() override;
    int32_t ResolveMotion(int32_t action) override;
    bool StartEvade(int32_t way) override;
    bool IsCounterReady() override;
    bool TryAttack(int32_t mode) override;
};

class ZakoWarPick : public ZakoFatBase {
public:
    ZakoWarPick();
    bool LoadResources() override;
    int32_t GetMotionCount() override { return 120; }
    int32_t GetKindMotion(int32_t i) override;
    int32_t MapAttackSlot(int32_t motion) override;
    float GetAttackParam(int32_t attack, int32_t column) override;
    int32_t GetStepInMotion() override { return 119; }
};

class ZakoChainSaw : public ZakoFatBase {
public:
    ZakoChainSaw();
    bool LoadResources() override;
    int32_t GetMotionCount() override { return 129; }
    int32_t GetKindMotion(int32_t i) override;
    int32_t MapAttackSlot(int32_t motion) override;
    float GetAttackParam(int32_t attack, int32_t column) override;
    int32_t ChooseAttackMotion() override { return 116; }
    bool IsBeforeAttackPhase2() override { return motionId != 118 && Zako::IsBeforeAttackPhase2(); }
    bool QueryK() override { return motionId == 117 || motionId == 118; }
    int32_t ResolveMotion(int32_t action) override;
    // The saw chain runs (its two nodes shown in turn), then the family's post-move.
    bool UpdateCollisionAndTransform() override;

    int32_t chainCounter = 0;
    ZakoChainSawGlobalState sawGlobal;
    ZakoChainSawCloseState sawClose;
    ZakoChainSawComboAttackState sawCombo;
};

class ZakoFiveNata : public ZakoPipe {
public:
    ZakoFiveNata();
};

class ZakoFiveHandGun : public ZakoHandGun {
public:
    ZakoFiveHandGun();
};

// Keeps its partner's plain motion rule: no group remap of the death actions.
class ZakoFiveMachineGun : public ZakoSubMachineGun {
public:
    ZakoFiveMachineGun();
};

// The grunt class an order names, with the order's weapon kind, motion group and turn frames applied; null
// for an order of another class.
Zako* MakeGrunt(const ActorOrder& order);
