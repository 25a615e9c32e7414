#pragma once
// The boss of actor type 21, the close-range one of the twin bosses: a three-step combo, an electric grab
// the player must struggle out of, a counter after guarding, a flying dash and, when it cannot reach the
// player, an eye beam. It chases the player inside a group of zones and flies to the player's part of the
// arena otherwise. With its twin (actor type 20) it revives a twin that is down and joins the joint attack;
// its eye beam hurts its twin too.
//
// It keeps no arena of its own: zones, boxes and the player's zone are read from its twin, which links the
// pair at its own set-up. Without a twin it fights alone in one open area (no zones, no flights, no revive,
// no joint attack): the player always counts as within its reach of zones.
//
// Motions are numbers of its motion list (43 and above its own). Its states time their phases with the
// enemy base's downTimer (the attack timer) and wait with its stateTimer (the idle, pursuit and guard
// timers). Every draw is the game generator's (GameRandom). Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/boss/common/TaskSlot.h"
#include "game2/boss/common/TwinMoves.h"
#include "game2/boss/common/TwinPair.h"
#include "game2/enemy/BossBank.h"
#include "game2/enemy/CmStates.h"
#include "game2/enemy/EnemyBase.h"

class DSLBoss;
class GenBeam;
class MetalElect;
class TwinArena;
struct ModelNode;

