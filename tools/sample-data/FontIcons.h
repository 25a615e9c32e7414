#pragma once
// The system fonts' pictures: the pad's buttons (the image words of tables 2 and 3, "~2NN" and "~3NN", which
// the key-help lines put before their words), the menus' arrows (table 1: "~100" the mark before a chosen
// answer, "~101" the list's arrow up, drawn turned for down, "~102" the title's cursor) and the pause menu's
// signs (table 4: "~400" the percent sign, "~403" a pip, "~404" and "~405" a volume bar's filled and empty
// step, "~406" the clock).
#include <cstdint>
#include <vector>

#include "game2/system/sysmes/SysFont.h"

// The rows the pictures reach down to in a font's atlas.
constexpr int32_t kFontIconsBottom = 300;

// Whether the rectangle overlaps the cell of a glyph of the font, in an atlas of width x height texels.
bool CrossesGlyphs(const SysRect& rect, int32_t font, int32_t width, int32_t height);

// Marks, in the atlas's alpha (width texels a row), each picture of tables 1 to 4 of the font: the buttons as
// rounds filling their cells, the arrows as triangles, the signs as their shapes. A sign whose place a glyph's
// cell crosses is left out: the glyphs keep their whole cells.
void DrawFontIcons(std::vector<uint8_t>& alpha, int32_t width, int32_t height, int32_t font);
