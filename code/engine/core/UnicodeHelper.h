#pragma once
// Character properties of the Basic Multilingual Plane from constant tables. A lookup is two table reads
// and an add: the attribute word of c is compressedAttributeIndicesAndFlags[(blockOffsets[c >> 4] + c)
// mod 65536]; bits 0-4 are the general category, bit 5 noBreak, bit 6 mirrored, bits 7-15 the index of
// the property record (directionality, case offsets, numeric value). 8-bit text is looked up one byte at
// a time after sign extension, so bytes 0x80-0xFF read U+FF80-U+FFFF and are never white space or
// case-mapped: case-insensitive compares stay exact on the bytes of UTF-8 sequences.
#include <cstdint>

enum UnicodeCategory : uint32_t {
    kCatCn, kCatLu, kCatLl, kCatLt, kCatLm, kCatLo, kCatMn, kCatMe, kCatMc, kCatNd, kCatNl,
    kCatNo, kCatZs, kCatZl, kCatZp, kCatCc, kCatCf, kCatXx, kCatCo, kCatCs, kCatPd, kCatPs,
    kCatPe, kCatPc, kCatPo, kCatSm, kCatSc, kCatSk, kCatSo, kCatPi, kCatPf, kCategoryCount
};

class UnicodeHelper {
public:
    static constexpr uint16_t kNoBreak = 0x20;
    static constexpr uint16_t kMirrored = 0x40;

    static uint16_t Attributes(uint16_t c)
    {
        return compressedAttributeIndicesAndFlags[uint16_t(blockOffsets[c >> 4] + c)];
    }
    static uint32_t Record(uint16_t c) { return Attributes(c) >> 7; }

    static uint32_t Category(uint16_t c) { return Attributes(c) & 0x1F; }
    static bool IsLetter(uint16_t c)
    {
        uint32_t cat = Category(c);
        return cat >= kCatLu && cat <= kCatLo;
    }
    static bool IsDigit(uint16_t c) { return Category(c) == kCatNd; }
    static bool IsLetterOrDigit(uint16_t c) { return IsLetter(c) || IsDigit(c); }
    static bool IsWhitespace(uint16_t c);
    static uint16_t ToLower(uint16_t c) { return uint16_t(c + lowerMapOffset[Record(c)]); }
    static uint16_t ToUpper(uint16_t c) { return uint16_t(c + upperMapOffset[Record(c)]); }
    // A digit or number value, 10-35 for the Latin letters, -1 none, -2 not a whole number.
    static int32_t NumericValue(uint16_t c) { return numericValue[Record(c)]; }
    // The value of c as a digit of radix (Lu, Ll or Nd only), or -1.
    static int32_t DigitValue(uint16_t c, uint32_t radix);
    // The small line-break rule for Japanese and Western punctuation.
    static bool CanBreakBetween(uint16_t previous, uint16_t next);

    // Widens a byte of 8-bit text to a code unit by sign extension.
    static uint16_t FromByte(char b) { return uint16_t(int16_t(int8_t(b))); }

#include "engine/core/UnicodeTables.h"
};
