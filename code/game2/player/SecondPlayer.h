#pragma once
// The second playable character: the player's whole state machine, with an aerial combo (motions 753 to
// 784 of motion set 4) and a projectile it throws from three of its motions. It turns faster than the hero
// and carries one weapon. Main thread only.
#include <cstdint>

#include "game2/actor/CharacterUtil.h"
#include "game2/player/Player.h"

class ShotEffect;

class SecondPlayer final : public Player {
public:
    static constexpr float kTurnRate = 0.45f;
    static constexpr int32_t kEffectSlots = 8;
    static constexpr const char* kHiltNode = "tsuka";

    // Per-motion flags of the aerial combo, cleared when the combo hands the player back. The projectile
    // attack keeps its thrown flag apart from them: the flag clears in every other motion, which would
    // otherwise wipe the high-jump flag in the middle of the combo.
    enum AirFlag : int32_t {
        kSlashSeen = 0,
        kMeleeSeen = 1,
        kLiftDone = 3, // the motion's first hit has lifted the player
        kHighJump = 4, // the air finisher ended in the high jump: it chains no further
        kThrown = 6,   // a projectile left in this motion
    };

    // A thrown projectile: the effect, its task (which dies when the effect ends), the attack id its hits
    // carry (-1 none) and where its sphere was a frame ago.
    struct EffectSlot {
        ShotEffect* shot = nullptr;
        TaskRef ref = {};
        int32_t damageId = -1;
        Vec3 previous = {};
    };

    SecondPlayer();
    // The live projectiles' tasks are killed before the player goes.
    ~SecondPlayer() override;

    // 37: the character's attack, throw and special motions.
    bool IsBusyMotion() override;
    // 138: the projectile attack, then the player's own step.
    void UpdateAfterMove() override;
    // 139, 140: the one weapon, with the hilt node "tsuka" shown while it is out.
    void DrawWeaponNow(int32_t keepState) override { DrawOneHandedWeapon(keepState, kHiltNode); }
    void SheatheWeaponNow(int32_t keepState) override { SheatheOneHandedWeapon(keepState, kHiltNode); }
    float GetDefaultTurnRate() const override { return kTurnRate; } // 141
    // 142: one frame of main state 9; false once the combo has handed the player back.
    bool StepAirCombo() override;
    bool IsAirMotion() const override;       // 143: 753-772, 776-784
    bool IsAirAttackMotion() const override; // 144: the air combo's attacking motions
    // 145: in an air motion, the player stands on the ground found 50 below it, in the battle idle.
    void CheckLanding() override;
    // The collision found no ground under the player: StartAirJump.
    void BeginFall() override;

    // --- the aerial combo (SecondPlayerAirCombo.cpp) ---
    // Up into the air with motion: speed 4.5, gravity 0.48.
    void Launch(int32_t motion);
    // Falling off a ledge: main state 9 and the falling motion 782, a battery charge ended on the way.
    // Nothing in the launchers, the dying and reviving motions or a throw.
    void StartAirJump();
    // One frame of an attacking air motion: face a target, run the hit step and, on the motion's first hit,
    // the motion's lift.
    void StepAirAttack();
    // The next motion on the input (kSlashSeen or kMeleeSeen) once the current one lets it chain; the slam
    // and the grab dive on the melee input. Outside the attacking motions the combat controller (slot 59)
    // then chooses what the other inputs start.
    void ChainAirCombo(int32_t inputFlag, int32_t nextMotion);
    // True while a landing or recovery motion keeps the player: until the stick or an attack input after
    // frameLimit x 100 of motion time, or until the motion ends (the flags are then cleared).
    bool ContinueAirMotion(float frameLimit);
    // The nearest grunt or boss the slam can hit (not the last target, within 50, 30 below to 5 above): the
    // player is moved to it and remembers it.
    void DashToNearestEnemy();
    // The nearest actor within 50 in the half-circle ahead that an air attack may turn to; null when none.
    Actor* FindAirTarget();

    // --- the projectile attack (SecondPlayer.cpp) ---
    // A projectile from the character's "EFFECT" item into a free slot; false when none was made.
    bool ThrowProjectile();
    // The slots whose projectile's task still runs.
    int32_t LiveProjectiles();
    // The aerial combo's per-motion flags cleared, the projectile's thrown flag kept.
    void ClearAirFlags();

    uint8_t airFlags[11] = {};
    EffectSlot effectSlots[kEffectSlots];

private:
    void SwitchBattleCollisionGroup();
    void UpdateProjectileThrow();
    void HitWithProjectile(EffectSlot& slot);
    bool StepLanding();
    bool StepInAir();
    void FaceAirTarget();
    void LiftOnFirstHit();
    void StartGrabDive();
};
