#pragma once
// The boss of actor type 24: a rider on foot with a long beam blade. A two-step combo (which may end in a
// grab and throw), a thrust repeated while the player stays close, a charged rush, a stomp that breaks a
// guarding player's stance, and, once it has taken enough damage below 70 % of its life, a charged beam
// that summons the beam dragon whose body hurts the player it touches. When the player's blade bind on it
// ends it answers with a short scene and a knock-down blow.
//
// Motions are numbers of its motion list (43 and above its own); rand() draws are the runtime's 15-bit
// generator (CrtRand), GameRandom draws the game's. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/boss/common/BindCounter.h"
#include "game2/boss/common/TaskSlot.h"
#include "game2/enemy/BossBank.h"
#include "game2/enemy/BossBase.h"
#include "game2/enemy/LsBossStates.h"
#include "libsrc2/ravav/render/GcTexture.h"

class BeamDragon;
class BKTame;
class MetalElect;

class JPYBoss : public BossBase {
public:
    static constexpr int32_t kKind = 24;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 1, .global = 19};
    static constexpr float kLife = 250.0f;
    // Machine indexes of its own states.
    enum : int32_t {
        kCombo = 13,
        kThrust = 14,
        kRush = 15,
        kBeam = 16,
        kCatch = 17,
        kStomp = 18,
        kGlobal = 19,
    };
    // The beam may start only with more damage than this taken since the last one, below this share of
    // its life.
    static constexpr float kBeamDamage = 30.0f;
    static constexpr float kBeamLifeShare = 0.7f;
    // The beam tests the player at most once in this many frames (the count must pass it).
    static constexpr int32_t kBeamHitWait = 12;
    static constexpr float kBeamHitRadius = 13.0f;
    static constexpr int32_t kCounterScene = 358;
    static constexpr float kCounterDamage = 5.0f;
    static constexpr int32_t kHumSound = 1814;
    static constexpr int32_t kThrustSound = 1879;
    // The stage point near which a grab would throw the player off the arena, and where the boss grabs
    // instead.
    static constexpr Vec3 kGrabTrap{-238.7f, 152.6f, -310.0f};
    static constexpr float kGrabTrapRadius = 150.0f;
    static constexpr Vec3 kGrabRefuge{-178.8f, 149.8f, -263.8f};

    // Full life 250, preferred distance 65, near range 35, far range 80.
    JPYBoss();
    // Every task it still holds killed, the hum stopped.
    ~JPYBoss() override;

    // --- Actor operations ---
    // The boss base's load, the bank, the tuning by difficulty, the bolts, the stage's effect textures
    // (the first one on the blade trail), the blade's beam and the hum.
    bool LoadResources() override;
    // The charge, the beam dragon and the bolts killed, the textures released, the hum stopped, then the
    // boss base's unload.
    bool Unload() override;
    // The hum follows the boss, the blade's nodes are read, then the boss base's think.
    bool Think() override;
    bool IsBusyMotion() override { return motionId >= 43 && motionId <= 56; }
    // The player's bind on it ended: motion 14, the scene and, once it is over, the blow.
    void HookB() override;
    int32_t GetAttackIndex(int32_t motion) override;
    float GetTableValue(int32_t row, int32_t column) override;
    // The thrust may hit again and again.
    bool QueryK() override { return motionId == 47; }
    // The stomp breaks the player's guard.
    bool QueryL() override { return motionId == 55; }

    // --- enemy base operations ---
    int32_t GetDeathSoundId() override { return 386; }
    int32_t GetStunMotion() override { return 57; }
    // Far: the rush; near: the thrust one time in three, else the combo.
    void StartAttack() override;
    int32_t GetVoiceSoundId(int32_t kind) override;
    // No flinch during the wind-up of the combo's last step and of the grab.
    int32_t GetFlinchWindow() override;
    // Neither accumulator flinches it during the beam.
    bool IsDamageGaugeFull() override { return !InBeamMotion() && EnemyBase::IsDamageGaugeFull(); }
    bool IsGuardGaugeFull() override { return !InBeamMotion() && EnemyBase::IsGuardGaugeFull(); }
    // The blade trail and the beam dragon's hits on the player.
    void AfterStateUpdate() override;
    void OnAttackHitPlayer() override;
    bool CutsClothing() override { return motionId >= 43 && motionId <= 49; }

    // --- boss base operations ---
    float GetBossRange(int32_t n) override;
    // The grab of the combo's follow-up.
    bool TryFollowUpAttack() override;
    float GetEvadePower() override { return 20.0f; }

    // --- its own ---
    bool InBeamMotion() const { return motionId >= 50 && motionId <= 52; }
    bool MotionEnded();
    // Plays its own motion from the start with blend 0.2.
    void PlayOwn(int32_t motion, bool loop = false) { PlayMotion(motion, loop, 0, true, 0.2f); }
    void TurnToPlayer() { TurnToDirection(dirToPlayer, defaultTurnRate); }
    // The unguardable glow for frames.
    void Glow(int32_t frames);
    // The "BKTame" charge between the blade's base and tip.
    void StartCharge();
    // The burst at the blade's tip.
    void SpawnStab();
    // One bolt from the blade's base toward its tip, scattered and lengthened by strength (0 is taken as
    // 0.1).
    void AddBolt(float strength);
    // The beam dragon's body against the player (at most once per wait).
    void BeamHits();
    // The grab's end: the player gets control back, and is knocked flat while alive.
    void ReleaseGrab();
    // The scene after the bind is over: the blow, the flags off, back to idle.
    void FinishCounter();
    uint32_t PlayHere(int32_t sound);

    // --- the own states, in the order they are embedded ---
    class JPYGlobalState final : public BossOwnState {
    public:
        const char* GetName() override { return "JPYGlobalState"; }
        void Execute(EnemyBase* owner) override;
    };
    class JPYAvoidState final : public LsBossAvoidState {
    public:
        const char* GetName() override { return "JPYAvoidState"; }
    };
    // The attacks' shared end: the cool-down, and idle as what follows.
    class JPYAttackState : public BossOwnState {
    public:
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class JPYAtkState_2DanCombo final : public JPYAttackState {
    public:
        const char* GetName() override { return "JPYAtkState_2DanCombo"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
    };
    class JPYAtkState_Tadan final : public JPYAttackState {
    public:
        const char* GetName() override { return "JPYAtkState_Tadan"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        // Repeats of the thrust so far.
        int32_t thrusts = 0;
    };
    class JPYAtkState_Tosshin final : public JPYAttackState {
    public:
        const char* GetName() override { return "JPYAtkState_Tosshin"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
    };
    class JPYAtkState_BeamDragon final : public JPYAttackState {
    public:
        const char* GetName() override { return "JPYAtkState_BeamDragon"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        // Frames of the charge (from 2) or of the hold (from 0), by the frame step.
        int32_t frames = 0;
        uint8_t fired = 0;
    };
    class JPYAtkState_Catch final : public JPYAttackState {
    public:
        const char* GetName() override { return "JPYAtkState_Catch"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
    };
    class JPYAtkState_Stomping final : public JPYAttackState {
    public:
        const char* GetName() override { return "JPYAtkState_Stomping"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
    };

    // --- fields, in their order ---
    Vec3 bladeBase{};
    Vec3 bladeTip{};
    // The first three rows of the tip node's world matrix, no translation.
    Mtx34 bladeTipMatrix{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};
    TaskSlot<MetalElect> boltEffect;
    JPYGlobalState jpyGlobalState;
    JPYAvoidState jpyAvoidState;
    JPYAtkState_2DanCombo jpyAtkState_2DanComboState;
    JPYAtkState_Tadan jpyAtkState_TadanState;
    JPYAtkState_Tosshin jpyAtkState_TosshinState;
    JPYAtkState_BeamDragon jpyAtkState_BeamDragonState;
    JPYAtkState_Catch jpyAtkState_CatchState;
    JPYAtkState_Stomping jpyAtkState_StompingState;
    GcTexture effectTextures[3] = {};
    uint8_t effectTexturesLoaded[3] = {};
    TaskSlot<BeamDragon> beamDragon;
    int32_t beamHitFrames = 0;
    uint32_t humSound = 0;
    TaskSlot<BKTame> chargeEffect;
    uint8_t grabActive = 0;
    BindCounter counter;

private:
    void LoadEffectTextures();
    void ReleaseEffectTextures();
};
