/*
 * Turns formatted UTF-8 text into glyph codes and writes them, with a colour, into a fixed
 * character grid. Both print calls format into a stack buffer and pass it to GcDebugTextConvert,
 * which looks Japanese characters up in a table built on first use and passes ASCII through.
 * GcDebugPrintAt alone stores the codes, one per cell, in the colour set last by
 * GcDebugTextSetColor. The font texture and the two print styles are separate state that
 * conversion and grid do not consult; GcDebugFontInit must run before the font texture holds an
 * image.
 */
#include "libsrc2/ravav/render/GcDebugText.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "console/gx/GxTexCache.h"
#include "libsrc2/ravav/file/GcLz.h"

// Both arrays start zeroed. GcDebugTextClear fills the codes with spaces but leaves the colours
// alone, so a cell's colour means something only once GcDebugPrintAt has written that cell.
uint16_t GcDebugGrid[kGcDebugRows][kGcDebugColumns + 1];
uint32_t GcDebugGridColours[kGcDebugRows][kGcDebugColumns + 1];

namespace {

// Compressed font image; its unpacked size is read from the data itself in GcDebugFontInit.
const uint8_t kDebugFont[] = {
#include "libsrc2/ravav/render/GcDebugFontData.inc"
};

constexpr uint16_t kUnknown = 0x2A;
constexpr uint8_t kVoiced = 0xF4, kSemiVoiced = 0xF5;

GcTexture g_fontTexture;
// Null until the first GcDebugFontInit. A non-null value tells a later call that an earlier font
// must be released first.
uint8_t* g_fontMemory = nullptr;
int32_t g_styleInUse = 0;
GcDebugPrintStyle g_style1 = {0xAAAAAAFFu, 255, 12};
GcDebugPrintStyle g_style2 = {0xAAAAAAFFu, 255, 16};
uint32_t g_gridColour = 0xFFFFFFFFu;

// A record of the conversion table: a UTF-8 sequence (zero padded) and its one or two code bytes.
struct Conversion {
    uint8_t utf8[4];
    uint8_t first;
    uint8_t second;
};

// Encodes the code point as UTF-8 so that lookups can compare raw bytes. U+3042 gives 3, 1 and 2
// for the three bit groups, hence the bytes E3 81 82; the fourth byte stays 0.
Conversion Record(uint32_t codePoint, uint8_t first, uint8_t second = 0)
{
    Conversion r = {{0, 0, 0, 0}, first, second};
    // Every code point here lies in the three-byte range.
    r.utf8[0] = uint8_t(0xE0 | codePoint >> 12);
    r.utf8[1] = uint8_t(0x80 | (codePoint >> 6 & 0x3F));
    r.utf8[2] = uint8_t(0x80 | (codePoint & 0x3F));
    return r;
}

// The kana in the order of their plain forms with what each takes: 0 plain, 1 has a voiced form (+1 in
// the code chart), 2 has voiced (+1) and semi-voiced (+2) forms.
struct KanaRow {
    uint32_t plain;
    uint8_t variants;
};

constexpr uint8_t kPlain = 0, kVoicedForm = 1, kBothForms = 2;

// The 46 kana from a to n (the small forms come separately): code point offsets from the block's "a"
// (U+3042 or U+30A2) and which voiced forms follow each.
const KanaRow kKana[] = {
    {0x00, kPlain},     {0x02, kPlain},     {0x04, kPlain},     {0x06, kPlain},     {0x08, kPlain},
    {0x09, kVoicedForm}, {0x0B, kVoicedForm}, {0x0D, kVoicedForm}, {0x0F, kVoicedForm}, {0x11, kVoicedForm},
    {0x13, kVoicedForm}, {0x15, kVoicedForm}, {0x17, kVoicedForm}, {0x19, kVoicedForm}, {0x1B, kVoicedForm},
    {0x1D, kVoicedForm}, {0x1F, kVoicedForm}, {0x22, kVoicedForm}, {0x24, kVoicedForm}, {0x26, kVoicedForm},
    {0x28, kPlain},     {0x29, kPlain},     {0x2A, kPlain},     {0x2B, kPlain},     {0x2C, kPlain},
    {0x2D, kBothForms}, {0x30, kBothForms}, {0x33, kBothForms}, {0x36, kBothForms}, {0x39, kBothForms},
    {0x3C, kPlain},     {0x3D, kPlain},     {0x3E, kPlain},     {0x3F, kPlain},     {0x40, kPlain},
    {0x42, kPlain},     {0x44, kPlain},     {0x46, kPlain},     {0x47, kPlain},     {0x48, kPlain},
    {0x49, kPlain},     {0x4A, kPlain},     {0x4B, kPlain},     {0x4D, kPlain},     {0x50, kPlain},
    {0x51, kPlain},
};

// Index of wo in kKana. The katakana loop skips it, and each later entry then sits one code lower
// than its index suggests.
constexpr uint32_t kWo = 44;

void AddKana(std::vector<Conversion>& table, uint32_t base, uint8_t code)
{
    table.push_back(Record(base, code));
}

// The 270 records in table order, ended by a zero record.
std::vector<Conversion> BuildTable()
{
    // The parts add up to 95 full-width ASCII records, 89 for katakana and punctuation, 80 for
    // hiragana and 6 for symbols, 270 in all. A change to any part changes that total.
    std::vector<Conversion> table;
    // Full-width ASCII, with the five forms that have other code points in their places.
    for (uint32_t code = 0x21; code <= 0x7D; ++code) {
        switch (code) {
        case 0x22:
            table.push_back(Record(0x201D, 0x22));
            break;
        case 0x27:
            table.push_back(Record(0x2019, 0x27));
            break;
        case 0x2D:
            table.push_back(Record(0x2212, 0x2D));
            break;
        case 0x5C:
            table.push_back(Record(0xFFE5, 0x5C));
            break;
        case 0x60:
            table.push_back(Record(0x2018, 0x60));
            break;
        default:
            // Full-width forms run parallel to ASCII: code 0x41 gives U+FF21, the full-width A.
            table.push_back(Record(0xFF00 + code - 0x20, uint8_t(code)));
        }
    }
    table.push_back(Record(0x301C, 0x7E));
    table.push_back(Record(0x3000, 0x20));

    // Katakana: the plain forms to the half-width codes 0xB1 to 0xDD, voiced forms as the plain code and
    // the mark. Wo (entry 44) has its half-width code apart, at 0xA6.
    for (uint32_t i = 0; i < 46; ++i) {
        if (i == kWo)
            continue;
        const uint32_t plain = 0x30A2 + kKana[i].plain;
        // The first entry gets 0xB1 and entry 43 gets 0xDC. Entry 45 gets 0xB0 + 45 = 0xDD, which
        // closes the gap left by wo.
        const uint8_t code = uint8_t(i < kWo ? 0xB1 + i : 0xB0 + i);
        AddKana(table, plain, code);
        if (kKana[i].variants >= kVoicedForm)
            table.push_back(Record(plain + 1, code, kVoiced));
        if (kKana[i].variants == kBothForms)
            table.push_back(Record(plain + 2, code, kSemiVoiced));
    }
    // The voiced u does not directly follow its plain form in the code chart, so the +1 rule
    // cannot produce it. It is added by hand with u's code 0xB3 and the mark.
    table.push_back(Record(0x30F4, 0xB3, kVoiced));
    table.push_back(Record(0x30F2, 0xA6));
    const uint32_t smallKatakana[9] = {0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5, 0x30E7, 0x30C3};
    for (uint32_t i = 0; i < 9; ++i)
        table.push_back(Record(smallKatakana[i], uint8_t(0xA7 + i)));
    table.push_back(Record(0x30FC, 0xB0));
    const uint32_t punctuation[5] = {0x3002, 0x300C, 0x300D, 0x3001, 0x30FB};
    for (uint32_t i = 0; i < 5; ++i)
        table.push_back(Record(punctuation[i], uint8_t(0xA1 + i)));
    table.push_back(Record(0x309B, 0xDE));
    table.push_back(Record(0x309C, 0xDF));

    // Hiragana in syllabary order: a to ho at 0x80, ma to n at 0xE0.
    for (uint32_t i = 0; i < 46; ++i) {
        const uint32_t plain = 0x3042 + kKana[i].plain;
        // The codes come in two blocks: entry 29 (ho) gets 0x9D, and entry 30 (ma) starts again at
        // 0xE0, up to 0xEF for n.
        const uint8_t code = uint8_t(i < 30 ? 0x80 + i : 0xE0 + (i - 30));
        AddKana(table, plain, code);
        if (kKana[i].variants >= kVoicedForm)
            table.push_back(Record(plain + 1, code, kVoiced));
        if (kKana[i].variants == kBothForms)
            table.push_back(Record(plain + 2, code, kSemiVoiced));
    }
    const uint32_t smallVowels[5] = {0x3041, 0x3043, 0x3045, 0x3047, 0x3049};
    // These are the same codes as the small katakana vowels, so both scripts give the same glyph
    // here.
    for (uint32_t i = 0; i < 5; ++i)
        table.push_back(Record(smallVowels[i], uint8_t(0xA7 + i)));
    const uint32_t smallY[3] = {0x3083, 0x3085, 0x3087};
    for (uint32_t i = 0; i < 3; ++i)
        table.push_back(Record(smallY[i], uint8_t(0xF0 + i)));
    table.push_back(Record(0x3063, 0xF3));

    table.push_back(Record(0x2026, 0xF6));
    table.push_back(Record(0x2191, 0xF6));
    table.push_back(Record(0x2193, 0xF7));
    table.push_back(Record(0x2192, 0xF8));
    table.push_back(Record(0x2190, 0xF9));
    table.push_back(Record(0x529B, 0xB6));
    // The zero lead byte of this record is what stops the search in GcDebugTextConvert.
    table.push_back(Conversion{});
    return table;
}

const std::vector<Conversion>& Table()
{
    // Built once, at the first character that needs a lookup, and kept for the rest of the run.
    static const std::vector<Conversion> table = BuildTable();
    return table;
}

// The byte length of a character starting at p (within the bytes left) by UTF-8's lead and continuation
// bytes; 1 for anything that is not a whole sequence.
uint32_t SequenceLength(const uint8_t* p, uint32_t left)
{
    uint32_t length = 1;
    if ((p[0] & 0xE0) == 0xC0)
        length = 2;
    else if ((p[0] & 0xF0) == 0xE0)
        length = 3;
    else if ((p[0] & 0xF8) == 0xF0)
        length = 4;
    // Checked before the continuation bytes are read, so a sequence cut off by the end of the text
    // is not read past its end.
    if (length > left)
        return 1;
    for (uint32_t i = 1; i < length; ++i)
        if ((p[i] & 0xC0) != 0x80)
            return 1;
    return length;
}

} // namespace

