#pragma once
// The state-machine enemy: the base of every boss and mid-boss. An Actor with an indexed machine of 32
// BossStates, a per-frame think that senses the player, runs the global and the current state, counts the
// enemy's timers down, probes its surroundings and tests its attacks; tuning fields the shared states and
// the damage handling read (each boss class sets them in its load); logical motions 0 to 42 that MapMotion
// turns into the boss's own; and the hits it takes and deals.
//
// Life: the factory constructs the boss class over it; LoadResources (the class runs this one first) loads
// the actor, the low-detail model and the feelers, then the class fills its bank and enters its first
// state; each frame the actor pass runs Think, UpdateTimers (the enemy's step) and
// UpdateCollisionAndTransform (its post-move); Unload releases the states, the low model, the beam and
// the feelers. Between construction and loading the machine is empty and Think runs no state.
//
// Machine indexes 0 to 10 are roles that shared code switches to by number (EnemyRole); 11 to 31 the boss's
// own states. Timers count game time in 1/6000 s and fall each frame by int(100 x time scale x frame step).
// Yaws are radians in [-pi, pi); yaw 0 faces +Z. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/actor/Actor.h"
#include "game2/actor/GroundShadeFollower.h"
#include "game2/boss/BossOperations.h"
#include "game2/enemy/BossState.h"
#include "game2/enemy/EnemyServices.h"
#include "game2/enemy/NavPath.h"

class Task;
class WallFeelers;

// The machine indexes shared code switches to.
enum EnemyRole : int32_t {
    kEnemyRoleHold = 0,
    kEnemyRoleIdle = 1,
    kEnemyRolePursuit = 2,
    kEnemyRoleMeasureDistance = 3,
    kEnemyRoleSideMove = 4,
    kEnemyRoleDamage = 5,
    kEnemyRoleAvoid = 6,
    kEnemyRoleGuard = 7,
    kEnemyRoleDeath = 8,
    kEnemyRoleBladeLock = 9,
    kEnemyRoleFinish = 10,
};

// Probe directions, in the order of the probe arrays.
enum EnemyProbe : int32_t { kProbeFront = 0, kProbeBack = 1, kProbeSideA = 2, kProbeSideB = 3 };

// Bits of EnemyBase::enemyFlags.
constexpr uint32_t kEnemyProbesOn = 1u << 1;
constexpr uint32_t kEnemyAttackHit = 1u << 2;

class EnemyBase : public Actor, public EnemyOperations, public BossOperations {
public:
    static constexpr int32_t kLogicalMotions = 43;
    // The sound of an unguardable attack's warning.
    static constexpr int32_t kWarningSound = 470;

    // Every field at its start value; the machine empty; lock-on range 300.
    EnemyBase();
    // Stops a remaining stun and clears the actor manager's death-scene flag.
    ~EnemyBase() override;

    // --- Actor operations ---
    // The actor's load, the motion list of the reaction record, the low model, the model's type, the
    // ground's shade, the feelers (sweeping) and no culling; true.
    bool LoadResources() override;
    // The states released (on the first call only), then the actor's unload (false stops here: the
    // manager asks again later), then the low model, the beam and the feelers; true.
    bool Unload() override;
    // True when the AI ran this frame.
    bool Think() override;
    // The step: the feelers' steering and the actor's step while the AI runs; otherwise the model's motions
    // advance by themselves unless a mini-demo drives them. True.
    bool UpdateTimers() override;
    // The actor's collision and transform, then the low model takes the main model's pose. True.
    bool UpdateCollisionAndTransform() override;
    // The script takes control: the hold state.
    void OnReactionStart() override { ChangeState(kEnemyRoleHold); }
    bool ReceiveDamage(float damage, int32_t reaction, int32_t hitType, int32_t attackId, float knock,
                       uint32_t hitFlags, const Vec3& direction, bool unread, Actor* attacker) override;
    // The attack id, whether the source hits repeatedly (1) and an ignored flag.
    bool CanBeHit(int32_t attackId, int32_t repeatFlag, bool unread) override;
    bool IsGuarding() override { return IsAttacking(); }
    bool QueryB() override { return CanStartBladeLock(); }
    void HookA() override { StartBladeLock(); }
    bool IsBoundToPlayer() override { return IsInBladeLockMotion(); }
    void HookB() override { BreakBladeLock(); }
    void HookC() override { LoseBladeLock(); }
    // The offset stored in motion 12's data header (1/16 units).
    void GetExtraOffset(Vec3* out) override;
    int32_t GetClassCode() override { return 12; }
    bool QueryC() override { return IsInStunMotion(); }
    // Attack index of a motion: none in the base.
    int32_t GetMotionClass(int32_t motion) override { return GetAttackIndex(motion); }
    bool UpdateAction() override { return HitTestAttack(); }
    // Only a motion the model has plays.
    bool PlayMotion(int32_t motion, bool loop, int32_t frame, bool force, float blend) override;
    // As the actor's, and the beam's visibility.
    void SetBladeEffectsVisible(bool visible) override;
    bool StartDizzyStars() override { return CreateTargetMarker(); }
    bool StopDizzyStars() override { return DestroyTargetMarker(); }
    // The debug display while the enemy debug switch is 1; true.
    bool DrawOverlay() override;

