/*
 * Supplies the Shift JIS side of the token reader: setting the text's bounds, stepping over whole
 * characters and comments, and reading integers.
 */
#include "game2/system/data/ParamText.h"

#include <cstring>

#include "game2/system/util/ByteOrder.h"

bool ParamText::Open(const char* text, int32_t length, const char* endMarker)
{
    // Closing comes first, so a refused text leaves nothing open.
    Close();
    if (text == nullptr || (endMarker != nullptr && length < 0))
        return false;
    // Resources are not zero-terminated: a marker is searched only inside the bytes the caller vouches for.
    const size_t bound = length >= 0 ? size_t(length) : strlen(text);
    if (bound > size_t(INT32_MAX))
        return false;
    size_t units = bound;
    if (endMarker != nullptr) {
        const void* found = memmem(text, bound, endMarker, strlen(endMarker));
        if (found == nullptr)
            return false;
        // The marker itself is left out: "#A 1 #EOF" with marker "#EOF" gives 5 bytes.
        units = size_t(static_cast<const char*>(found) - text);
    }
    Borrow(text, int32_t(units));
    return true;
}

bool ParamText::StartsPair(char c)
{
    return IsSjisLeadByte(uint8_t(c));
}

int32_t ParamText::CharLength(uint8_t c)
{
    return IsSjisLeadByte(c) ? 2 : 1;
}

int32_t ParamText::SkipComment()
{
    // The cursor must be before the end, as its byte is read before the remaining length is
    // tested.
    if (*cursor_ != '/' || end_ - cursor_ < 2 || cursor_[1] != '/')
        return 0;
    cursor_ += 2;
    for (;;) {
        if (cursor_ >= end_)
            return -1;
        if (*cursor_ == '\n') {
            ++cursor_;
            return 1;
        }
        // A lead byte in the last position counts as 1, so the cursor never passes the end.
        cursor_ += end_ - cursor_ >= 2 ? CharLength(uint8_t(*cursor_)) : 1;
    }
}

bool ParamText::ReadInt(int32_t* out)
{
    char token[kTokenSize];
    if (!ReadNumberToken(token))
        return false;
    const int32_t value = DecimalValue(SkipLeadingZeros(token));
    // With a null out the token is still consumed.
    if (out != nullptr)
        *out = value;
    return true;
}
