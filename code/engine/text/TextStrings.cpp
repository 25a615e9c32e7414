/*
 * Scans text in place with moving pointers: one function skips blanks code point by code point,
 * the other cuts UTF-16 text at line feeds.
 */
#include "engine/text/TextStrings.h"

#include "engine/core/UnicodeHelper.h"
#include "engine/core/Utf.h"

namespace {

bool IsBlank(uint32_t c)
{
    // The range test must come before the cast: U+10020 cut to 16 bits would become U+0020, a
    // space.
    return c <= 0xFFFF && UnicodeHelper::IsWhitespace(uint16_t(c));
}

} // namespace

uint32_t SkipBlanks(const String& text, uint32_t offset)
{
    if (offset >= text.Length())
        return offset;
    const char* start = text.CStr();
    const char* end = start + text.Length();
    Utf8Reader reader{start + offset};
    while (reader.cursor < end) {
        // Kept from before the decode, because Next moves the cursor past the code point whose
        // offset is wanted.
        const char* at = reader.cursor;
        const uint32_t c = reader.Next(end);
        if (c == 0 || !IsBlank(c))
            return uint32_t(at - start);
    }
    return text.Length();
}

uint32_t SplitTrimmedLines(const char16_t* text, Array<WideString>& lines)
{
    const char16_t* start = text;
    for (const char16_t* at = text;; ++at) {
        if (*at != u'\n' && *at != 0)
            continue;
        // "a\n\nb\n" gives "a", "b" and "": the blank middle line is dropped, the end adds the
        // empty string.
        const WideString piece = WideString(start, uint32_t(at - start)).Trim();
        if (!piece.IsEmpty())
            lines.Append(piece);
        if (*at == 0)
            break;
        start = at + 1;
        if (*start == 0) {
            lines.Append(WideString());
            break;
        }
    }
    return lines.Count();
}
