#pragma once
// The boss of actor type 34: a flyer with six laser blades on its body (model nodes "LASER1B"/"LASER1T" to
// "LASER6B"/"LASER6T"; the sixth on its tail). Lifted (in the air) it takes hits into LiftDamage rather than
// guarding or evading, shoots its blades at the player as flying through beams and dives onto the player,
// planting blades in the floor; more than 12 points taken in the air bring it down. On the ground it fights
// with blade combos and a tail cut; 60 points of damage there, or its life falling below 45, send it up again,
// and below 45 it stays up for good.
//
// Motions are numbers of its motion list (43 and above its own). The clocks of its states count whole frames
// (each Execute adds the frame step); beamCooldown counts seconds. Sound handles it keeps are 0 while none.
// Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/actor/ActorParts.h"
#include "game2/boss/common/BindCounter.h"
#include "game2/boss/common/TaskSlot.h"
#include "game2/enemy/BossBank.h"
#include "game2/enemy/BossBankStates.h"
#include "game2/enemy/BossBase.h"
#include "game2/enemy/BossTaskSlot.h"
#include "game2/enemy/CmStates.h"

class GcTexture;
class RktThroughBeam;
class SlhTrack;
class SwordLaser;
struct ModelNode;

// Kept at 16-byte alignment, as its allocations are.
class alignas(16) RKTBoss : public BossBase {
public:
    static constexpr int32_t kKind = 34;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 21, .global = 13, .globalFirst = true, .throughEnemy = true};
    static constexpr float kLife = 200.0f;
    static constexpr int32_t kBlades = 6;
    static constexpr int32_t kTailBlade = 5;
    static constexpr int32_t kBeamRecords = 50;
    // Hits summed in the air above this bring it down.
    static constexpr float kLiftDamageLimit = 12.0f;
    // On the ground: a damage sum above this, or life below the second, sends it up.
    static constexpr float kGroundDamageLimit = 60.0f;
    static constexpr float kFinalLiftLife = 45.0f;
    // Seconds between blade shots, and the attack cool-down a blade shot leaves (1/6000 s).
    static constexpr float kBeamCooldown = 1.6f;
    static constexpr int32_t kBeamAttackCooldown = 2400;
    static constexpr int32_t kBindScene = 360;
    static constexpr uint32_t kBladeColour = 0xffb7f6ffu;
    // Sounds.
    static constexpr int32_t kHumSound = 2102;
    static constexpr int32_t kBladeOnSound = 2132;
    static constexpr int32_t kMeleeHitSound = 2143;
    static constexpr int32_t kBeamHitSound = 2144;

    // The machine's indexes of its own states.
    enum State : int32_t {
        kDamage = 5,
        kTuba = 9,
        kGlobal = 13,
        kLiftUp = 14,
        kLiftDown = 15,
        kCombo3Dan = 16,
        kTadan = 17,
        kSippoKiri = 18,
        kKyuKoka = 19,
        kThroughBeam = 20,
        kIdle = 21,
        kPositioning = 22,
    };

    // One laser blade of the body: its laser and trail tasks, its nodes and whether it is lit.
    struct Blade {
        TaskSlot<SwordLaser> laser;
        TaskSlot<SlhTrack> trail;
        ModelNode* tipNode = nullptr;
        ModelNode* baseNode = nullptr;
        uint8_t on = 0;
    };
    // A blade in flight or planted.
    struct BeamRecord {
        uint8_t used = 0;
        BossTaskSlot slot;
    };

    // The blades that draw trails in the hit phase of motion, as a bit set (bit b for blade b).
    static uint32_t HitPhaseBlades(int32_t motion);

    // Full life 200, preferred distance 20.
    RKTBoss();
    // Every flying beam and every blade's laser and trail killed.
    ~RKTBoss() override;

    // --- Actor operations ---
    // The boss base's load, the bank, the tuning by difficulty, the hum, the trail texture, the shadow's
    // node and the blades; it starts lifted in its idle state. True.
    bool LoadResources() override;
    // The hum stopped, the blades' lasers and trails killed, the texture released, then the boss base's.
    bool Unload() override;
    // The boss base's think, then the hum's volume and place, the aim point, the body's height, the blades
    // lit by motion and the blade shot's cool-down.
    bool Think() override;
    // The blade segment of blade 2.
    bool UpdateBladeGlow() override;
    bool RequestReaction2() override { return true; }
    // Its own shadow under "arm_lmi", then the actor's foot shadows.
    bool DrawFootShadows() override;
    // Hits taken in the air are summed in LiftDamage too.
    bool ReceiveDamage(float damage, int32_t reaction, int32_t hitType, int32_t attackId, float knock,
                       uint32_t hitFlags, const Vec3& direction, bool unread, Actor* attacker) override;
    bool IsBusyMotion() override { return motionId >= 50 && motionId <= 67; }
    // The boss won the bind: its scene.
    void HookB() override;
    int32_t GetAttackIndex(int32_t motion) override;
    bool QueryI() override { return false; }
    float GetTableValue(int32_t row, int32_t column) override;

    // --- enemy base operations ---
    void DrawDebugInfo() override;
    int32_t MapMotion(int32_t logical) override;
    // Never in the air.
    bool BlocksHit(int32_t directionClass, uint32_t hitFlags) override;
    bool ShouldAvoid(int32_t facingClass) override;
    int32_t GetDeathSoundId() override { return 390; }
    int32_t GetStunMotion() override { return 68; }
    // Lifted: the dive or the blade shot by rand() % 2; down: the three combos by rand() % 3.
    void StartAttack() override;
    int32_t GetVoiceSoundId(int32_t kind) override;
    int32_t GetFlinchWindow() override;
    // Without dizzy stars: back to measuring the distance.
    bool OnHitWhileReeling() override;
    // The player's finishing blow always hurts; otherwise not in the lift motions nor the dive's air parts.
    bool TakesLifeDamage() override;
    bool FeedsDamageGauge() override;
    // The blade trails and glows.
    void AfterStateUpdate() override;
    // The flying beams against the player, then the melee test.
    bool UpdateAttack() override;
    void OnAttackHitPlayer() override;
    bool CutsClothing() override { return motionId >= 50 && motionId <= 66; }
    uint32_t GetBladeColor() override { return kBladeColour; }

    // --- its own ---
    // Finds the shadow's node and each blade's nodes, and makes a blade's laser and trail when it has none.
    // The load runs it; a model given after the load (tests) is taken up by running it again.
    void SetUpParts();
    void AllBladesOn();
    void AllBladesOff();
    void BladeOn(int32_t b);
    void BladeOff(int32_t b);
    // Launches blade b at pcAimPoint (planted: stuck between its ends where it stands, the dive's). False
    // when the stage stands between the boss and the blade; true otherwise, also when no launch could be
    // made (the player protected, every record in use), which leaves the blade as it was.
    bool LaunchBlade(int32_t b, bool planted);
    // The world positions of blade b's nodes; false when either node is missing.
    bool BladeEnds(int32_t b, Vec3* tip, Vec3* base);
    // The records that hold a beam.
    int32_t LiveBeams();
    void PlayOwn(int32_t motion, bool loop = false) { PlayMotion(motion, loop, 0, true, 0.2f); }
    bool MotionEnded();
    // Turns toward the player while the motion is before its hit window.
    void TurnBeforeHit();
    // The body glow of its unguarded moves.
    void StartBodyGlow();
    // The 3D sound at the boss.
    void PlayAt(int32_t sound);
    // The scene after a bind the boss won has ended: the player knocked flat and hit, then idle.
    void FinishBindScene();

    // --- the own states, in the order they are embedded ---
    class RKTGlobalState final : public BossOwnState {
    public:
        const char* GetName() override { return "RKTGlobalState"; }
        void Execute(EnemyBase* owner) override;
    };
    class RKTTubaState final : public CmTuba {
    public:
        const char* GetName() override { return "RKTTubaState"; }
        void Enter(EnemyBase* owner) override;
    };
    class RKTState_LiftUp final : public BossOwnState {
    public:
        const char* GetName() override { return "RKTState_LiftUp"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class RKTState_LiftDown final : public BossOwnState {
    public:
        const char* GetName() override { return "RKTState_LiftDown"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class RKTState_AtkCombo3Dan final : public BossAtkState {
    public:
        const char* GetName() override { return "RKTState_AtkCombo3Dan"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
    };
    class RKTState_AtkTadan final : public BossAtkState {
    public:
        const char* GetName() override { return "RKTState_AtkTadan"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
    };
    class RKTState_SippoKiri final : public BossAtkState {
    public:
        const char* GetName() override { return "RKTState_SippoKiri"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
    };
    class RKTState_KyuKoka final : public BossOwnState {
    public:
        const char* GetName() override { return "RKTState_KyuKoka"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        uint8_t fired = 0;
        uint8_t shaken = 0;
        int32_t timer = 0;
    };
    class RKTState_ThroughBeam final : public BossOwnState {
    public:
        const char* GetName() override { return "RKTState_ThroughBeam"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        int32_t timer = 0;
        uint8_t secondShot = 0;
        uint8_t firstShot = 0;
    };
    class RKTIdleState final : public BossOwnState {
    public:
        const char* GetName() override { return "RKTIdleState"; }
        void Enter(EnemyBase* owner) override;
        // The air choice.
        void Execute(EnemyBase* owner) override;
        // Kept with the state; nothing reads it.
        int32_t duration = 12000;
    };
    class RKTState_PositioningToLiftUp final : public BossOwnState {
    public:
        const char* GetName() override { return "RKTState_PositioningToLiftUp"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        // Kept with the state; nothing reads it.
        int32_t duration = 12000;
        int32_t timer = 0;
    };
    // The framework's damage reaction, except that a lifted boss goes back to its air idle once it is over.
    class RKTState_RktDamageState final : public CmDamage {
    public:
        const char* GetName() override { return "RKTState_RktDamageState"; }
        void CheckTransition(EnemyBase* owner) override;
    };

    // --- fields, in their order ---
    GcTexture* trailTexture = nullptr;
    uint8_t lifted = 0;
    Blade blades[kBlades];
    BeamRecord throughBeams[kBeamRecords];
    // The player's position raised by 4: the flying beams aim at it.
    Vec3 pcAimPoint{};
    float LiftDamage = 0.0f;
    RKTGlobalState rktGlobalState;
    RKTTubaState rktTubaState;
    RKTState_LiftUp rktState_LiftUpState;
    RKTState_LiftDown rktState_LiftDownState;
    RKTState_AtkCombo3Dan rktState_AtkCombo3DanState;
    RKTState_AtkTadan rktState_AtkTadanState;
    RKTState_SippoKiri rktState_SippoKiriState;
    RKTState_KyuKoka rktState_KyuKokaState;
    RKTState_ThroughBeam rktState_ThroughBeamState;
    RKTIdleState rktIdleState;
    RKTState_PositioningToLiftUp rktState_PositioningToLiftUpState;
    RKTState_RktDamageState rktState_RktDamageState;
    // The shadow under the node "arm_lmi": half width 1.5, ends 15 and -3.2 along the light.
    FootShadowRecord shadow;
    uint32_t humSound = 0;
    // The scene of a bind the boss won runs.
    BindCounter bindLostScene;
    uint8_t finalLift = 0;
    float beamCooldown = 0.0f;
};
