#pragma once
// Small readers shared by the engine's sound-file decoders.
#include <cstdint>

#include "engine/audio/AudioByteSource.h"

inline bool ReadExactly(AudioByteSource* source, void* buffer, uint32_t bytes)
{
    return source->Read(buffer, bytes) == bytes;
}

inline uint16_t Le16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

inline uint32_t Le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline uint16_t Be16(const uint8_t* p)
{
    return uint16_t(p[0] << 8 | p[1]);
}

inline uint32_t Be32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Seeks to 12, just past a RIFF or FORM header, and finds the chunk (AudioDecoderProbes.h).
bool FindChunkAfterHeader(AudioByteSource* source, const char id[4], bool bigEndian, uint32_t* size);

// Seeks to an absolute offset a signed seek cannot always reach; false past the data.
bool SeekTo(AudioByteSource* source, uint64_t offset);
