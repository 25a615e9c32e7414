#pragma once
// Memory that runs queued for the render thread read later, and the counters that say how much of it is
// still to be read. The owner raises a counter when it hands a run over; the render thread lowers it once
// it has copied the run. Memory those runs may still read is freed only behind them: at once when nothing
// is in flight, otherwise by a command written after them into the render loop's open block (the render
// thread runs commands in order), or, when no command can be placed, kept until a later Collect sees
// nothing in flight.
//
// The counters live in a block of their own that the owner's end hands over by the same rule, so runs still
// queued when the owner goes lower counters that still exist. A block that no command can take while runs
// are in flight at the owner's end is left to the process rather than freed under the render thread.
//
// Blocks come from AlignedAlloc. Only the owner thread calls these; commands are written only from the
// render loop's owner thread.
#include <atomic>
#include <cstdint>

#include "engine/core/Array.h"

class InFlightStorage {
public:
    InFlightStorage();
    // Frees the kept blocks and the counters by the rule above.
    ~InFlightStorage();
    InFlightStorage(const InFlightStorage&) = delete;
    InFlightStorage& operator=(const InFlightStorage&) = delete;

    std::atomic<uint32_t>& Vertices() const { return counters->vertices; }
    std::atomic<uint32_t>& Indices() const { return counters->indices; }
    bool AnyInFlight() const { return counters->vertices.load() != 0 || counters->indices.load() != 0; }

    // Frees block (may be null) once no run queued before this call can read it.
    void Release(void* block);
    // Frees the kept blocks when nothing is in flight.
    void Collect();
    // Blocks kept because no command could be placed behind the runs reading them.
    uint32_t KeptCount() const { return kept.count; }

private:
    struct Counters {
        std::atomic<uint32_t> vertices{0};
        std::atomic<uint32_t> indices{0};
    };

    Counters* counters;
    Array<void*> kept;
};
