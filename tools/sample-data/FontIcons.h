#pragma once
// The system fonts' pictures of the pad's buttons: the image words of tables 2 and 3 ("~2NN", "~3NN"),
// which the key-help lines put before their words.
#include <cstdint>
#include <vector>

// The rows the pictures reach down to in a font's atlas.
constexpr int32_t kFontIconsBottom = 300;

// Marks, in the atlas's alpha (width texels a row), each picture of tables 2 and 3 of the font as a round
// button filling its cell.
void DrawFontIcons(std::vector<uint8_t>& alpha, int32_t width, int32_t height, int32_t font);
