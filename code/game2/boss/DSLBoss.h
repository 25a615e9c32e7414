#pragma once
// The boss of actor type 20, the ranged one of the twin bosses: an eye beam, electric sparks at close range,
// a homing cannon ball, a flying dash, a counter after guarding, flights between the parts of the arena and,
// with its twin (actor type 21), the revive of a twin that is down and the joint attack at low life, whose
// ball of energy forms in the air between the two and flies at the player. Its eye beam hurts its twin too.
//
// It owns the pair's arena (TwinArena, read from the stage's "AreaInfo.GM2") and links the pair at its
// set-up. Without a twin it fights alone: no revive and no joint attack.
//
// Motions are numbers of its motion list (43 and above its own). Its states time their phases with the
// enemy base's downTimer (the attack timer) and wait with its stateTimer (the idle and guard timers). Every
// draw is the game generator's (GameRandom). Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/boss/common/TaskSlot.h"
#include "game2/boss/common/TwinArena.h"
#include "game2/boss/common/TwinMoves.h"
#include "game2/boss/common/TwinPair.h"
#include "game2/enemy/BossBank.h"
#include "game2/enemy/CmStates.h"
#include "game2/enemy/EnemyBase.h"

class DSRBoss;
class DestBuster;
class DestCanon;
class GenBeam;
class MetalElect;
class Model;
struct ModelNode;

