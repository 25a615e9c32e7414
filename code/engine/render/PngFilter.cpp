/*
 * Restores filtered PNG rows in place, at four bytes a pixel, and swaps red and blue. Prediction
 * reads restored neighbours, so rows go top to bottom, and a row is swapped only once the next no
 * longer needs it.
 */
#include "engine/render/PngFilter.h"

#include <cstdlib>

namespace {

uint8_t Paeth(uint8_t left, uint8_t up, uint8_t upLeft)
{
    const int32_t estimate = int32_t(left) + int32_t(up) - int32_t(upLeft);
    const int32_t toLeft = abs(estimate - int32_t(left));
    const int32_t toUp = abs(estimate - int32_t(up));
    const int32_t toUpLeft = abs(estimate - int32_t(upLeft));
    // Ties go to left, then up, as PNG requires. Left 100, up 120 and upLeft 110 estimate 110, so
    // upLeft wins at distance 0.
    if (toLeft <= toUp && toLeft <= toUpLeft)
        return left;
    return toUp <= toUpLeft ? up : upLeft;
}

} // namespace

bool PngUnfilterRow(uint8_t filterType, uint8_t* row, const uint8_t* previousRow, uint32_t width,
                    uint8_t colourType)
{
    if (filterType > kPngFilterPaeth)
        return false;
    if (filterType == kPngFilterNone)
        return true;
    // With three channels the fourth byte of each pixel is left untouched.
    const uint32_t channels = colourType == kPngColourRgba ? 4 : 3;
    for (uint32_t x = 0; x < width; ++x) {
        uint8_t* pixel = row + size_t(x) * 4;
        for (uint32_t c = 0; c < channels; ++c) {
            const uint8_t left = x > 0 ? pixel[c - 4] : 0;
            const uint8_t up = previousRow ? previousRow[size_t(x) * 4 + c] : 0;
            const uint8_t upLeft = previousRow && x > 0 ? previousRow[size_t(x) * 4 + c - 4] : 0;
            uint8_t predictor = 0;
            switch (filterType) {
            case kPngFilterSub:
                predictor = left;
                break;
            case kPngFilterUp:
                predictor = up;
                break;
            case kPngFilterAverage:
                // Summed in 32 bits: 200 and 100 average 150, where an 8-bit sum would wrap to 44.
                predictor = uint8_t((uint32_t(left) + uint32_t(up)) / 2);
                break;
            default:
                predictor = Paeth(left, up, upLeft);
                break;
            }
            // Wraps modulo 256 by design: 250 plus 10 gives 4.
            pixel[c] = uint8_t(pixel[c] + predictor);
        }
    }
    return true;
}

void SwapRedBlue(uint8_t* pixels, uint32_t pixelCount)
{
    for (uint32_t i = 0; i < pixelCount; ++i) {
        uint8_t* pixel = pixels + size_t(i) * 4;
        const uint8_t first = pixel[0];
        pixel[0] = pixel[2];
        pixel[2] = first;
    }
}
