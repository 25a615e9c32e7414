/*
 * Runs the boss's table of states and ties it to the actor's life. Loading fills the table without
 * entering a state; after that Update runs the global entry and then the current one, and
 * ChangeState moves between entries. Unloading calls Exit and then Release on every registered
 * state, so an Exit must cope with a state that was never entered.
 */
#include "game2/boss/KickBoss.h"

#include "game2/enemy/EnemyPlayer.h"

KickBossState* KickBossMachine::Entry(int32_t index) const
{
    return index >= 0 && index < kStateCount ? states[index] : nullptr;
}

int32_t KickBossMachine::SetState(int32_t index, KickBossState* state)
{
    if (index < 0 || index >= kStateCount)
        return -1;
    states[index] = state;
    return index;
}

void KickBossMachine::ChangeState(int32_t index)
{
    KickBossState* next = Entry(index);
    if (next == nullptr)
        return;
    previousIndex = currentIndex;
    if (KickBossState* current = Entry(currentIndex))
        current->Exit(owner);
    // Set between the two calls: Exit still sees the old index, Enter the new one. Switching to
    // the current state restarts it.
    currentIndex = index;
    next->Enter(owner);
}

void KickBossMachine::Update()
{
    if (KickBossState* global = Entry(globalIndex))
        global->Execute(owner);
    // Looked up after the global state has run, so a switch made there takes effect in this
    // update.
    if (KickBossState* current = Entry(currentIndex))
        current->Execute(owner);
}

void KickBossMachine::ExitAll()
{
    for (KickBossState* state : states)
        if (state != nullptr)
            state->Exit(owner);
}

void KickBossMachine::ReleaseAll()
{
    for (KickBossState* state : states)
        if (state != nullptr)
            state->Release();
}

KickBoss::~KickBoss()
{
    if (Actor* player = GetEnemyPlayer().Body()) {
        player->SetVisible(true);
        player->SetWeaponVisible(true);
    }
}

bool KickBoss::LoadResources()
{
    Actor::LoadResources();
    KickBossState* bank[] = {&idleState, &walkState, &jampState, &damageState,
                             &guardState, &comboState, &kickState, &deathState};
    for (int32_t i = 0; i < 8; ++i)
        machine.SetState(i, bank[i]);
    return true;
}

bool KickBoss::Unload()
{
    // The actor manager asks again each frame until the actor's unload agrees; the states end only once.
    if (statesEnded == 0) {
        statesEnded = 1;
        machine.ExitAll();
        machine.ReleaseAll();
    }
    return Actor::Unload();
}
