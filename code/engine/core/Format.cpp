/*
 * Turns printf-style formats into Strings and text into numbers, and supplies bounded string
 * functions that report failure through their result. String::Format passes its arguments to
 * FormatV, which writes into one buffer per thread, so threads do not share formatting state.
 * sprintf_s builds on _vsnprintf_s but leaves nothing behind when the output is cut.
 */
#include "engine/core/Format.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/String.h"
#include "engine/core/UnicodeHelper.h"

namespace {

constexpr uint32_t kFormatBufferSize = 32768;
constexpr uint32_t kNumberTextLimit = 256;

// The thread's format buffer, allocated on its first String::FormatV and returned when the thread ends.
// The pointer is trivially destructible, so a call during the thread's own tear-down still sees a valid
// (null or live) pointer.
thread_local char* tFormatBuffer = nullptr;
struct FormatBufferOwner {
    ~FormatBufferOwner()
    {
        delete[] tFormatBuffer;
        // The null pointer makes a later FormatBuffer call allocate again instead of returning
        // freed storage.
        tFormatBuffer = nullptr;
    }
};

char* FormatBuffer()
{
    if (tFormatBuffer == nullptr) {
        tFormatBuffer = new char[kFormatBufferSize];
        // Constructed on the thread's first pass through here, so the destructor runs only on
        // threads that have had a buffer.
        static thread_local FormatBufferOwner owner;
        (void)owner;
    }
    return tFormatBuffer;
}

bool IsSpaceByte(char b)
{
    return UnicodeHelper::IsWhitespace(UnicodeHelper::FromByte(b));
}

// Copies the first run of non-white-space bytes after leading white space, at most 256 of them.
void CopyNumberText(const char* text, char (&out)[kNumberTextLimit + 1])
{
    while (*text != 0 && IsSpaceByte(*text))
        ++text;
    uint32_t n = 0;
    // The limit leaves out[256] for the terminator. From "12abc 7" this copies "12abc", which atoi
    // reads as 12.
    while (n < kNumberTextLimit && text[n] != 0 && !IsSpaceByte(text[n])) {
        out[n] = text[n];
        ++n;
    }
    out[n] = 0;
}

} // namespace

String String::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    String result = FormatV(format, args);
    va_end(args);
    return result;
}

String String::FormatV(const char* format, va_list args)
{
    char* buffer = FormatBuffer();
    const int written = vsnprintf(buffer, kFormatBufferSize, format, args);
    if (written < 0)
        return String();
    // vsnprintf returns the length of the uncut output, so a result of 40,000 is clamped to the
    // 32,767 bytes actually stored.
    const uint32_t n = uint32_t(written) < kFormatBufferSize ? uint32_t(written) : kFormatBufferSize - 1;
    return String(buffer, n);
}

int32_t String::ToInt() const
{
    return StrToInt(CStr());
}

double String::ToDouble() const
{
    return StrToDouble(CStr());
}

int32_t StrScanf(const char* text, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int fields = vsscanf(text, format, args);
    va_end(args);
    return fields;
}

int32_t StrToInt(const char* text)
{
    char digits[kNumberTextLimit + 1];
    CopyNumberText(text, digits);
    return atoi(digits);
}

double StrToDouble(const char* text)
{
    char digits[kNumberTextLimit + 1];
    CopyNumberText(text, digits);
    return atof(digits);
}

int sprintf_s(char* buffer, size_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // With size - 1 as the count, cut output would stay in the buffer with a result of -1; the
    // check below then empties it.
    const int result = _vsnprintf_s(buffer, size, size == 0 ? 0 : size - 1, format, args);
    va_end(args);
    if (result < 0 && buffer != nullptr && size != 0)
        buffer[0] = 0;
    return result;
}

int strcpy_s(char* to, size_t size, const char* from)
{
    if (to == nullptr || size == 0)
        return EINVAL;
    if (from == nullptr) {
        to[0] = 0;
        return EINVAL;
    }
    const size_t n = strlen(from);
    // The terminator needs a byte too: size 4 takes "abc" but refuses "abcd".
    if (n >= size) {
        to[0] = 0;
        return ERANGE;
    }
    memcpy(to, from, n + 1);
    return 0;
}

int strcat_s(char* to, size_t size, const char* from)
{
    if (to == nullptr || size == 0)
        return EINVAL;
    // strnlen stops at size, so used == size means the destination has no terminator to append at.
    const size_t used = strnlen(to, size);
    if (from == nullptr || used == size) {
        to[0] = 0;
        return EINVAL;
    }
    const size_t n = strlen(from);
    if (n >= size - used) {
        to[0] = 0;
        return ERANGE;
    }
    memcpy(to + used, from, n + 1);
    return 0;
}

int _vsnprintf_s(char* buffer, size_t size, size_t count, const char* format, va_list args)
{
    if (buffer == nullptr || size == 0)
        return -1;
    const bool truncate = count == kTruncate || count < size;
    // For the output "12345" and size 4, count 2 leaves "12", kTruncate leaves "123" and count 4
    // leaves an empty buffer; all three give -1.
    const size_t limit = count == kTruncate ? size - 1 : (count < size ? count : size - 1);
    const int written = vsnprintf(buffer, limit + 1, format, args);
    if (written < 0) {
        buffer[0] = 0;
        return -1;
    }
    if (size_t(written) <= limit)
        return written;
    if (!truncate)
        buffer[0] = 0;
    return -1;
}
