#pragma once
// The boss of actor type 22: two scythes and two guns, the right gun doubling as a sniper rifle with a
// laser sight. It fights in three weapon modes: scythes (combos and a somersault kick up close), guns
// (two-gun volleys at middle range) and the sniper's perch (the stage's common object 104 "A1"), from where
// it steers the laser onto the player and fires rifle shots. Every fight opens on the perch; when the
// player comes near it floats over, fades and drops onto the player, then fades once more and fights on
// the ground, switching weapons by distance. After a drop, enough damage sends it back to the perch. Gun
// shots can be batted back at it by well-timed slashes.
//
// Motions are numbers of its motion list (43 and above its own). rand() draws are the runtime's 15-bit
// generator (CrtRand). Per-frame amounts of the fade and the sniping cycle are per think, scaled by
// nothing. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/boss/common/BindCounter.h"
#include "game2/boss/common/ShotSchedule.h"
#include "game2/enemy/BossBank.h"
#include "game2/enemy/BossBankStates.h"
#include "game2/enemy/BossBase.h"
#include "game2/enemy/BossTaskSlot.h"

class LaserSight;
class ManagedActor;
class Model;
class SniperBullet;

class GSRBoss : public BossBase {
public:
    static constexpr int32_t kKind = 22;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 1, .global = 21};
    static constexpr int32_t kShotSlots = 12;
    static constexpr float kLife = 200.0f;
    // The perch: the stage's common object of this id and name.
    static constexpr int32_t kPerchObject = 104;
    static constexpr const char* kPerchName = "A1";
    // The stage whose points differ from every other stage's.
    static constexpr int32_t kOwnStage = 45;
    static constexpr int32_t kJitterSamples = 60;

    enum WeaponMode : int32_t { kScythes = 0, kGuns = 1, kSniper = 2 };
    // The machine's indexes of its own states.
    enum State : int32_t {
        kRunAway = 11,
        kScythCombo = 13,
        kScyth2GunCombo = 14,
        kMidRangeShoot = 15,
        kSniping = 16,
        kSwitchWeapon = 17,
        kGoSnipePlace = 18,
        kDropAttack = 19,
        kFadeMove = 20,
        kGlobal = 21,
        kSomersault = 22,
        kFloat = 23,
    };
    // The four weapon models, in the order of the resource list's "GSR_WEAPON" items.
    enum Weapon : int32_t { kRightScythe = 0, kLeftScythe = 1, kRightGun = 2, kLeftGun = 3 };
    // Shot kinds: the gun volley, the rifle, an unused heavy shot, a shot batted back.
    enum ShotKind : int32_t { kGunShot = 0, kRifleShot = 1, kHeavyShot = 2, kReflectedShot = 3 };

    struct ShotKindRow {
        float speed;
        float damage;
        // The fraction of the blade battery drained when the player refuses the hit.
        float drain;
        float power;
        uint32_t flags;
    };
    static const ShotKindRow& ShotKindOf(int32_t kind);
    // The drain of a refused hit of kind on difficulty: the rifle drains half on difficulties 0 and 1.
    static float DrainFor(int32_t kind, int32_t difficulty);

    // One shot in flight: a SniperBullet task held with its handle.
    struct ShotRecord {
        uint8_t inUse = 0;
        uint8_t reflected = 0;
        int32_t kind = 0;
        BossTaskSlot slot;
    };

    // The values one copy of in the program, shared by every instance: the target statistics and the
    // aim's counters. They start at 0 and are reset only where the fight says so; tests put them back with
    // Reset.
    struct Shared {
        float jitter[kJitterSamples] = {};
        int32_t rollStreak = 0;
        int32_t framesSinceRoll = 0;
        Vec3 aimVelocity{};
        int32_t blockedFrames = 0;
        int32_t swayCounter = 0;
        int32_t pulseCounter = 0;
        int32_t settleCounter = 0;
        int32_t aimingFrames = 0;
        int32_t reloadWait = 0;

        static Shared& Get();
        static void Reset();
    };

    // Full life 200, its distances, the laser sight made switched off.
    GSRBoss();
    // Every shot killed, the laser killed.
    ~GSRBoss() override;

    // --- Actor operations ---
    // The boss base's load (its answer does not stop the set-up), the bank, the tuning, the weapon models
    // and the 25 run-away points; true.
    bool LoadResources() override;
    // The boss base's unload; when it agrees, the weapon models released.
    bool Unload() override;
    // The first-frame set-up until the perch is found, the boss base's think, the fade, the target
    // statistics, the target point, the muzzles, the perch and the weapon models' motions; true.
    bool Think() override;
    bool IsBusyMotion() override { return (motionId >= 43 && motionId <= 48) || motionId == 51; }
    // The player stands in the arc of the current attack while its key is 1 (never in the drop attack).
    bool QueryB() override;
    // The bind ended with the boss winning: the counter.
    void HookB() override;
    int32_t GetAttackIndex(int32_t motion) override;
    // The motion bound on each weapon model too, then the boss's own.
    bool PlayMotion(int32_t motion, bool loop, int32_t frame, bool force, float blend) override;
    Model* GetWeaponModel1() override { return weaponModels[kRightScythe]; }
    Model* GetWeaponModel2() override { return weaponModels[kLeftScythe]; }
    // Not while fading, moving or floating, nor in the drop attack while the player lies down.
    bool CanBeHit(int32_t attackId, int32_t repeatFlag, bool unread) override;
    float GetTableValue(int32_t row, int32_t column) override;

    // --- enemy base operations ---
    void DrawDebugInfo() override;
    // In gun mode: the stance is the aiming loop, the run the gun run, the walks none.
    int32_t MapMotion(int32_t logical) override;
    // Never in gun mode.
    bool BlocksHit(int32_t directionClass, uint32_t hitFlags) override;
    int32_t GetDeathSoundId() override { return 388; }
    int32_t GetStunMotion() override { return 58; }
    // Scythes: a combo, the scythe-to-gun combo or the somersault by rand() % 3; guns: the volley.
    void StartAttack() override;
    int32_t GetVoiceSoundId(int32_t kind) override;
    int32_t GetFlinchWindow() override;
    // Shots, the leg trail, the laser sight and the blade trails.
    void AfterStateUpdate() override;
    void OnAttackHitPlayer() override;
    // A guarding player beyond 80 switches it to the guns.
    bool KeepsAttackState() override;

    // --- its own ---
    // Which weapon models show: 0 the scythes, 1 the guns, 2 the right gun alone; unless keep, the mode.
    void ShowWeapons(int32_t mode, bool keep);
    // The weapon switch to mode unless it switches already or holds mode.
    void RequestWeaponMode(int32_t mode);
    // Counts the move, keeps point and fades out toward it.
    void StartFadeMove(const Vec3& point);
    // The perch and the approach point of the current stage.
    static Vec3 PerchPoint();
    static Vec3 ApproachPoint();
    // One frame of the sniper's aim (the laser's end follows aimPoint).
    void UpdateAim();
    // The settle count for this call and whether the aim is locked.
    bool IsAimSettled();
    // The sniping cycle of one frame.
    void SnipingStep();
    // The target statistics of one frame (jitter average, roll streak).
    void UpdateTargetStatistics();
    // The fade of one frame.
    void UpdateFade();
    // Fades out from 128, or back in.
    void FadeOutFrom128();
    void FadeIn();
    // The 3D sound at the boss.
    void PlayAt(int32_t sound);
    // Turns toward the player at rate (negative: the turn rate).
    void Turn(float rate) { TurnTowardPlayer(rate < 0.0f ? defaultTurnRate : rate); }
    void PlayOwn(int32_t motion, bool loop = false, float blend = 0.2f) { PlayMotion(motion, loop, 0, true, blend); }
    bool MotionEnded();
    // The dust burst at the boss's feet of the scythe hits and the drop.
    void EmitGroundBurst();
    // The player is rolling and its motion has reached frame 2.
    static bool PlayerRollAtFrame2();
    // The player's position, and its hit-reaction and knock-down motions.
    Vec3 PlayerPosition() const;

    // --- shots ---
    void FireShot(int32_t gun, int32_t kind);
    void ReflectShot(const Vec3& from);
    void SpawnMuzzleFlash(int32_t gun);
    // Steps and tests every shot record.
    void UpdateShots();
    // The player bats a shot of kind back: in an attack motion, not the rifle, and a high slash whose key
    // is below 4 or another slash whose key is 1 to 3.
    static bool PlayerBatsBack(int32_t kind);

    // --- the own states, in the order they are embedded ---
    class GSRGlobalState final : public BossOwnState {
    public:
        const char* GetName() override { return "GSRGlobalState"; }
        void Execute(EnemyBase* owner) override { CheckTransition(owner); }
        void CheckTransition(EnemyBase* owner) override;
    };
    class GSRScythComboState final : public BossOwnState {
    public:
        const char* GetName() override { return "GSRScythComboState"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class GSRScyth2GunComboState final : public BossOwnState {
    public:
        const char* GetName() override { return "GSRScyth2GunComboState"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class GSRMidRangeShootAtkState final : public BossOwnState {
    public:
        const char* GetName() override { return "GSRMidRangeShootAtkState"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        int32_t frames = 0;
        int32_t phase = 0;
    };
    class GSRSnipingState final : public BossOwnState {
    public:
        const char* GetName() override { return "GSRSnipingState"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        int32_t subStep = 0;
        int32_t countdown = 0;
        int32_t pause = 0;
    };
    class GsrSwitchWepState final : public BossOwnState {
    public:
        const char* GetName() override { return "GsrSwitchWepState"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class GSRGoSnipePlaceDemoState final : public BossOwnState {
    public:
        const char* GetName() override { return "GSRGoSnipePlaceDemoState"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        int32_t frames = 0;
    };
    class GSRDropAttackState final : public BossOwnState {
    public:
        const char* GetName() override { return "GSRDropAttackState"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class GSRFadeMoveState final : public BossOwnState {
    public:
        const char* GetName() override { return "GSRFadeMoveState"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
    };
    class GSRSSummerSaltAtkState final : public BossOwnState {
    public:
        const char* GetName() override { return "GSRSSummerSaltAtkState"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class GSRFloatState final : public BossOwnState {
    public:
        const char* GetName() override { return "GSRFloatState"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        int32_t frames = 0;
        uint8_t glowStarted = 0;
        int32_t phase = 0;
    };

    // --- fields, in their order ---
    ShotRecord shots[kShotSlots];
    int32_t weaponMode = kScythes;
    Vec3 aimPoint{};
    // The laser sight (a LaserSight task).
    BossTaskSlot laserSlot;
    // The player's position raised by 15: the centre of the sphere that shots test against the player.
    Vec3 shotTarget{};
    // The player's head raised by 1.
    Vec3 targetPoint{};
    int32_t aimTimeMax = 240;
    int32_t aimTime = 0;
    int32_t blockedWaitMax = 240;
    int32_t blockedWait = 0;
    Vec3 previousTargetPoint{};
    Vec3 predictedPoint{};
    Vec3 targetVelocity{};
    Vec3 previousVelocity{};
    uint8_t dodgeStreak = 0;
    // The perch object has gone (or been broken); never cleared.
    uint8_t perchLost = 0;
    float jitterAverage = 0.0f;
    float alpha = 255.0f;
    int32_t alphaFadeOut = 0;
    uint8_t alphaHold = 1;
    uint8_t perchWanted = 0;
    uint8_t aimLocked = 0;
    uint8_t lineBlocked = 0;
    Vec3 moveTarget{};
    Vec3 swayCentre{};

    GSRGlobalState gsrGlobalState;
    GSRScythComboState gsrScythComboState;
    GSRScyth2GunComboState gsrScyth2GunComboState;
    GSRMidRangeShootAtkState gsrMidRangeShootAtkState;
    GSRSnipingState gsrSnipingState;
    GsrSwitchWepState gsrSwitchWepState;
    GSRGoSnipePlaceDemoState gsrGoSnipePlaceDemoState;
    GSRDropAttackState gsrDropAttackState;
    GSRFadeMoveState gsrFadeMoveState;
    GSRSSummerSaltAtkState gsrsSummerSaltAtkState;
    GSRFloatState gsrFloatState;

    Model* weaponModels[4] = {};
    // World positions of the guns' "MZL" nodes (0 right, 1 left); kept while a node is missing.
    Vec3 muzzles[2] = {};
    ManagedActor* perch = nullptr;
    int32_t withdrawalPending = 0;
    uint8_t setUpDone = 0;
    int32_t fadeMoveCount = 0;
    BindCounter counter;
    uint8_t snipedBefore = 0;
    // The volley's shots: each fires once when the motion clock passes its mark.
    ShotSchedule volley;

    LaserSight* Laser();
};

