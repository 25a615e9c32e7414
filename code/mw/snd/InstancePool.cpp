/*
 * Cuts caller memory into equal entries and threads the free ones on one list, so taking or
 * returning an entry is a pop or push at its head. Create adds to what the list already holds,
 * which lets one pool span several buffers, and Destroy filters one buffer's free entries out
 * again.
 */
#include "mw/snd/InstancePool.h"

#include "mw/db/DbCheck.h"
#include "mw/snd/AxLock.h"

namespace mw::snd {

uint32_t InstancePool::Create(void* buffer, uint32_t size, uint32_t objectSize)
{
    if (!MW_NOT_NULL(buffer))
        return 0;
    AxLock lock;
    const uintptr_t begin = reinterpret_cast<uintptr_t>(buffer);
    const uint64_t end = uint64_t(begin) + size;
    const uint64_t first = (uint64_t(begin) + 3) & ~uint64_t(3);
    // A 10-byte object takes 12 bytes, so an aligned buffer of 100 bytes gives 8 entries.
    const uint64_t entrySize = (uint64_t(objectSize) + 3) & ~uint64_t(3);
    if (entrySize == 0 || first > end)
        return 0;
    const uint32_t count = uint32_t((end - first) / entrySize);
    for (uint32_t i = 0; i < count; ++i) {
        auto* entry = reinterpret_cast<Entry*>(uintptr_t(first + i * entrySize));
        entry->next = head;
        head = entry;
    }
    return count;
}

void InstancePool::Destroy(void* buffer, uint32_t size)
{
    if (!MW_NOT_NULL(buffer))
        return;
    AxLock lock;
    const uintptr_t begin = reinterpret_cast<uintptr_t>(buffer);
    const uint64_t end = uint64_t(begin) + size;
    // Walking by the address of the link lets the head be unlinked like an entry further down.
    Entry** link = &head;
    while (*link != nullptr) {
        const uintptr_t at = reinterpret_cast<uintptr_t>(*link);
        if (at >= begin && at < end)
            *link = (*link)->next;
        else
            link = &(*link)->next;
    }
}

void* InstancePool::Alloc()
{
    AxLock lock;
    Entry* entry = head;
    if (entry != nullptr)
        head = entry->next;
    return entry;
}

void InstancePool::Free(void* entry)
{
    AxLock lock;
    auto* e = static_cast<Entry*>(entry);
    e->next = head;
    head = e;
}

uint32_t InstancePool::Count()
{
    AxLock lock;
    uint32_t count = 0;
    for (Entry* e = head; e != nullptr; e = e->next)
        ++count;
    return count;
}

} // namespace mw::snd
