#pragma once
// The boss of actor type 29: a gun that fires paper bullets in bursts, a coin that flies to the player around
// walls while the player is out of sight, a slap grab and a blinding throw. Its arena has two floors joined by
// ten doors: with its gun empty, after it has countered the player and after every slap it walks out through a
// door, waits behind the doors (where nothing can hit it), comes back through a door of a floor drawn at
// random and reloads 45 bullets. While it fires, its aim bodies hold the gun arm on the player.
//
// Motions are numbers of its motion list (43 and above its own). rand() draws are the C runtime's 15-bit
// generator (CrtRand). Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/boss/common/AttackTable.h"
#include "game2/boss/common/BindCounter.h"
#include "game2/boss/common/TaskSlot.h"
#include "game2/enemy/BossBank.h"
#include "game2/enemy/BossBase.h"
#include "game2/enemy/CmStates.h"
#include "game2/enemy/WallFeelers.h"

class CEWCoinBull;
class CEWPaperBull;

class CEWBoss : public BossBase {
public:
    static constexpr int32_t kKind = 29;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 1, .global = 11, .globalFirst = true, .throughEnemy = true};
    enum : int32_t {
        kGlobal = 11,
        kBlinding = 12,
        kCoinGun = 13,
        kMachineGun = 14,
        kSlap = 15,
        kReload = 16,
        kOtherFloor = 17,
    };
    static constexpr float kLife = 200.0f;
    static constexpr int32_t kPaperSlots = 30;
    static constexpr int32_t kFullGun = 45;
    static constexpr int32_t kFloorWait = 120;
    static constexpr int32_t kDoorCount = 10;
    // The sounds of the bind counter's scene start here.
    static constexpr int32_t kCounterScene = 361;

    struct Door {
        Vec3 front;  // inside the arena
        Vec3 behind; // outside, behind the door
    };
    static const Door kDoors[kDoorCount];
    // The doors of each floor, in the order a random index picks them.
    static const int32_t kGroundDoors[4];
    static const int32_t kUpperDoors[6];
    // The door at index of floor's list (floor 0 the ground, any other the upper floors); the list's length
    // to count.
    static int32_t FloorDoor(int32_t floor, int32_t index);
    static int32_t FloorDoorCount(int32_t floor);

    // Full life 200; the first distance setting 20; its own wall probe, sweeping.
    CEWBoss();
    // Every live bullet and the coin killed.
    ~CEWBoss() override;

    // --- Actor operations ---
    // The boss base's load, the bank (global state first, then idle), the tuning by difficulty.
    bool LoadResources() override;
    // The boss base's think, then the tick count, the muzzle, the target point, the floor wait, whether the
    // player can be seen and the paper counters.
    bool Think() override;
    // The debug trigger: back to idle.
    bool RequestReaction2() override;
    // 0.3 of the damage to the special-attack gauge, then the boss base's hit.
    bool ReceiveDamage(float damage, int32_t reaction, int32_t hitType, int32_t attackId, float knock,
                       uint32_t hitFlags, const Vec3& direction, bool unread, Actor* attacker) override;
    bool IsBusyMotion() override { return motionId >= 43 && motionId <= 51; }
    // The player's attack arc never opens a blade lock with it.
    bool QueryB() override { return false; }
    // The bind ended with the boss winning: the bind counter.
    void HookB() override;
    // Midway between the weapon's "SCR" node and the actor's own point; the origin without the node.
    void GetBladeTipPosition(Vec3* out) override;
    int32_t GetAttackIndex(int32_t) override { return -1; }
    // Nothing hits it behind the doors.
    bool CanBeHit(int32_t attackId, int32_t repeatFlag, bool downedHit) override;
    bool QueryI() override { return false; }
    float GetTableValue(int32_t row, int32_t column) override;

    // --- enemy base operations ---
    void DrawDebugInfo() override;
    bool BlocksHit(int32_t, uint32_t) override { return false; }
    int32_t GetDeathSoundId() override { return 384; }
    // The attack choice.
    void StartAttack() override;
    int32_t GetVoiceSoundId(int32_t kind) override;
    int32_t GetFlinchWindow() override;
    // Back to idle unless a dizzy-star stun runs; taken.
    bool OnHitWhileReeling() override;
    void AfterStateUpdate() override {}
    // The coin's and the paper's hits, then the melee test.
    bool UpdateAttack() override;
    // Always while firing; else none during a mini-demo, and the base's roles.
    bool IsInterruptible() override;
    // Its own wall probe, which steers it off the walls only on its way through the doors.
    void SteerAroundObstacles() override;

    // --- its own ---
    // One paper bullet from the muzzle at the player, into the first free slot; nothing while the player is
    // untouchable. A bullet made lowers the paper left.
    void FirePaper();
    // The coin shot toward the target point, unless the player is untouchable or a coin is held; true when a
    // living coin was made.
    bool CreateCoin();
    // The held coin leaves from the muzzle.
    void LaunchCoin();
    // The floor rule of the attack choice: to the doors once the wait has run out (not from the damage
    // state nor on the way).
    void FloorRule();
    bool MotionEnded();
    // The current motion's clock (1/6000 s), read from the model: the enemy base's copy lags a frame behind a
    // motion just started.
    int32_t MotionClock();
    void PlayOwn(int32_t motion, bool loop = false) { PlayMotion(motion, loop, 0, true, 0.2f); }
    // The player's vertical distance from the boss.
    float HeightToPlayer() const;
    // The player is in a knock-down motion (57, 58, 60, 61, 62 or 64).
    static bool PlayerKnockedDown();
    // The aim bodies of the boss's drawn model on or off; their target.
    void SetAim(bool on);
    void AimAt(const Vec3& point);
    // Plays a 3D sound at a point.
    static void PlayAt(int32_t sound, const Vec3& at);
    // The frames of this tick (the game's frame step).
    static int32_t TickFrames();

    // --- the own states, in the order they are embedded ---
    class CEWGlobalState final : public BossOwnState {
    public:
        const char* GetName() override { return "CEWGlobalState"; }
        void Execute(EnemyBase* owner) override { CheckTransition(owner); }
        void CheckTransition(EnemyBase* owner) override;
    };
    class CEWIdleState final : public CmIdle {
    public:
        const char* GetName() override { return "CEWIdleState"; }
        CEWIdleState() { duration = 12000; }
        void CheckTransition(EnemyBase* owner) override;
    };
    class CEWDamageState final : public CmDamage {
    public:
        const char* GetName() override { return "CEWDamageState"; }
        CEWDamageState() { downTime = 12000; }
        void Execute(EnemyBase* owner) override;
    };
    class CEWAtkState_Mekuramasi final : public BossOwnState {
    public:
        const char* GetName() override { return "CEWAtkState_Mekuramasi"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        uint8_t hitDone = 0;
    };
    class CEWAtkState_CoinGun final : public BossOwnState {
    public:
        const char* GetName() override { return "CEWAtkState_CoinGun"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        uint8_t launched = 0;
    };
    class CEWAtkState_MachineGun final : public BossOwnState {
    public:
        const char* GetName() override { return "CEWAtkState_MachineGun"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        int32_t burstCount = 0;
        int32_t stateTicks = 0;
    };
    class CEWAtkState_Binta final : public BossOwnState {
    public:
        const char* GetName() override { return "CEWAtkState_Binta"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        uint8_t hitDone = 0;
    };
    class CEWState_ReloadPaper final : public BossOwnState {
    public:
        const char* GetName() override { return "CEWState_ReloadPaper"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class CEWState_GoOtherFloor final : public BossOwnState {
    public:
        const char* GetName() override { return "CEWState_GoOtherFloor"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        int32_t phase = 0;
        int32_t exitDoor = 0;
        int32_t entryDoor = 0;
        int32_t timer = 0;
    };
    // The death state's Execute reports a won rematch (the stages that end one by themselves excepted) and
    // calls the boss's script function near the end of the dying motion; its Exit clears the death scene.
    class CEWDeathState final : public CmDeath {
    public:
        const char* GetName() override { return "CEWDeathState"; }
    };

    // --- fields, in their order ---
    TaskSlot<CEWPaperBull> paperBullets[kPaperSlots];
    uint8_t coinActive = 0;
    TaskSlot<CEWCoinBull> coinTask;
    CEWGlobalState cewGlobalState;
    CEWIdleState cewIdleState;
    CEWDamageState cewDamageState;
    CEWAtkState_Mekuramasi cewAtkState_MekuramasiState;
    CEWAtkState_CoinGun cewAtkState_CoinGunState;
    CEWAtkState_MachineGun cewAtkState_MachineGunState;
    CEWAtkState_Binta cewAtkState_BintaState;
    CEWState_ReloadPaper cewState_ReloadPaperState;
    CEWState_GoOtherFloor cewState_GoOtherFloorState;
    CEWDeathState cewDeathState;
    uint8_t playerVisible = 0;
    uint8_t countered = 0;
    int32_t PPBulletGrd = 0;
    int32_t PPBulletDmg = 0;
    int32_t PPBulletNum = 0;
    int32_t tickCount = 0;
    Vec3 muzzlePosition{};
    // The player's sight point, refreshed every frame; the coin flies toward it.
    Vec3 targetPosition{};
    // The muzzle's world orientation (no translation).
    Mtx34 muzzleMatrix{{{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}}};
    int32_t m_GoOtherFloorWaitCnt = kFloorWait;
    // The way to the exit door: the planned points, and the next one to walk to.
    Vec3 doorPath[kNavPathPoints] = {};
    int32_t doorPathCount = 0;
    int32_t pathIndex = 0;
    int32_t floor = 0;
    WallFeelers wallProbe{this};
    int32_t m_nResetFightAttack = 0;
    uint8_t blindedPlayer = 0;
    uint8_t heldPlayer = 0;
    BindCounter bindCounter;
    uint8_t heavyHitTaken = 0;
    uint8_t hidden = 0;

    static const AttackTable kAttacks;
};
