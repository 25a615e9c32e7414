#pragma once
// A free scalable font of the distribution, for the tests of the FreeType side of the engine text.
#include <cstdint>
#include <cstdio>
#include <vector>

// The font's bytes when it is installed; empty otherwise (the tests that need it are then skipped).
inline std::vector<uint8_t> InstalledFont()
{
    std::vector<uint8_t> bytes;
    FILE* file = fopen("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "rb");
    if (file == nullptr)
        return bytes;
    uint8_t chunk[65536];
    for (size_t got; (got = fread(chunk, 1, sizeof chunk, file)) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + got);
    fclose(file);
    return bytes;
}