// May be called again: the previous font memory is dropped and the texture object is rebuilt in
// place, so the pointer from GcDebugFontTexture keeps its value.
bool GcDebugFontInit()
{
    if (g_fontMemory != nullptr) {
        // Unregistering comes before the free, so the texture cache does not keep a registration
        // for memory already given back.
        GxUnregisterTextureMemory(g_fontMemory);
        std::free(g_fontMemory);
    }
    uint32_t size = GcLzRawSize(kDebugFont);
    // Keeps the allocation and its registration non-empty when the data reports no size.
    if (size == 0)
        size = 4;
    g_fontMemory = static_cast<uint8_t*>(std::calloc(size, 1));
    GxRegisterTextureMemory(g_fontMemory, size);
    GcLzDecodeSized(kDebugFont, sizeof kDebugFont, g_fontMemory);
    g_fontTexture = GcTexture();
    GcTexture::InitFromImage(reinterpret_cast<GcTextureImage*>(g_fontMemory), &g_fontTexture, 0, 1, 0, false, size);
    g_styleInUse = 1;
    return true;
}

GcTexture* GcDebugFontTexture()
{
    return &g_fontTexture;
}

int32_t GcDebugPrintStyleInUse()
{
    return g_styleInUse;
}

void GcDebugSelectPrintStyle(int32_t style)
{
    g_styleInUse = style;
}

