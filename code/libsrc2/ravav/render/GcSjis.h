#pragma once
// Shift-JIS as the game's text data uses it: one-byte codes, and two-byte codes whose first byte is 0x81 to
// 0x9F or 0xE0 to 0xFC. Conversion to and from UTF-16 follows JIS X 0208 (the full-width minus is U+2212);
// one-byte codes 0xA1 to 0xDF are the half-width katakana, the others keep their value.
#include <cstdint>

inline bool GcSjisIsLead(uint8_t b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The UTF-16 unit of a code (one byte, or lead x 256 + trail); 0 for a two-byte code without one.
uint16_t GcSjisToUtf16(uint16_t code);
// The Shift-JIS code of a UTF-16 unit; 0 when there is none.
uint16_t GcUtf16ToSjis(uint16_t unit);
