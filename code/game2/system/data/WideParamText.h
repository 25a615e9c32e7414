#pragma once
// The parameter-text reader over UTF-16 text: the same tokens, keys and numbers as ParamText in 16-bit
// units, with "//" line comments and "/*" ... "*/" block comments that can be switched off, and no
// two-byte characters. Adds a line skip, a conversion of a token to 8-bit text, and the search for the end
// of a nested block.
#include "game2/system/data/ParamTextBase.h"

class WideParamText : public ParamTextBase<WideParamText, char16_t> {
public:
    static constexpr size_t kShortTokenSize = 256;

    // Closes any open text, then opens the caller's text of byteLength bytes (the zero-terminated text
    // when negative), which the reader borrows. A leading byte-order mark FF FE is skipped (and taken off
    // a given length). With an end marker the text ends at its first occurrence within those units, and
    // a text without it is not opened: false.
    bool Open(const char16_t* text, int32_t byteLength, const char16_t* endMarker);

    // Comments are on for a new reader.
    void SetCommentsEnabled(bool enabled) { commentsOff_ = enabled ? 0 : 1; }

    // Moves the cursor past the next LF; false, not moving, when there is none.
    bool SkipLine();
    // The next token converted as the C library's atoi does, with no test of its first unit; the token is
    // consumed whatever it holds.
    bool ReadInt(int32_t* out);
    // The next token (up to 255 units) as zero-terminated 8-bit text in destination, which holds capacity
    // bytes: printable ASCII as itself; full-width digits and letters, hiragana, katakana and the
    // long-vowel mark as their two-byte Shift JIS codes; any other unit as a blank. What does not fit is
    // left out, a two-byte code whole. False when no token is left.
    bool ReadString(char* destination, size_t capacity);
    // Finds openKey, then reads on with a depth of 1 that a further openKey raises and a closeKey lowers;
    // true with the cursor after the closeKey that brings it to 0. False when openKey is missing or the
    // text ends first.
    bool FindBlockEnd(const char16_t* openKey, const char16_t* closeKey);

    // Swaps the two bytes of each 16-bit unit of the first byteCount bytes (an odd last byte stays).
    static void SwapByteOrder(void* buffer, int32_t byteCount);
    // True when the byteCount bytes at bytes begin with FF FE.
    static bool HasByteOrderMark(const void* bytes, int32_t byteCount);
    // 16-bit text has no two-byte characters.
    static bool StartsPair(char16_t) { return false; }

private:
    friend class ParamTextBase<WideParamText, char16_t>;
    // Unless comments are off: at "//" past the next LF, at "/*" past the next "*/" (1), or to the end when
    // the comment is not closed (-1). 0 when no comment begins here.
    int32_t SkipComment();

    uint8_t commentsOff_ = 0;
};
