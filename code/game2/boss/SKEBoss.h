#pragma once
// The boss of actor type 18: a blade in one hand and a gun in the other. Four melee attacks (one a
// three-step combo that may end in a six-shot salvo), gun salvos of three shots, a counter when it wins
// the player's blade bind, and the finishing scene "0102". It also serves the battle tutorial: until the
// tutorial's last lesson has set event bit 1023 (and outside the boss rematches) it fights in its normal
// mode, attacking rarely, with fewer attacks, and reeling at every damaging hit while the tutorial's stun
// lesson runs; in its enhanced mode it uses its whole bank and fires only along a clear line.
//
// Motions are numbers of its motion list (43 and above its own); rand() draws are the runtime's 15-bit
// generator (CrtRand), GameRandom draws the game's. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/boss/common/BindCounter.h"
#include "game2/boss/common/ShotSchedule.h"
#include "game2/boss/common/TaskSlot.h"
#include "game2/enemy/BossBank.h"
#include "game2/enemy/EnemyBase.h"
#include "libsrc2/ravav/render/GcTexture.h"

class Gun;

class SKEBoss : public EnemyBase {
public:
    static constexpr int32_t kKind = 18;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 1};
    static constexpr int32_t kShotSlots = 24;
    static constexpr float kLife = 160.0f;
    // The sounds of the counter's scene start here.
    static constexpr int32_t kCounterScene = 359;
    static constexpr float kCounterDamage = 12.0f;

    // Full life 160 (the actor factory scales it for the cleared story).
    SKEBoss();
    ~SKEBoss() override;

    // --- Actor operations ---
    // The enemy base's load (its answer does not stop the set-up), the bank, the first state, the tuning.
    bool LoadResources() override;
    // Every live shot killed, the trail texture released, then the enemy base's unload.
    bool Unload() override;
    // Shot slots cleared, the blade trails textured, the beam on the blade.
    void OnSpawn() override;
    // The debug trigger: the swing attack.
    bool RequestReaction2() override;
    bool ReceiveDamage(float damage, int32_t reaction, int32_t hitType, int32_t attackId, float knock,
                       uint32_t hitFlags, const Vec3& direction, bool unread, Actor* attacker) override;
    bool IsBusyMotion() override { return motionId >= 43 && motionId <= 52; }
    // The bind ended with the boss winning: the counter.
    void HookB() override;
    int32_t GetAttackIndex(int32_t motion) override;
    bool QueryI() override { return motionId >= 43 && motionId <= 45; }
    float GetTableValue(int32_t row, int32_t column) override;

    // --- enemy base operations ---
    const char* GetFinishDemoName() override { return "0102"; }
    int32_t GetDeathSoundId() override { return 377; }
    // Turned about and lying on its back (motion 37) for two seconds.
    bool StartLyingDown() override;
    int32_t GetStunMotion() override { return 55; }
    void StartAttack() override;
    int32_t GetVoiceSoundId(int32_t kind) override;
    int32_t GetFlinchWindow() override;
    void AfterStateUpdate() override;
    void OnAttackHitPlayer() override;
    bool CutsClothing() override { return (motionId >= 43 && motionId <= 46) || motionId == 49; }

    // --- its own ---
    // The enhanced mode: the tutorial's last lesson is done, or this is a boss rematch.
    static bool Enhanced();
    // A free line from the navel to the player's sight point.
    bool IsLineOfFireClear();
    // One shot from the gun's muzzle, unless the player is untouchable or all slots are busy.
    void FireShot();
    // The shots in flight against the player.
    void UpdateShots();
    // Faces the player exactly.
    void AimAtPlayer();
    // The state's motion, the boss first turned toward the player.
    void EnterAttack(int32_t motion, bool restart);
    bool MotionEnded();
    // D to G: near -> the combo; else one in two again, one in two back to idle.
    void NextAfterSalvo(int32_t again);
    // Kills every live shot and gives the trail texture back (the trails first let go of it).
    void ReleaseShotsAndTexture();

    // --- the own states, in the order they are embedded ---
    class SKEAtkCmbA final : public BossOwnState {
    public:
        const char* GetName() override { return "SKEAtkCmbA"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class SKEAtkA final : public BossOwnState {
    public:
        const char* GetName() override { return "SKEAtkA"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class SKEAtkB final : public BossOwnState {
    public:
        const char* GetName() override { return "SKEAtkB"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class SKEAtkC final : public BossOwnState {
    public:
        const char* GetName() override { return "SKEAtkC"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    // D to G share their play and their choice of what follows, and differ in motion and repeated state.
    class SalvoState : public BossOwnState {
    public:
        constexpr SalvoState(int32_t motion, int32_t self) : motion(motion), self(self) {}
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;

    private:
        int32_t motion;
        int32_t self;
    };
    class SKEAtkD final : public SalvoState {
    public:
        SKEAtkD() : SalvoState(51, 15) {}
        const char* GetName() override { return "SKEAtkD"; }
    };
    class SKEAtkE final : public SalvoState {
    public:
        SKEAtkE() : SalvoState(52, 16) {}
        const char* GetName() override { return "SKEAtkE"; }
    };
    class SKEAtkF final : public SalvoState {
    public:
        SKEAtkF() : SalvoState(54, 17) {}
        const char* GetName() override { return "SKEAtkF"; }
    };
    class SKEAtkG final : public SalvoState {
    public:
        SKEAtkG() : SalvoState(53, 18) {}
        const char* GetName() override { return "SKEAtkG"; }
    };

    SKEAtkCmbA skeAtkCmbAState;
    SKEAtkA skeAtkAState;
    SKEAtkB skeAtkBState;
    SKEAtkC skeAtkCState;
    SKEAtkD skeAtkDState;
    SKEAtkE skeAtkEState;
    SKEAtkF skeAtkFState;
    SKEAtkG skeAtkGState;

    BindCounter counter;
    GcTexture trailTexture{};
    uint8_t trailTextureLoaded = 0;
    // World position of the gun's "MZL" node; keeps its last value while the node is missing.
    Vec3 muzzle{};
    TaskSlot<Gun> shots[kShotSlots];
    // The player was recovering or guarding during the swing attack.
    uint8_t playerDefended = 0;
    ShotSchedule schedule;
};
