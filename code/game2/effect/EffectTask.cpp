/*
 * Helpers that effect tasks call around their own work: an update asks whether it may run and
 * whether it must end, a texture lookup starts from the current list, and a draw is bracketed by a
 * begin and end pair.
 */
#include "game2/effect/EffectTask.h"

#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/task/Task.h"
#include "game2/system/world/WorldQueries.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

RslTable* EffectResources::frontEndList = nullptr;

bool EffectCanUpdate()
{
    // The world's own running test is the same rule.
    return IsWorldRunning();
}

bool EffectKillIfRequested(Task& task)
{
    return task.HandleKillRequest();
}

RslTable* GetEffectResourceList()
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    if (stage == nullptr)
        return EffectResources::frontEndList;
    RslTable* list = stage->StageList();
    return list != nullptr ? list->FindTableDeep("EFFECT") : nullptr;
}

void EffectDrawBegin()
{
    // EffectDrawEnd must follow, or whatever is drawn next loses its fog.
    GcEnableFog(false);
    GcSetDrawState(0, 3, 1, 0, 1);
}

void EffectDrawEnd()
{
    GcEnableFog(true);
}
