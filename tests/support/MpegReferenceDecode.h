#pragma once
// The MPEG audio decoding library's own decode of a whole stream held in memory, fed to it at once: what
// the engine's MPEG reader, which decodes through the platform's source reader, must hand out.
#include <cstdint>
#include <vector>

struct MpegReference {
    std::vector<int16_t> samples; // interleaved by channel
    long rate = 0;
    int channels = 0;
};

// Empty when the library finds no frame.
MpegReference DecodeMpegWithLibrary(const std::vector<uint8_t>& bytes);
