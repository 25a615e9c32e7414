#pragma once
// Copies of text into the fixed-size name fields of the game's records. Both fill the whole field: the bytes
// the text leaves are zero, so a field compares and hashes the same however it was filled before.
#include <cstddef>
#include <cstring>

// The field always ends in a zero: a text of size bytes or more is cut to size - 1. A null text clears it.
inline void CopyTerminatedText(char* to, size_t size, const char* from)
{
    if (size == 0)
        return;
    const size_t length = from != nullptr ? strnlen(from, size - 1) : 0;
    std::memcpy(to, from != nullptr ? from : "", length);
    std::memset(to + length, 0, size - length);
}

// A packed field holds up to size bytes of the text with no terminator when the text fills it (the names
// of fixed-width records and keys). A null text clears it.
inline void CopyPackedText(char* to, size_t size, const char* from)
{
    const size_t length = from != nullptr ? strnlen(from, size) : 0;
    std::memcpy(to, from != nullptr ? from : "", length);
    std::memset(to + length, 0, size - length);
}
