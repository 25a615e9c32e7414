#pragma once
// The game library's debug text: a built-in debug font, two print styles, a print call and a text grid of
// 30 rows by 85 columns with a colour per cell. Game code prints status lines through it every frame and
// reads the results; nothing in this program displays the grid or the font. Text is UTF-8 whose Japanese
// characters map to the debug font's single-byte code page through a conversion table; a glyph code is
// that byte with an optional second code (0xF4 voiced, 0xF5 semi-voiced mark) in its high byte. Main
// thread only.
#include <cstdint>

#include "libsrc2/ravav/render/GcTexture.h"

constexpr uint32_t kGcDebugRows = 30;
constexpr uint32_t kGcDebugColumns = 85;
// The most codes GcDebugTextConvert writes before its end mark.
constexpr uint32_t kGcDebugMaxCodes = 1024;

struct GcDebugPrintStyle {
    uint32_t colour;
    uint8_t value;
    int32_t size;
};

// The grid: each row's 85 codes and a 0, and a colour per cell.
extern uint16_t GcDebugGrid[kGcDebugRows][kGcDebugColumns + 1];
extern uint32_t GcDebugGridColours[kGcDebugRows][kGcDebugColumns + 1];

// Unpacks the debug font into memory registered with the texture cache, binds its texture and selects print
// style 1; true.
bool GcDebugFontInit();
GcTexture* GcDebugFontTexture();
// The print style selected last (1 or 2).
int32_t GcDebugPrintStyleInUse();
void GcDebugSelectPrintStyle(int32_t style);

uint32_t GcDebugSetStyle1Colour(uint32_t colour);
void GcDebugSetStyle1Value(uint8_t value);
int32_t GcDebugSetStyle1Size(int32_t size);
int32_t GcDebugStyle1Size();
uint32_t GcDebugSetStyle2Colour(uint32_t colour);
void GcDebugSetStyle2Value(uint8_t value);
// Stores trunc(size x 0.88).
int32_t GcDebugSetStyle2Size(int32_t size);
int32_t GcDebugStyle2Size();

// Converts at most 1024 bytes of text up to its first zero into glyph codes ended by a 0 code (output holds
// kGcDebugMaxCodes + 1); returns the number of codes and, when asked, the count of visible cells.
int32_t GcDebugTextConvert(const char* text, uint16_t* output, int32_t* visible);
// Formats into 256 bytes and converts; the codes are not kept.
int32_t GcDebugPrint(int32_t x, int32_t y, const char* format, ...);
void GcDebugTextClear();
bool GcDebugTextReset();
void GcDebugTextSetColor(uint32_t colour);
// Formats into 512 bytes and stores the codes from (row, column) on with the current colour; cells past the
// row's end and rows outside the grid (negative ones included) are not written. Returns the number of codes,
// 0 for a row outside the grid.
int32_t GcDebugPrintAt(int32_t column, int32_t row, const char* format, ...);
