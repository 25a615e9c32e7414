/*
 * Maps characters and "~" picture words to rectangles in the font atlases and measures texts from
 * them. NextSysTextUnit splits a text into units, and SysUnitRect sends each one to SysGlyphRect
 * or SysWordRect. Positions are mostly not stored: a picture's x is the sum of the widths before
 * it in its row, so changing one width moves everything after it. The code keeps no state of its
 * own, and numbers it does not know give an empty rectangle.
 */
#include "game2/system/sysmes/SysFont.h"

#include <numeric>

const char* const kSysFontImages[kSysFontCount] = {
    "Interface\\font_r01_x.BIN",
    "Interface\\font_s01.BIN",
    "Interface\\font_s02.BIN",
};

namespace {

// Glyph widths per row, from the row's first character: "!" to "9", ":" to "P", "Q" to "_".
constexpr uint8_t kRowFirst[3] = {'!', ':', 'Q'};
constexpr uint8_t kRowLength[3] = {25, 23, 15};
// Widths are indexed by the character's distance from the row's first one. A 0, as for '#' in the
// first row, takes no room in the atlas and leaves the positions after it unchanged.
constexpr uint8_t kLargeWidths[3][25] = {
    {6, 16, 0, 18, 0, 0, 8, 8, 8, 18, 0, 8, 16, 6, 22, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16},
    {16, 16, 0, 0, 16, 18, 0, 16, 16, 16, 16, 16, 16, 16, 16, 14, 16, 16, 16, 16, 16, 16, 16},
    {18, 16, 16, 18, 16, 16, 18, 16, 18, 16, 0, 0, 0, 0, 16},
};
constexpr uint8_t kSmallWidths[3][25] = {
    {4, 10, 0, 10, 0, 0, 6, 6, 6, 12, 0, 6, 10, 4, 12, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10},
    {10, 10, 0, 0, 10, 12, 0, 10, 10, 10, 10, 10, 10, 10, 10, 8, 10, 10, 10, 12, 12, 10, 10},
    {10, 10, 10, 8, 10, 10, 12, 12, 12, 12, 0, 0, 0, 0, 10},
};

// Table 0: indices 0-19 on row 3, 20-29 on row 4 of the font's row height.
constexpr uint8_t kLargeTable0[30] = {16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 14, 14, 14, 14, 16, 16, 16, 16,
                                      16, 16, 18, 18, 6, 14, 14, 14, 18, 20};
constexpr uint8_t kSmallTable0[30] = {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 8, 8, 8, 8, 10, 10, 10, 10,
                                      10, 12, 12, 12, 4, 8, 8, 8, 10, 16};
constexpr uint8_t kLargeTable1[3] = {16, 28, 16};
constexpr uint8_t kSmallTable1[3] = {10, 10, 10};
constexpr uint8_t kTable4[6] = {12, 10, 16, 12, 12, 12};
constexpr uint8_t kTable5Row[6] = {16, 32, 16, 16, 18, 16}; // indices 1-6

bool IsLarge(int32_t font)
{
    return font == 0;
}

// The sum of widths[first] ... widths[last - 1].
float SumWidths(const uint8_t* widths, int32_t first, int32_t last)
{
    // An empty range gives 0, which puts a row's first picture at x 0.
    return float(std::accumulate(widths + first, widths + last, 0));
}

SysRect Rect(float x, float y, float w, float h)
{
    return SysRect{x, y, w, h};
}

// Tables 2 and 3 differ only in their rows and their last two pictures.
SysRect IconTableRect(int32_t index, float upperRow, float lowerRow, float lastX)
{
    if (index < 10)
        return Rect(32.0f * float(index), upperRow, 32, 32);
    if (index < 16)
        return Rect(32.0f * float(index - 10), lowerRow, 32, 32);
    if (index < 18)
        return Rect(192.0f + 64.0f * float(index - 16), lowerRow, 64, 32);
    if (index == 18)
        return Rect(320, upperRow, 32, 32);
    if (index == 19)
        return Rect(320, lowerRow, 32, 32);
    return Rect(lastX + 32.0f * float(index - 20), 268, 32, 32);
}

} // namespace

float SysFontRowHeight(int32_t font)
{
    return IsLarge(font) ? 28.0f : 21.0f;
}

float SysFontSpaceWidth(int32_t font)
{
    return IsLarge(font) ? 10.0f : 5.0f;
}

// Returns where the next unit begins, or null at the end or for a null text; unit is written only
// when there is one. Callers loop until null. "~211" comes back as table 2, index 11.
const char* NextSysTextUnit(const char* text, SysTextUnit& unit)
{
    if (text == nullptr || *text == 0)
        return nullptr;
    unit = SysTextUnit();
    const uint8_t c = uint8_t(*text);
    if (c != '~') {
        unit.glyph = c >= 'a' && c <= 'z' ? uint8_t(c - 32) : c;
        return text + 1;
    }
    unit.word = true;
    // A word cut short by the end of the text stands for nothing, and the walk ends at the terminator.
    for (int32_t i = 1; i <= 3; ++i)
        if (text[i] == 0)
            return text + i;
    if (text[1] >= '0' && text[1] <= '5') {
        unit.table = text[1] - '0';
        // The two characters are not checked to be digits; an index outside its table ends as an
        // empty rectangle in SysWordRect.
        unit.index = (text[2] - '0') * 10 + (text[3] - '0');
    }
    return text + 4;
}

