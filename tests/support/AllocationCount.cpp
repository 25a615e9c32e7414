/*
 * Backs the global operator new and delete with malloc and free, and raises a per-thread tally
 * while a counter lives on that thread. The tally is never reset, so nested counters can share it.
 */
#include "support/AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {

thread_local bool t_counting = false;
thread_local size_t t_count = 0;

void* Allocate(size_t size) noexcept
{
    if (t_counting)
        ++t_count;
    // malloc(0) may return null, which the throwing forms would take for a failed allocation.
    return std::malloc(size != 0 ? size : 1);
}

} // namespace

// Every plain form is replaced, so that no allocation made by one allocator is freed by another.
void* operator new(size_t size)
{
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}

void* operator new[](size_t size)
{
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, size_t) noexcept
{
    std::free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

AllocationCount::AllocationCount() : start_(t_count), outer_(!t_counting)
{
    t_counting = true;
}

AllocationCount::~AllocationCount()
{
    // An inner counter leaves counting on for the one around it, so counters must end in reverse
    // order.
    if (outer_)
        t_counting = false;
}

size_t AllocationCount::Count() const
{
    // A tally of 5 at construction and 8 now gives 3.
    return t_count - start_;
}
