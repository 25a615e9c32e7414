#pragma once
// The boss of actor type 35, built on the actor itself rather than on the enemy base: it runs a machine of
// its own of the same design over eight embedded states, which its load registers at indexes 0 to 7
// without entering any. Its own code makes every switch; no state is ever global. Its unload ends every
// registered state (all of them, whichever is current), and its destruction gives the player back its
// visibility. Game thread only.
#include <cstdint>

#include "game2/actor/Actor.h"
#include "game2/boss/common/VsHud.h"

class KickBoss;

// A state of the boss's machine: the operations of a boss state over this boss.
class KickBossState {
public:
    virtual ~KickBossState() = default;
    virtual void Enter(KickBoss* owner) = 0;
    virtual void Execute(KickBoss* owner) = 0;
    virtual void Exit(KickBoss* owner) = 0;
    virtual void CheckTransition(KickBoss* owner) = 0;
    virtual void Release() {}
    virtual const char* GetName() { return nullptr; }
};

// The boss's indexed machine of 32 entries; -1 is no index, and an index outside the table or an empty
// entry is a switch that changes nothing.
class KickBossMachine {
public:
    static constexpr int32_t kStateCount = 32;

    explicit KickBossMachine(KickBoss* owner) : owner(owner) {}
    KickBossMachine(const KickBossMachine&) = delete;
    KickBossMachine& operator=(const KickBossMachine&) = delete;

    // Registers without entering; the index, or -1 outside the table.
    int32_t SetState(int32_t index, KickBossState* state);
    // The current index becomes the previous one, the current state exits and the new one enters.
    void ChangeState(int32_t index);
    // The global state's Execute, then the current state's.
    void Update();
    // Exit on every registered state, in index order; no index changes.
    void ExitAll();
    // Release on every registered state, in index order.
    void ReleaseAll();

    KickBoss* owner;
    int32_t currentIndex = -1;
    int32_t previousIndex = -1;
    int32_t globalIndex = -1;
    KickBossState* states[kStateCount] = {};

private:
    KickBossState* Entry(int32_t index) const;
};

// An embedded state of the boss: its operations are the boss's own fight; until they are given, entering,
// running or leaving it changes nothing.
class KickBossOwnState : public KickBossState {
public:
    void Enter(KickBoss*) override {}
    void Execute(KickBoss*) override {}
    void Exit(KickBoss*) override {}
    void CheckTransition(KickBoss*) override {}
};

// The duel's camera rig: the fighter owns it; its distance is also how far apart the two fighters are.
struct VsCamera {
    Vec3 eye{};
    Vec3 target{};
    float followRate = 0.1f;
    float distance = 0.0f;
    float pitch = 0.0f;
    float yaw = 0.0f;
    float yawOffset = 0.0f;
    uint8_t zoom = 0;
    float zoomTravel = 0.0f;
    float zoomSpeed = 0.0f;
    Vec3 zoomOffset{};
};

class KickBoss : public Actor {
public:
    static constexpr int32_t kKind = 35;
    // Whether its fight is built (its own states' operations, its tuning and resources). Until it is, its
    // own states without a shared parent change nothing, and the census lists the fight as awaited.
    static constexpr bool kFightBuilt = false;

    KickBoss() { kind = kKind; }
    // The player and its weapon are made visible again.
    ~KickBoss() override;
    // The actor's load, then the eight states registered; true.
    bool LoadResources() override;
    // Every registered state exits and is released, then the actor's unload (its answer).
    bool Unload() override;

    // --- the own states, in index order ---
    class Idle final : public KickBossOwnState {
    public:
        const char* GetName() override { return "Idle"; }
    };
    class Walk final : public KickBossOwnState {
    public:
        const char* GetName() override { return "Walk"; }
    };
    class Jamp final : public KickBossOwnState {
    public:
        const char* GetName() override { return "Jamp"; }
    };
    class Damage final : public KickBossOwnState {
    public:
        const char* GetName() override { return "Damage"; }
    };
    class Guard final : public KickBossOwnState {
    public:
        const char* GetName() override { return "Guard"; }
    };
    class Combo final : public KickBossOwnState {
    public:
        const char* GetName() override { return "Combo"; }
    };
    class Kick final : public KickBossOwnState {
    public:
        const char* GetName() override { return "Kick"; }
    };
    class Death final : public KickBossOwnState {
    public:
        const char* GetName() override { return "Death"; }
    };

    KickBossMachine machine{this};
    Idle idleState;
    Walk walkState;
    Jamp jampState;
    Damage damageState;
    Guard guardState;
    Combo comboState;
    Kick kickState;
    Death deathState;
    // The giant it duels stores itself here when it loads.
    void SetOpponent(Actor* giant) { opponent = giant; }

    VsCamera camera;
    VsHud* vsHud = nullptr;
    Actor* opponent = nullptr;
    float jumpHeight = 0.0f;
    uint8_t jumping = 0;
    // -1 none; 0 or 1 its own special scene runs; 2 the opponent's special scene runs.
    int32_t specialPhase = -1;
    // Its special is asked for and waits for its start.
    uint8_t specialRequested = 0;
    // The unload has ended the states (the actor manager may ask for the unload again).
    uint8_t statesEnded = 0;
};