    // --- the player's clashes, swings, grabs and throws (EnemyOperations, BossOperations) ---
    // The sound the voice table gives the reaction, played as PlaySound3D plays; nothing for none.
    void PlayReactionVoice(int32_t reaction) override;
    float HitRadius() override { return hitRadius; }
    float HitDelay() override { return hitDelay; }
    int32_t ScoreCounter() override { return scoreCounter; }
    void SetScoreCounter(int32_t value) override { scoreCounter = value; }
    // The stun's reaction (StartStunMotion): the grab motion plays and the stun ends.
    void EnterHeldState() override { StartStunMotion(); }
    int32_t GetGrabReaction() override { return GetStunMotion(); }
    bool IsGrabbable() override { return IsStunned(); }
    void SetThrowVariant(uint8_t variant) override { throwVariant = variant; }
    // The body model takes the cuts.
    Model* CutModel() override { return nullptr; }

    // --- the enemy's own operations ---
    virtual void DrawDebugInfo();
    // Logical motion to the boss's motion: n below 43, else -1.
    virtual int32_t MapMotion(int32_t logical) { return logical >= 0 && logical < kLogicalMotions ? logical : -1; }
    virtual const char* GetFinishDemoName() { return ""; }
    virtual bool IsInDamageMotion();
    virtual bool IsInDeathState() { return machine.currentIndex == kEnemyRoleDeath; }
    // Refreshes the player block; true when the player is occluded.
    virtual bool SensePlayer();
    virtual void TurnToDirection(const Vec3& direction, float rate);
    virtual void TurnToYaw(float yaw, float rate);
    virtual bool BlocksHit(int32_t directionClass, uint32_t hitFlags);
    // No guard can meet this hit: the player finishes, strikes specially or plays a motion no guard meets;
    // it comes from behind (class 2) or breaks guards (flag bit 8); or the enemy is stunned.
    bool IsUnguardableHit(int32_t directionClass, uint32_t hitFlags);
    virtual bool ShouldAvoid(int32_t facingClass);
    virtual int32_t SelectDamageMotion();
    virtual int32_t SelectGuardMotion();
    virtual int32_t SelectAvoidMotion();
    virtual void OnMiniDemoEnd() { ChangeState(kEnemyRoleIdle); }
    virtual int32_t GetDeathSoundId() { return -1; }
    // Motion 36 looped and two seconds on the ground; true.
    virtual bool StartLyingDown();
    virtual int32_t GetStunMotion() { return -1; }
    virtual bool IsStunned() { return dizzyStars != nullptr; }
    virtual void StartStunMotion();
    virtual void StartAttack() { ChangeState(kEnemyRoleIdle); }
    virtual bool ExtraQueryA() { return false; }
    // The only way states switch: with the player in state 13 every switch goes to the idle role.
    virtual void ChangeState(int32_t index);
    // The sound of a voice event, -1 for none.
    virtual int32_t GetVoiceSoundId(int32_t) { return -1; }
    virtual bool CanHitActor(Actor* actor);
    virtual int32_t GetFlinchWindow();
    virtual void OnKilled() {}
    // A hit while reeling once the flinch window has closed: evade unless stunned; whether it is taken.
    virtual bool OnHitWhileReeling();
    virtual bool OnFlinch() { return true; }
    virtual bool TakesLifeDamage() { return true; }
    virtual bool FeedsDamageGauge();
    virtual bool IsKnockedBackByHits() { return true; }
    virtual bool IsDamageGaugeFull() { return damageGauge > damageGaugeLimit; }
    virtual bool IsGuardGaugeFull() { return guardGauge > guardGaugeLimit; }
    // The nearest hit on the segment start -> end (not the enemy's own body); out is the largest float
    // when none.
    virtual bool RayCast(const Vec3& start, const Vec3& end, Vec3* out);
    virtual void AfterStateUpdate() {}
    virtual void NotifyPlayerOfHit();
    // True when the current attack hit the player this frame.
    virtual bool UpdateAttack();
    virtual void OnAttackHitPlayer() {}
    // No mini-demo running and the current role 1 to 4, 6 or 7.
    virtual bool IsInterruptible();
    virtual void UpdateBoneEffectTarget();
    virtual bool CanThink();
    virtual bool CutsClothingTinted() { return false; }
    virtual bool CutsClothing() { return false; }
    virtual bool LoadLowModel();
    virtual void ReleaseLowModel();
    virtual uint32_t GetBladeColor();
    virtual void SteerAroundObstacles();

