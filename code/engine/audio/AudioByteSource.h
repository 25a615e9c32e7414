#pragma once
// A counted reader of sound-file bytes with a position: what decoders and their probes read. Sources
// over engine files and in-memory sources implement it.
#include <cstdint>

#include "engine/core/RefCounted.h"
#include "engine/core/String.h"

class AudioByteSource : public RefCounted {
public:
    enum Origin : uint32_t { kFromStart = 0, kFromCurrent = 1, kFromEnd = 2 };

    // A new source on the same data at position 0; false when the source cannot be cloned.
    virtual bool Clone(AudioByteSource** out)
    {
        *out = nullptr;
        return false;
    }
    virtual uint32_t Tell() = 0;
    // Moves to the target; from the end the offset counts back. False, the position unchanged, for a
    // target outside the data.
    virtual bool Seek(int32_t offset, Origin origin) = 0;
    // Bytes read, fewer only at the end of the data; the position advances by them.
    virtual uint32_t Read(void* buffer, uint32_t bytes) = 0;
    virtual void Close() = 0;
    virtual String GetName() = 0;
};
