#pragma once
// The boss of actor type 32: a huge figure at one end of the arena that never leaves its place. It punches
// and chops with both hands (each blow sends a shock wave), blows a long breath that pushes the player away
// and drains its blade, and fires a beam from its mouth that the player can strike with the blade: the
// strike starts a bind, a bind the boss wins ends in a counter scene, and a bind it loses sends the beam
// back into its mouth, which knocks it down. Its forearms are collision capsules of the world.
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
#include "libsrc2/ravav/coll/GcCollCapsule.h"

class BigBreath;
class GenBeam;
class SpeedBlur;
struct ModelNode;

class BreathBoss : public EnemyBase {
public:
    static constexpr int32_t kKind = 32;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 1, .throughEnemy = true};
    static constexpr float kLife = 200.0f;
    // The counter scene after a won bind.
    static constexpr int32_t kCounterScene = 367;
    // How long the bind's remembered leaning side lasts (1/6000 s).
    static constexpr int32_t kClashHold = 16000;
    static constexpr int32_t kClashSound = 2296;
    // The reflected beam's step toward the mouth, and how near it must come.
    static constexpr float kReflectStep = 20.0f;

    // Full life 200, preferred distance 20, never culled.
    BreathBoss();
    // Its two arm capsules leave the collision world.
    ~BreathBoss() override;

    // --- Actor operations ---
    // The enemy base's load, the bank and first state, the tuning, its parts and its ambient sound.
    bool LoadResources() override;
    // The ambient sound stopped, the breath and the beam killed, the capsules out of the world.
    bool Unload() override;
    // Its hands' and nose's points, the enemy base's think, then the arm capsules.
    bool Think() override;
    // The debug trigger changes nothing.
    bool RequestReaction2() override { return true; }
    bool IsBusyMotion() override { return false; }
    bool QueryA() override { return false; }
    // The bind ended with the boss winning: the counter scene, the beam finished.
    void HookB() override;
    // The bind ended with the boss losing: the beam turns back toward its mouth.
    void HookC() override;
    int32_t GetAttackIndex(int32_t) override { return -1; }
    // During its stunned motions the nose is what the player aims at; otherwise its sight point.
    Vec3* GetPositionRef() override;
    // Refused in states 6, 8 and 10; the player's state is not asked.
    bool CanBeHit(int32_t attackId, int32_t repeatFlag, bool downedHit) override;
    bool QueryI() override { return false; }
    float GetTableValue(int32_t row, int32_t column) override;
    // The look-at point: the nose while stunned; otherwise 20 ahead of the head, no further out than
    // x -110.
    bool GetAimPoint(Vec3* out) override;
    bool QueryN() override { return false; }

    // --- enemy base operations ---
    int32_t SelectDamageMotion() override;
    // The end of the counter scene: the blow, then idle.
    void OnMiniDemoEnd() override;
    int32_t GetDeathSoundId() override { return 393; }
    bool IsStunned() override { return false; }
    void StartAttack() override;
    int32_t GetVoiceSoundId(int32_t kind) override;
    int32_t GetFlinchWindow() override { return motionId >= 58 && motionId <= 62 ? 2000000 : 0; }
    // The beam finished when an attack is cut off.
    bool OnFlinch() override;
    // The beam's end and the bind's clash, and the shock waves of its blows.
    void AfterStateUpdate() override;
    // Contact kind 4 while it reels in motion 22; otherwise as the enemy base.
    void NotifyPlayerOfHit() override;
    // The breath, the beam's touch and the hand blows.
    bool UpdateAttack() override;
    // The look-at follows the beam's end while the beam fires, else the player.
    void UpdateBoneEffectTarget() override;

    // --- its own ---
    // Finds its nodes, makes the breath on its mouth and puts the arm capsules into the world. The load runs
    // it; a model given after the load (tests) is taken up by running it again.
    void SetUpParts();
    // The mouth beam, unless one exists: charging, aimed at the player's recorded position.
    void StartBeam();
    // Finishes the mouth beam when it exists and lets it go.
    void FinishBeam();
    // The side the bind leans to from the bind weights (0 lose, 1 even, 2 win): 2 at a full win; 1 at a
    // full loss or an even weight below 0.3; 2 above 0.7; otherwise the side as it was.
    static int32_t ClashSide(float w0, float w1, float w2, int32_t side);
    // Its look-at is on: no mini-demo runs, and the beam motions or one of its named motions play.
    bool IsLookAtAllowed();
    bool MotionEnded();
    void PlayOwn(int32_t motion, bool loop = false) { PlayMotion(motion, loop, 0, true, 0.2f); }
    // The world position of the mouth; the boss's own without the node.
    Vec3 MouthPosition();

    // --- the own states, in the order they are embedded ---
    class Idle final : public CmIdle {
    public:
        const char* GetName() override { return "Idle"; }
        Idle() { duration = 12000; }
        void Execute(EnemyBase* owner) override { CheckTransition(owner); }
        void CheckTransition(EnemyBase* owner) override;
    };
    class Damage final : public CmDamage {
    public:
        const char* GetName() override { return "Damage"; }
        Damage() { downTime = 36000; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        // Light hits (motions 58 to 60) in a row.
        int32_t lightHits = 0;
    };
    class Breath final : public BossOwnState {
    public:
        const char* GetName() override { return "Breath"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        TaskSlot<SpeedBlur> blur;
        uint32_t sound = 0;
    };
    class Punch final : public BossOwnState {
    public:
        const char* GetName() override { return "Punch"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class Chop final : public BossOwnState {
    public:
        const char* GetName() override { return "Chop"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        // The chop for the player's recorded x and z: the right hand's three to one side of x 0, the left
        // hand's to the other, by z beyond 50 either way.
        static int32_t MotionFor(float x, float z);
    };
    class Beam final : public BossOwnState {
    public:
        const char* GetName() override { return "Beam"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class Tuba final : public BossOwnState {
    public:
        const char* GetName() override { return "Tuba"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };

    TaskSlot<BigBreath> breathEmitter;
    TaskSlot<GenBeam> mouthBeam;
    Idle idleState;
    Damage damageState;
    Breath breathState;
    Punch punchState;
    Chop chopState;
    Beam beamState;
    Tuba tubaState;
    ModelNode* mouthNode = nullptr;
    // 0 right, 1 left.
    GcCollCapsule armCapsules[2];
    Vec3 rightHandPos{};
    Vec3 leftHandPos{};
    Vec3 beamEnd{};
    Vec3 hitPos{};
    uint32_t ambientSound = 0;
    int32_t clashTime = 0;
    int32_t clashSide = 0;
    uint8_t waveFired = 0;
    uint8_t beamReflected = 0;
    Vec3 nosePos{};
};