class DSLBoss : public EnemyBase {
public:
    static constexpr int32_t kKind = 20;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 1, .throughEnemy = true};
    static constexpr float kLife = 200.0f;
    // Its own states' indexes.
    static constexpr int32_t kBeam = 11;
    static constexpr int32_t kSpark = 12;
    static constexpr int32_t kCanon = 13;
    static constexpr int32_t kBuster = 14;
    static constexpr int32_t kMunt = 15;
    static constexpr int32_t kFlightAtk = 16;
    static constexpr int32_t kRestore = 17;
    static constexpr int32_t kRevive = 18;
    static constexpr int32_t kAirMove = 19;
    static constexpr int32_t kAtkPosMove = 20;
    // Time before the next joint attack once its ball is made (1/6000 s).
    static constexpr int32_t kBusterCooldown = 260000;
    // The mini-demo of a won bind.
    static constexpr int32_t kBindScene = 368;

    // Life 200, preferred distance 80.
    DSLBoss();
    // Unlinks its twin and gives back its effects and arena model.
    ~DSLBoss() override;

    // --- Actor operations ---
    // The enemy base's load, the bank and first state, the tuning, the link to its twin, its nodes and
    // effects, the arena; its first decision will be a flight.
    bool LoadResources() override;
    // Its effects killed and the arena model released, then the enemy base's unload.
    bool Unload() override;
    // The enemy base's think, then the zones, the beam's aim, the cooldowns and the attack chance.
    bool Think() override;
    // The debug trigger: the eye beam.
    bool RequestReaction2() override;
    bool IsBusyMotion() override;
    // The bind ended with the boss winning: the throw scene.
    void HookB() override;
    // The bind ended with the boss losing: the hit reaction.
    void HookC() override { ChangeState(kEnemyRoleDamage); }
    int32_t GetAttackIndex(int32_t motion) override;
    // Never in the air (motions 63 to 67); else as the enemy base.
    bool CanBeHit(int32_t attackId, int32_t repeatFlag, bool downedHit) override;
    bool QueryI() override { return false; }
    float GetTableValue(int32_t row, int32_t column) override;
    // The player locks onto the joint attack's ball while it exists.
    bool GetAimPoint(Vec3* out) override;

    // --- enemy base operations ---
    // Only the final death motion counts as dead; a twin that is down is not.
    bool IsInDeathState() override { return motionId == kFinalDeathMotion; }
    // The throw of the player that ends the bind scene.
    void OnMiniDemoEnd() override;
    int32_t GetDeathSoundId() override { return 385; }
    // The attack choice: the revive, the joint attack, else by distance.
    void StartAttack() override;
    int32_t GetVoiceSoundId(int32_t kind) override;
    int32_t GetFlinchWindow() override;
    // The eye glow fades out; the boss is no longer lockable.
    void OnKilled() override;
    // Its shots and beam end, the joint attack is called off, the first flight forgotten.
    bool OnFlinch() override;
    // No gauge while both twins charge their joint attack, nor from the player's finishing blow.
    bool FeedsDamageGauge() override;
    bool IsKnockedBackByHits() override { return motionId != kReviveMotion; }
    // The cannon ball, the joint attack's ball and the eye beam follow the boss's motions.
    void AfterStateUpdate() override;
    // Landing, sparks, the eye beam, the joint attack's pull and contact, the cannon ball, then the melee test.
    bool UpdateAttack() override;
    // Looks at the player in its free states, at the beam's aim while it fires.
    bool IsInterruptible() override;
    void UpdateBoneEffectTarget() override;

    // --- the pair rules and its decisions ---
    // Asked first by its deciding steps: flying to or reviving a down twin, the joint attack; true when it
    // has switched the state.
    bool TryPreemptAction();
    // A point for the joint attack's ball, usable from both twins, in the order the player's zone gives;
    // false while a ball exists or the cooldown runs, or (without anyState) outside the free states.
    bool ChooseBusterPoint(bool anyState);
    // Low life on either twin, a usable point and the twin free to join.
    bool JointAttackReady();
    // The twin is linked and down.
    bool PartnerDown() const;
    bool SameZoneAsPartner() const;
    bool CanRevivePartner() const;
    // Where a flight from flightBox lands: the down twin's zone while it may be revived, else a roam.
    Vec3 ChooseFlightTarget();
    // Finds its nodes, makes the sparks' bolt task and the eye glow when they are missing. The load runs it;
    // a model given after the load (tests) is taken up by running it again.
    void SetUpParts();
    // Reads the arena from model and keeps it (released with the boss).
    void TakeArenaModel(Model* arenaModel);

    // --- helpers of its states ---
    // The debug control of the actor drives it.
    bool DebugControlled() const;
    // The standard step: the debug hold (when checked), the attack roll, else the positioning step.
    void StandardStep(bool debugCheck);
    // After a beam or a cannon ball: a preempting action, else half the time idle beside a twin in the same
    // zone, a walk to a firing place while the player is hidden, or idle while the player recovers; true when
    // it has switched the state (the caller then chooses the next shot).
    bool BreakOffShooting();
    void PositioningStep();
    bool MotionEnded();
    void PlayOwn(int32_t motion, bool loop = false, int32_t frame = 0) { PlayMotion(motion, loop, frame, true, 0.2f); }
    void TurnToPlayer() { TurnTowardPlayer(defaultTurnRate); }
    // The world position of a node; the sight point without it.
    Vec3 NodeAt(const ModelNode* node);
    Vec3 WristMidpoint();
    // The boss moved by offset (previous positions with it, ground drop 8).
    void MoveBy(const Vec3& offset);

    static constexpr int32_t kDownMotion = 42;
    static constexpr int32_t kReviveMotion = 59;
    static constexpr int32_t kFinalDeathMotion = 61;

    // --- the own states, in the order they are embedded ---
    class DSLIdleState final : public CmIdle {
    public:
        DSLIdleState() { duration = 12000; }
        void CheckTransition(EnemyBase* owner) override;
    };
    // Counters on the third guard in a row.
    class DSLGuard final : public CmGuard {
    public:
        const char* GetName() override { return "DSLGuard"; }
        DSLGuard() { guardTime = 12000; guardLimit = 6; }
        void Enter(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        void Release() override { count = 0; }
        int32_t count = 0;
    };
    class DSLBeam final : public BossOwnState {
    public:
        const char* GetName() override { return "DSLBeam"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class DSLSpark final : public BossOwnState {
    public:
        const char* GetName() override { return "DSLSpark"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        // The spark loop's sound while it plays.
        uint32_t sound = 0;
    };
    class DSLCanon final : public BossOwnState {
    public:
        const char* GetName() override { return "DSLCanon"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class DSLBuster final : public BossOwnState {
    public:
        const char* GetName() override { return "DSLBuster"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class DSLMunt final : public BossOwnState {
    public:
        const char* GetName() override { return "DSLMunt"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override { CheckTransition(owner); }
        void CheckTransition(EnemyBase* owner) override;
    };
    class DSLFlightAtk final : public BossOwnState {
    public:
        const char* GetName() override { return "DSLFlightAtk"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class DSLRestore final : public BossOwnState {
    public:
        const char* GetName() override { return "DSLRestore"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        TwinRestoreWalk walk;
    };
    class DSLRevive final : public BossOwnState {
    public:
        const char* GetName() override { return "DSLRevive"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override { CheckTransition(owner); }
        void CheckTransition(EnemyBase* owner) override;
        int32_t count = 1;
    };
    class DSLDeath final : public CmDeath {
    public:
        const char* GetName() override { return "DSLDeath"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        uint8_t scriptCalled = 0;
    };
    class DSLAirMove final : public BossOwnState {
    public:
        const char* GetName() override { return "DSLAirMove"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        Vec3 velocity{};

    private:
        TwinFlight Flight(DSLBoss& boss);
    };
    class DSLAtkPosMove final : public BossOwnState {
    public:
        const char* GetName() override { return "DSLAtkPosMove"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        Vec3 target{};
        int32_t timer = 0;
    };
    class DSLDamage final : public CmDamage {
    public:
        const char* GetName() override { return "DSLDamage"; }
        DSLDamage() { downTime = 12000; }
        void CheckTransition(EnemyBase* owner) override;
    };
    class DSLAvoid final : public CmAvoid {
    public:
        const char* GetName() override { return "DSLAvoid"; }
        void CheckTransition(EnemyBase* owner) override;
    };

    DSLIdleState dslIdleState;
    DSLGuard dslGuardState;
    DSLBeam dslBeamState;
    DSLSpark dslSparkState;
    DSLCanon dslCanonState;
    DSLBuster dslBusterState;
    DSLMunt dslMuntState;
    DSLFlightAtk dslFlightAtkState;
    DSLRestore dslRestoreState;
    DSLRevive dslReviveState;
    DSLDeath dslDeathState;
    DSLAirMove dslAirMoveState;
    DSLAtkPosMove dslAtkPosMoveState;
    DSLDamage dslDamageState;
    DSLAvoid dslAvoidState;

    DSRBoss* partner = nullptr;
    ModelNode* wristRNode = nullptr;
    ModelNode* wristLNode = nullptr;
    ModelNode* eyeNode = nullptr;
    TaskSlot<DestCanon> canonBall;
    TaskSlot<DestBuster> busterBall;
    TaskSlot<GenBeam> eyeBeam;
    TaskSlot<MetalElect> sparkArcs;
    int32_t busterCooldown = 0;
    // Set at the load: the first decision is a flight. Cleared by the flight, the joint attack's ball and a
    // called-off attack.
    uint8_t firstFlightPending = 0;
    // Its zone, its revive cooldown, its beam node, its eye glow and the glow of its revive.
    TwinSide twin;
    int32_t playerZone = 0;
    int32_t flightBox = 6;
    Vec3 flightTarget{};
    Model* areaInfoModel = nullptr;
    TwinArena arena;
    Vec3 beamAimPoint{};
    int32_t busterPointIndex = 0;

private:
    // The pull of the joint attack's ball and its contact; true after a hit on the player.
    void PullTowardBuster();
    bool BusterContact(Actor* player, bool canHit);
    void CanonHits(bool canHit);
    void ReleaseParts();
};
