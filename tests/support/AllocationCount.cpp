#include "support/AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {

thread_local bool t_counting = false;
thread_local size_t t_count = 0;

} // namespace

void* operator new(size_t size)
{
    if (t_counting)
        ++t_count;
    if (void* p = std::malloc(size != 0 ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}

AllocationCount::AllocationCount() : start_(t_count), outer_(!t_counting)
{
    t_counting = true;
}

AllocationCount::~AllocationCount()
{
    if (outer_)
        t_counting = false;
}

size_t AllocationCount::Count() const
{
    return t_count - start_;
}
