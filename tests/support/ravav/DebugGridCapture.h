#pragma once
// Reads back the debug text grid as tests check it: a row's text from a column, with trailing blanks
// dropped, and the colour of a cell. ASCII only, which is all the developer tools print.
#include <cstdint>
#include <string>

#include "libsrc2/ravav/render/GcDebugText.h"

namespace debug_grid {

inline std::string Row(int32_t row, int32_t column = 0)
{
    std::string text;
    for (uint32_t c = uint32_t(column); c < kGcDebugColumns; ++c)
        text += char(GcDebugGrid[row][c] & 0xFF);
    const size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? "" : text.substr(0, end + 1);
}

inline uint32_t Colour(int32_t row, int32_t column)
{
    return GcDebugGridColours[row][column];
}

} // namespace debug_grid
