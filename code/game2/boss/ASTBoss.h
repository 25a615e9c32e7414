#pragma once
// The boss of actor type 33: it fights from a fixed arena with a beam from its head node "Beam" (thin while
// cables still tie it down, fat once they are gone), throws stones around itself, raises a field of yellow
// beams, drops a lethal blue blast on the player and teleports between five points of the arena. Four
// cables hold it, tied to its life: every 35 points of life lost cut one, with explosions along the cord
// nodes of its model. While cables remain a cable actor (common object 155) stands in front of it and
// guards it from the front. A charged slash into the thin beam at close range starts the player's bind;
// the player's win turns the beam back into the boss, the boss's win plays a short scene that ends in a
// blow.
//
// Motions are numbers of its motion list (43 and above its own). Sound handles it keeps are 0 while none. Draws are the C runtime's 15-bit rand()
// unless a state names the game generator. Timers of its states count whole frames (each Execute adds the
// frame step). Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/boss/common/TaskSlot.h"
#include "game2/enemy/BossBank.h"
#include "game2/enemy/BossBase.h"
#include "game2/enemy/CmStates.h"
#include "game2/enemy/LsBossStates.h"

class AstSolBlue;
class AstSolYellow;
class AstStoneAtk;
class AstTeleport;
class BKTame;
class FinishSlash;
class GenBeam;
class GlowingObject;

