#include "engine/core/Utf.h"

#include <cstring>
#include <memory>

#include "engine/core/WideString.h"

const int8_t Utf8TrailingBytes[256] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5,
};

const uint32_t Utf8Offsets[6] = {0x00000000, 0x00003080, 0x000E2080, 0x03C82080, 0xFA082080, 0x82082080};

const uint8_t Utf8FirstByteMark[7] = {0x00, 0x00, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};

namespace {

constexpr uint32_t kReplacement = 0xFFFD;
constexpr uint32_t kTempUnits = 32768;

bool IsContinuation(uint8_t b)
{
    return (b & 0xC0) == 0x80;
}

uint32_t EncodedLength(uint32_t codePoint)
{
    if (codePoint < 0x80)
        return 1;
    if (codePoint < 0x800)
        return 2;
    if (codePoint < 0x10000)
        return 3;
    return codePoint <= 0x10FFFF ? 4 : 3;
}

// The shifted sum of the n trailing bytes after lead, less the table offset.
uint32_t Accumulate(const uint8_t* p, uint32_t n)
{
    uint32_t value = p[0];
    for (uint32_t i = 1; i <= n; ++i)
        value = (value << 6) + p[i];
    return value - Utf8Offsets[n];
}

// The calling thread's conversion buffer of kTempUnits elements, made on first use and freed when the
// thread ends. The pointer itself is trivially destructible, so a call made during the thread's own
// tear-down still finds a valid (null or live) pointer.
template <typename T>
T* ThreadTempBuffer()
{
    static thread_local T* block = nullptr;
    struct Owner {
        ~Owner()
        {
            delete[] block;
            block = nullptr;
        }
    };
    if (block == nullptr) {
        block = new T[kTempUnits];
        static thread_local Owner owner;
        (void)owner;
    }
    return block;
}

} // namespace

bool Utf8Decode(uint32_t& position, uint32_t& codePoint, const char* text, uint32_t available)
{
    if (available == 0) {
        codePoint = 0;
        return false;
    }
    const auto* p = reinterpret_cast<const uint8_t*>(text) + position;
    const uint8_t lead = p[0];
    codePoint = lead;
    if (lead < 0x80) {
        position += 1;
        return true;
    }
    if (available < 2 || !IsContinuation(p[1]))
        return false;
    if ((lead & 0xE0) != 0xE0) {
        codePoint = uint32_t(lead & 0x1F) << 6 | (p[1] & 0x3F);
        position += 2;
        return true;
    }
    if (available < 3 || !IsContinuation(p[2]))
        return false;
    if ((lead & 0xF0) != 0xF0) {
        codePoint = uint32_t(lead & 0x0F) << 12 | uint32_t(p[1] & 0x3F) << 6 | (p[2] & 0x3F);
        position += 3;
        return true;
    }
    if (available < 4 || lead >= 0xF8 || !IsContinuation(p[3]))
        return false;
    codePoint = uint32_t(lead & 0x07) << 18 | uint32_t(p[1] & 0x3F) << 12 | uint32_t(p[2] & 0x3F) << 6 |
                (p[3] & 0x3F);
    position += 4;
    return true;
}

bool Utf8DecodeAt(uint32_t& position, uint32_t& codePoint, const char* text, uint32_t end)
{
    if (position >= end)
        return false;
    return Utf8Decode(position, codePoint, text, end - position);
}

uint32_t Utf8Reader::Next()
{
    const auto* p = reinterpret_cast<const uint8_t*>(cursor);
    const uint32_t n = uint32_t(Utf8TrailingBytes[p[0]]);
    cursor += n + 1;
    return Accumulate(p, n);
}

uint32_t Utf8Reader::Next(const char* end)
{
    const auto* p = reinterpret_cast<const uint8_t*>(cursor);
    const uint32_t n = uint32_t(Utf8TrailingBytes[p[0]]);
    if (uint32_t(end - cursor) <= n) {
        cursor = end;
        return kReplacement;
    }
    cursor += n + 1;
    return Accumulate(p, n);
}

