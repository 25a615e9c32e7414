#pragma once
// The AI states of the state-machine enemies (the enemy base and the bosses over it) and their indexed
// machine. The states are singletons or members of the enemy, as the grunt's are (see AiState.h); the
// machine holds 32 entries and works purely by index, owning none of its states. Game thread only.
#include <cstdint>

class EnemyBase;

class BossState {
public:
    virtual ~BossState() = default;
    virtual void Enter(EnemyBase* owner) = 0;
    virtual void Execute(EnemyBase* owner) = 0;
    virtual void Exit(EnemyBase* owner) = 0;
    virtual void CheckTransition(EnemyBase* owner) = 0;
    // Run by the machine's ReleaseAll, once for each entry that holds the state.
    virtual void Release() {}
    // Null unless the state names itself (such as "MOEGlobalState"), for the debug displays.
    virtual const char* GetName() { return nullptr; }
};

// Indexes -1 mean none. Entries 0 to 10 are the roles that shared enemy code switches to by number, 11 to
// 31 a boss's own states. An index outside [0, kStateCount) is taken as an empty entry.
class StateMachine {
public:
    static constexpr int32_t kStateCount = 32;

    explicit StateMachine(EnemyBase* owner) : owner(owner) {}
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // Registers the state at the index without entering it; answers the index (-1 when outside the table).
    int32_t SetState(int32_t index, BossState* state);
    // Nothing when the entry is empty. Otherwise the current index becomes the previous one, the current
    // state (if any) exits and the new one enters; changing to the current index runs its Exit and Enter.
    void ChangeState(int32_t index);
    // Nothing when the entry is empty; otherwise the old global state exits and the new one enters. No
    // previous global index is kept.
    void SetGlobalState(int32_t index);
    // The global state's Execute, then the current state's.
    void Update();
    // At the enemy's unload: the current state exits (the global one does not), then every filled entry is
    // released in index order, a state registered twice twice.
    void ReleaseAll();
    // The name of the state at the current (previous) index for the debug texts; an empty text when the
    // index is -1 or the state names itself with null.
    const char* GetCurrentStateName() const { return NameAt(currentIndex); }
    const char* GetPreviousStateName() const { return NameAt(previousIndex); }

    EnemyBase* owner;
    int32_t currentIndex = -1;
    int32_t previousIndex = -1;
    int32_t globalIndex = -1;
    BossState* states[kStateCount] = {};

private:
    BossState* Entry(int32_t index) const;
    const char* NameAt(int32_t index) const;
};
