#pragma once
// The reader of parameter texts: runs of tokens in 8-bit text (Shift JIS), where a key is a token that
// begins with '#' and its values are the tokens after it, up to the end marker "#EOF". What a key means
// is the caller's business.
//
// Tokens are separated by 0, TAB, LF, CR and blank. A two-byte character (lead byte 0x81-0x9F or
// 0xE0-0xFC) is always taken whole, so its trail byte is never a separator, quote or line end. "//" where
// a token could begin comments out the rest of the line; inside a bare token it is part of the token. A
// quoted token runs to the next '"' or the end of the text, drops TAB, LF and CR, and keeps the rest.
// Keys and tokens compare byte for byte.
#include "game2/system/data/ParamTextBase.h"

class ParamText : public ParamTextBase<ParamText, char> {
public:
    // Closes any open text, then opens the caller's text, which the reader borrows. With an end marker
    // the text ends at the marker's first occurrence within the first length bytes, and a text without
    // the marker there is not opened: false. Resources are not zero-terminated, so a marker search needs
    // the resource's size: a negative length with a marker is refused (false). Without a marker, the
    // text is length bytes long, or zero-terminated when length is negative.
    bool Open(const char* text, int32_t length, const char* endMarker);

    // The next token as an integer: the number test of ReadFloat, the leading '0's dropped, then the C
    // library's atoi (sign and leading digits, so "@" and "A" read as 0 and "12abc" as 12), saturating at
    // the 32-bit limits. A refused token stays unread and out stays as it was.
    bool ReadInt(int32_t* out);

    // 2 for a lead byte, else 1.
    static int32_t CharLength(uint8_t c);
    static bool StartsPair(char c);

private:
    friend class ParamTextBase<ParamText, char>;
    // At "//": past the next LF (1), or to the end when there is none (-1). 0 when no comment begins here.
    int32_t SkipComment();
};
