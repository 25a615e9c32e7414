#pragma once
// The boss of actor type 36: a giant that duels the versus fighter (actor type 35, which the player
// steers) in a side-view fight laid out along x, held at z 400. Every measure (distance, direction, near)
// is of the fighter, not of the player. It strikes with two blows, fires a beam from its head, guards and
// walks, fills a special gauge by guarding and landing hits, and with a full gauge starts its special
// scene from its attack choice.
//
// Without a fighter it has no opponent: it measures nothing, never starts its special and only idles. A
// fighter that loads after it links the two (VersusFighter's load).
// Motions are numbers of its motion list. Its states wait on downTimer (the state timer) and stateTimer
// (the second one). Every draw is the game generator's (GameRandom), in the order the fight makes them.
// Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/boss/common/TaskSlot.h"
#include "game2/enemy/BossBank.h"
#include "game2/enemy/CmStates.h"
#include "game2/enemy/EnemyBase.h"

class GenBeam;
class MiniDemo;
class VersusFighter;
struct ModelNode;

class SDPBoss : public EnemyBase {
public:
    static constexpr int32_t kKind = 36;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 1, .throughEnemy = true};
    static constexpr float kLife = 300.0f;
    static constexpr float kLaneZ = 400.0f;
    static constexpr float kNearRange = 1400.0f;
    // The fighter's camera distance above which the giant may not back off toward lower x.
    static constexpr float kFarApart = 2300.0f;
    static constexpr int32_t kSpecialScene = 373;
    static constexpr float kGuardGain = 0.15f;
    static constexpr float kHitLoss = 0.03f;
    static constexpr float kLandedGain = 0.05f;

    SDPBoss();
    // Finishes its beam while it lives, then stops the running mini-demo.
    ~SDPBoss() override;

    // --- Actor operations ---
    // The enemy base's load, the bank and first state, the tuning, the fighter linked and its two nodes.
    bool LoadResources() override;
    // The beam finished, then the enemy base's unload.
    bool Unload() override;
    // The lane, the crushing of common objects near it, the special scene's start, then the enemy base's
    // think unless the fighter waits for its own special.
    bool Think() override;
    // The actor's move; while the two are far apart it does not fall back below its last x.
    bool Move() override;
    bool DrawFootShadows() override;
    bool ReceiveDamage(float damage, int32_t reaction, int32_t hitType, int32_t attackId, float knock,
                       uint32_t hitFlags, const Vec3& direction, bool unread, Actor* attacker) override;
    bool IsBusyMotion() override { return motionId == 46 || motionId == 47; }
    int32_t GetAttackIndex(int32_t motion) override;
    bool QueryI() override { return false; }
    float GetTableValue(int32_t row, int32_t column) override;

    // --- enemy base operations ---
    // Measures the fighter; no line-of-sight test.
    bool SensePlayer() override;
    int32_t SelectDamageMotion() override;
    // In its death state: the death-match end once, then its death script once.
    void OnMiniDemoEnd() override;
    int32_t GetDeathSoundId() override { return 379; }
    // Its voices and the fighter's (kinds 1424 to 1429) are the sounds of the same numbers.
    int32_t GetVoiceSoundId(int32_t kind) override { return kind >= 1424 && kind <= 1429 ? kind : -1; }
    void StartAttack() override;
    // The fighter and common objects; the player is not a target.
    bool CanHitActor(Actor* actor) override;
    int32_t GetFlinchWindow() override;
    // The beam finished and let go.
    bool OnFlinch() override;
    // The beam's touches and the two blows.
    bool UpdateAttack() override;

    // --- its own ---
    // Finds its head and wrist nodes. The load runs it; a model given after the load (tests) is taken up by
    // running it again.
    void FindNodes();
    // The fighter it duels, or null.
    VersusFighter* Fighter() const;
    // Adds to the special gauge, kept within 0 and 1.
    void AddSpecial(float amount);
    // The head beam unless one exists, its sounds by the current motion.
    void StartEyeBeam();
    void FinishEyeBeam();
    // Its special scene (373) as the current mini-demo; null while another mini-demo is current.
    MiniDemo* BeginSpecialScene();
    // The fighter is beyond the near range (always, without a fighter).
    bool OpponentFar() const { return !(distToPlayer < kNearRange) || Fighter() == nullptr; }
    bool MotionEnded();
    void PlayOwn(int32_t motion, bool loop = false) { PlayMotion(motion, loop, 0, true, 0.2f); }

    // --- the own states, in the order they are embedded ---
    class Idle final : public CmIdle {
    public:
        const char* GetName() override { return "Idle"; }
        Idle() { duration = 12000; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override { CheckTransition(owner); }
        void CheckTransition(EnemyBase* owner) override;
    };
    class Combo final : public BossOwnState {
    public:
        const char* GetName() override { return "Combo"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        bool next = false;
    };
    class Beam final : public BossOwnState {
    public:
        const char* GetName() override { return "Beam"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        bool next = false;
    };
    class Guard final : public BossOwnState {
    public:
        const char* GetName() override { return "Guard"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        bool next = false;
    };
    class Damage final : public CmDamage {
    public:
        const char* GetName() override { return "Damage"; }
        Damage() { downTime = 36000; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    // "Move" (the class is named apart from the actor's Move operation).
    class Walk final : public BossOwnState {
    public:
        const char* GetName() override { return "Move"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override { CheckTransition(owner); }
        void CheckTransition(EnemyBase* owner) override;
    };
    class SDPDeath final : public CmDeath {
    public:
        const char* GetName() override { return "SDPDeath"; }
        void Enter(EnemyBase* owner) override;
    };

    VersusFighter* opponent = nullptr;
    TaskSlot<GenBeam> eyeBeam;
    ModelNode* headNode = nullptr;
    ModelNode* wristNode = nullptr;
    float specialGauge = 0.0f;
    Idle idleState;
    Combo comboState;
    Beam beamState;
    Guard guardState;
    Damage damageState;
    Walk moveState;
    SDPDeath sdpDeathState;
    Vec3 lastPos{};
    uint8_t specialPending = 0;
    uint8_t deathScriptDone = 0;
    uint8_t tauntVoiced = 0;
    uint8_t halfLifeVoiced = 0;
    uint8_t stageEndDone = 0;
};
