#pragma once
// The fighter of actor type 35 that the player steers with the pad in the side-view duel against the giant
// of actor type 36 (SDPBoss, its opponent). While it exists the player character is invisible and out of
// the pad's control; the fighter walks, jumps, kicks in the air, strikes a two-blow combo, guards, fills a
// special gauge and with a full gauge starts one of its two special scenes. Its death kills the player. It
// owns the duel's camera and the versus display (RoboInter: own life and gauge on the left, the giant's on
// the right).
//
// It is built on the actor itself rather than on the enemy base: it runs a machine of its own over eight
// embedded states, which its load registers at indexes 0 to 7 without entering any; its own code makes
// every switch. Its unload ends every registered state (all of them, whichever is current), and its
// destruction gives the player back its visibility.
//
// The duel runs along x at z 400: the fighter stays at least 490 on the positive side of the giant.
// Whichever of the two loads second links both as each other's opponent; without one the fighter's think
// does nothing. Button
// entries are the pad layer's (GcPad) logical ids. Times count in 1/6000 s. Game thread only.
#include <cstdint>

#include "game2/actor/Actor.h"
#include "game2/boss/common/TaskSlot.h"
#include "game2/chrfx/DuelCamera.h"

class ModelBeam;
class RoboInter;
class SDPBoss;
class VersusFighter;
struct ModelNode;

// A state of the fighter's machine.
class VersusFighterState {
public:
    virtual ~VersusFighterState() = default;
    virtual void Enter(VersusFighter* owner) = 0;
    virtual void Execute(VersusFighter* owner) = 0;
    virtual void Exit(VersusFighter* owner) = 0;
    virtual void CheckTransition(VersusFighter* owner) = 0;
    virtual void Release() {}
    virtual const char* GetName() { return nullptr; }
};

// The fighter's indexed machine of 32 entries; -1 is no index, and an index outside the table or an empty
// entry is a switch that changes nothing.
class VersusFighterMachine {
public:
    static constexpr int32_t kStateCount = 32;

    explicit VersusFighterMachine(VersusFighter* owner) : owner(owner) {}
    VersusFighterMachine(const VersusFighterMachine&) = delete;
    VersusFighterMachine& operator=(const VersusFighterMachine&) = delete;

    // Registers without entering; the index, or -1 outside the table.
    int32_t SetState(int32_t index, VersusFighterState* state);
    // The current index becomes the previous one, the current state exits and the new one enters (the
    // current state again: its exit and enter run again).
    void ChangeState(int32_t index);
    // The global state's Execute, then the current state's.
    void Update();
    // Exit on every registered state, in index order; no index changes.
    void ExitAll();
    // Release on every registered state, in index order.
    void ReleaseAll();

    VersusFighter* owner;
    int32_t currentIndex = -1;
    int32_t previousIndex = -1;
    // The machine has the global slot of the enemies' machines, but the fighter never sets a global state:
    // it stays -1 for the fighter's whole life, and Update runs only the current state.
    int32_t globalIndex = -1;
    VersusFighterState* states[kStateCount] = {};

private:
    VersusFighterState* Entry(int32_t index) const;
};

// A state whose operations the fighter's own code gives; the ones it leaves alone change nothing.
class VersusFighterOwnState : public VersusFighterState {
public:
    void Enter(VersusFighter*) override {}
    void Execute(VersusFighter*) override {}
    void Exit(VersusFighter*) override {}
    void CheckTransition(VersusFighter*) override {}
};