class DSRBoss : public EnemyBase {
public:
    static constexpr int32_t kKind = 21;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 1};
    static constexpr float kLife = 250.0f;
    // Its own states' indexes.
    static constexpr int32_t kCombo = 11;
    static constexpr int32_t kBeam = 12;
    static constexpr int32_t kSpark = 13;
    static constexpr int32_t kBuster = 14;
    static constexpr int32_t kMunt = 15;
    static constexpr int32_t kFlightAtk = 16;
    static constexpr int32_t kRestore = 17;
    static constexpr int32_t kRevive = 18;
    static constexpr int32_t kAirMove = 19;
    // The mini-demo of a won bind, and the index its end is reported with.
    static constexpr int32_t kBindScene = 368;
    static constexpr int32_t kBindSceneIndex = 1;
    // The heads-up button guide's layout of the struggle prompt.
    static constexpr int32_t kMashLayout = 6;
    static constexpr int32_t kGrabMotion = 47;
    static constexpr int32_t kFinalDeathMotion = 61;
    static constexpr int32_t kReviveMotion = 59;

    // Life 250, preferred and near distance 18, tolerance 40.
    DSRBoss();
    // Unlinks its twin and gives back its effects.
    ~DSRBoss() override;

    // --- Actor operations ---
    // The enemy base's load, the bank and first state, the tuning, its nodes and effects. Its twin links it.
    bool LoadResources() override;
    // Its effects killed and the struggle prompt closed, then the enemy base's unload.
    bool Unload() override;
    // The struggle prompt closed once the player is out of the grab, the enemy base's think, then its zone,
    // the beam's aim, the revive cooldown and the attack chance.
    bool Think() override;
    bool IsBusyMotion() override;
    // The bind ended with the boss winning: the throw scene.
    void HookB() override;
    // The bind ended with the boss losing: the hit reaction.
    void HookC() override { ChangeState(kEnemyRoleDamage); }
    int32_t GetAttackIndex(int32_t motion) override;
    // Never in the air (motions 63 to 67); else as the enemy base.
    bool CanBeHit(int32_t attackId, int32_t repeatFlag, bool downedHit) override;
    // The combo's steps (43 to 45).
    bool QueryI() override { return motionId >= 43 && motionId <= 45; }
    float GetTableValue(int32_t row, int32_t column) override;
    // The player locks onto the joint attack's ball while its twin's ball exists.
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
    // Its beam ends, its revive glow fades, the joint attack is called off.
    bool OnFlinch() override;
    // No gauge while both twins charge their joint attack, nor from the player's finishing blow.
    bool FeedsDamageGauge() override;
    bool IsKnockedBackByHits() override { return motionId != kReviveMotion; }
    // The eye beam ends outside its firing motion.
    void AfterStateUpdate() override;
    // The grab, the eye beam, then the melee test.
    bool UpdateAttack() override;
    // Looks at the beam's aim while it fires, else at the player.
    void UpdateBoneEffectTarget() override;

    // --- the pair rules and its decisions ---
    // A flight to, or the revive of, a down twin; true when it has switched the state.
    bool TryPreemptAction();
    bool PartnerDown() const;
    bool SameZoneAsPartner() const;
    // The player's zone as its twin sees it; alone, zone 0 (everything within reach).
    int32_t PlayerZone() const;
    // The player's zone and the given one lie in one group: both 0-2, both 4-5, or both 3.
    bool PlayerInZoneGroup(int32_t zone) const;
    // Where a flight from flightBox lands: the down twin's zone while it may be revived, else the player's.
    Vec3 ChooseFlightTarget();
    // Finds its nodes, makes the sparks' bolt task and the eye glow when they are missing. The load runs it;
    // a model given after the load (tests) is taken up by running it again.
    void SetUpParts();

    // --- the deciding steps ---
    // The attack of the A steps: nearer than the near distance it takes the combo or the grab (by a draw,
    // or the one given), at or beyond it the dash (unless nearOnly). -1 draws, kCombo or kSpark fixed.
    bool StepAttack(int32_t near, bool nearOnly = false);
    // The attack check of A without its choice: the roll, the player in its zone and not recovering.
    bool AttackCheck();
    bool StepGuard();
    // The zone step: the beam while the player is out of reach of the zones, the pursuit within its group
    // (idle while the player recovers, with idleWhileRecovering), else a flight.
    void StepZone(bool idleWhileRecovering);
    // P, A (near as in StepAttack), G, Z: the step of most of its states.
    void Decide(int32_t near, bool guard = true, bool nearOnly = false, bool idleWhileRecovering = false);
    bool MotionEnded();
    void PlayOwn(int32_t motion, bool loop = false, int32_t frame = 0) { PlayMotion(motion, loop, frame, true, 0.2f); }
    void TurnToPlayer() { TurnTowardPlayer(defaultTurnRate); }

    // --- the own states, in the order they are embedded ---
    class DSRIdleState final : public CmIdle {
    public:
        DSRIdleState() { duration = 12000; }
        void CheckTransition(EnemyBase* owner) override;
    };
    class DSRGuard final : public CmGuard {
    public:
        const char* GetName() override { return "DSRGuard"; }
        DSRGuard() { guardTime = 12000; guardLimit = 6; }
        void Enter(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        // The common guard counter (cleared by the reset, read by nothing here) and its own, which turns
        // the fourth guard in a row into the counter.
        void Release() override { commonCount = 0; }
        int32_t commonCount = 0;
        int32_t count = 0;
    };
    class DSRCombo final : public BossOwnState {
    public:
        const char* GetName() override { return "DSRCombo"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class DSRBeam final : public BossOwnState {
    public:
        const char* GetName() override { return "DSRBeam"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class DSRSpark final : public BossOwnState {
    public:
        const char* GetName() override { return "DSRSpark"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        // The spark loop's sound while it plays.
        uint32_t sound = 0;
    };
    class DSRBuster final : public BossOwnState {
    public:
        const char* GetName() override { return "DSRBuster"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class DSRMunt final : public BossOwnState {
    public:
        const char* GetName() override { return "DSRMunt"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override { CheckTransition(owner); }
        void CheckTransition(EnemyBase* owner) override;
    };
    class DSRFlightAtk final : public BossOwnState {
    public:
        const char* GetName() override { return "DSRFlightAtk"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class DSRRestore final : public BossOwnState {
    public:
        const char* GetName() override { return "DSRRestore"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        TwinRestoreWalk walk;
    };
    class DSRRevive final : public BossOwnState {
    public:
        const char* GetName() override { return "DSRRevive"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override { CheckTransition(owner); }
        void CheckTransition(EnemyBase* owner) override;
        int32_t count = 1;
    };
    class DSRDeath final : public CmDeath {
    public:
        const char* GetName() override { return "DSRDeath"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        uint8_t scriptCalled = 0;
    };
    // The flight keeps the name of its twin's.
    class DSLAirMove final : public BossOwnState {
    public:
        const char* GetName() override { return "DSLAirMove"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        Vec3 velocity{};

    private:
        TwinFlight Flight(DSRBoss& boss);
    };
    class DSRPursuitState final : public CmPursuit {
    public:
        DSRPursuitState() { duration = 36000; }
        void CheckTransition(EnemyBase* owner) override;
    };
    class DSRDamage final : public CmDamage {
    public:
        const char* GetName() override { return "DSRDamage"; }
        DSRDamage() { downTime = 12000; }
        void CheckTransition(EnemyBase* owner) override;
    };
    class DSRAvoid final : public CmAvoid {
    public:
        const char* GetName() override { return "DSRAvoid"; }
        void CheckTransition(EnemyBase* owner) override;
    };

    DSRIdleState dsrIdleState;
    DSRGuard dsrGuardState;
    DSRCombo dsrComboState;
    DSRBeam dsrBeamState;
    DSRSpark dsrSparkState;
    DSRBuster dsrBusterState;
    DSRMunt dsrMuntState;
    DSRFlightAtk dsrFlightAtkState;
    DSRRestore dsrRestoreState;
    DSRRevive dsrReviveState;
    DSRDeath dsrDeathState;
    DSLAirMove dslAirMoveState;
    DSRPursuitState dsrPursuitState;
    DSRDamage dsrDamageState;
    DSRAvoid dsrAvoidState;

    // The pair's link, set by its twin's load, and what the pair rules read of this twin.
    DSLBoss* partner = nullptr;
    ModelNode* eyeNode = nullptr;
    TaskSlot<GenBeam> eyeBeam;
    TaskSlot<MetalElect> sparkArcs;
    TwinSide twin;
    int32_t flightBox = 6;
    Vec3 flightTarget{};
    Vec3 beamAimPoint{};

private:
    void ReleaseParts();
    // The grab's hit while the spark loop plays.
    void GrabHit(Actor* player, bool canHit);
};