uint32_t GcDebugSetStyle1Colour(uint32_t colour)
{
    const uint32_t old = g_style1.colour;
    g_style1.colour = colour;
    return old;
}

void GcDebugSetStyle1Value(uint8_t value)
{
    g_style1.value = value;
}

int32_t GcDebugSetStyle1Size(int32_t size)
{
    const int32_t old = g_style1.size;
    g_style1.size = size;
    return old;
}

int32_t GcDebugStyle1Size()
{
    return g_style1.size;
}

uint32_t GcDebugSetStyle2Colour(uint32_t colour)
{
    const uint32_t old = g_style2.colour;
    g_style2.colour = colour;
    return old;
}

void GcDebugSetStyle2Value(uint8_t value)
{
    g_style2.value = value;
}

// Returns the stored size, which is already scaled, unlike the style 1 setter, which stores its
// argument unchanged. A call with 20 stores 17, and the next call returns 17.
int32_t GcDebugSetStyle2Size(int32_t size)
{
    const int32_t old = g_style2.size;
    g_style2.size = int32_t(float(size) * 0.88f);
    return old;
}

int32_t GcDebugStyle2Size()
{
    return g_style2.size;
}

// Each step consumes at least one byte and writes one code, so the output can't hold more codes
// than the input has bytes. That bound is why kGcDebugMaxCodes + 1 entries are enough, end mark
// included.
int32_t GcDebugTextConvert(const char* text, uint16_t* output, int32_t* visible)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);
    uint32_t length = 0;
    while (length < kGcDebugMaxCodes && bytes[length] != 0)
        ++length;
    int32_t count = 0, cells = 0;
    for (uint32_t at = 0; at < length;) {
        const uint8_t b = bytes[at];
        uint16_t code = b;
        uint32_t step = 1;
        // A space produces a code but counts as no visible cell.
        int32_t width = b == 0x20 ? 0 : 1;
        // Bytes outside these two ranges, ASCII among them, become their own code one at a time
        // without a table lookup.
        if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) {
            step = SequenceLength(bytes + at, length - at);
            code = kUnknown;
            for (const Conversion& r : Table()) {
                if (r.utf8[0] == 0)
                    break;
                // Records have a zero fourth byte, so a whole four-byte character matches none of
                // them and comes out as a single kUnknown.
                if (std::memcmp(r.utf8, bytes + at, step) == 0) {
                    // Katakana ga has the record 0xB6 with 0xF4, which packs to 0xF4B6: one code
                    // in the output, but two visible cells because of the mark.
                    code = uint16_t(r.first | r.second << 8);
                    width = r.second != 0 ? 2 : 1;
                    break;
                }
            }
        }
        output[count++] = code;
        cells += width;
        at += step;
    }
    output[count] = 0;
    if (visible != nullptr)
        *visible = cells;
    return count;
}

