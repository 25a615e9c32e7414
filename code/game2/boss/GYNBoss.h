#pragma once
// The boss of actor type 25: it fights in two modes and changes between them with a short transformation.
// In boombox mode it keeps its distance, fires homing missiles from the two launchers of its second weapon
// model, runs away and operates the arena's gadgets (wall guns, conveyor, toy, bombs), each unlocked once by
// a life threshold; in hand mode it slaps, throws a sonic wave, kicks and grabs. The player's swing cuts a
// missile that meets it in the swing's hit window.
//
// Each mode has its own body ("MODEL" items 0 and 1), motion-name prefix (the body's item name) and low model;
// three transformation models hang on the boombox body and show only while a mode change plays.
// Motions are numbers of its motion list (43 and above its own). Its frame counter is the enemy base's
// motionFrame. The volley's launch points fire when the counter crosses them, so a long frame or a slowed
// motion never skips one. Draws are the C runtime's 15-bit rand(). Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/boss/common/TaskSlot.h"
#include "game2/enemy/BossBank.h"
#include "game2/enemy/BossBankStates.h"
#include "game2/enemy/BossBase.h"
#include "game2/enemy/LsBossStates.h"

class GYNMissile;
class Model;
class SonicWave;

class GYNBoss : public BossBase {
public:
    static constexpr int32_t kKind = 25;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 1, .global = 24, .globalFirst = true};
    static constexpr float kLife = 200.0f;
    static constexpr int32_t kTaskSlots = 30;
    // Its own states' indexes.
    enum : int32_t {
        kRunAway = 11,
        kSlaps = 13,
        kWave = 14,
        kSomersault = 15,
        kCatch = 16,
        kVolley = 17,
        kToyScene = 18,
        kGunScene = 19,
        kBombScene = 20,
        kConveyorScene = 21,
        kToBoombox = 22,
        kToHand = 23,
        kGlobal = 24,
    };
    enum : int32_t { kBoomboxMode = 0, kHandMode = 1 };
    // Gadget values: locked, available, used.
    enum : int32_t { kGadgetLocked = 0, kGadgetAvailable = 1, kGadgetUsed = 2 };
    // Motions of its list.
    static constexpr int32_t kVolleyMotion = 64;
    static constexpr int32_t kGrabHitMotion = 63;
    static constexpr int32_t kMissileHitSound = 1243;
    static constexpr int32_t kBombFuseSound = 1262;
    static constexpr int32_t kSlapHitSound = 1344;
    static constexpr int32_t kWaveHitSound = 1345;
    static constexpr int32_t kBindCounterMotion = 14;
    static constexpr int32_t kLyingMotion = 36;
    // Its model set: the two modes' bodies, the three transformation models, the two modes' low models.
    enum : int32_t { kBoomboxModel = 0, kHandModel = 1, kTransformFirst = 2, kLowFirst = 5, kModels = 7 };
    static constexpr float kVolleyPause = 0.5f;
    // The frame counters at which launcher 0 and launcher 1 fire.
    static constexpr int32_t kLaunchAt[2] = {7200, 11400};

    // Life 200, preferred distance 35, near range 15.000001, far range 50.
    GYNBoss();
    // Kills the live missiles and waves.
    ~GYNBoss() override;

    // --- Actor operations ---
    // The boss base's load, the bank, its run-away points and tuning, boombox mode, state 1.
    bool LoadResources() override;
    // The stepwise release: the first call frees the idle mode's model and the transformation models, the
    // second runs the boss base's unload (again until it answers true), the third answers true.
    bool Unload() override;
    // The collision and transform (the low model follows the body), the launcher positions, the
    // transformation models' motions and brightness, and the missile cooldown (a fixed 1/60 each frame,
    // whatever the time scale or frame step).
    bool UpdateCollisionAndTransform() override;
    // The body, then the transformation models while they are shown.
    bool Draw() override;
    // The end of the player's bind: the counter's motion and its scene (mini-demo 4, placed nearest the
    // player); the blow lands when the scene is over.
    void HookB() override;
    // On a blade of the third motion set: 0.35 of the way from its beam's base to its tip; else the
    // actor's own point.
    void GetBladeTipPosition(Vec3* out) override;
    // Motions 58 to 68 (its attacks and gadget scenes).
    bool IsBusyMotion() override { return motionId >= 58 && motionId <= 68; }
    int32_t GetAttackIndex(int32_t motion) override;
    float GetTableValue(int32_t row, int32_t column) override;

    // --- enemy base operations ---
    int32_t MapMotion(int32_t logical) override;
    int32_t GetDeathSoundId() override { return 378; }
    int32_t GetStunMotion() override { return 79; }
    int32_t GetVoiceSoundId(int32_t kind) override;
    int32_t GetFlinchWindow() override;
    // The end of a mini-demo it started: the bind counter's blow, then idle.
    void OnMiniDemoEnd() override;
    // The limb trails, then the missile and wave upkeep: cuts by the player's swing and hits on the player.
    void AfterStateUpdate() override;
    // The slaps' and the kick's hit sound, or the sonic wave's.
    void OnAttackHitPlayer() override;
    // Turned about, lying (motion 36 looped) with the down timer at 12000.
    bool StartLyingDown() override;
    // Items 0 and 1 of the "LOWMODEL" table become the two modes' low models; none without the table.
    bool LoadLowModel() override;
    void ReleaseLowModel() override;
    void DrawDebugInfo() override;

    // --- boss base operations ---
    // The attack choice by mode; always true.
    bool TryStartAttack() override;
    // One step above 30.0.
    float GetEvadePower() override { return 30.000002f; }
    // The grab (state 16) while the player and the boss both stand in the arena box.
    bool TryFollowUpAttack() override;
    // The first record of the boss motion table: its two slaps.
    void OnBossLoad() override;

    // --- its own ---
    // Not at once: the change state of m (22 to boombox, 23 to hand). At once: the mode and the model
    // exchange (the model of the mode, its motion-name prefix and its low model).
    void SetMode(int32_t m, bool atOnce);
    // The second weapon model (the launchers) on the body's node "Wpn_L2".
    void AttachLaunchers();
    // The model of mode (when it exists) becomes the body, with its motion-name prefix and low model.
    void ExchangeModel();
    // Shows (1) or hides (0) the three transformation models.
    void ShowTransformModels(int32_t shown);
    // The transformation models' motions: 76 to 78 toward boombox mode (0), 72 to 74 toward hand mode (1).
    void PlayTransformMotions(int32_t toHand);
    // The limb trails of the slaps and the kick.
    void UpdateArmTrails();
    // The sonic wave's effect task, unless the player cannot be played against or all slots are busy.
    void SpawnSonicWave();
    // A missile from launcher n (0 or 1) at the player, unless the player cannot be played against or all
    // slots are busy.
    void FireMissile(int32_t n);
    // The bomb search: the nearest unexploded bomb object within 50 of the player becomes the target; true
    // (and state 20 entered) when one was found.
    bool FindBombTarget();
    // The first gadget that applies in boombox mode; true when it entered its state.
    bool ChooseGadget();
    // Unlocks each gadget once its life fraction falls below its threshold.
    void UnlockGadgets();
    // The player and the boss both stand inside the arena box.
    bool BothInArena();
    bool MotionEnded();
    void PlayOwn(int32_t motion, bool loop = false, float blend = 0.2f) { PlayMotion(motion, loop, 0, true, blend); }
    void TurnToPlayer() { TurnTowardPlayer(defaultTurnRate); }
    // The gadget scenes' preparation: the interface closed, the player out of play and hidden, the
    // camera's wall avoidance off, the player's battery charge and special mode ended.
    void PrepareScene();
    // The gadget scenes' end: the player back (operable unless the release runs) and shown, the camera's
    // wall avoidance on.
    void EndScene();
    // The evade roll after an attack: state 6 by chance against a guarding player, else fallback.
    void EvadeRoll(int32_t fallback);
    // The program-wide release flag: set by the release, cleared by each new boss.
    static bool ReleaseFlag();

    // --- the own states, in the order they are embedded ---
    class GYNIdleState final : public BossOwnState {
    public:
        const char* GetName() override { return "GYNIdleState"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        int32_t duration = 12000;
    };
    class GYNDamageState final : public LsBossDamageState {
    public:
        const char* GetName() override { return "GYNDamageState"; }
        GYNDamageState() { downTime = 12000; }
        void Enter(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        int32_t damageCount = 0;
    };
    class GYNAvoidState final : public LsBossAvoidState {
    public:
        const char* GetName() override { return "GYNAvoidState"; }
        void Enter(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class GynGetRunAwayPointState final : public BossOwnState {
    public:
        const char* GetName() override { return "GynGetRunAwayPointState"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        int32_t runTimer = 0;
    };
    // Slaps, wave and somersault: play the motion, turn, then the evade roll.
    class GYNAtkState_2DanBinta final : public BossOwnState {
    public:
        const char* GetName() override { return "GYNAtkState_2DanBinta"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class GYNAtkState_SonicWave final : public BossOwnState {
    public:
        const char* GetName() override { return "GYNAtkState_SonicWave"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        uint8_t waveFired = 0;
    };
    class GYNAtkState_SummerSalt final : public BossOwnState {
    public:
        const char* GetName() override { return "GYNAtkState_SummerSalt"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class GYNAtkState_Catch final : public BossOwnState {
    public:
        const char* GetName() override { return "GYNAtkState_Catch"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        uint8_t hitDone = 0;
    };
    class GYNAtkState_MissileRadiCase final : public BossOwnState {
    public:
        const char* GetName() override { return "GYNAtkState_MissileRadiCase"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        // The frame counter of the previous frame of the volley (-1 before its first).
        int32_t lastFrame = -1;
    };
    // The gadget scenes share their abort check, preparation and end.
    class GYNAtkState_RadCtrl_Chan final : public GYNAtkState_RadCtrl {
    public:
        const char* GetName() override { return "GYNAtkState_RadCtrl_Chan"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        bool CheckAbort(EnemyBase* owner) override;
    };
    class GYNAtkState_RadCtrl_Gun final : public GYNAtkState_RadCtrl {
    public:
        const char* GetName() override { return "GYNAtkState_RadCtrl_Gun"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        bool CheckAbort(EnemyBase* owner) override;
    };
    class GYNAtkState_RadCtrl_Bomb final : public GYNAtkState_RadCtrl {
    public:
        const char* GetName() override { return "GYNAtkState_RadCtrl_Bomb"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        bool CheckAbort(EnemyBase* owner) override;
        uint8_t flag = 0;
        uint8_t sceneDone = 0;
        uint8_t hitDone = 0;
    };
    class GYNAtkState_RadCtrl_Conveyor final : public GYNAtkState_RadCtrl {
    public:
        const char* GetName() override { return "GYNAtkState_RadCtrl_Conveyor"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        bool CheckAbort(EnemyBase* owner) override;
    };
    class GYNState_Change2RajikaseMode final : public BossOwnState {
    public:
        const char* GetName() override { return "GYNState_Change2RajikaseMode"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        int32_t step = 0;
    };
    class GYNState_Change2TeMode final : public BossOwnState {
    public:
        const char* GetName() override { return "GYNState_Change2TeMode"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void Exit(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
        int32_t step = 0;
    };
    class GYNGlobalState final : public BossOwnState {
    public:
        const char* GetName() override { return "GYNGlobalState"; }
        void Execute(EnemyBase* owner) override;
    };

    // --- fields, in their order ---
    Vec3 launchers[2] = {};
    uint8_t modelBusy = 0;
    int32_t gadgetChan = kGadgetLocked;
    int32_t gadgetGun = kGadgetLocked;
    int32_t gadgetBomb = kGadgetLocked;
    int32_t gadgetConveyor = kGadgetLocked;
    uint8_t grabActive = 0;
    Actor* bombTarget = nullptr;
    GYNIdleState gynIdleState;
    GYNDamageState gynDamageState;
    GYNAvoidState gynAvoidState;
    GynGetRunAwayPointState gynGetRunAwayPointState;
    GYNAtkState_2DanBinta gynAtkState_2DanBintaState;
    GYNAtkState_SonicWave gynAtkState_SonicWaveState;
    GYNAtkState_SummerSalt gynAtkState_SummerSaltState;
    GYNAtkState_Catch gynAtkState_CatchState;
    GYNAtkState_MissileRadiCase gynAtkState_MissileRadiCaseState;
    GYNAtkState_RadCtrl_Chan gynAtkState_RadCtrl_ChanState;
    GYNAtkState_RadCtrl_Gun gynAtkState_RadCtrl_GunState;
    GYNAtkState_RadCtrl_Bomb gynAtkState_RadCtrl_BombState;
    GYNAtkState_RadCtrl_Conveyor gynAtkState_RadCtrl_ConveyorState;
    GYNState_Change2RajikaseMode gynState_Change2RajikaseModeState;
    GYNState_Change2TeMode gynState_Change2TeModeState;
    GYNGlobalState gynGlobalState;
    TaskSlot<SonicWave> waves[kTaskSlots];
    TaskSlot<GYNMissile> missiles[kTaskSlots];
    int32_t mode = kHandMode;
    Model* models[kModels] = {};
    int32_t transformShown = 0;
    int32_t demoKind = -1;
    int32_t releaseStep = -1;
    uint8_t bombDone = 0;
    Vec3 savedPosition{};
    Vec3 savedRotation{};
    float missileCooldown = 0.0f;
};
