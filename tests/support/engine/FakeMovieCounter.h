#pragma once
// A movie counter the test moves by hand, at 1,000,000 counts a second.
#include <cstdint>

#include "engine/movie/MovieCounter.h"

class FakeMovieCounter final : public MovieCounter {
public:
    int64_t Now() override { return now; }
    int64_t Frequency() override { return 1000000; }
    void AdvanceSeconds(double seconds) { now += int64_t(seconds * 1e6 + 0.5); }

    int64_t now = 0;
};
