/*
 * Switches a grunt's states and runs them; currentState is read only after the global state has
 * had its turn.
 */
#include "game2/enemy/AiState.h"

void ZakoFSM::ChangeState(AiState* newState)
{
    previousState = currentState;
    currentState = newState;
    if (previousState != nullptr)
        previousState->Exit(owner);
    if (newState != nullptr)
        newState->Enter(owner);
}

void ZakoFSM::Update()
{
    if (globalState != nullptr)
        globalState->Execute(owner);
    if (currentState != nullptr)
        currentState->Execute(owner);
}
