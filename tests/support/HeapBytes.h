#pragma once
// The bytes the heap that serves new and malloc holds in use now: the sanitizer's allocator under the
// sanitizer build, the C library's otherwise. Only a difference across a test's own large allocation means
// anything; other allocations in between move it by a little.
#include <cstddef>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
inline int64_t HeapBytesInUse()
{
    return int64_t(__sanitizer_get_current_allocated_bytes());
}
#else
#include <malloc.h>
inline int64_t HeapBytesInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return int64_t(info.uordblks) + int64_t(info.hblkhd);
}
#endif