// The two position arguments are ignored. Text beyond 255 bytes is cut by the formatting, and the
// caller gets only the code count.
int32_t GcDebugPrint(int32_t, int32_t, const char* format, ...)
{
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    uint16_t codes[kGcDebugMaxCodes + 1];
    return GcDebugTextConvert(text, codes, nullptr);
}

void GcDebugTextClear()
{
    for (auto& row : GcDebugGrid) {
        for (uint32_t column = 0; column < kGcDebugColumns; ++column)
            row[column] = 0x20;
        row[kGcDebugColumns] = 0;
    }
}

bool GcDebugTextReset()
{
    GcDebugTextClear();
    g_gridColour = 0xFFFFFFFFu;
    return true;
}

void GcDebugTextSetColor(uint32_t colour)
{
    g_gridColour = colour;
}

int32_t GcDebugPrintAt(int32_t column, int32_t row, const char* format, ...)
{
    // Taken as unsigned, a negative row lies past the grid's end like a row of 30 or more.
    if (uint32_t(row) >= kGcDebugRows)
        return 0;
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    uint16_t codes[kGcDebugMaxCodes + 1];
    const int32_t count = GcDebugTextConvert(text, codes, nullptr);
    for (int32_t j = 0; j < count; ++j) {
        // The unsigned sum also handles a negative column: with column -3 the first three codes
        // wrap to huge values and are skipped, and the fourth lands in cell 0. The return value
        // still counts the skipped codes.
        const uint32_t cell = uint32_t(column) + uint32_t(j);
        if (cell < kGcDebugColumns) {
            GcDebugGrid[row][cell] = codes[j];
            GcDebugGridColours[row][cell] = g_gridColour;
        }
    }
    return count;
}
