#pragma once
// How a boss fills its machine: its bank. Each boss class registers a fixed set of states once, in its
// load, and never changes it while it lives: shared singletons (the enemy and boss bases' states, reached
// through their Instance) beside states embedded in the boss. Indexes 0 to 10 are the roles shared code
// switches to by number; a bank may leave a role empty, and a switch to it is then ignored. Indexes 11 to
// 31 hold the boss's own states.
//
// An embedded state derived from a shared one keeps that state's operations (and its Release) until the
// boss's own work replaces the ones it differs in; one without a parent derives from BossOwnState. Game
// thread only.
#include <cstdint>
#include <initializer_list>

#include "game2/enemy/BossState.h"

class EnemyBase;

struct BossBankEntry {
    int32_t index;
    BossState* state;
};

// How the bank starts once registered.
struct BossBankStart {
    // The state entered at load.
    int32_t first = 1;
    // The state made global (-1: the bank has none).
    int32_t global = -1;
    // The global state's Enter runs before the first state's; otherwise after it.
    bool globalFirst = false;
    // The first switch goes through the enemy's own ChangeState (with its checks and bookkeeping) rather
    // than straight to the machine.
    bool throughEnemy = false;
};

// Registers every entry (registering calls nothing, so their order does not matter), then makes the
// global state and enters the first one in the order start gives.
void FillBossBank(EnemyBase& boss, std::initializer_list<BossBankEntry> entries, const BossBankStart& start);

// A boss's own state with no shared parent. Its four operations are its boss's fight; until a boss gives
// them, entering, running or leaving the state changes nothing.
class BossOwnState : public BossState {
public:
    void Enter(EnemyBase*) override {}
    void Execute(EnemyBase*) override {}
    void Exit(EnemyBase*) override {}
    void CheckTransition(EnemyBase*) override {}
};
