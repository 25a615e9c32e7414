#pragma once
// The clock of a movie without sound: a counter and its frequency.
#include <cstdint>

class MovieCounter {
public:
    virtual ~MovieCounter() = default;
    virtual int64_t Now() = 0;
    virtual int64_t Frequency() = 0;
};

// The performance counter.
MovieCounter& SystemMovieCounter();
