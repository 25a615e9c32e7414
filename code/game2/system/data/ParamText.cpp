#include "game2/system/data/ParamText.h"

#include <cstring>

#include "game2/system/util/ByteOrder.h"

bool ParamText::Open(const char* text, int32_t length, const char* endMarker)
{
    Close();
    if (text == nullptr)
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
        units = size_t(static_cast<const char*>(found) - text);
    }
    Borrow(text, int32_t(units));
    return true;
}

int32_t ParamText::CharLength(uint8_t c)
{
    return IsSjisLeadByte(c) ? 2 : 1;
}

bool ParamText::SkipSpace()
{
    while (cursor_ < end_) {
        const char c = *cursor_;
        if (c == '/' && end_ - cursor_ >= 2 && cursor_[1] == '/') {
            cursor_ += 2;
            for (;;) {
                if (cursor_ >= end_)
                    return false;
                if (*cursor_ == '\n') {
                    ++cursor_;
                    break;
                }
                cursor_ += end_ - cursor_ >= 2 ? CharLength(uint8_t(*cursor_)) : 1;
            }
        } else if (!IsNotSpace(c)) {
            while (cursor_ < end_ && !IsNotSpace(*cursor_))
                ++cursor_;
        } else {
            return true;
        }
    }
    return false;
}

bool ParamText::ReadToken(char* destination, size_t capacity)
{
    if (!SkipSpace())
        return false;
    TokenSink<char> token(destination, capacity < kTokenSize ? capacity : kTokenSize);
    const bool quoted = *cursor_ == '"';
    if (quoted)
        ++cursor_;
    while (cursor_ < end_) {
        const char c = *cursor_;
        if (quoted ? c == '"' : !IsNotSpace(c))
            break;
        if (CharLength(uint8_t(c)) == 2 && end_ - cursor_ >= 2) {
            token.PutPair(c, cursor_[1]);
            cursor_ += 2;
            continue;
        }
        if (!quoted || (c != '\t' && c != '\n' && c != '\r'))
            token.Put(c);
        ++cursor_;
    }
    if (quoted && cursor_ < end_)
        ++cursor_; // the closing quote
    token.Finish();
    return true;
}

bool ParamText::ReadInt(int32_t* out)
{
    char token[kTokenSize];
    if (!ReadNumberToken(token))
        return false;
    const int32_t value = DecimalValue(SkipLeadingZeros(token));
    if (out != nullptr)
        *out = value;
    return true;
}
