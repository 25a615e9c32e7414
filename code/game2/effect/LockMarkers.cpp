#include "game2/effect/LockMarkers.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game2/actor/Actor.h"
#include "game2/actor/ActorList.h"
#include "game2/effect/LockOn2.h"
#include "game2/system/task/Task.h"
#include "game2/system/task/TaskManager.h"

namespace {

struct Marker {
    Actor* actor;
    TaskHandle task;
};

std::vector<Marker>& List()
{
    static std::vector<Marker> markers;
    return markers;
}

// What the markers were last checked against: while no task has been killed and no actor destroyed since,
// every marker still has a live task and a listed actor, and the check can be skipped.
struct PruneState {
    bool checked = false;
    uint32_t kills = 0;
    uint32_t departures = 0;
    std::vector<const Actor*> listed; // the actor list at the check, sorted; kept for its capacity
};

PruneState& LastPrune()
{
    static PruneState state;
    return state;
}

// Kills the marker's task when it is still alive; whether it did.
bool KillMarker(Marker& marker)
{
    if (!marker.task.IsValid() || marker.task.task->state == kTaskDying)
        return false;
    marker.task.task->Kill();
    return true;
}

// Drops the markers of actors that have left the actor list and of tasks something else killed. Kills the
// markers' own tasks make are counted, so they alone do not call for another check; a kill made by one
// of them (in its OnKill) does.
void Prune()
{
    PruneState& state = LastPrune();
    const uint32_t kills = TaskManager::KillCount();
    if (state.checked && state.kills == kills && state.departures == ActorList::DepartureCount())
        return;
    state.listed.clear();
    for (const Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
        state.listed.push_back(actor);
    std::sort(state.listed.begin(), state.listed.end());
    uint32_t ownKills = 0;
    std::erase_if(List(), [&state, &ownKills](Marker& marker) {
        const bool taskGone = !marker.task.IsValid() || marker.task.task->state == kTaskDying;
        if (!taskGone && std::binary_search(state.listed.begin(), state.listed.end(), marker.actor))
            return false;
        ownKills += KillMarker(marker) ? 1 : 0;
        return true;
    });
    state.checked = TaskManager::KillCount() == kills + ownKills;
    state.kills = TaskManager::KillCount();
    state.departures = ActorList::DepartureCount();
}

std::vector<Marker>::iterator Find(const Actor* actor)
{
    std::vector<Marker>& markers = List();
    return std::find_if(markers.begin(), markers.end(), [actor](const Marker& m) { return m.actor == actor; });
}

} // namespace

namespace LockMarkers {

bool Exists(const Actor* actor)
{
    Prune();
    return Find(actor) != List().end();
}

void Create(Actor* actor)
{
    if (actor == nullptr || Exists(actor))
        return;
    List().push_back({actor, TaskHandle(LockOn2::Create(actor->model, kColour))});
}

void Remove(const Actor* actor)
{
    Prune();
    auto at = Find(actor);
    if (at == List().end())
        return;
    PruneState& state = LastPrune();
    const uint32_t kills = TaskManager::KillCount();
    const bool killed = KillMarker(*at);
    List().erase(at);
    // The kill was this marker's own: the others were checked and nothing else ended.
    if (state.checked && TaskManager::KillCount() == kills + (killed ? 1 : 0))
        state.kills = TaskManager::KillCount();
    else
        state.checked = false;
}

Actor* NextAfter(const Actor* actor)
{
    Prune();
    std::vector<Marker>& markers = List();
    if (markers.empty())
        return nullptr;
    auto at = Find(actor);
    const size_t next = at == markers.end() ? 0 : size_t(at - markers.begin() + 1) % markers.size();
    return markers[next].actor;
}

} // namespace LockMarkers
