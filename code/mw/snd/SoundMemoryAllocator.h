#pragma once
// Where sound data is loaded to: a heap that hands out blocks (null when one does not fit).
#include <cstdint>

namespace mw::snd {

class SoundMemoryAllocator {
public:
    virtual ~SoundMemoryAllocator() = default;
    virtual void* Alloc(uint32_t size) = 0;
};

} // namespace mw::snd
