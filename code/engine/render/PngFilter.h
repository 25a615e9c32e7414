#pragma once
// Row routines of the PNG path over images held as 4-byte pixels.
#include <cstdint>

// The row filters of PNG images.
enum PngFilterType : uint8_t {
    kPngFilterNone = 0,
    kPngFilterSub = 1,
    kPngFilterUp = 2,
    kPngFilterAverage = 3,
    kPngFilterPaeth = 4,
};

constexpr uint8_t kPngColourRgba = 6;

// Undoes one row's filter in place. The row holds width 4-byte pixels whose channels were filtered
// against the previous pixel and the previous row (null for the first row, which filters against zero).
// The fourth byte of each pixel takes part only for colour type 6 (RGBA); for other colour types it
// stays as it is. False, with the row unchanged, for an unknown filter type.
bool PngUnfilterRow(uint8_t filterType, uint8_t* row, const uint8_t* previousRow, uint32_t width,
                    uint8_t colourType);

// Swaps the first and third byte of each 32-bit pixel (RGBA to BGRA and back).
void SwapRedBlue(uint8_t* pixels, uint32_t pixelCount);
