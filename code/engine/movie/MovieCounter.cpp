/*
 * Supplies the system's performance counter as raw ticks; dividing a difference of Now by
 * Frequency gives seconds.
 */
#include "engine/movie/MovieCounter.h"

#include "platform/win32/PerformanceCounter.h"

namespace {

class PerformanceMovieCounter final : public MovieCounter {
public:
    int64_t Now() override
    {
        LARGE_INTEGER count;
        QueryPerformanceCounter(&count);
        return count.QuadPart;
    }
    int64_t Frequency() override
    {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return frequency.QuadPart;
    }
};

} // namespace

MovieCounter& SystemMovieCounter()
{
    // Built on the first call and kept until exit, so callers may hold the reference.
    static PerformanceMovieCounter counter;
    return counter;
}
