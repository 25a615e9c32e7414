#pragma once
// The boss of actor type 31: blows and combos, a swarm of bats from its mouth, spinning screws from its
// wrist, vanishing in smoke to reappear elsewhere, a grab, and a throw of the player out through a window.
// A second character model stands in the room for the whole fight; the stage's two window models are
// hidden. Its life has three phases (above 70%, down to 30%, below) that only rise and pick its attacks.
//
// Motions are numbers of its motion list (43 and above its own). Every draw is the game generator's
// (GameRandom). Its states time their phases with the enemy base's downTimer and wait with its
// stateTimer. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/boss/common/TaskSlot.h"
#include "game2/enemy/BossBank.h"
#include "game2/enemy/CmStates.h"
#include "game2/enemy/EnemyBase.h"

class Model;
class PizzaBat;
class Screw;
struct ModelNode;

class BatBoss : public EnemyBase {
public:
    static constexpr int32_t kKind = 31;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 1, .throughEnemy = true};
    static constexpr float kLife = 250.0f;
    static constexpr int32_t kScrewSlots = 3;
    // The vanishing move's tries at a random spot before it falls back toward the world origin.
    static constexpr int32_t kVanishTries = 300;
    // Cut-scenes: the counter after a won bind, and the grab.
    static constexpr int32_t kCounterScene = 363;
    static constexpr int32_t kGrabScene = 364;
    // The common objects of the two windows, on the player's side by its z.
    static constexpr int32_t kWindowPlusZ = 189;
    static constexpr int32_t kWindowMinusZ = 190;
    // Where the second character model stands.
    static constexpr Vec3 kPartnerPlace = {-74.238f, 0.0f, -168.035f};

    // Full life 250, preferred distance 20.
    BatBoss();
    // The player's movement value cleared; its parts and tasks given back.
    ~BatBoss() override;

    // --- Actor operations ---
    // The enemy base's load, the bank and first state, the tuning, the bat swarm, the partner model, the
    // windows hidden.
    bool LoadResources() override;
    // The partner model released, the swarm and the screws killed, the current mini-demo stopped.
    bool Unload() override;
    // Solidity, the enemy base's think, the life phase, the partner's motion and the window throw.
    bool Think() override;
    // The partner model drawn beside the foot shadows.
    bool DrawFootShadows() override;
    // The debug trigger: the combo.
    bool RequestReaction2() override;
    bool IsBusyMotion() override { return motionId == 43 || motionId == 44; }
    // The bind ended with the boss winning: the counter scene.
    void HookB() override;
    // The bind ended with the boss losing: the hit reaction.
    void HookC() override { ChangeState(kEnemyRoleDamage); }
    int32_t GetAttackIndex(int32_t motion) override;
    bool GetFlag4() const override { return true; }
    // Never during motion 60 or while not solid; else as the enemy base.
    bool CanBeHit(int32_t attackId, int32_t repeatFlag, bool downedHit) override;
    bool QueryI() override { return false; }
    float GetTableValue(int32_t row, int32_t column) override;

    // --- enemy base operations ---
    // No evasion while vanished.
    bool ShouldAvoid(int32_t facingClass) override { return solid != 0 && EnemyBase::ShouldAvoid(facingClass); }
    // The ends of its cut-scenes: the grab, the window throw, the counter.
    void OnMiniDemoEnd() override;
    int32_t GetDeathSoundId() override { return 392; }
    int32_t GetStunMotion() override { return 65; }
    void StartAttack() override;
    int32_t GetVoiceSoundId(int32_t kind) override;
    int32_t GetFlinchWindow() override;
    // The model shown again when an attack is cut off.
    bool OnFlinch() override;
    // Screws and bats.
    void AfterStateUpdate() override;
    // Screws, bats, the grab, the double chop and the melee test.
    bool UpdateAttack() override;

    // --- its own ---
    // Finds its nodes, makes the bat swarm on its mouth (or moves a made one there), builds and poses the
    // partner model once and hides the stage's windows. The load runs it; a model given after the load
    // (tests) is taken up by running it again.
    void SetUpParts();
    // Places the boss at a random spot whose distance to the player lies strictly between lo and hi (or,
    // failing that, 10 to 20 toward the world origin) and puffs smoke there.
    void Vanish(float lo, float hi);
    // The smoke puff of a vanishing move at the boss's place.
    void PuffSmoke();
    // The offset that moves a cut-scene so that the player stands inside the square of half-size 60.
    static Vec3 ClampedSceneOffset(const Vec3& player);
    // The window throw begins when the player, in motion 53 or 55, is pushed along -x into a wall whose
    // collision group name holds an 'X'.
    static bool IsWindowThrow(int32_t playerMotion, float pushX, const char* wallGroup);
    // Life phase for life of maxLife, never falling below phase.
    static int32_t NextLifePhase(int32_t phase, float life, float maxLife);
    // The debug control of the actor drives it.
    bool DebugControlled() const;
    // Turns toward the player at rate (negative: the turn rate).
    void Turn(float rate) { TurnTowardPlayer(rate < 0.0f ? defaultTurnRate : rate); }
    // The no-guard glow of this frame; early: only before the hit window.
    void NoGuardGlow(bool early);
    bool MotionEnded();
    void PlayOwn(int32_t motion, bool loop = false) { PlayMotion(motion, loop, 0, true, 0.2f); }
    // The shock wave of a blow at a point, at the boss's height.
    void SpawnWave(float x, float z, float growth);
    // The window throw's start, and the damage that breaks the window on the player's side.
    void StartWindowThrow(Actor& player);

    // --- the own states, in the order they are embedded ---
    class Avoid final : public BossOwnState {
    public:
        const char* GetName() override { return "Avoid"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class Combo final : public BossOwnState {
    public:
        const char* GetName() override { return "Combo"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class Corkscrew final : public BossOwnState {
    public:
        const char* GetName() override { return "Corkscrew"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class DoubleChop final : public BossOwnState {
    public:
        const char* GetName() override { return "DoubleChop"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class BatAtk final : public BossOwnState {
    public:
        const char* GetName() override { return "BatAtk"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        // The swarm's looping sound while it flies.
        uint32_t sound = 0;
    };
    class PizzaBomb final : public BossOwnState {
    public:
        const char* GetName() override { return "PizzaBomb"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class MomentAtk final : public BossOwnState {
    public:
        const char* GetName() override { return "MomentAtk"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class MomentMove final : public BossOwnState {
    public:
        const char* GetName() override { return "MomentMove"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    // The shared guard, counted four at a time: the fourth entry in a row vanishes instead.
    class Guard final : public CmGuard {
    public:
        const char* GetName() override { return "Guard"; }
        Guard() { guardTime = 12000; guardLimit = 4; }
        void Enter(EnemyBase* owner) override;
    };
    class CorkMom final : public BossOwnState {
    public:
        const char* GetName() override { return "CorkMom"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };

    Avoid avoidState;
    Combo comboState;
    Corkscrew corkscrewState;
    DoubleChop doubleChopState;
    BatAtk batAtkState;
    PizzaBomb pizzaBombState;
    MomentAtk momentAtkState;
    MomentMove momentMoveState;
    Guard guardState;
    CorkMom corkMomState;

    TaskSlot<Screw> screws[kScrewSlots];
    // The screw of the slot has hurt the player (each screw hits once).
    uint8_t screwHit[kScrewSlots] = {};
    ModelNode* screwNode = nullptr;
    ModelNode* navelNode = nullptr;
    // The motion that last threw a screw: one screw per run of a motion.
    int32_t lastScrewMotion = 0;
    Model* partnerModel = nullptr;
    int32_t lifePhase = 0;
    TaskSlot<PizzaBat> bats;
    uint8_t throwStarted = 0;
    // The boss can be hit this frame: its navel unscaled and its model shown.
    uint8_t solid = 1;
};
