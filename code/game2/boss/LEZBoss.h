#pragma once
// The boss of actor type 28: a large machine over an arena built for it. It glides between the stage's
// back points, slams the floor with four arms, fires two eye beams and shakes the arena: the floor sections
// of the stage model rise and fall by four stage motions, and a player caught on a section is carried,
// thrown down and hurt. An engine loop follows it, rising in pitch while it glides; below a third of its
// life the loops turn harsher.
//
// Motions are numbers of its motion list (43 and above its own). Draws are the game generator's
// (GameRandom). Clock marks of its motions fire when the clock passes them (once per run of the motion),
// however far a frame advances it. Sound handles it keeps are 0 while none. Game thread only.
#include <cstdint>
#include <vector>

#include "console/mtx/MtxTypes.h"
#include "game2/boss/common/TaskSlot.h"
#include "game2/enemy/BossBank.h"
#include "game2/enemy/CmStates.h"
#include "game2/enemy/EnemyBase.h"
#include "libsrc2/ravav/coll/GcCollModel.h"

class GenBeam;
class Motion;
struct ModelNode;

class LEZBoss : public EnemyBase {
public:
    static constexpr int32_t kKind = 28;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 1, .throughEnemy = true};
    enum : int32_t { kQuake = 11, kMove = 12, kBeam = 13, kArm = 14 };
    static constexpr float kLife = 200.0f;
    static constexpr int32_t kArms = 4;
    static constexpr int32_t kStageMotions = 4;
    static constexpr int32_t kBackPointNames = 10;
    // Group masks of the arena's ray-only collision and of the arm bodies.
    static constexpr uint32_t kArenaGroup = 64;
    static constexpr uint32_t kArmGroup = 2;
    // A glide target must lie this far from the player.
    static constexpr float kBackPointReach = 400.0f;
    static constexpr float kGlideStep = 10.0f;
    static constexpr int32_t kEngineSound = 1654;
    static constexpr int32_t kDamagedEngineSound = 1655;

    // Full life 200; turn rate 0.05; ideal distance 20, near range 100, far range 200. The player's body
    // controllers of kind 1 are switched off while it lives.
    LEZBoss();
    // The player's body controllers back on, the kept sounds stopped, its collision models gone.
    ~LEZBoss() override;

    // --- Actor operations ---
    // The enemy base's load, the bank (idle first), the tuning, the back points, the stage motions and
    // collision, the arms, the engine loop and the easy-difficulty marker.
    bool LoadResources() override;
    // The marker, the collision models, the back points and the stage motions given back; the player's
    // floor override cleared.
    bool Unload() override;
    // The engine's pitch ramp, the enemy base's think, the arm bodies and the arena's rest.
    bool Think() override;
    // The actor's shadows, then the marker.
    bool DrawFootShadows() override;
    // The enemy base's hit handling; the first hit taken below a third of its life turns the engine harsh.
    bool ReceiveDamage(float damage, int32_t reaction, int32_t hitType, int32_t attackId, float knock,
                       uint32_t hitFlags, const Vec3& direction, bool unread, Actor* attacker) override;
    bool IsBusyMotion() override { return false; }
    int32_t GetAttackIndex(int32_t) override { return -1; }
    bool QueryI() override { return false; }
    float GetTableValue(int32_t row, int32_t column) override;

    // --- enemy base operations ---
    int32_t SelectDamageMotion() override;
    int32_t GetDeathSoundId() override { return 383; }
    bool IsStunned() override { return false; }
    void StartAttack() override;
    int32_t GetFlinchWindow() override;
    // Winds the arena down; true.
    bool OnFlinch() override;
    bool IsKnockedBackByHits() override { return false; }
    // The melee test while the player can be hit by the current motion.
    bool UpdateAttack() override;

    // --- its own ---
    // Takes the stage's back points, stage motions and "SAFE1" group; the load runs it.
    void SetUpStage();
    // The arena's ray-only collision from its file (kept by the caller while loaded): attached, group 64,
    // disabled and its "SAFE1" group off. False when the file does not load.
    bool SetUpArena(void* file, uint32_t size);
    // Finds the arm nodes and places an arm body from the file on each (kept by the caller while loaded).
    void SetUpArms(void* file, uint32_t size);
    // The zone digit of a surface name: the digit after its first "H" that a digit follows; 0 for none.
    static int32_t ZoneOfSurface(const char* name, int32_t length);
    // The floor zone under a point: a ray straight down from 50 above it through the arena collision alone.
    int32_t FloorZoneAt(const Vec3& at);
    // The stage model's node a zone stands on: null for zone 0.
    static const char* ZoneNode(int32_t zone);
    // The "SAFE1" group of the stage collision on or off.
    static void SetSafeGroup(bool on);
    // The world height of the stage model's node (0 without it).
    static float StageNodeHeight(const char* name);
    // Plays stage motion index on the stage model (looped or once) and makes it the current one.
    void PlayStageMotion(int32_t index, bool loop);
    // The stage model's motion has run to its end (true without a stage model).
    static bool StageMotionEnded();
    // The stage model's motion time (1/100 frames); 0 without a stage model.
    static float StageMotionTime();
    // Stops the stage model's motion and updates its matrices.
    static void StopStageMotion();
    // The arm slam of arm at P: the near hit, the shock wave, the wide hit.
    void ArmSlam(int32_t arm);
    // Moves the player 5 toward the neighbouring samples that lie on its zone.
    void NudgePlayer(int32_t zone);
    // The safety shove: the player touching the "SAFE1" sections is hit away.
    void SafetyShove();
    // The lift's hit at the drop: 0.4 of the player's maximum life, its control given back.
    void LiftHit();
    // The player's floor height override (0 none).
    static void SetPlayerFloor(float height);
    // The music held at volume; back to full unless the actor manager ducks it.
    static void HoldMusic(float volume);
    static void RestoreMusic();
    bool MotionEnded();
    int32_t MotionClock();
    void PlayOwn(int32_t motion, bool loop = false) { PlayMotion(motion, loop, 0, true, 0.2f); }
    // A 3D loop at the boss's position: its handle (0 when none).
    uint32_t StartLoop3D(int32_t sound);
    static void StopSound(uint32_t& handle);

    // --- the own states, in the order they are embedded ---
    class LEZIdel final : public CmIdle {
    public:
        const char* GetName() override { return "LEZIdel"; }
        void Enter(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class Quake final : public BossOwnState {
    public:
        const char* GetName() override { return "Quake"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        // ((variant + 1) x 50 + floor(20 x life / maxLife) + e) x 100, e by difficulty 70, 30, 0.
        static int32_t StepLengthFor(int32_t variant, float life, float maxLife, int32_t difficulty);
        // The rumble's progress p (loop 1641) and q (loop 1642), 0 to 1 each.
        float RumbleProgress() const;
        float RiseProgress() const;
        void StepSounds(LEZBoss* boss);
        void RideFloor(LEZBoss* boss, int32_t riddenZone);

        int32_t zone = 0;
        // 1645 the shake, 1646 the lift, 1641 the rumble, 1642 the rise.
        uint32_t shakeSound = 0;
        uint32_t liftSound = 0;
        uint32_t rumbleSound = 0;
        uint32_t riseSound = 0;
        uint8_t dropSoundDone = 0;
        uint8_t dropHitDone = 0;
        uint8_t liftDone = 0;
        int32_t variant = 0;
        int32_t stepLength = 0;
        int32_t stepsLeft = 0;
        int32_t stepTime = 0;
    };
    class LEZMove final : public BossOwnState {
    public:
        const char* GetName() override { return "LEZMove"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        // A back point farther than 400 from the player, by the game generator; the origin for none.
        static Vec3 PickTarget(const std::vector<Vec3>& points, const Vec3& player);
        Vec3 target{};
        float step = 0.0f;
    };
    class LEZBeam final : public BossOwnState {
    public:
        const char* GetName() override { return "LEZBeam"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        void Aim(LEZBoss* boss);
        void Sweep(LEZBoss* boss);
        void Hits(LEZBoss* boss);
        TaskSlot<GenBeam> beams[2];
        Vec3 target{};
        Vec3 velocity{};
        uint8_t hit = 0;
    };
    class LEZArm final : public BossOwnState {
    public:
        const char* GetName() override { return "LEZArm"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        // The motion clock at the last frame (-1 before the first).
        int32_t lastClock = -1;
    };
    class LEZDamage final : public CmDamage {
    public:
        const char* GetName() override { return "LEZDamage"; }
        LEZDamage() { downTime = 12000; }
        void CheckTransition(EnemyBase* owner) override;
    };

    LEZIdel lezIdelState;
    Quake quakeState;
    LEZMove lezMoveState;
    LEZBeam lezBeamState;
    LEZArm lezArmState;
    LEZDamage lezDamageState;

    std::vector<Vec3> backPoints;
    Motion* stageMotions[kStageMotions] = {};
    // -1 none, 0 the shake, 1 the lift, 2 the hold, 3 the drop.
    int32_t stageMotionIndex = -1;
    GcCollModel arenaCollision;
    GcCollModel armCollision[kArms];
    ModelNode* armNodes[kArms] = {};
    Vec3 armPositions[kArms] = {};
    uint8_t damaged = 0;
    // 0 idle, 1 rising, 2 and 3 falling.
    int32_t rampState = 0;
    float rampPitch = 1.0f;
    uint32_t engineSound = 0;
    uint32_t rampSound = 0;
    Model* easyMarker = nullptr;

private:
    void UpdateRamp();
    void ReleaseParts();
};