class ASTBoss : public BossBase {
public:
    static constexpr int32_t kKind = 33;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 1, .global = 11, .globalFirst = true, .throughEnemy = true};
    static constexpr float kLife = 200.0f;
    static constexpr float kLifePerCable = 35.0f;
    static constexpr int32_t kCables = 4;
    static constexpr int32_t kCableKind = 155;
    static constexpr int32_t kCordTrails = 26;
    static constexpr int32_t kBreakEvents = 10;
    static constexpr int32_t kStones = 20;
    static constexpr int32_t kTeleportPoints = 5;
    // Machine indexes of its own states.
    enum : int32_t {
        kTuba = 9,
        kGlobal = 11,
        kStoneAtk = 12,
        kNormalBeam = 13,
        kFatBeam = 14,
        kSolYellow = 15,
        kSolBlue = 16,
        kCatch = 17,
        kTeleport = 18,
    };
    // The head beam's kinds.
    enum : int32_t { kNoBeam = -1, kThinBeam = 0, kFatBeamKind = 1 };
    // Sounds.
    static constexpr int32_t kBeamLoopSound = 2065;
    static constexpr int32_t kSolBlueSound = 2068;
    static constexpr int32_t kHumSound = 2069;
    static constexpr int32_t kHurtSound = 2070;
    static constexpr int32_t kBeamEndSound = 2071;
    static constexpr int32_t kFatChargeSounds[2] = {2075, 2886};
    static constexpr int32_t kCableCountSound = 2082;
    static constexpr int32_t kAnswerSound = 2083;
    static constexpr int32_t kTeleportSound = 2085;
    static constexpr int32_t kUnhurtSound = 2086;
    static constexpr int32_t kAttackStartSound = 2087;
    static constexpr int32_t kBeamChargeSound = 2887;
    static constexpr int32_t kBreakSound = 2891;
    static constexpr int32_t kTakesHitSound = 2093;
    static constexpr int32_t kBindSceneSound = 374;

    // One cable-break event: the node its cut effect sits on and the cords it cuts.
    struct BreakEvent {
        const char* cutNode;
        int32_t cordCount;
        int32_t cords[7];
    };
    static const char* const kCordTrailNodes[kCordTrails];
    static const BreakEvent kBreakEventTable[kBreakEvents];
    static const Vec3 kTeleportPointTable[kTeleportPoints];

    // The cables a life leaves: 4 - n for the first n from 4 down to 0 with maxLife - 35 n > life; at full
    // life (no such n) the count given stays.
    static int32_t CablesForLife(float life, float maxLife, int32_t current);
    // The break events a fall from one cable count to a lower one runs, in order: the events of every count
    // passed (3: 0; 2: 1; 1: 2, 3; 0: 4, 5, 6, 7, 3, 8, 9). Answers how many it wrote to out (at most 16).
    static int32_t BreakEventsFor(int32_t from, int32_t to, int32_t out[16]);
    // The teleport point farthest from position (the earlier one on a tie).
    static int32_t FarthestTeleportPoint(const Vec3& position);

    // Full life 200, preferred distance 20.
    ASTBoss();
    // Every task it still holds killed.
    ~ASTBoss() override;

    // --- Actor operations ---
    void GetCullExtent(Vec3* halfExtents) override;
    // The boss base's load, the probes' reach, the bank, the tuning by difficulty, the cable actor, the
    // trails, the hum and one attachment update.
    bool LoadResources() override;
    // The cut effects and trails killed, the hum stopped, then the boss base's unload.
    bool Unload() override;
    // The player's proximity flag, the trails, the attachment update, the answer to the player's taunt,
    // the boss base's think and, when the AI ran, the cable update.
    bool Think() override;
    bool RequestReaction2() override { return true; }
    // The cable actor flashes; a hit taken plays its sound.
    bool ReceiveDamage(float damage, int32_t reaction, int32_t hitType, int32_t attackId, float knock,
                       uint32_t hitFlags, const Vec3& direction, bool unread, Actor* attacker) override;
    bool IsBusyMotion() override { return false; }
    // No bind starts from the player's blow: only the thin beam catches the blade.
    bool QueryB() override { return false; }
    // The boss won the bind: its scene.
    void HookB() override;
    // The player won the bind: the beam turns back.
    void HookC() override;
    int32_t GetAttackIndex(int32_t) override { return -1; }
    // Refused while teleporting and in motions 43 to 47.
    bool CanBeHit(int32_t attackId, int32_t repeatFlag, bool downedHit) override;
    bool QueryI() override { return false; }
    float GetTableValue(int32_t, int32_t) override { return 0.0f; }
    // Its reference point.
    bool GetAimPoint(Vec3* out) override;

    // --- enemy base operations ---
    void DrawDebugInfo() override;
    // No turn while it reels.
    void TurnToDirection(const Vec3& direction, float rate) override;
    void TurnToYaw(float yaw, float rate) override;
    // The cable guard, or any side in the guard state while the cable actor lives.
    bool BlocksHit(int32_t directionClass, uint32_t hitFlags) override;
    // Motion 31 when its own beam comes back.
    int32_t SelectDamageMotion() override;
    int32_t GetDeathSoundId() override { return 389; }
    bool IsStunned() override { return false; }
    // No flinch behind the cable guard or in the stone, beam and yellow attacks.
    int32_t GetFlinchWindow() override;
    bool OnFlinch() override { return true; }
    // The upkeep of its beam and effect slots.
    void AfterStateUpdate() override;
    // Stones, beams, yellow beams and the blue blast against the player.
    bool UpdateAttack() override;

    // --- boss base operations ---
    // The attack choice by cables and distance.
    bool TryStartAttack() override;
    float GetBossRange(int32_t n) override;
    float GetEvadePower() override;

    // --- its own ---
    // The cable actor lives (it is still in the actor list and in life state 0).
    bool CableAlive();
    // The cable actor lives and the player stands within pi/2 of its facing.
    bool CableGuardHolds();
    void AttachmentUpdate();
    void CableUpdate();
    void RunBreakEvent(int32_t k);
    // Starts the head beam of kind; false while one runs or when none could be made.
    bool StartHeadBeam(int32_t kind);
    void EndHeadBeam();
    // The yellow field: false (nothing kept) when it could not be made.
    bool StartSolYellow();
    void LaunchStone();
    // The charge trail's presets.
    enum ChargePreset : int32_t { kChargeOff = 0, kChargeNormal = 1, kChargeFat = 2 };
    void SetChargeTrail(ChargePreset preset);
    // The beam node's world position; false (out untouched) without it.
    bool BeamNodePosition(Vec3* out);
    bool MotionEnded();
    void PlayOwn(int32_t motion, bool loop = false) { PlayMotion(motion, loop, 0, true, 0.2f); }
    // The scene after a bind the boss won has ended: the player's blow, then idle.
    void FinishBindScene();
    // Sound helpers.
    uint32_t PlayAt(int32_t sound, const Vec3& at);
    uint32_t PlayHere(int32_t sound) { return PlayAt(sound, position); }
    // Stops a sound it keeps (0: none) and forgets it.
    static void StopSound(uint32_t& handle);

    // --- the own states, in the order they are embedded ---
    class ASTIdleState final : public BossOwnState {
    public:
        const char* GetName() override { return "ASTIdleState"; }
        void Enter(EnemyBase* owner) override { CheckTransition(owner); }
        void CheckTransition(EnemyBase* owner) override;
        int32_t duration = 12000;
    };
    class ASTPursuitState final : public BossOwnState {
    public:
        const char* GetName() override { return "ASTPursuitState"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        int32_t duration = 36000;
    };
    class ASTMeasureDistState final : public BossOwnState {
    public:
        const char* GetName() override { return "ASTMeasureDistState"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        // The enemy framework's spacing choice; none of this boss's states calls it.
        void CheckTransition(EnemyBase* owner) override;
        int32_t duration = 36000;
        int32_t mode = 0;
    };
    class ASTAvoidState final : public LsBossAvoidState {
    public:
        const char* GetName() override { return "ASTAvoidState"; }
        void Enter(EnemyBase* owner) override;
    };
    class ASTGuardState final : public BossOwnState {
    public:
        const char* GetName() override { return "ASTGuardState"; }
        void Enter(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        void Release() override { guardCount = 0; }
        int32_t guardWait = 12000;
        int32_t guardCount = 0;
        // Kept with the state; nothing reads it.
        int32_t guardLimit = 15;
    };
    class ASTTubaState final : public BossOwnState {
    public:
        const char* GetName() override { return "ASTTubaState"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class ASTGlobalState final : public BossOwnState {
    public:
        const char* GetName() override { return "ASTGlobalState"; }
        void Execute(EnemyBase* owner) override;
        // The escape choice.
        void CheckTransition(EnemyBase* owner) override;
    };
    class ASTAtkState_StoneAtk final : public BossOwnState {
    public:
        const char* GetName() override { return "ASTAtkState_StoneAtk"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        int32_t timer = 0;
        int32_t phase = 0;
        int32_t stoneCount = 0;
    };
    class ASTAtkState_NormalBeam final : public BossOwnState {
    public:
        const char* GetName() override { return "ASTAtkState_NormalBeam"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        int32_t timer = 0;
        int32_t phase = 0;
        uint32_t loopSound = 0;
    };
    class ASTAtkState_FatBeam final : public BossOwnState {
    public:
        const char* GetName() override { return "ASTAtkState_FatBeam"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        int32_t timer = 0;
        uint8_t fired = 0;
        uint32_t loopSound = 0;
    };
    class ASTAtkState_SOL_Yellow final : public BossOwnState {
    public:
        const char* GetName() override { return "ASTAtkState_SOL_Yellow"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase*) override { timer = 0; }
        void CheckTransition(EnemyBase* owner) override;
        int32_t phase = 0;
        int32_t timer = 0;
    };
    class ASTAtkState_SOL_Blue final : public BossOwnState {
    public:
        const char* GetName() override { return "ASTAtkState_SOL_Blue"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        uint8_t spawned = 0;
    };
    class ASTAtkState_Catch final : public BossOwnState {
    public:
        const char* GetName() override { return "ASTAtkState_Catch"; }
        void Enter(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class ASTState_Teleport final : public BossOwnState {
    public:
        const char* GetName() override { return "ASTState_Teleport"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        TaskSlot<AstTeleport> fxHere;
        TaskSlot<AstTeleport> fxThere;
        int32_t phase = 0;
        int32_t timer = 0;
        Vec3 target{};
        int32_t alpha = 255;
    };

    struct StoneRecord {
        uint8_t used = 0;
        TaskSlot<AstStoneAtk> stone;
    };

    // --- fields, in their order ---
    uint8_t m_bBeamReflected = 0;
    int32_t m_nBeamKind = kNoBeam;
    GlowingObject* m_pCable = nullptr;
    Vec3 m_vBeamEnd{};
    Vec3 m_vPcPoint{};
    float m_fSubAngle2Pc = 0.0f;
    Vec3 m_vBladePoint{};
    TaskSlot<GenBeam> m_HelmetBeam;
    int32_t m_nBeamHitWait = 0;
    TaskSlot<AstSolBlue> m_SolBlue;
    TaskSlot<AstSolYellow> m_SolYellow;
    StoneRecord m_Stones[kStones];
    ASTIdleState astIdleState;
    ASTPursuitState astPursuitState;
    ASTMeasureDistState astMeasureDistState;
    ASTAvoidState astAvoidState;
    ASTGuardState astGuardState;
    ASTGlobalState astGlobalState;
    ASTAtkState_StoneAtk astAtkState_StoneAtkState;
    ASTAtkState_NormalBeam astAtkState_NormalBeamState;
    ASTAtkState_FatBeam astAtkState_FatBeamState;
    ASTAtkState_SOL_Yellow astAtkState_SOL_YellowState;
    ASTAtkState_SOL_Blue astAtkState_SOL_BlueState;
    ASTAtkState_Catch astAtkState_CatchState;
    ASTState_Teleport astState_TeleportState;
    ASTTubaState astTubaState;
    int32_t m_nCablePrev = kCables;
    int32_t m_nCableRest = kCables;
    int32_t m_nFlAlpha = 0;
    uint8_t m_bFlOn = 0;
    uint8_t m_bBeamClashed = 0;
    uint32_t m_hBeamSound = 0;
    uint32_t m_hFatBeamSound = 0;
    Vec3 m_vPcSmooth{};
    int32_t m_bBindLostScene = 0;
    // The trails are tasks the task system frees: each is followed only while its handle names it.
    TaskSlot<BKTame> m_pCordTrails[kCordTrails];
    TaskSlot<BKTame> m_pChargeTrail;
    uint32_t m_hHumSound = 0;
    uint32_t m_hSolBlueSound = 0;
    TaskSlot<FinishSlash> m_CableBreakFx[kBreakEvents];

private:
    bool StoneHits(Actor& player);
    bool HeadBeamHits(Actor& player, bool hittable);
    void SolYellowHits(Actor& player, bool hittable);
    void SolBlueHits(Actor& player, bool hittable);
};
