#pragma once
// The boss of actor type 26: two beam blades on one weapon model (the nodes "LASERT"/"LASERB" and
// "LASER2T"/"LASER2B"), four blade combos and a volley of soap bubbles that hurt the player on contact. After
// combos B and C it looks for the player when the player has got behind it; combo B leads into the bubbles
// when its last blow landed on a guarding or reeling player; combo D repeats itself at most once. A choice
// at close range may instead be put off ("afterAvoid"): the next choice is then combo B or a distance check.
// Winning the player's blade bind plays a short scene and then knocks the player flat.
//
// Motions are numbers of its motion list (43 and above its own). Attack choices draw from the C runtime's
// 15-bit generator (CrtRand), the bubbles' spread from the game generator. Sound handles it keeps are 0
// while none. Game thread only.
#include <cstdint>

#include "game2/boss/common/BindCounter.h"
#include "game2/boss/common/TaskSlot.h"
#include "game2/enemy/BossBank.h"
#include "game2/enemy/EnemyBase.h"
#include "libsrc2/ravav/render/GcTexture.h"

class SoapBubble;

class MGNBoss : public EnemyBase {
public:
    static constexpr int32_t kKind = 26;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 1};
    static constexpr float kLife = 200.0f;
    // Its own states' indexes; 6 is requested but left empty (the put-off choice).
    enum : int32_t {
        kPutOff = 6,
        kComboA = 11,
        kComboB = 12,
        kComboC = 13,
        kComboD = 14,
        kBubbles = 15,
        kLookAround = 16,
    };
    static constexpr int32_t kBubbleRecords = 80;
    static constexpr int32_t kBubblesPerFrame = 4;
    // The sounds of the bind counter's scene start here.
    static constexpr int32_t kCounterScene = 362;
    static constexpr float kCounterDamage = 10.0f;
    static constexpr float kBubbleDamage = 8.0f;
    // The attacker motion every bubble's hit carries.
    static constexpr int32_t kBubbleAttack = 559;
    static constexpr int32_t kHumSound = 1456;
    static constexpr int32_t kBladeHitSound = 1471;

    // Full life 200.
    MGNBoss();
    // Every live bubble killed, the trail texture given back.
    ~MGNBoss() override;

    // --- Actor operations ---
    // The enemy base's load, the bank and its first state, the tuning.
    bool LoadResources() override;
    // The bubbles killed, the trail texture released, then the enemy base's unload.
    bool Unload() override;
    // Both blades of the weapon: a trail and a laser for each node pair it has; then the weapon on its hand
    // node (weapon index 3 "WPN_R", 2 "WPN_L", or the node named). Nothing without a weapon.
    bool AttachWeapon(Model* weapon, int32_t hand, const char* nodeName) override;
    // Bubble records cleared; the trail texture made and given to the blade trails.
    void OnSpawn() override;
    // The debug trigger: the bubbles.
    bool RequestReaction2() override;
    bool IsBusyMotion() override { return motionId >= 43 && motionId <= 59; }
    // The bind ended with the boss winning: the counter's scene, then its blow.
    void HookB() override;
    int32_t GetAttackIndex(int32_t motion) override;
    // Combo motions 43 to 57 except the finishing blows 46, 50 and 55.
    bool QueryI() override;
    float GetTableValue(int32_t row, int32_t column) override;

    // --- enemy base operations ---
    int32_t GetDeathSoundId() override { return 380; }
    int32_t GetStunMotion() override { return 60; }
    void StartAttack() override;
    int32_t GetVoiceSoundId(int32_t kind) override;
    int32_t GetFlinchWindow() override;
    // Lasers, blade trails, the counter's blow, bubble contact, the idle look and the hum.
    void AfterStateUpdate() override;
    void OnAttackHitPlayer() override;

    // --- its own ---
    // The angle from its facing to the player within 45 degrees: idle, else the look-around.
    int32_t LookRule();
    // After combo B: the bubbles when its last blow landed on a guarding or reeling player, else the look
    // rule.
    int32_t BubbleFollowUp();
    // After combo D: once repeated, combo C four times in five (else idle); otherwise combo D again two
    // times in three (else idle).
    int32_t RepeatRule();
    // f = the motion clock / 100: bubbles in frames 88, 96, ..., 136 and the lasers off for frames 8 to 163.
    void BlowBubbles();
    void SetLasersOn(bool on);
    void ReleaseBubblesAndTexture();
    bool MotionEnded();
    // The model's clock of motion slot 0 this frame (the enemy base's copy lags a frame behind its states).
    int32_t MotionClock();
    // The boss's yaw set to face the player.
    void FacePlayer();
    // An attack state's start: turned toward the player once, its motion without restart.
    void EnterAttack(int32_t motion, float blend = 1.0f, int32_t frame = 0);
    // One step of a combo chain: in the combo window the next motion plays (the boss facing the player
    // when asked); true once the chain's last motion, or a motion that ended before its window, is over.
    bool ComboStep(const int32_t* chain, int32_t length, bool facing);

    // --- the own states, in the order they are embedded ---
    class MGNAtkCmbA final : public BossOwnState {
    public:
        const char* GetName() override { return "MGNAtkCmbA"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class MGNAtkCmbB final : public BossOwnState {
    public:
        const char* GetName() override { return "MGNAtkCmbB"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class MGNAtkCmbC final : public BossOwnState {
    public:
        const char* GetName() override { return "MGNAtkCmbC"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class MGNAtkCmbD final : public BossOwnState {
    public:
        const char* GetName() override { return "MGNAtkCmbD"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class MGNAtkA final : public BossOwnState {
    public:
        const char* GetName() override { return "MGNAtkA"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };
    class MGNLOSTPC final : public BossOwnState {
    public:
        const char* GetName() override { return "MGNLOSTPC"; }
        void Enter(EnemyBase* owner) override;
        void Execute(EnemyBase* owner) override;
        void CheckTransition(EnemyBase* owner) override;
    };

    struct BubbleRecord {
        uint8_t active = 0;
        TaskSlot<SoapBubble> bubble;
    };

    // --- fields, in their order ---
    uint32_t humSound = 0;
    MGNAtkCmbA mgnAtkCmbAState;
    MGNAtkCmbB mgnAtkCmbBState;
    MGNAtkCmbC mgnAtkCmbCState;
    MGNAtkCmbD mgnAtkCmbDState;
    MGNAtkA mgnAtkAState;
    MGNLOSTPC mgnlostpcState;
    BindCounter counter;
    GcTexture trailTexture;
    uint8_t trailTextureLoaded = 0;
    BubbleRecord bubbles[kBubbleRecords];
    // The last choice was put off: the next one is combo B or a distance check.
    uint8_t afterAvoid = 0;
    // The blow of motion 50 (combo B's last) has landed since the last attack choice.
    uint8_t hitLanded = 0;
    int32_t comboDRepeats = 0;
    // The bubbles have switched the lasers off.
    uint8_t lasersOff = 0;
};
