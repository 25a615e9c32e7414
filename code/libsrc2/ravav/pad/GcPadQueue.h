#pragma once
// A fixed queue of at most N records, newest first; pushing onto a full queue drops the oldest.
#include <cstdint>

template <typename T, uint32_t N>
class GcPadQueue {
public:
    void Clear() { count = 0; }
    uint32_t Count() const { return count; }
    // 0 is the newest, Count() - 1 the oldest.
    const T& At(uint32_t i) const { return items[(head + N - i) % N]; }
    T& At(uint32_t i) { return items[(head + N - i) % N]; }
    void Push(const T& item)
    {
        head = (head + 1) % N;
        items[head] = item;
        if (count < N)
            ++count;
    }

private:
    T items[N] = {};
    uint32_t head = N - 1;
    uint32_t count = 0;
};
