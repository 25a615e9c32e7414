#pragma once
// The boss of actor type 37: the beam-blade rider on a motorbike, fought by the player on the player's own
// bike. It rides at the player until the way ahead is blocked, spins on the spot to face the player, pulls
// away into a rush when the way is free, and rides again. It has no melee attack: the stage's bike clash
// stops both bikes and sends it into a short recoil (state 5) or, once its stun count is used up, a stun
// (state 15) in which the player can hit it; after a number of recoils it answers with a spin and a rush.
// It keeps its bike off the arena's cliffs with the stage collision's "GAKE" node, switched on only for
// its own line tests (every test puts the stage's "GAKE" and "NO_fall" nodes back as it found them).
//
// Motions are numbers of its motion list; rand() draws are the runtime's 15-bit generator (CrtRand).
// Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/boss/common/TaskSlot.h"
#include "game2/enemy/BossBank.h"
#include "game2/enemy/EnemyBase.h"

class DriftMark;
class FixFire;
class KeepSmoke;
class Model;

class BikeJPYBoss : public EnemyBase {
public:
    static constexpr int32_t kKind = 37;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 14, .global = 16, .globalFirst = true};
    // Machine indexes of its own states.
    enum : int32_t {
        kIdle = 1,
        kDamage = 5,
        kRotate = 11,
        kTossin = 12,
        kBreak = 13,
        kHangOn = 14,
        kPiyori = 15,
        kGlobal = 16,
    };
    static constexpr float kLife = 120.0f;
    // The radius the bike clash adds to the player's bike's.
    static constexpr float kClashRadius = 20.0f;
    static constexpr float kTopSpeed = 7.0f;
    static constexpr float kRideSpeed = 6.0f;
    static constexpr float kAcceleration = 0.05f;
    // Near a wall (front or side) the bike stops dead, except in the recoil.
    static constexpr float kFrontWallStop = 120.0f;
    static constexpr float kSideWallStop = 40.0f;
    // How far ahead the spin's pivot lies.
    static constexpr float kPivot = 8.0f;
    // The spin gives up waiting for a free way after this many frames.
    static constexpr int32_t kSpinPatience = 600;
    static constexpr int32_t kEngineSound = 2769;
    static constexpr int32_t kSpinSounds[2] = {2779, 2780};
    static constexpr int32_t kRushSound = 2781;
    static constexpr int32_t kExhausts = 8;
    // A sound handle that names no sound.
    static constexpr uint32_t kNoSound = 0xFFFFFFFFu;

    // Full life 120, preferred distance 65, near range 35, far range 80.
    BikeJPYBoss();
    // The stun ended, every effect it keeps killed, the engine stopped, the bike released.
    ~BikeJPYBoss() override;

    // --- Actor operations ---
    // The enemy base's load, the radius and reach, the tuning, the bank, the bike model (the second item
    // of its model table, when there is one), the drift mark, smoke and exhaust flames, the engine and the
    // clash counts.
    bool LoadResources() override;
    // The bike released, the enemy base's unload, the effects killed, the stun ended, the engine stopped.
    bool Unload() override;
    // The facing and the angle to the player, the steering of the ride, the enemy base's think, the ride's
    // move, the bike placed and the engine tuned to the speed; true.
    bool Think() override;
    // The actor, then the bike.
    bool Draw() override;
    bool IsBusyMotion() override { return false; }
    // A bind on it gives no counter.
    void HookB() override {}
    int32_t GetAttackIndex(int32_t) override { return -1; }
    // The bike plays the motion too (unless it is the current one and no restart is asked).
    bool PlayMotion(int32_t motion, bool loop, int32_t frame, bool force, float blend) override;
    // The enemy base's rule runs (for its hit timer), and the hit is always taken.
    bool CanBeHit(int32_t attackId, int32_t repeatFlag, bool downedHit) override;
    float GetTableValue(int32_t row, int32_t column) override;

    // --- enemy base operations ---
    // The shared states never start an attack.
    void StartAttack() override {}
    int32_t GetFlinchWindow() override { return 12000; }
    // The enemy base's segment test with the cliff edges switched in.
    bool RayCast(const Vec3& start, const Vec3& end, Vec3* out) override;
    // The tyre's drift mark, the exhausts' smoke and flames, the unguardable glow of the spin and rush.
    void AfterStateUpdate() override;

    // --- what the stage's bike clash calls ---
    // The stun count by difficulty: 3, 5, 6 (difficulty 0, 1, 2; 6 for any other).
    void ResetStunCount();

    // --- its own ---
    // Recoils before it answers a clash with a spin and rush, drawn by difficulty: 5-8, 4-5, 1-3.
    static int32_t DrawCounterCount(int32_t level);
    // The stun's length (1/6000 s) for the n-th stun by difficulty.
    static int32_t StunTime(int32_t level, int32_t n);
    // None of the three lines from the boss (at yaw - 60, yaw and yaw + 60 degrees) of distance meets the
    // stage with the cliff edges switched in. Characters' bodies are left out: its own would stop every
    // line.
    bool CanRideForward(float distance);
    // The line from the player on away from the boss over distance meets a cliff edge (the fall guards
    // switched out).
    bool IsCliffTowardPlayer(float distance);
    // speed up by 0.05 a call, within 0 and limit.
    void Accelerate(float limit);
    // Full: speed and velocity 0; gentle: both x sqrt(0.91). Both mark the brake for the frame.
    void Brake(bool full);
    bool MotionEnded();
    void PlayOwn(int32_t motion, bool loop = false) { PlayMotion(motion, loop, 0, true, 0.2f); }
    // The node-effect dust and, every tenth frame, a shock wave at the boss.
    void EmitRushDust();
    // The boss's facing turned toward the player at rate.
    void TurnToPlayer(float rate) { TurnToDirection(dirToPlayer, rate); }

    // --- the own states, in the order they are embedded ---
    class BikeJPYGlobalState final : public BossOwnState {
    public:
        const char* GetName() override { return "BikeJPYGlobalState"; }
        void Execute(EnemyBase* owner) override { CheckTransition(owner); }
        // The wall stop and the turn the stage asks for.
        void CheckTransition(EnemyBase* owner) override;
    };
    class BikeJPYIdleState final : public BossOwnState {
    public:
        const char* GetName() override { return "BikeJPYIdleState"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override { CheckTransition(owner); }
        void CheckTransition(EnemyBase* owner) override;
        // Kept with the state; nothing reads it.
        int32_t duration = 12000;
    };
    class BikeJPYRotateState final : public BossOwnState {
    public:
        const char* GetName() override { return "BikeJPYRotateState"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        // Its two spin loops.
        uint32_t sounds[2] = {kNoSound, kNoSound};
        int32_t phase = 0;
        int32_t frames = 0;
    };
    class BikeJPYTossinState final : public BossOwnState {
    public:
        const char* GetName() override { return "BikeJPYTossinState"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        int32_t frames = 0;
        // Never set: the rush's speed and glow are renewed every frame past 20.
        uint8_t flag = 0;
    };
    // Reached only through its table index.
    class BikeJPYBreakState final : public BossOwnState {
    public:
        const char* GetName() override { return "BikeJPYBreakState"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class BikeJPYDamageState final : public BossOwnState {
    public:
        const char* GetName() override { return "BikeJPYDamageState"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        int32_t frames = 0;
    };
    class BikeJPYHangOnState final : public BossOwnState {
    public:
        const char* GetName() override { return "BikeJPYHangOnState"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class BikeJPYPiyoriState final : public BossOwnState {
    public:
        const char* GetName() override { return "BikeJPYPiyoriState"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override { CheckTransition(owner); }
        void CheckTransition(EnemyBase* owner) override;
    };

    // --- fields, in their order ---
    int32_t m_PiyoriTime = 0;
    int32_t m_DmgCounterAtkCnt = 0;
    int32_t m_PiyoDuration = 0;
    int32_t frameCount = 0;
    float speed = 0.0f;
    Vec3 facing{};
    int32_t playerOnLeft = 0;
    float steer = 0.0f;
    uint8_t brakeFlag = 0;
    float maxSpeed = kTopSpeed;
    int32_t rushGlowFrames = 0;
    Model* bikeModel = nullptr;
    Vec3 velocity{};
    float angleToPlayer = 0.0f;
    TaskSlot<DriftMark> driftMark;
    TaskSlot<KeepSmoke> smoke;
    TaskSlot<FixFire> exhaustFires[kExhausts];
    BikeJPYGlobalState bikeJPYGlobalState;
    BikeJPYIdleState bikeJPYIdleState;
    BikeJPYRotateState bikeJPYRotateState;
    BikeJPYTossinState bikeJPYTossinState;
    BikeJPYBreakState bikeJPYBreakState;
    BikeJPYDamageState bikeJPYDamageState;
    BikeJPYHangOnState bikeJPYHangOnState;
    BikeJPYPiyoriState bikeJPYPiyoriState;
    uint32_t engineSound = 0;

private:
    void ReleaseParts();
};
