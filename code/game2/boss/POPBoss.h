#pragma once
// The boss of actor type 23, the poison boss: claw swipes with poisoned nails, a poison cloud that drifts
// over the arena on a changing wind, a roar whose rings knock the player back, streams of vomit, and an eye
// beam that catches the player, who must press a button again and again to break free. A player who touches
// the cloud is poisoned for 600 frames and loses 0.01 life each of them; the boss's tackle cures the poison
// and starts a blade lock, whose end is a scene (a throw, fatal below a quarter of the player's life).
//
// Motions are numbers of its motion list (43 and above its own); the player's motions of the catch (56 held,
// 57 breaking free) come from the boss's list too. Its states time their phases with the enemy base's
// downTimer (the attack timer). Events at a motion time fire once when the motion's clock crosses them,
// however far a frame advances it. Every draw is the game generator's (GameRandom). Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/boss/common/TaskSlot.h"
#include "game2/enemy/BossBank.h"
#include "game2/enemy/CmStates.h"
#include "game2/enemy/EnemyBase.h"
#include "libsrc2/ravav/render/GcTexture.h"

class PoisonEye;
class PoisonFog;
class Roar;
class SlhTrack;
class SmokeCloud;
class VomitSneke;
struct ModelNode;

class POPBoss : public EnemyBase {
public:
    static constexpr int32_t kKind = 23;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 1, .throughEnemy = true};
    static constexpr float kLife = 100.0f;
    // Its own states' indexes.
    static constexpr int32_t kCombo = 11;
    static constexpr int32_t kRoar = 12;
    static constexpr int32_t kFingerPoison = 13;
    static constexpr int32_t kVomit = 14;
    static constexpr int32_t kPoisonEye = 15;
    static constexpr int32_t kTackle = 16;
    static constexpr int32_t kAirMove = 17;
    // The catch: its motions on the player, the presses that break it, its length (1/6000 s).
    static constexpr int32_t kHeldMotion = 56;
    static constexpr int32_t kBreakFreeMotion = 57;
    static constexpr int32_t kCatchPresses = 80;
    static constexpr int32_t kCatchTime = 18000;
    // The poison: its length in frames and the life it takes each frame.
    static constexpr int32_t kPoisonFrames = 600;
    static constexpr float kPoisonDrain = 0.01f;
    // The wind: the length of a blowing phase, of a pause, and the strength below which a wind stops.
    static constexpr int32_t kWindBlow = 120000;
    static constexpr int32_t kWindPause = 18000;
    static constexpr float kWindCalm = 0.1f;
    // The bind's end scenes: won by the boss (the throw), lost by it.
    static constexpr int32_t kThrowScene = 369;
    static constexpr int32_t kLostScene = 370;
    static constexpr int32_t kThrowSceneIndex = 0;
    static constexpr int32_t kLostSceneIndex = 1;
    // The player's bind motion its blade lock plays from its list.
    static constexpr int32_t kBindMotion = 58;
    // Where it follows the cloud: no farther than this from the arena's origin.
    static constexpr float kFogReach = 130.0f;

    // Life 100, preferred distance 100, near 20, tolerance 40.
    POPBoss();
    // Gives back its effects and the trails' texture.
    ~POPBoss() override;

    // --- Actor operations ---
    // The enemy base's load, the bank and first state, the tuning, its nodes and effects, the first wind.
    bool LoadResources() override;
    // The player let go (its camera, bind, stance and struggle prompt back), the effects killed, then the
    // enemy base's unload.
    bool Unload() override;
    // The enemy base's think, then the catch, the poison and the wind.
    bool Think() override;
    // The debug trigger: the claw swipes.
    bool RequestReaction2() override;
    bool IsBusyMotion() override;
    // The player never starts a blade lock with it; its tackle does.
    bool QueryB() override { return false; }
    // The bind ended with the boss winning: the throw scene, fatal below a quarter of the player's life.
    void HookB() override;
    // The bind ended with the boss losing: the poison cured and the scene of its loss.
    void HookC() override;
    // Prepares the player's side of the bind: its bind motion from the boss's list.
    void ClearPlayerTargetIndex() override;
    int32_t GetAttackIndex(int32_t motion) override;
    bool QueryI() override { return false; }
    float GetTableValue(int32_t row, int32_t column) override;

    // --- enemy base operations ---
    // The ends of the bind's scenes.
    void OnMiniDemoEnd() override;
    int32_t GetDeathSoundId() override { return 382; }
    int32_t GetStunMotion() override { return 55; }
    // By poison, catch, life and distance.
    void StartAttack() override;
    int32_t GetVoiceSoundId(int32_t kind) override;
    int32_t GetFlinchWindow() override;
    // Its trails fade, its eye beam, roar and vomit end, its loops stop.
    bool OnFlinch() override;
    // The effects follow its motions: trails, vomit, cloud, roar, eye beam, loop sounds.
    void AfterStateUpdate() override;
    // Vomit, cloud, roar, eye beam, tackle, then the melee test.
    bool UpdateAttack() override;

    // --- its rules ---
    // With a wind blowing, a point near the cloud (walked along the wind, within reach of the origin) 80 or
    // more away: set as the move target, true. False without wind, without a cloud, with the cloud beyond
    // kFogReach, or when the point is near.
    bool FollowFog();
    // One frame of the wind: its phases, its direction from the cloud, its puffs and its push on the cloud.
    void UpdateWind();
    // The catch and the poison ended by the rules that end them.
    void UpdateCatch();
    void UpdatePoison();
    // The eye beam's first touch catches the player: held in the boss's motion 56 without control, the
    // global press count restarted, the catch loop and the struggle prompt started.
    void StartCatch(Actor& player);
    // The catch lets go: the prompt closed, the player's control back, the catch loop stopped.
    void ReleaseCatch();
    // The poison ends (stance and fields).
    void CurePoison();
    // Finds its nodes and makes its trails, cloud and bubbles when they are missing. The load runs it; a
    // model given after the load (tests) is taken up by running it again.
    void SetUpParts();
    // The positioning after an attack: with retreat (the evasion when the player is too near) or without.
    void PositioningStep(bool withRetreat);
    // The attack roll's step: true when it has chosen an attack.
    bool AttackStep();
    bool DebugControlled() const;
    bool MotionEnded();
    void PlayOwn(int32_t motion, bool loop = false) { PlayMotion(motion, loop, 0, true, 0.2f); }
    void TurnToPlayer() { TurnTowardPlayer(defaultTurnRate); }
    void NoGuardGlow();
    // The motion's clock passed time this frame (once per run of the motion).
    bool ClockPassed(int32_t time) const { return lastClock < time && motionFrame >= time; }
    // The wind's unit vector; zero without wind.
    Vec3 WindVector() const;
    float WindStrength() const;

    // --- the own states, in the order they are embedded ---
    class POPCombo final : public BossOwnState {
    public:
        const char* GetName() override { return "POPCombo"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class POPRoar final : public BossOwnState {
    public:
        const char* GetName() override { return "POPRoar"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class POPFingerPoison final : public BossOwnState {
    public:
        const char* GetName() override { return "POPFingerPoison"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class POPVomit final : public BossOwnState {
    public:
        const char* GetName() override { return "POPVomit"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class POPPoisonEye final : public BossOwnState {
    public:
        const char* GetName() override { return "POPPoisonEye"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class POPTackle final : public BossOwnState {
    public:
        const char* GetName() override { return "POPTackle"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class POPAirMove final : public BossOwnState {
    public:
        const char* GetName() override { return "POPAirMove"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class POPDamage final : public CmDamage {
    public:
        const char* GetName() override { return "POPDamage"; }
        POPDamage() { downTime = 12000; }
        void CheckTransition(EnemyBase* owner) override;
    };
    class POPAvoid final : public CmAvoid {
    public:
        const char* GetName() override { return "POPAvoid"; }
        void CheckTransition(EnemyBase* owner) override;
    };

    POPCombo popComboState;
    POPRoar popRoarState;
    POPFingerPoison popFingerPoisonState;
    POPVomit popVomitState;
    POPPoisonEye popPoisonEyeState;
    POPTackle popTackleState;
    POPAirMove popAirMoveState;
    POPDamage popDamageState;
    POPAvoid popAvoidState;

    // NailRB..NailRE, then NailLB..NailLE.
    ModelNode* nailNodes[8] = {};
    ModelNode* vomitNode = nullptr;
    ModelNode* eyeRNode = nullptr;
    ModelNode* eyeLNode = nullptr;
    ModelNode* playerHeadNode = nullptr;
    // Claw trails: 0-2 the right hand, 3-5 the left.
    TaskSlot<SlhTrack> nailTrails[6];
    GcTexture nailMarkTexture{};
    uint8_t nailMarkLoaded = 0;
    TaskSlot<PoisonFog> poisonFog;
    TaskSlot<PoisonEye> poisonEye;
    TaskSlot<Roar> roarWave;
    TaskSlot<VomitSneke> vomitStreams;
    uint8_t playerPoisoned = 0;
    uint8_t playerCaught = 0;
    int32_t catchTimer = 0;
    // Frames.
    int32_t poisonTimer = 0;
    // The player's motion in the catch: kHeldMotion, then kBreakFreeMotion.
    int32_t catchPhase = 0;
    uint32_t fogSound = 0;
    uint32_t catchSound = 0;
    float catchPitch = 1.0f;
    uint32_t eyeSound = 0;
    uint32_t vomitSound = 0;
    // 0 none, 1 +x, 2 -x, 3 +z, 4 -z.
    int32_t windDirection = 1;
    int32_t windTimer = 30000;
    float windPhase = 0.0f;
    // The cloud's texture, which the bubbles draw with.
    GcTexture* fogTexture = nullptr;
    // Bubbles over the poisoned player's head.
    TaskSlot<SmokeCloud> bubbleCloud;
    Vec3 fogTarget{};
    // The motion and its clock as the effect follow-up last saw them.
    int32_t lastMotion = -1;
    int32_t lastClock = -1;
    // The wind puffs alternate their count with the frame.
    uint8_t windPuffKind = 0;
    // The struggle prompt was opened by this boss's catch.
    uint8_t promptOpen = 0;

private:
    void KillEffects();
    void FollowTrails();
    // The eye beam's hold on the player: the catch starts on the first touch; true while it touches.
    bool CatchHits(Actor* player);
    // The struggle prompt this boss opened (it closes only its own).
    void OpenPrompt();
    void ClosePrompt();
    // One bubble over the poisoned player's head.
    void EmitBubble();
};
