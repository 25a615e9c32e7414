#include "game2/effect/LockMarkers.h"

#include <algorithm>
#include <vector>

#include "game2/actor/Actor.h"
#include "game2/actor/ActorList.h"
#include "game2/effect/LockOn2.h"
#include "game2/system/task/Task.h"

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

void KillMarker(Marker& marker)
{
    if (marker.task.IsValid() && marker.task.task->state != kTaskDying)
        marker.task.task->Kill();
}

// Drops the markers of actors that have left the actor list and of tasks something else killed.
void Prune()
{
    std::vector<Marker>& markers = List();
    std::erase_if(markers, [](Marker& marker) {
        const bool taskGone = !marker.task.IsValid() || marker.task.task->state == kTaskDying;
        if (!taskGone && ActorList::Contains(marker.actor))
            return false;
        KillMarker(marker);
        return true;
    });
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
    KillMarker(*at);
    List().erase(at);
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