    // --- the named slots of the actor's table, by their meaning here ---
    bool IsAttacking() { return machine.currentIndex == kEnemyRoleGuard; }
    bool CanStartBladeLock();
    void StartBladeLock();
    bool IsInBladeLockMotion() { return motionId >= 11 && motionId <= 13; }
    void BreakBladeLock() { PlayMotion(14, false, 0, true, 0.2f); }
    void LoseBladeLock();
    bool IsInStunMotion() { return motionId == 40 || motionId == 41; }
    // Motion to attack index: none in the base.
    virtual int32_t GetAttackIndex(int32_t) { return -1; }
    // The boss's own per-attack hit test: nothing in the base.
    virtual bool HitTestAttack() { return true; }
    // Starts a stun (the dizzy stars and stunDuration); false when one runs or no stars can be made.
    bool CreateTargetMarker();
    // Ends the stun; false when none runs.
    bool DestroyTargetMarker();

    // --- helpers of the base and the states ---
    // The shared states' dice, drawn from the game generator only when the check gets that far: an attack
    // when attackCooldown is 0 and a draw of 0..100 is at most attackChance; a guard when the player is
    // within closeRange and a draw of 0..100 is below guardChance.
    bool RollAttack();
    bool RollGuard();
    // Stops stateSound and plays sound at the enemy's position into it.
    void PlaySound3D(int32_t sound);
    // Starts a mini-demo (id, two values, a flag) marked as started by a boss; OnMiniDemoEnd follows once
    // it is over.
    void StartMiniDemo(int32_t id, int32_t value1, int32_t value2, int32_t flag);
    // The beam effect on model, kept as beamTask.
    void CreateModelBeam(Model* on);
    void UpdateEnemyTimers();
    void TurnTowardPlayer(float rate) { TurnToDirection(dirToPlayer, rate); }
    void TurnTowardPoint(float rate, const Vec3& point);
    void TurnAlongPath(float rate);
    void ProbeSurroundings();
    // The nearest hit on the ray from start through end, at any distance.
    bool ProbeObjects(const Vec3& start, const Vec3& end, Vec3* out);
    // 0 from the front, 2 from behind, 3 from side A, 1 from side B.
    int32_t HitDirectionClass(float attackYaw) const;
    bool ShouldFlinch();
    // Parameter i (0 reach, 1 arc, 2 damage, 3 knock-back, 4 hit flags) of the current motion's attack; 0
    // when it is no attack.
    float GetAttackParam(int32_t i);
    // Parameter 4 as the flag word it holds.
    uint32_t GetAttackHitFlags();
    // The model's attack phase (frame-information channel 0); -1 without the track.
    int32_t GetAttackPhase();
    // Below bound: true without the track, false without a model.
    bool IsAttackPhaseBelow(int32_t bound);
    // Equal to value: false without the track.
    bool IsAttackPhase(int32_t value);
    bool HitTargets();
    void PostHitToBoneEffects(Actor* attacker, int32_t kind);
    // The reference point the distances are measured from (the previous position).
    const Vec3& ReferencePoint() { return *GetNavelPositionRef(); }
    // The frame step of the timers: int(100 x time scale x frame step).
    static int32_t FrameStep();
    static float GameTimeScale();

