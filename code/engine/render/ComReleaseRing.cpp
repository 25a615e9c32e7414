/*
 * Delays the release of COM objects by counting references per frame slot. Keep adds a reference
 * in the current slot, and Advance steps on and moves what the entered slot held to the expired
 * list. Rings link themselves into one locked registry, through which AdvanceAll reaches them.
 */
#include "engine/render/ComReleaseRing.h"

#include <mutex>

namespace {

// The process-wide list of rings, in registration order.
struct Registry {
    std::mutex lock;
    uint32_t count = 0;
    ComReleaseRing* head = nullptr;
    ComReleaseRing* tail = nullptr;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

// Releases last to first, skipping null entries; clear keeps the vector's capacity for the next
// use.
void ReleaseBackwards(std::vector<IUnknown*>& objects)
{
    for (size_t i = objects.size(); i-- > 0;)
        if (objects[i] != nullptr)
            objects[i]->Release();
    objects.clear();
}

} // namespace

ComReleaseRing::ComReleaseRing(uint32_t slotCount) : slots(slotCount != 0 ? slotCount : 1)
{
    expired.reserve(512);
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> hold(registry.lock);
    previous = registry.tail;
    if (registry.tail != nullptr)
        registry.tail->next = this;
    else
        registry.head = this;
    registry.tail = this;
    ++registry.count;
}

ComReleaseRing::~ComReleaseRing()
{
    {
        Registry& registry = TheRegistry();
        std::lock_guard<std::mutex> hold(registry.lock);
        (previous != nullptr ? previous->next : registry.head) = next;
        (next != nullptr ? next->previous : registry.tail) = previous;
        --registry.count;
    }
    // The registry lock is already dropped here, so an object whose destruction touches the
    // registry cannot deadlock on it.
    for (std::vector<IUnknown*>& slot : slots)
        ReleaseBackwards(slot);
    ReleaseBackwards(expired);
}

void ComReleaseRing::Keep(IUnknown* object)
{
    if (object == nullptr)
        return;
    object->AddRef();
    slots[current].push_back(object);
}

void ComReleaseRing::Advance()
{
    // With 3 slots, an object kept in slot 0 is reached again by the third Advance (1, 2, 0).
    current = (current + 1) % uint32_t(slots.size());
    std::vector<IUnknown*>& slot = slots[current];
    for (IUnknown* object : slot) {
        // The expired list takes its reference before the slot gives its own up, so the count
        // cannot reach zero in between.
        object->AddRef();
        expired.push_back(object);
    }
    ReleaseBackwards(slot);
}

void ComReleaseRing::AdvanceAll()
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> hold(registry.lock);
    for (ComReleaseRing* ring = registry.head; ring != nullptr; ring = ring->next)
        ring->Advance();
}

uint32_t ComReleaseRing::RegisteredCount()
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> hold(registry.lock);
    return registry.count;
}

uint32_t AdvanceReleaseRingsCommand::Execute()
{
    ComReleaseRing::AdvanceAll();
    return sizeof(*this);
}