class VersusFighter : public Actor {
public:
    static constexpr int32_t kKind = 35;
    static constexpr float kLife = 200.0f;
    static constexpr float kLaneZ = 400.0f;
    // The least x the fighter keeps beyond the giant's.
    static constexpr float kSpacing = 490.0f;
    // The camera distance above which the fighter may not move toward higher x.
    static constexpr float kFarApart = 2300.0f;
    static constexpr float kJumpSpeed = 75.0f;
    static constexpr float kGravity = 2.5f;
    // How long it lies after the giant's special scene (1/6000 s).
    static constexpr int32_t kLyingDown = 24000;
    // The actor manager's flag bit the duel holds while it runs.
    static constexpr uint32_t kDuelManagerBit = 0x40;
    static constexpr uint32_t kCutColour = 0xf5b4f5ffu;
    static constexpr uint32_t kBladeColour = 0xff37b040u;
    // The HUD element that stays as it is when the fighter keeps the others shown.
    static constexpr int32_t kHudKept = 12;
    enum StateIndex : int32_t {
        kIdle = 0,
        kWalk = 1,
        kJump = 2,
        kDamage = 3,
        kGuard = 4,
        kCombo = 5,
        kKick = 6,
        kDeath = 7,
    };
    // Pad button entries.
    enum Button : int32_t {
        kButtonWalkBack = 8,
        kButtonWalkOn = 9,
        kButtonSpecial = 18,
        kButtonJump = 19,
        kButtonCombo = 20,
        kButtonKickA = 24,
        kButtonKickB = 25,
        kButtonGuard = 33,
    };

    VersusFighter();
    // The player and its weapon are made visible again.
    ~VersusFighter() override;

    // --- Actor operations ---
    // The duel's set-up: the camera rig in the game camera's fixed mode, the actor's load, the eight states
    // registered, the player hidden and out of control, the blade beam, the versus display, the wrist node;
    // true.
    bool LoadResources() override;
    // Once: the blade beam and the display killed, the player camera and the player back, every state
    // ended; then the actor's unload (its answer).
    bool Unload() override;
    // The per-frame work; true when it runs to the end.
    bool Think() override;
    // The actor's move; outside mini-demos it does not move toward higher x while the two are far apart.
    bool Move() override;
    bool ReceiveDamage(float damage, int32_t reaction, int32_t reactionMotion, int32_t attackerMotion, float power,
                       uint32_t hitFlags, const Vec3& direction, bool unread, Actor* attacker) override;
    bool IsBusyMotion() override { return false; }
    int32_t GetMotionClass(int32_t motion) override { return GetAttackIndex(motion); }
    bool UpdateAction() override { return true; }
    // The hit filter: a multi-hit attacker's repeat is refused while the re-hit timer runs (and restarts
    // it), another attacker's repeat of the last attack is refused, and nothing hits it dead or lying.
    bool CanBeHit(int32_t attackId, int32_t multiHit, bool downedHit) override;
    float GetTableValue(int32_t row, int32_t column) override;
    // Its hits count as a multi-hit attacker's for their targets' hit filters.
    bool QueryK() override { return true; }
    // Nothing while the gauge is full; otherwise the gauge moves, kept within 0 and 1, and reaching 1 shows
    // the display.
    void AddGauge(float amount) override;

    // --- its own ---
    int32_t GetAttackIndex(int32_t motion) const;
    // The giant and common objects.
    static bool IsTarget(const Actor* actor);
    void ChangeState(int32_t index) { machine.ChangeState(index); }
    int32_t GetCurrentState() const { return machine.currentIndex; }
    int32_t GetPreviousState() const { return machine.previousIndex; }
    // The giant it duels stores itself here when it loads.
    void SetOpponent(SDPBoss* giant) { opponent = giant; }
    // The giant while it is still listed, else null.
    SDPBoss* Opponent() const;
    // The versus display while it lives, else null.
    RoboInter* Display();
    void ReadPad();
    void MeleeHitStep();
    void PostHitEvent(Actor* attacker, bool guarded);
    // Moves x against the stick (stick right moves toward lower x, 20 per full deflection).
    void AirDrift();
    // Finds the wrist node; the load runs it, and a model given after the load (tests) is taken up by
    // running it again.
    void FindNodes();
    bool MotionStopped();
    // The model's motion time (1/6000 s) and frame-information key.
    float MotionTime();
    int32_t FrameKey();
    // Pad button entries: held, and pressed this frame.
    static bool ButtonHeld(int32_t entry);
    static bool ButtonPressed(int32_t entry);
    // Every common object within reach of the fighter receives damage.
    void CrushCommonObjects(float reach, float damage, int32_t attackerMotion);

