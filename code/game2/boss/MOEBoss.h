#pragma once
// The boss of actor type 27: a heavy robot with rocket boosters. Punches and slaps, a boosted hammer drop, a
// spinning double lariat, a grab, volleys of homing finger missiles, two arm cannon beams and a rocket punch:
// one fist flies off on its own, homes in on the player, grabs and smashes it or misses and flies away, and is
// caught again by the boss. While the fist has not come back the boss neither attacks nor guards, and after
// 360 frames more than 80 away from it goes to fetch it.
//
// Motions are numbers of its motion list (43 and above its own); the fist plays the boss's motions 66 to 70.
// rand() draws are the C runtime's 15-bit generator (CrtRand). Sound handles it keeps are 0 while none. Game
// thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/boss/common/TaskSlot.h"
#include "game2/enemy/BossBank.h"
#include "game2/enemy/BossBase.h"
#include "game2/enemy/LsBossStates.h"
#include "libsrc2/ravav/render/GcTexture.h"

class EffectGmfEf;
class GenBeam;
class Model;
class MoeMissile;
class Motion;
class MOEBoss;

// The flying fist. Flight states: 0 parked, 1 launch, 2 homing, 3 strike, 4 holding the player, 5 missed,
// 6 leaving, 7 done (waiting to be called back).
struct MoeRocketFist {
    static constexpr int32_t kMotions = 5;
    static constexpr float kTopSpeed = 5.0f;
    static constexpr float kStrikeReach2 = 1600.0f;
    static constexpr float kGrabReach2 = 2025.0f;
    static constexpr float kGrabCone = 0.87266463f;
    static constexpr float kLeaveReach2 = 90000.0f;
    static constexpr int32_t kSmashAt = 8000;
    static constexpr float kSmashDamage = 8.0f;

    // The flight's step, once per think (the boss's Actor::Think after its state machine).
    void Update();
    void Step();
    // Plays fist motion index (blend 1.0, from frame 0) and makes it the current one.
    void Play(int32_t index, bool loop);
    bool MotionEnded() const;
    int32_t MotionTime() const;
    // The grab test of the strike; on success the player is held.
    bool TryGrab();
    // Shown or hidden, with its flames.
    void SetVisible(bool on);
    // Squared distance from the fist to the player (the largest float without one).
    float PlayerDistance2() const;
    // Takes the boss's position and orientation.
    void TakeOwnerPose();

    int32_t motionIndex = -1;
    MOEBoss* owner = nullptr;
    int32_t state = 0;
    Model* model = nullptr;
    Vec3 position{};
    float pitch = 0.0f;
    float yaw = 0.0f;
    float roll = 0.0f;
    float speed = 0.0f;
    Motion* motions[kMotions] = {};
    uint8_t releasePending = 0;
    uint8_t smashDone = 0;
    TaskSlot<EffectGmfEf> boosters[2];
    uint8_t visible = 1;
    uint32_t sound = 0;
};