SysRect SysGlyphRect(uint8_t c, int32_t font, float atlasWidth, float atlasHeight)
{
    if (c >= 'a' && c <= 'z')
        c = uint8_t(c - 32);
    const float rowHeight = SysFontRowHeight(font);
    // The blank is placed at the atlas's far corner, outside the image, and only its width counts.
    if (c == ' ')
        return Rect(atlasWidth, atlasHeight, SysFontSpaceWidth(font), rowHeight);
    // Control codes and bytes from 0x80 up are shown as '!', while the characters between '_' and
    // 0x80 that are not letters give an empty rectangle.
    if (c < '!' || c >= 0x80)
        c = '!';
    if (c > '_')
        return SysRect();
    int32_t row = 0;
    while (row < 2 && c >= kRowFirst[row + 1])
        ++row;
    // In font 0 an 'A' is in row 1, column 7: the widths before it add up to 66, so its rectangle
    // is x 66, y 28, 16 wide and 28 high.
    const int32_t column = c - kRowFirst[row];
    const uint8_t* widths = IsLarge(font) ? kLargeWidths[row] : kSmallWidths[row];
    return Rect(SumWidths(widths, 0, column), float(row) * rowHeight, widths[column], rowHeight);
}

SysRect SysWordRect(int32_t table, int32_t index, int32_t font)
{
    const float h = SysFontRowHeight(font);
    switch (table) {
    case 0: {
        if (index < 0 || index >= 30)
            break;
        const uint8_t* widths = IsLarge(font) ? kLargeTable0 : kSmallTable0;
        // Index 20 begins a new row, so its sum starts again from there. Index 22 in font 0 lies
        // at x 32, y 112.
        const int32_t first = index < 20 ? 0 : 20;
        return Rect(SumWidths(widths, first, index), index < 20 ? 3 * h : 4 * h, widths[index], h);
    }
    case 1: {
        if (index < 0 || index >= 3)
            break;
        const uint8_t* table0 = IsLarge(font) ? kLargeTable0 : kSmallTable0;
        const uint8_t* widths = IsLarge(font) ? kLargeTable1 : kSmallTable1;
        // Continues row 4 right after table 0's last picture. In font 0 that is x 154, so index 1
        // lies at 154 + 16 = 170 and is 28 wide.
        return Rect(SumWidths(table0, 20, 30) + SumWidths(widths, 0, index), 4 * h, widths[index], h);
    }
    case 2:
        if (index < 0 || index >= 22)
            break;
        // The icon tables, and tables 4 and 5 below, have fixed places and ignore the font.
        return IconTableRect(index, 140, 172, 0);
    case 3:
        if (index < 0 || index >= 22)
            break;
        return IconTableRect(index, 204, 236, 64);
    case 4:
        if (index < 0 || index >= 7)
            break;
        if (index == 6)
            return Rect(130, 84, 16, 21);
        return Rect(116 + SumWidths(kTable4, 0, index), 42, kTable4[index], 21);
    case 5:
        switch (index) {
        case 0: return Rect(184, 56, 24, 28);
        case 7: return Rect(208, 56, 38, 28);
        case 8: return Rect(246, 56, 32, 28);
        case 9: return Rect(328, 112, 18, 28);
        case 10: return Rect(278, 56, 24, 28);
        default:
            // The widths array begins with index 1, hence the shift by one: index 3 lies at 214 +
            // 16 + 32 = 262.
            if (index >= 1 && index <= 6)
                return Rect(214 + SumWidths(kTable5Row, 0, index - 1), 112, kTable5Row[index - 1], 28);
        }
        break;
    default:
        break;
    }
    return SysRect();
}

SysRect SysUnitRect(const SysTextUnit& unit, int32_t font, float atlasWidth, float atlasHeight)
{
    if (unit.word)
        return SysWordRect(unit.table, unit.index, font);
    return SysGlyphRect(unit.glyph, font, atlasWidth, atlasHeight);
}

float MeasureSysText(const char* text, int32_t font, float scale, int16_t spacing)
{
    float width = 0;
    SysTextUnit unit;
    // Only the width matters, and the blank's is the space width wherever its atlas lies.
    for (const char* p = text; (p = NextSysTextUnit(p, unit)) != nullptr;)
        width += SysUnitRect(unit, font, 0, 0).w * scale + float(spacing);
    return width;
}

float MeasureSysTextHeight(const char* text, int32_t font, float scale)
{
    if (text == nullptr || text[0] == 0)
        return 0;
    // The start of the text alone decides the height: "~205" gives 32, but "A~205" in font 0 gives
    // 28.
    if (text[0] == '~' && text[1] == '2')
        return 32.0f * scale;
    return SysFontRowHeight(font) * scale;
}
