#pragma once
// The boss of actor type 19: a heavy fire fighter with a flaming blade. Slams that pin the player, a
// running charge that can crash into the stage's walls, a flame breath, thrown fire bottles that leave
// burning pools on the ground, and a counter when the player's bind on it ends. Its blade breaks the
// stage's pillar objects ("A1" to "A3", common objects of type 14).
//
// The states only start the attacks; the per-frame work (the glow and its light, the trail, the slam and
// its pin, the flame and bottle hits, the pools, the player's burning, the pillars and the damage
// multiplier) runs in AfterStateUpdate (SPUBossThink.cpp). Motions are numbers of its motion list (43 and
// above its own); rand() draws are the runtime's 15-bit generator (CrtRand). Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/boss/common/BindCounter.h"
#include "game2/boss/common/TaskSlot.h"
#include "game2/enemy/BossBank.h"
#include "game2/enemy/CmStates.h"
#include "game2/enemy/EnemyBase.h"
#include "libsrc2/ravav/tween/GcTween.h"

class FlameBottle;
class FlameRadi;
class SpreadFire;

class SPUBoss : public EnemyBase {
public:
    static constexpr int32_t kKind = 19;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 1};
    static constexpr float kLife = 380.0f;
    static constexpr int32_t kBottleRecords = 6;
    static constexpr int32_t kPillars = 3;
    // The sounds of the counter's scene start here.
    static constexpr int32_t kCounterScene = 365;
    static constexpr float kCounterDamage = 20.0f;
    static constexpr uint32_t kNoSound = 0xFFFFFFFFu;
    static constexpr int32_t kNoPin = -1;

    // A fire bottle in flight, or the fire it left. Free when its task, both flags and the pool are clear.
    struct BottleRecord {
        uint8_t hitPlayer = 0;
        uint8_t landed = 0;
        Vec3 fire{};
        // Its burning pool in the spread fire, -1 for none.
        int32_t pool = -1;
        TaskSlot<FlameBottle> bottle;

        bool Free() const { return !bottle.InUse() && hitPlayer == 0 && landed == 0 && pool == -1; }
    };

    // Full life 380; the pillar objects looked up.
    SPUBoss();
    // The emitter, the bottles, the spread fire and the player's burning released.
    ~SPUBoss() override;

    // --- Actor operations ---
    // The enemy base's load (its answer does not stop the set-up), the bank, the first state, the tuning by
    // difficulty; true.
    bool LoadResources() override;
    // The emitter, every live bottle and the spread fire killed, the player's burning ended, then the enemy
    // base's unload.
    bool Unload() override;
    // Pillars whose life has run out are forgotten first.
    bool UpdateTimers() override;
    // The debug trigger: the breath.
    bool RequestReaction2() override;
    bool IsBusyMotion() override { return motionId >= 43 && motionId <= 54; }
    // The player's bind on it ended: motion 14 and the counter's scene.
    void HookB() override;
    int32_t GetAttackIndex(int32_t motion) override;
    // The flame emitter on the weapon's "FIRE" node and the spread fire, each made when missing.
    void OnSpawn() override;
    float GetTableValue(int32_t row, int32_t column) override;

    // --- enemy base operations ---
    int32_t GetDeathSoundId() override { return 381; }
    int32_t GetStunMotion() override { return 59; }
    void StartAttack() override;
    int32_t GetVoiceSoundId(int32_t kind) override;
    int32_t GetFlinchWindow() override;
    // Not knocked back while crashed into a wall (motion 49).
    bool IsKnockedBackByHits() override { return motionId != 49; }
    // The per-frame work (SPUBossThink.cpp).
    void AfterStateUpdate() override;
    void OnAttackHitPlayer() override;

    // --- its own ---
    void TurnToPlayer() { TurnToDirection(dirToPlayer, defaultTurnRate); }
    // Sets the yaw straight at the player.
    void FacePlayer();
    bool MotionEnded();
    // The wall test from the boss's position to end with radius; the wall's yaw and hit point when asked.
    bool WallBetween(const Vec3& end, float radius, float* wallYaw = nullptr, Vec3* point = nullptr);
    // Rumble 6, the camera shake about at and the ceiling dust 33 above it.
    void Quake(const Vec3& at);
    // Starts the glow's change from its current value.
    void GlowTo(float target, uint32_t duration);
    // The full-screen flash in the breath's colour.
    static void FlashScreen(float fadeIn, float hold, float fadeOut);
    // The first free bottle record, null when all six are busy.
    BottleRecord* FreeBottleRecord();
    // The bottle limit of one bottle attack at the current difficulty.
    static int32_t BottleLimit();
    // The charge's crash test from frame 42 of motion 48.
    void TestChargeCrash();
    // Releases the player's pin (control given back) when one holds.
    void ReleasePin();
    // Ends the player's burning and the burn timer.
    void EndBurning();
    // Kills the emitter, the bottles and the spread fire; ends the burning.
    void ReleaseFire();

    // --- the per-frame steps (SPUBossThink.cpp), in their order ---
    void UpdateGlowLight();
    void UpdateBladeTrail();
    void BreakPillars();
    void UpdateMotionWork();
    void Slam();
    void BreathFlames();
    void ThrowBottle();
    void UpdateBottles();
    void UpdatePools();
    void UpdateBurnTimer();
    void UpdatePin();
    void UpdateDamageFactor();

    // --- the own states, in the order they are embedded ---
    class SPUAtkCmbA final : public BossOwnState {
    public:
        const char* GetName() override { return "SPUAtkCmbA"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class SPUAtkA final : public BossOwnState {
    public:
        const char* GetName() override { return "SPUAtkA"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class SPUAtkB final : public BossOwnState {
    public:
        const char* GetName() override { return "SPUAtkB"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class SPUAtkC final : public BossOwnState {
    public:
        const char* GetName() override { return "SPUAtkC"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class SPUAtkD final : public BossOwnState {
    public:
        const char* GetName() override { return "SPUAtkD"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class SPUAtkE final : public BossOwnState {
    public:
        const char* GetName() override { return "SPUAtkE"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    // The shared damage state with a longer down time; an interrupted breath puts its fire out first.
    class SPUDamageState final : public CmDamage {
    public:
        SPUDamageState() { downTime = 12000; }
        void Enter(EnemyBase* owner) override;
    };

    SPUAtkCmbA spuAtkCmbAState;
    SPUAtkA spuAtkAState;
    SPUAtkB spuAtkBState;
    SPUAtkC spuAtkCState;
    SPUAtkD spuAtkDState;
    SPUAtkE spuAtkEState;
    SPUDamageState spuDamageState;

    TaskSlot<FlameRadi> flames;
    // Time left to run in the charge (1/6000 s).
    int32_t chargeTimer = 0;
    int32_t bottlesThrown = 0;
    // The bottle of the current throw motion has left the hand.
    uint8_t bottleThrown = 0;
    BottleRecord bottles[kBottleRecords];
    TaskSlot<SpreadFire> spreadFire;
    // Life fell to 40 percent or less at an attack choice; never cleared.
    uint8_t lowLife = 0;
    // A melee attack hit since the last attack choice.
    uint8_t meleeHit = 0;
    BindCounter counter;
    // How long the player keeps burning (1/6000 s).
    int32_t burnTimer = 0;
    uint32_t breathSound = kNoSound;
    // How long the player stays pinned (1/6000 s).
    int32_t pinTimer = 0;
    // The current slam motion has struck.
    uint8_t slamDone = 0;
    // A stage wall lay between boss and player at the last attack choice.
    uint8_t wallBetween = 0;
    // 60, 61 or 62 while the player is pinned, kNoPin otherwise.
    int32_t pinMotion = kNoPin;
    GcTween fireGlow{0.0f, GcTween::kLinear};
    // Stepped every frame but never given a target.
    GcTween secondTween{0.0f, GcTween::kLinear};
    // The stage's pillar objects "A1" to "A3"; null when absent or broken.
    Actor* pillars[kPillars] = {};
};
