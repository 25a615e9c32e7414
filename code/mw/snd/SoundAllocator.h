#pragma once
// Where sound data is loaded to: anything that hands out blocks of memory (the sound heaps and the
// players' heaps). Alloc gives an address for size bytes, or null when the memory is exhausted.
#include <cstdint>

namespace mw::snd {

class SoundAllocator {
public:
    virtual ~SoundAllocator() = default;
    virtual void* Alloc(uint32_t size) = 0;
};

} // namespace mw::snd