uint32_t Utf8DecodeFromRange(Utf8Range& range, uint32_t& codePoint)
{
    codePoint = 0;
    if (range.cursor >= range.end)
        return kUtf8AtEnd;
    const uint32_t n = uint32_t(Utf8TrailingBytes[range.cursor[0]]);
    if (uint32_t(range.end - range.cursor) < n + 1)
        return kUtf8Truncated;
    codePoint = Accumulate(range.cursor, n);
    range.cursor += n + 1;
    return kUtf8Ok;
}

uint32_t Utf8Encode(uint32_t codePoint, char* out)
{
    if (codePoint > 0x10FFFF)
        codePoint = kReplacement;
    const uint32_t length = EncodedLength(codePoint);
    auto* bytes = reinterpret_cast<uint8_t*>(out);
    for (uint32_t i = length - 1; i > 0; --i) {
        bytes[i] = uint8_t(0x80 | (codePoint & 0x3F));
        codePoint >>= 6;
    }
    bytes[0] = uint8_t(Utf8FirstByteMark[length] | codePoint);
    return length;
}

uint32_t Utf8EncodeToRange(uint32_t codePoint, Utf8Range& range)
{
    const uint32_t length = EncodedLength(codePoint);
    if (range.cursor > range.end || uint32_t(range.end - range.cursor) < length)
        return kUtf8NoRoom;
    range.cursor += Utf8Encode(codePoint, reinterpret_cast<char*>(range.cursor));
    return kUtf8Ok;
}

uint32_t Utf8LengthOfWide(const char16_t* units, uint32_t count)
{
    uint32_t bytes = 0;
    for (uint32_t i = 0; i < count; ++i)
        bytes += units[i] < 0x80 ? 1 : units[i] < 0x800 ? 2 : 3;
    return bytes;
}

uint32_t Utf8CountCodePoints(const char* text, uint32_t length)
{
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    uint32_t sequences = 0;
    for (uint32_t i = 0; i < length; i += 1 + uint32_t(Utf8TrailingBytes[p[i]]))
        ++sequences;
    return sequences;
}

uint32_t WideToUtf8(const char16_t* units, int32_t count, char* buffer, uint32_t capacity)
{
    if (count == 0)
        return 0;
    const uint32_t n = count < 0 ? WideStrLength(units) : uint32_t(count);
    if (capacity == 0)
        return Utf8LengthOfWide(units, n) + 1;
    uint32_t written = 0;
    for (uint32_t i = 0; i < n; ++i) {
        char scratch[4];
        const uint32_t length = Utf8Encode(units[i], scratch);
        if (length > capacity - written)
            break;
        memcpy(buffer + written, scratch, length);
        written += length;
    }
    if (written < capacity)
        buffer[written] = 0;
    return written;
}

uint32_t Utf8ToWide(const char* text, int32_t length, char16_t* units, uint32_t capacity)
{
    const uint32_t n = length < 0 ? StrLength(text) : uint32_t(length);
    if (capacity == 0)
        return Utf8CountCodePoints(text, n) + 1;
    const char* end = text + n;
    Utf8Reader reader{text};
    uint32_t stored = 0;
    while (reader.cursor < end && stored < capacity)
        units[stored++] = char16_t(reader.Next(end));
    if (stored < capacity)
        units[stored] = 0;
    return stored;
}

const char16_t* Utf8ToWideTemp(const char* text)
{
    char16_t* temp = ThreadTempBuffer<char16_t>();
    const char* end = text + StrLength(text);
    Utf8Reader reader{text};
    uint32_t stored = 0;
    while (reader.cursor < end && stored < kTempUnits - 1)
        temp[stored++] = char16_t(reader.Next(end));
    temp[stored] = 0;
    return temp;
}

const char* WideToUtf8Temp(const char16_t* text)
{
    char* temp = ThreadTempBuffer<char>();
    uint32_t written = WideToUtf8(text, -1, temp, kTempUnits - 1);
    temp[written] = 0;
    return temp;
}
