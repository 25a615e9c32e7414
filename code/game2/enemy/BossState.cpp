/*
 * Runs an enemy's AI states by index, each call receiving the owner. Entry maps -1 and other
 * outside indexes to null, so every path needs just a null test. Switches store the new index
 * before Enter, and Update drives the global state ahead of the current one.
 */
#include "game2/enemy/BossState.h"

BossState* StateMachine::Entry(int32_t index) const
{
    return index >= 0 && index < kStateCount ? states[index] : nullptr;
}

const char* StateMachine::NameAt(int32_t index) const
{
    BossState* state = Entry(index);
    const char* name = state != nullptr ? state->GetName() : nullptr;
    return name != nullptr ? name : "";
}

int32_t StateMachine::SetState(int32_t index, BossState* state)
{
    if (index < 0 || index >= kStateCount)
        return -1;
    states[index] = state;
    return index;
}

void StateMachine::ChangeState(int32_t index)
{
    BossState* next = Entry(index);
    if (next == nullptr)
        return;
    previousIndex = currentIndex;
    if (BossState* current = Entry(currentIndex))
        current->Exit(owner);
    // Moved before Enter, so an Enter that switches again exits the new state, not the old one
    // twice.
    currentIndex = index;
    next->Enter(owner);
}

void StateMachine::SetGlobalState(int32_t index)
{
    BossState* next = Entry(index);
    if (next == nullptr)
        return;
    if (BossState* global = Entry(globalIndex))
        global->Exit(owner);
    globalIndex = index;
    next->Enter(owner);
}

void StateMachine::Update()
{
    if (BossState* global = Entry(globalIndex))
        global->Execute(owner);
    // Looked up after the global state ran, so its switch takes effect this update.
    if (BossState* current = Entry(currentIndex))
        current->Execute(owner);
}

void StateMachine::ReleaseAll()
{
    if (BossState* current = Entry(currentIndex))
        current->Exit(owner);
    for (BossState* state : states)
        if (state != nullptr)
            state->Release();
}
