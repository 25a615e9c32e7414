/*
 * Tests circle collisions, steps actors' models and runs the doubly linked list that owns the
 * actors. An actor marked during UpdateAll is only flagged; RemoveMarked frees it later, outside
 * the pass. Release is called before each delete, while the actor is still whole.
 */
#include "game2/jobmission/berry/BerryActor.h"

bool BerryActor::Touches(const BerryActor& other) const
{
    const float dx = position.x - other.position.x;
    const float dz = position.z - other.position.z;
    const float reach = radius + other.radius;
    // Comparing squares avoids a root, and the edge counts: radii 1 and 2 touch at distance 3,
    // since 9 <= 9.
    return dx * dx + dz * dz <= reach * reach;
}

void BerryModelActor::SwitchMotion(int32_t n, bool loop, float motionSpeed)
{
    if (n == currentMotion)
        return;
    currentMotion = n;
    if (model)
        model->PlayMotion(n, loop, motionSpeed);
}

void BerryModelActor::StepModel()
{
    if (!model)
        return;
    model->SetPose(position, rotation);
    model->Advance();
}

BerryActor* BerryActorList::Add(std::unique_ptr<BerryActor> actor)
{
    BerryActor* added = actor.release();
    added->list = this;
    added->previous = last;
    added->next = nullptr;
    if (last != nullptr)
        last->next = added;
    else
        first = added;
    last = added;
    return added;
}

void BerryActorList::UpdateAll()
{
    // The next link is read after Update, so an actor appended by the last one is still reached.
    for (BerryActor* actor = first; actor != nullptr; actor = actor->next)
        actor->Update();
}

void BerryActorList::Unlink(BerryActor* actor)
{
    if (actor->previous != nullptr)
        actor->previous->next = actor->next;
    else
        first = actor->next;
    if (actor->next != nullptr)
        actor->next->previous = actor->previous;
    else
        last = actor->previous;
    actor->previous = actor->next = nullptr;
}

void BerryActorList::RemoveMarked()
{
    BerryActor* actor = first;
    while (actor != nullptr) {
        // Saved first, because Unlink clears the link and the actor is then deleted.
        BerryActor* following = actor->next;
        if (actor->Removed()) {
            Unlink(actor);
            actor->Release();
            delete actor;
        }
        actor = following;
    }
}

void BerryActorList::Clear()
{
    while (first != nullptr) {
        BerryActor* actor = first;
        Unlink(actor);
        actor->Release();
        delete actor;
    }
}

int32_t BerryActorList::Count() const
{
    int32_t count = 0;
    for (const BerryActor* actor = first; actor != nullptr; actor = actor->next)
        ++count;
    return count;
}
