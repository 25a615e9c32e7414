#pragma once
// Reads back what the developer tools printed into the debug text grid.
#include <cstdint>
#include <string>

#include "libsrc2/ravav/render/GcDebugText.h"

// A row of the grid as ASCII, trailing blanks dropped; a cell outside printable ASCII reads as a space.
// Rows outside the grid read as empty.
inline std::string DebugGridRow(int32_t row)
{
    if (row < 0 || uint32_t(row) >= kGcDebugRows)
        return {};
    std::string text;
    for (uint32_t c = 0; c < kGcDebugColumns; ++c) {
        const uint16_t code = GcDebugGrid[row][c];
        text += code >= 0x20 && code <= 0x7e ? char(code) : ' ';
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
}
