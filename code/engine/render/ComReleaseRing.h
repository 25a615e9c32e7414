#pragma once
// Keeps COM-style objects alive for a number of frames after their last use on the render thread: each
// ring has a slot per frame, and every ring known to the process-wide registry moves one slot on when
// AdvanceReleaseRingsCommand runs. The objects of the slot it enters are moved to the ring's expired
// list (released with the ring), and the slot is emptied for the frame's new objects.
#include <cstdint>
#include <vector>

#include "engine/core/RefCounted.h"
#include "engine/render/RenderCommand.h"
#include "platform/d3d11/Unknown.h"

class ComReleaseRing : public RefCounted {
public:
    // Appends the ring to the end of the registry. A slot count of 0 is taken as 1.
    explicit ComReleaseRing(uint32_t slotCount);
    // Leaves the registry and releases every object of every slot and of the expired list.
    ~ComReleaseRing() override;

    // Holds a reference to the object in the current slot.
    void Keep(IUnknown* object);
    // Moves to the next slot (modulo the slot count): its objects join the expired list, each with a
    // reference there, and the slot releases its own, last to first, and is left empty.
    void Advance();

    uint32_t CurrentSlot() const { return current; }
    const std::vector<IUnknown*>& Expired() const { return expired; }
    const std::vector<IUnknown*>& Slot(uint32_t i) const { return slots[i]; }

    // Advances every registered ring, in registration order.
    static void AdvanceAll();
    static uint32_t RegisteredCount();

private:
    ComReleaseRing* next = nullptr;
    ComReleaseRing* previous = nullptr;
    std::vector<IUnknown*> expired;
    std::vector<std::vector<IUnknown*>> slots;
    uint32_t current = 0;
};

// The application tick posts it in every tick that runs a 60 Hz step. The word is kept for the layout
// (the tick stores its frame-timing record there) and not read.
class AdvanceReleaseRingsCommand final : public RenderCommand {
public:
    explicit AdvanceReleaseRingsCommand(uint32_t word = 0) : word(word) {}
    uint32_t Execute() override;

private:
    uint32_t word;
};

static_assert(sizeof(AdvanceReleaseRingsCommand) == 8, "the size the command is posted and walked with");
