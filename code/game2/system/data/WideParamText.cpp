/*
 * Opens a caller's UTF-16 text without copying it, so the buffer has to stay alive while it is
 * read. Open settles the range, cut by a byte-order mark and an end marker, and the shared token
 * reader then calls SkipComment as it looks for the next token. ReadInt, ReadString and
 * FindBlockEnd work on the tokens that come back, while SkipLine scans the raw units.
 */
#include "game2/system/data/WideParamText.h"

#include <cstring>

namespace {

size_t TextLength(const char16_t* text)
{
    size_t n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

// The range need not end in a zero, so the unit count bounds the search. An empty marker matches
// at once at the start.
const char16_t* FindUnits(const char16_t* text, size_t units, const char16_t* marker)
{
    const size_t length = TextLength(marker);
    if (length > units)
        return nullptr;
    for (size_t at = 0; at + length <= units; ++at)
        if (memcmp(text + at, marker, length * sizeof(char16_t)) == 0)
            return text + at;
    return nullptr;
}

// The Shift JIS code of the kana, full-width digits and letters and the long-vowel mark; 0 for any other
// unit.
uint16_t ShiftJisCode(char16_t u)
{
    if (u >= 0xFF10 && u <= 0xFF19)
        return uint16_t(0x824F + (u - 0xFF10));
    if (u >= 0xFF21 && u <= 0xFF3A)
        return uint16_t(0x8260 + (u - 0xFF21));
    if (u >= 0xFF41 && u <= 0xFF5A)
        return uint16_t(0x8281 + (u - 0xFF41));
    if (u >= 0x3041 && u <= 0x3093)
        return uint16_t(0x829F + (u - 0x3041));
    if (u >= 0x30A1 && u <= 0x30F6) {
        // Katakana run from trail byte 0x40 on, stepping over 0x7F, which is no trail byte.
        const uint16_t trail = uint16_t(0x40 + (u - 0x30A1));
        // U+30DF lies 0x3E past U+30A1 and gives trail 0x7E, code 0x837E; the next unit, U+30E0,
        // would give 0x7F and becomes 0x8380.
        return uint16_t(0x8300 | (trail >= 0x7F ? trail + 1 : trail));
    }
    if (u == 0x30FC)
        return 0x815B;
    return 0;
}

} // namespace

bool WideParamText::Open(const char16_t* text, int32_t byteLength, const char16_t* endMarker)
{
    Close();
    if (text == nullptr)
        return false;
    if ((byteLength < 0 || byteLength >= 2) && HasByteOrderMark(text, 2)) {
        ++text;
        if (byteLength >= 0)
            byteLength -= 2;
    }
    // An odd last byte is dropped: 7 bytes make 3 units.
    size_t units = byteLength >= 0 ? size_t(byteLength) / 2 : TextLength(text);
    if (units > size_t(INT32_MAX))
        return false;
    if (endMarker != nullptr) {
        // The marker is sought in the raw units, so one inside a comment or a quoted token also
        // ends the text.
        const char16_t* found = FindUnits(text, units, endMarker);
        if (found == nullptr)
            return false;
        units = size_t(found - text);
    }
    Borrow(text, int32_t(units));
    return true;
}

int32_t WideParamText::SkipComment()
{
    if (commentsOff_ != 0 || *cursor_ != '/' || end_ - cursor_ < 2 || (cursor_[1] != '/' && cursor_[1] != '*'))
        return 0;
    const bool line = cursor_[1] == '/';
    // Both opening units are passed first, so the opener's '*' cannot serve as the start of the
    // closing pair.
    cursor_ += 2;
    const char16_t* close = FindUnits(cursor_, size_t(end_ - cursor_), line ? u"\n" : u"*/");
    if (close == nullptr) {
        // With the cursor at the end, later token reads fail too until it is moved back.
        cursor_ = end_;
        return -1;
    }
    cursor_ = close + (line ? 1 : 2);
    return 1;
}

bool WideParamText::SkipLine()
{
    if (cursor_ == nullptr)
        return false;
    const char16_t* lineEnd = FindUnits(cursor_, size_t(end_ - cursor_), u"\n");
    if (lineEnd == nullptr)
        return false;
    cursor_ = lineEnd + 1;
    return true;
}

bool WideParamText::ReadInt(int32_t* out)
{
    char16_t token[kTokenSize];
    if (!ReadToken(token, kTokenSize))
        return false;
    const int32_t value = DecimalValue(token);
    if (out != nullptr)
        *out = value;
    return true;
}

bool WideParamText::ReadString(char* destination, size_t capacity)
{
    char16_t token[kShortTokenSize];
    if (!ReadToken(token, kShortTokenSize))
        return false;
    TokenSink<char> text(destination, capacity);
    for (const char16_t* u = token; *u != 0; ++u) {
        if (*u >= 0x20 && *u <= 0x7E) {
            text.Put(char(*u));
        } else if (const uint16_t code = ShiftJisCode(*u)) {
            text.PutPair(char(code >> 8), char(code & 0xFF));
        } else {
            text.Put(' ');
        }
    }
    text.Finish();
    return true;
}

bool WideParamText::FindBlockEnd(const char16_t* openKey, const char16_t* closeKey)
{
    // closeKey is tested first because FindKey moves the cursor when it succeeds.
    if (closeKey == nullptr || !FindKey(openKey))
        return false;
    char16_t token[kShortTokenSize];
    int32_t depth = 1;
    while (ReadToken(token, kShortTokenSize)) {
        if (TokenEquals(token, openKey)) {
            ++depth;
        } else if (TokenEquals(token, closeKey)) {
            // For open, open, close, close the depth goes 1, 2, 1 and the second close returns.
            if (depth == 1)
                return true;
            --depth;
        }
    }
    // Unlike a failed FindKey, this does not put the cursor back; it now stands at the end of the
    // text.
    return false;
}

void WideParamText::SwapByteOrder(void* buffer, int32_t byteCount)
{
    auto* bytes = static_cast<uint8_t*>(buffer);
    for (int32_t i = 0; i + 1 < byteCount; i += 2) {
        const uint8_t first = bytes[i];
        bytes[i] = bytes[i + 1];
        bytes[i + 1] = first;
    }
}

bool WideParamText::HasByteOrderMark(const void* bytes, int32_t byteCount)
{
    const auto* b = static_cast<const uint8_t*>(bytes);
    return b != nullptr && byteCount >= 2 && b[0] == 0xFF && b[1] == 0xFE;
}