class MOEBoss : public BossBase {
public:
    static constexpr int32_t kKind = 27;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 1, .global = 13};
    static constexpr float kLife = 160.0f;
    enum : int32_t {
        kGlobal = 13,
        kOneTwo = 14,
        kSlap = 15,
        kHammer = 16,
        kLariat = 17,
        kMissiles = 18,
        kBeam = 19,
        kRocketPunch = 20,
        kCatch = 21,
    };
    static constexpr int32_t kMissileSlots = 30;
    // Attacks numbered from here on are never refused by its windows.
    static constexpr int32_t kUnrefusedAttack = 1328;
    static constexpr float kNearAttack = 75.0f;
    static constexpr float kFetchDistance = 80.0f;
    static constexpr int32_t kFetchTicks = 360;
    static constexpr int32_t kBeamStartTicks = 46;
    static constexpr int32_t kBeamLastTicks = 220;
    static constexpr float kBeamDamage = 0.32f;
    static constexpr float kBeamRadius = 9.0f;
    static constexpr float kMissileDamage = 3.0f;
    static constexpr float kMissileRadius = 10.0f;

    // Full life 160; its distances 65, just above 15, just above 120, and 200.
    MOEBoss();
    // Every live missile and beam killed, the fist and the flames given back.
    ~MOEBoss() override;

    // --- Actor operations ---
    // The boss base's load, the bank (idle first, the global state), the tuning by difficulty, the fist,
    // the effect textures and the flames.
    bool LoadResources() override;
    // The fist's model and the flames given back, then the boss base's unload.
    bool Unload() override;
    // Its ticks, the smoothed player point, the boss base's think, the fist, the ground impacts and boosting.
    bool Think() override;
    // The actor's draw, then the fist's model.
    bool Draw() override;
    bool IsBusyMotion() override { return motionId >= 46 && motionId <= 64; }
    int32_t GetAttackIndex(int32_t motion) override;
    // Refused below attack number 1328 in the dash (50), the landing (51) before clock 3600 and the missile
    // volley (55) between clocks 5601 and 29999; else the enemy base's rule.
    bool CanBeHit(int32_t attackId, int32_t repeatFlag, bool downedHit) override;
    float GetTableValue(int32_t row, int32_t column) override;
    // The lariat and the beam may hit repeatedly.
    bool QueryK() override { return (motionId >= 52 && motionId <= 54) || (motionId >= 56 && motionId <= 58); }

    // --- enemy base operations ---
    void DrawDebugInfo() override;
    // Generic motion 0 is 16 while the fist is missing; every other number is itself.
    int32_t MapMotion(int32_t logical) override;
    // No guard while the fist is missing.
    bool BlocksHit(int32_t directionClass, uint32_t hitFlags) override;
    int32_t GetDeathSoundId() override { return 387; }
    void StartAttack() override { TryStartAttack(); }
    int32_t GetVoiceSoundId(int32_t kind) override;
    int32_t GetFlinchWindow() override;
    // The arm trails, then the missiles' hits.
    void AfterStateUpdate() override;
    // The beams' hits, then the melee test.
    bool UpdateAttack() override;
    void OnAttackHitPlayer() override;

    // --- boss base operations ---
    // Nothing while the fist is missing; else by distance (below 75 close attacks, above far ones, exactly
    // 75 the beam without a draw).
    bool TryStartAttack() override;
    float GetBossRange(int32_t n) override;
    // 1 to 3 hits until the guard, 0 to 3 guards, whatever the difficulty.
    void ResetGuardCounters() override;

    // --- its own ---
    // "ElbowL", "WristL", "ElbowR" or "WristR" (side 0 left, joint 0 elbow).
    static const char* GetArmNodeName(int32_t side, int32_t joint);
    // One volley side (0 left, 1 right): a missile from each muzzle node that exists, while slots are free.
    void FireMissiles(int32_t side);
    void BeamsStart();
    void BeamsStop();
    // Calls the fist back to the boss (its catch motion).
    void CallFistBack();
    void SetHandsVisible(bool visible);
    // The ground's reaction to a blow at at, as the stage's ground gives it.
    void GroundImpact(const Vec3& at);
    bool MotionEnded();
    int32_t MotionClock();
    void PlayOwn(int32_t motion, bool loop = false) { PlayMotion(motion, loop, 0, true, 0.2f); }
    void TurnToPlayer() { TurnTowardPlayer(defaultTurnRate); }
    // The angle between its facing and the player (0 to pi).
    float FacingAngleToPlayer() const;
    // Moves toward the player by step (previous positions with it, ground drop 8).
    void StepTowardPlayer(float step);
    // Starts a 3D sound at the boss's position into handle unless one plays there.
    void StartLoop(uint32_t& handle, int32_t sound);
    // Stops a kept sound (and plays the end sound once when there was one).
    void StopLoop(uint32_t& handle, int32_t endSound);
    // The frames of this tick (the game's frame step).
    static int32_t TickFrames();
    // The light and the three sparks of a burning booster at a point.
    static void LightAndSparks(const Vec3& at);

    // --- the own states, in the order they are embedded ---
    class MOEGlobalState final : public BossOwnState {
    public:
        const char* GetName() override { return "MOEGlobalState"; }
        void Execute(EnemyBase* owner) override;
    };
    class MOEAvoidState final : public LsBossAvoidState {
    public:
        const char* GetName() override { return "MOEAvoidState"; }
        void CheckTransition(EnemyBase* owner) override;
    };
    class MOEAtkState_OneTwoPunch final : public BossOwnState {
    public:
        const char* GetName() override { return "MOEAtkState_OneTwoPunch"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        // The one-two's grab clock as last seen (-1 before its first frame).
        int32_t lastClock = -1;
    };
    class MOEAtkState_Binta final : public BossOwnState {
    public:
        const char* GetName() override { return "MOEAtkState_Binta"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class MOEAtkState_DropHummer final : public BossOwnState {
    public:
        const char* GetName() override { return "MOEAtkState_DropHummer"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        int32_t nearTicks = 0;
        int32_t dashTicks = 0;
    };
    class MOEAtkState_DoubleLariat final : public BossOwnState {
    public:
        const char* GetName() override { return "MOEAtkState_DoubleLariat"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class MOEAtkState_FingerMissile final : public BossOwnState {
    public:
        const char* GetName() override { return "MOEAtkState_FingerMissile"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class MOEAtkState_CannonBeam final : public BossOwnState {
    public:
        const char* GetName() override { return "MOEAtkState_CannonBeam"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        int32_t beamTicks = 0;
        uint8_t beamsOn = 0;
    };
    class MOEAtkState_RocketPunch final : public BossOwnState {
    public:
        const char* GetName() override { return "MOEAtkState_RocketPunch"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        uint8_t launched = 0;
        uint8_t caught = 0;
        uint8_t returned = 0;
    };
    class MOEAtkState_Catch final : public BossOwnState {
    public:
        const char* GetName() override { return "MOEAtkState_Catch"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };

    // --- fields, in their order ---
    uint8_t fistMissing = 0;
    MoeRocketFist fist;
    MOEGlobalState moeGlobalState;
    MOEAvoidState moeAvoidState;
    MOEAtkState_OneTwoPunch moeAtkState_OneTwoPunchState;
    MOEAtkState_Binta moeAtkState_BintaState;
    MOEAtkState_DropHummer moeAtkState_DropHummerState;
    MOEAtkState_DoubleLariat moeAtkState_DoubleLariatState;
    MOEAtkState_FingerMissile moeAtkState_FingerMissileState;
    MOEAtkState_CannonBeam moeAtkState_CannonBeamState;
    MOEAtkState_RocketPunch moeAtkState_RocketPunchState;
    MOEAtkState_Catch moeAtkState_CatchState;
    // A missile that has hit asks for its end and is never tested again.
    TaskSlot<MoeMissile> missiles[kMissileSlots];
    TaskSlot<GenBeam> beams[2];
    // The first three images of its "EFFECT" table, made at the load (a flag for each one made).
    GcTexture effectTextures[3];
    uint8_t effectTexturesLoaded[3] = {};
    Vec3 smoothedPlayerPos{};
    uint32_t boosterSound = 0;
    // -1: no grab scene; 0: the grab's mini-demo runs.
    int32_t catchDemo = -1;
    int32_t tickCount = 0;
    TaskSlot<EffectGmfEf> boosters[2];
    uint32_t beamSound = 0;
    int32_t fistMissingTicks = 0;
    // The motion clock at the last think (for the ground impacts' thresholds), and its motion.
    int32_t lastImpactClock = -1;
    int32_t lastImpactMotion = -1;

private:
    void SetUpFist();
    void ReleaseEffectTextures();
    void UpdateGroundImpacts();
    void UpdateBoosting();
    void MissileHits();
    void BeamHits();
    void UpdateArmTrails();
};
