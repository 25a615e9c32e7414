#pragma once
// The actor that the program's installed class maker builds for a kind, ordered as the actor manager orders
// the actor of a stage's common-object entry (stage 1); null without a maker or when it makes nothing.
#include <cstdint>
#include <memory>

#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/actors/CmnObjEntry.h"

namespace program_actors {

inline std::unique_ptr<ManagedActor> MakeThroughProgram(int32_t kind)
{
    if (ActorPortSet.maker == nullptr)
        return nullptr;
    CmnObjEntry entry{};
    entry.Reset();
    entry.kind = kind;
    return std::unique_ptr<ManagedActor>(ActorPortSet.maker->Make(ActorManager::OrderFor(entry, 1)));
}

} // namespace program_actors
