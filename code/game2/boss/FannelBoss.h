#pragma once
// The boss of actor type 30: it carries six remote beam emitters (the funnels) on a mount on its back,
// dashes with slashes between the corners of the arena, fires rotating or converging beams from the
// funnels and, in its second phase, throws bombs from its wrists.
//
// Two phases, chosen at construction by event bit 871: in the first (bit clear) it starts at full life, its
// funnels ride on its back and it cannot be beaten (its life is held at 40% or more and stops falling below
// half); a bind begun below 60% is scripted and ends the phase in a cut-scene, after which the boss stops
// thinking. In the second (bit set) it starts at 48 of 120, its funnel pack stands apart beside a second
// character model with a laser sword, and it fights until it dies.
//
// Motions are numbers of its motion list (43 and above its own); the funnel pack plays the boss's motion
// m + 16 with the funnel motion m in the first phase. Draws are the game generator's (GameRandom). It is
// hit only while stunned and late in its two dash slashes. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/boss/common/TaskSlot.h"
#include "game2/enemy/BossBank.h"
#include "game2/enemy/CmStates.h"
#include "game2/enemy/EnemyBase.h"

class Bom;
class FannnelBeam;
class Model;
class SwordLaser;
class TubaInter;
struct ModelNode;

class FannelBoss : public EnemyBase {
public:
    static constexpr int32_t kKind = 30;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 11, .throughEnemy = true};
    enum : int32_t {
        kPointMove = 11,
        kFannelOpen = 12,
        kFannelIdle = 13,
        kFannelClose = 14,
        kSmallAtk = 15,
        kBigAtk = 16,
        kRotBeam = 17,
        kSettBeam = 18,
        kBom = 19,
    };
    static constexpr int32_t kPhaseTwoBit = 871;
    static constexpr float kLife = 120.0f;
    static constexpr float kPhaseTwoLife = 48.0f;
    static constexpr int32_t kFunnels = 6;
    static constexpr int32_t kBombSlots = 10;
    static constexpr int32_t kStunTime = 52000;
    // Cut-scenes: the counter after a won bind, and the scripted end of the first phase.
    static constexpr int32_t kCounterScene = 375;
    static constexpr int32_t kPhaseEndScene = 376;
    // Beam modes.
    enum : int32_t { kNoBeams = 0, kRotatingBeams = 1, kConvergingBeams = 2 };
    // Where the funnel pack and the second character stand in the second phase.
    static constexpr Vec3 kStandPlace = {-82.221f, 0.0f, -135.272f};
    static constexpr Vec3 kCorners[4] = {
        {-80.0f, 0.0f, 130.0f}, {80.0f, 0.0f, -130.0f}, {80.0f, 0.0f, 130.0f}, {-80.0f, 0.0f, -130.0f}};

    // Life by event bit 871; preferred distance 20; a stun lasts 200000.
    FannelBoss();
    // The running mini-demo stopped; its tasks killed and its models given back.
    ~FannelBoss() override;

    // --- Actor operations ---
    // The enemy base's load, the bank (the corner move first), the tuning, the models and the bind gauge.
    // Without its funnel pack ("OBJ1231.GM2") it says so on stderr and stands still (Think answers false).
    bool LoadResources() override;
    // The player's bind-scene flag cleared; the gauge, the laser, the models, the bombs and beams go.
    bool Unload() override;
    // Solidity, the enemy base's think, the models stepped, the bind gauge, the first phase's life floor.
    bool Think() override;
    // The actor's shadows, then the funnel pack standing apart and the partner model.
    bool DrawFootShadows() override;
    // The debug trigger: the corner move.
    bool RequestReaction2() override;
    bool IsBusyMotion() override { return motionId == 49 || motionId == 50; }
    // The player never finds it in reach of its own strike: its binds start from its dash slashes only.
    bool QueryB() override { return false; }
    // The bind ended with the boss winning: the counter scene, or the scripted end of the first phase.
    void HookB() override;
    // The bind ended with the boss losing: the stun.
    void HookC() override;
    int32_t GetAttackIndex(int32_t motion) override;
    // Its reference (previous) position.
    Vec3* GetPositionRef() override { return GetNavelPositionRef(); }
    // The world position of the drawn model's node "head", else the head point the actor keeps.
    Vec3* GetHeadPositionRef() override;
    // The hit windows: the late part of its dash slashes and its stun.
    bool CanBeHit(int32_t attackId, int32_t repeatFlag, bool downedHit) override;
    bool QueryI() override { return false; }
    float GetTableValue(int32_t row, int32_t column) override;
    // The focus point while the converging beams are out, else its centre point; true.
    bool GetAimPoint(Vec3* out) override;

    // --- enemy base operations ---
    void DrawDebugInfo() override;
    // Its head follows the player only while no cut-scene plays and not in its JB1A07 motions (but 800).
    void UpdateBoneEffectTarget() override;
    bool IsLookAtAllowed();
    // The end of its cut-scenes: the counter (kind 0) or the end of the first phase (kind 1).
    void OnMiniDemoEnd() override;
    int32_t GetDeathSoundId() override { return 391; }
    // The corner move when the player is near; nothing otherwise.
    void StartAttack() override;
    int32_t GetVoiceSoundId(int32_t kind) override;
    int32_t GetFlinchWindow() override;
    // None while its first phase is below half of its life.
    bool TakesLifeDamage() override { return !(phaseTwo == 0 && life < maxLife * 0.5f); }
    bool IsKnockedBackByHits() override { return motionId != 49 && motionId != 50; }
    // The beam step, after the current state.
    void AfterStateUpdate() override;
    // The hit step: its own big beam, the bind start, the melee, the funnel beams, the big beam, the bombs.
    bool UpdateAttack() override;
    // No thinking once it has left the fight.
    bool CanThink() override { return leftFight == 0 && EnemyBase::CanThink(); }

    // --- its own ---
    // Builds its models (the partner's in the second phase), finds its nodes, mounts or stands the funnel
    // pack, hides the stage's car and windows in the second phase. The load runs it, and so does the change
    // to the second phase (the arm piece comes off, the pack stands apart, the partner comes); a model given
    // after the load (tests) is taken up by running it again. A part already built is kept, never built twice.
    void SetUpParts();
    // The rotating beams (beam mode 1) and the converging ones (beam mode 2).
    void StartRotatingBeams();
    void StartConvergingBeams();
    // Every funnel beam and the big beam finished and forgotten; beam mode 0.
    void FinishBeams();
    // Two bombs from the wrists toward the player, into the first free slots.
    void ThrowBombs();
    // The dust of a dash at scale s while low and in the motion's wind-up or hit window.
    void DashDust(float scale);
    // Boss motion m (no loop, blend b) and, in the first phase, m + 16 on the funnel pack.
    void PlayFunnelMotion(int32_t motion, float blend);
    // The side of the current corner: 0 (A) for corners 0 and 1, 1 (B) for 2 and 3.
    int32_t Side() const { return cornerIndex < 2 ? 0 : 1; }
    // The diagonal partner of a corner: 1, 0, 3, 2.
    static int32_t PairedCorner(int32_t corner) { return corner ^ 1; }
    void GoToPairedCorner();
    // Its yaw turned by pi, wrapped, and its orientation rebuilt.
    void TurnAbout();
    // The end point of a rotating beam: base + (0, 0, length) turned about Y by angle.
    static Vec3 SweepEnd(const Vec3& base, float length, float angle);
    // The bind gauge's fill from the bind blend weights of motion slots 0 to 2.
    static float BindGaugeFill(float w0, float w1, float w2);
    // The bind may start: a dash in its wind-up or hit window, the player striking (busy, no special
    // attack or uncatchable motion, a charged blade), in front within the cone and near.
    bool BindCanStart();
    void StartBind();
    bool MotionEnded();
    void PlayOwn(int32_t motion, bool loop, float blend) { PlayMotion(motion, loop, 0, true, blend); }
    // Turns toward the move target; a negative rate is its turn rate.
    void TurnToTarget(float rate) { TurnAlongPath(rate < 0.0f ? defaultTurnRate : rate); }

    // --- the own states, in the order they are embedded ---
    class PointMove final : public BossOwnState {
    public:
        const char* GetName() override { return "PointMove"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class FannelOpen final : public BossOwnState {
    public:
        const char* GetName() override { return "FannelOpen"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class FannelIdle final : public BossOwnState {
    public:
        const char* GetName() override { return "FannelIdle"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class FannelClose final : public BossOwnState {
    public:
        const char* GetName() override { return "FannelClose"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class SmallAtk final : public BossOwnState {
    public:
        const char* GetName() override { return "SmallAtk"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class BigAtk final : public BossOwnState {
    public:
        const char* GetName() override { return "BigAtk"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class RotBeam final : public BossOwnState {
    public:
        const char* GetName() override { return "RotBeam"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override { CheckTransition(owner); }
        void CheckTransition(EnemyBase* owner) override;
    };
    class SettBeam final : public BossOwnState {
    public:
        const char* GetName() override { return "SettBeam"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override { CheckTransition(owner); }
        void CheckTransition(EnemyBase* owner) override;
    };
    class Damage final : public CmDamage {
    public:
        const char* GetName() override { return "Damage"; }
        Damage() { downTime = kStunTime; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class Bom final : public BossOwnState {
    public:
        const char* GetName() override { return "Bom"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        uint8_t fired = 0;
    };

    // --- fields, in their order ---
    Model* partnerModel = nullptr;
    Model* partnerWeaponModel = nullptr;
    TaskSlot<SwordLaser> partnerLaser;
    Model* funnelModel = nullptr;
    // Built with the other parts and given back with them; nothing else uses it.
    Model* spareModel = nullptr;
    Model* armModel = nullptr;
    Vec3 funnelPositions[kFunnels] = {};
    ModelNode* funnelNodes[kFunnels] = {};
    ModelNode* funnelMountNode = nullptr;
    ModelNode* armMountNode = nullptr;
    // Set only while the boss handles a hit by its own big beam.
    uint8_t selfHit = 0;
    uint8_t scriptedBind = 0;
    uint8_t funnelAttached = 0;
    TaskSlot<FannnelBeam> funnelBeams[kFunnels];
    TaskSlot<FannnelBeam> bigBeam;
    TaskSlot<::Bom> bombs[kBombSlots];
    int32_t cornerIndex = 0;
    float sweepSpeed = 0.0f;
    Vec3 sweepBases[kFunnels] = {};
    Vec3 sweepEnds[kFunnels] = {};
    float sweepAngles[kFunnels] = {};
    float sweepLengths[kFunnels] = {};
    Vec3 focusPoint = {0.0f, 30.0f, 0.0f};
    Vec3 bigBeamEnd{};
    Vec3 bigBeamDir{};
    // Time the converging beams have touched the focus point, +100 a frame.
    int32_t focusTime = 0;
    float bigBeamYaw = 0.0f;
    Vec3 bigBeamReach{};
    int32_t beamMode = kNoBeams;
    PointMove pointMoveState;
    FannelOpen fannelOpenState;
    FannelIdle fannelIdleState;
    FannelClose fannelCloseState;
    SmallAtk smallAtkState;
    BigAtk bigAtkState;
    RotBeam rotBeamState;
    SettBeam settBeamState;
    Damage damageState;
    Bom bomState;
    int32_t phaseTwo = 0;
    TaskSlot<TubaInter> bindGauge;
    ModelNode* rightWristNode = nullptr;
    ModelNode* leftWristNode = nullptr;
    // The boss has left the fight (the first phase's end): it no longer thinks.
    uint8_t leftFight = 0;

private:
    void BeamStep();
    void ConvergingStep();
    void ReleaseParts();
    // The big beam's reach turned about X by angle, then about Y by its yaw, from the focus point.
    Vec3 BigBeamEndAfter(float pitchStep);
};