    // Setters of the boss loads.
    void SetBladeLock(int32_t time, uint8_t strength)
    {
        bladeLockTime = time;
        bladeLockStrength = strength;
    }
    void SetDamageGauge(float limit, float decay)
    {
        damageGaugeLimit = limit;
        damageGaugeDecay = decay;
    }
    void SetGuardGauge(float limit, float decay)
    {
        guardGaugeLimit = limit;
        guardGaugeDecay = decay;
    }
    void SetFinisherHitsForKnockdown(int32_t hits) { finisherHitsForKnockdown = hits; }
    void SetAttackChance(int32_t chance) { attackChance = chance; }
    void SetGuardChance(int32_t chance) { guardChance = chance; }

    // The enemies' debug switch: while 1 each enemy draws its debug display with the actors.
    static uint8_t debugSwitch;

    // --- fields, in their order ---
    float defaultTurnRate = 0.25f;
    Vec3 playerPosition{};
    Vec3 playerReference{};
    Vec3 dirToPlayer{};
    float yawToPlayer = 0.0f;
    float distToPlayer = 0.0f;
    float facingOffset = 0.0f;
    float playerYaw = 0.0f;
    uint8_t playerOccluded = 0;
    float probeRange = 300.0f;
    float probeDistance[4] = {};
    Vec3 probePoint[4] = {};
    float rayHitDistance[4] = {};
    Vec3 rayHitPoint[4] = {};
    float objectHitDistance[4] = {};
    Vec3 objectHitPoint[4] = {};
    float goalDistance = 0.0f;
    float idealDistance = 100.0f;
    float closeRange = 30.0f;
    float pursuitDistance = 60.0f;
    float farDistance = 90.0f;
    float distanceTolerance = 5.0f;
    int32_t motionFrame = 0;
    int32_t attackCooldown = 0;
    int32_t downTimer = 0;
    int32_t stateTimer = 0;
    int32_t hitCooldown = 0;
    int32_t flinchWindow = 0;
    int32_t avoidCooldown = 0;
    int32_t stunTimer = 0;
    Vec3 goal{};
    int32_t attackChance = 70;
    int32_t guardChance = 30;
    int32_t bladeLockTime = 24000;
    uint8_t bladeLockStrength = 3;
    int32_t lifeStage = 0;
    uint32_t lastHitFlags = 0;
    int32_t lastHitDirection = 0;
    float yawToAttacker = 0.0f;
    int32_t finisherHits = 0;
    int32_t finisherHitsForKnockdown = 3;
    float damageGauge = 0.0f;
    float damageGaugeLimit = 0.0f;
    float damageGaugeDecay = 0.0f;
    float guardGauge = 0.0f;
    float guardGaugeLimit = 0.0f;
    float guardGaugeDecay = 0.0f;
    int32_t stunDuration = 18000;
    float damageFactor = 1.0f;
    StateMachine machine{this};
    NavPath path;
    uint32_t stateSound = 0;
    uint8_t playerMotionVoiceDone = 0;
    int32_t miniDemoId = -1;
    Model* lowModel = nullptr;
    Task* beamTask = nullptr;
    WallFeelers* feelers = nullptr;
    uint8_t steeringEnabled = 1;
    uint8_t attackSoundDone = 0;
    float probeHeight = 1.0f;
    uint32_t enemyFlags = kEnemyProbesOn;
    // The ground shade the load applied to the model.
    GroundShadeFollower groundShade;
    // The first unload has exited and released the states.
    uint8_t statesReleased = 0;
    // What the shared guard and death states keep of this enemy: guard entries since the last evasion the
    // count forced, and whether this death's script has been called.
    int32_t guardEntries = 0;
    uint8_t deathScriptCalled = 0;
    // What the player's swings and throws read of this enemy: added to a swing's reach and to the frame its
    // damage starts (a boss class may widen them; 0 keeps the swing's own), the score its hits raise, and
    // which of its two thrown forms the chosen throw plays.
    float hitRadius = 0.0f;
    float hitDelay = 0.0f;
    int32_t scoreCounter = 0;
    uint8_t throwVariant = 0;


private:
    bool MiniDemoOver() const;
};

// The enemy of the state-machine base an actor is (a boss of kinds 18 to 37 built on it), or null.
EnemyBase* AsEnemyBase(Actor* actor);
