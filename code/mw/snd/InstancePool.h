#pragma once
// A fixed-size object pool over caller memory: a singly linked free list threaded through the first word
// of each free entry. Entries are never cleared. Every operation runs under the audio voice engine's
// recursive lock, so pools may be shared between the game's threads and the engine's.
#include <cstdint>

namespace mw::snd {

class InstancePool {
public:
    // Entries of objectSize rounded up to 4 bytes from the buffer rounded up to 4 bytes, pushed from the
    // lowest address up (the highest is taken first); returns how many fit. Null buffer: reported, 0.
    uint32_t Create(void* buffer, uint32_t size, uint32_t objectSize);
    // Takes every free entry in [buffer, buffer + size) out of the list; the others keep their order.
    void Destroy(void* buffer, uint32_t size);
    // The head of the free list, or null.
    void* Alloc();
    void Free(void* entry);
    uint32_t Count();

private:
    struct Entry {
        Entry* next;
    };
    Entry* head = nullptr;
};

} // namespace mw::snd
