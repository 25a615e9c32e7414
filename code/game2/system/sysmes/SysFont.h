#pragma once
// The system font: three atlases of the global archive holding the printable ASCII characters "!" to "_"
// (letters a-z are drawn as capitals) and image words. An image word is "~" followed by a table digit T and
// a two-digit index NN ("~210"), and stands for one picture (a button icon, an arrow) in the atlas of the
// font being drawn. Font 0 is large; fonts 1 and 2 are small and share one layout.
//
// Every walk of a system text stops at its terminating zero, also inside a word cut short by it, which
// then stands for nothing.
#include <cstdint>

// In atlas pixels.
struct SysRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
};

constexpr int32_t kSysFontCount = 3;
extern const char* const kSysFontImages[kSysFontCount];

// 28 for font 0, else 21.
float SysFontRowHeight(int32_t font);
// 10 for font 0, else 5.
float SysFontSpaceWidth(int32_t font);

// One step of a walk: a glyph, or an image word that counts as one character.
struct SysTextUnit {
    uint8_t glyph = 0; // upper-cased
    bool word = false;
    int32_t table = -1; // -1 for a word cut short by the end of the text
    int32_t index = 0;
};
// Reads the unit at text; returns where the next one begins, or null at the end of the text.
const char* NextSysTextUnit(const char* text, SysTextUnit& unit);

// The glyph of c in a font whose atlas is atlasWidth x atlasHeight: the blank lies outside the atlas (it
// advances by the font's space width and is never drawn), other bytes below "!" and bytes from 0x80 take
// the rectangle of "!", and the bytes above "_" an empty one.
SysRect SysGlyphRect(uint8_t c, int32_t font, float atlasWidth, float atlasHeight);
// The picture of word table (0 to 5) and index; empty for a table or index no table has.
SysRect SysWordRect(int32_t table, int32_t index, int32_t font);
SysRect SysUnitRect(const SysTextUnit& unit, int32_t font, float atlasWidth, float atlasHeight);

// The sum over the text's characters and words of w x scale + spacing.
float MeasureSysText(const char* text, int32_t font, float scale, int16_t spacing);
// 0 for an empty text; 32 x scale when it begins with a picture of table 2 ("~2"); else the font's row
// height x scale.
float MeasureSysTextHeight(const char* text, int32_t font, float scale);