    // --- the states, in index order ---
    class Idle final : public VersusFighterOwnState {
    public:
        const char* GetName() override { return "Idle"; }
        void Enter(VersusFighter* owner) override;
    };
    class Walk final : public VersusFighterOwnState {
    public:
        const char* GetName() override { return "Walk"; }
        void Enter(VersusFighter* owner) override;
        void Execute(VersusFighter* owner) override { CheckTransition(owner); }
        void CheckTransition(VersusFighter* owner) override;
    };
    class Jamp final : public VersusFighterOwnState {
    public:
        const char* GetName() override { return "Jamp"; }
        void Enter(VersusFighter* owner) override;
        void Execute(VersusFighter* owner) override;
        void CheckTransition(VersusFighter* owner) override;
        int32_t elapsed = 0;
    };
    class Damage final : public VersusFighterOwnState {
    public:
        const char* GetName() override { return "Damage"; }
        void Enter(VersusFighter* owner) override;
        void Execute(VersusFighter* owner) override;
        void Exit(VersusFighter* owner) override;
        void CheckTransition(VersusFighter* owner) override;
    };
    class Guard final : public VersusFighterOwnState {
    public:
        const char* GetName() override { return "Guard"; }
        void Enter(VersusFighter* owner) override;
        void Execute(VersusFighter* owner) override;
        void Exit(VersusFighter* owner) override;
        void CheckTransition(VersusFighter* owner) override;
    };
    class Combo final : public VersusFighterOwnState {
    public:
        const char* GetName() override { return "Combo"; }
        void Enter(VersusFighter* owner) override;
        void Execute(VersusFighter* owner) override;
        void CheckTransition(VersusFighter* owner) override;
        uint8_t followUp = 0;
    };
    class Kick final : public VersusFighterOwnState {
    public:
        const char* GetName() override { return "Kick"; }
        void Enter(VersusFighter* owner) override;
        void Execute(VersusFighter* owner) override;
        void CheckTransition(VersusFighter* owner) override;
    };
    class Death final : public VersusFighterOwnState {
    public:
        const char* GetName() override { return "Death"; }
        void Enter(VersusFighter* owner) override;
    };

    DuelCamera camera;
    TaskSlot<RoboInter> vsHud;
    SDPBoss* opponent = nullptr;
    VersusFighterMachine machine{this};
    Idle idleState;
    Walk walkState;
    Jamp jampState;
    Damage damageState;
    Guard guardState;
    Combo comboState;
    Kick kickState;
    Death deathState;
    uint32_t hitFlags = 0;
    int32_t downTimer = 0;
    int32_t reHitTimer = 0;
    // Set only while the giant's special scene lands its blow: that blow is never filtered as a repeat or
    // refused because the fighter lies on the ground.
    bool sceneBlow = false;
    float jumpHeight = 0.0f;
    float verticalSpeed = 0.0f;
    uint8_t jumping = 0;
    // The special gauge is the actor's own gauge field (0 to 1).
    Vec3 prevPos{};
    // -1 none; 0 or 1 its own special scene runs; 2 the opponent's special scene runs.
    int32_t specialPhase = -1;
    uint32_t cutColor = 0;
    // Its special is asked for and waits for its start.
    uint8_t specialRequested = 0;
    ModelNode* wristNode = nullptr;
    TaskSlot<ModelBeam> bladeBeam;
    // An air kick may start; a kick clears it until the fighter leaves the airborne motion.
    uint8_t kickReady = 1;
    uint32_t loopSound = 0;
    // 0: the next special is scene 371, 1: scene 372.
    int32_t nextSpecial = 0;
    // The unload's own work has run (the actor manager may ask for the unload again).
    uint8_t unloadDone = 0;

private:
    void RunLoopSound(SDPBoss& rival);
    void EndSpecialScene(SDPBoss& rival);
    void UpdateCamera(SDPBoss& rival);
    void StartSpecial(SDPBoss& rival);
    // Links a giant already listed as the opponent, both ways.
    void LinkGiant();
};
