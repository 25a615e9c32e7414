/*
 * Registers the states before any switch, because the global and the first state are both named by
 * index; a negative global index leaves that step out, wherever it would have come.
 */
#include "game2/enemy/BossBank.h"

#include "game2/enemy/EnemyBase.h"

void FillBossBank(EnemyBase& boss, std::initializer_list<BossBankEntry> entries, const BossBankStart& start)
{
    for (const BossBankEntry& entry : entries)
        boss.machine.SetState(entry.index, entry.state);
    const bool hasGlobal = start.global >= 0;
    if (hasGlobal && start.globalFirst)
        boss.machine.SetGlobalState(start.global);
    if (start.throughEnemy)
        boss.ChangeState(start.first);
    else
        boss.machine.ChangeState(start.first);
    if (hasGlobal && !start.globalFirst)
        boss.machine.SetGlobalState(start.global);
}
