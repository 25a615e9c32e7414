#pragma once
// The movie's decoded sound: 16-bit interleaved samples between the sound thread (writer) and the stream
// voice's pull on the audio engine's thread (reader), under one lock. The pull is the movie's clock: it
// always fills its buffer, with silence when the ring is empty and the stream has not ended.
#include <cstdint>

#include "engine/core/CriticalSection.h"

struct AxStreamRequest;

class DecodedSoundRing {
public:
    static constexpr uint32_t kCapacity = 0x8000;

    // Appends up to the free space; the rest is dropped.
    void WritePcm(const uint8_t* bytes, uint32_t count);
    // Fills the whole request (silence after the data) unless the end flag is set, in which case it
    // delivers what there is. Sets the request's filled count.
    void Pull(AxStreamRequest& request);
    uint32_t Free();
    uint32_t Count();
    void SetEnd();
    bool Ended();
    // Empty, read position 0, end flag clear.
    void Clear();

private:
    CriticalSection lock;
    uint8_t storage[kCapacity];
    uint32_t readPosition = 0;
    uint32_t count = 0;
    bool ended = false;
};
