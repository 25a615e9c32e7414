#pragma once
// The grunt's AI states and its machine. A state has an entry, a per-frame and an exit operation, each
// given the grunt that owns the machine; it never receives messages: the grunt's own operations (damage
// handling, script hooks) switch the machine, and a state's decision to leave lives in its Execute.
//
// A state class is either a singleton (no per-grunt data; every grunt registers the one object its
// Instance gives) or a member of the grunt (its data is the grunt's own, destroyed with it). The machine
// owns no state. Game thread only.
class Zako;

class AiState {
public:
    virtual ~AiState() = default;
    virtual void Enter(Zako* owner) = 0;
    virtual void Execute(Zako* owner) = 0;
    virtual void Exit(Zako* owner) = 0;
    // A constant text that only the debug displays show, such as "State_Global".
    virtual const char* GetName() = 0;
};

// A state whose decision to leave is factored out of its Execute, so that a derived state can keep it or
// replace it.
class ExtendedAiState : public AiState {
public:
    virtual void CheckTransition(Zako* owner) = 0;
};

// The grunt's machine: the current state runs each frame after the global one. The grunt keeps the
// table of its states and their indexes; this holds only the pointers.
class ZakoFSM {
public:
    explicit ZakoFSM(Zako* owner) : owner(owner) {}
    virtual ~ZakoFSM() = default;
    ZakoFSM(const ZakoFSM&) = delete;
    ZakoFSM& operator=(const ZakoFSM&) = delete;

    // The previous state becomes the current one and the new state current; then the old state's Exit and
    // the new one's Enter run, so an Exit that asks for the current state already sees the new one.
    // Changing to the current state runs its Exit and Enter again. A null state gets no call.
    void ChangeState(AiState* newState);
    // The global state's Execute, then the current state's: a change that the global state makes runs in
    // the same frame.
    void Update();

    Zako* owner;
    AiState* currentState = nullptr;
    AiState* previousState = nullptr;
    // May stay null.
    AiState* globalState = nullptr;
};
