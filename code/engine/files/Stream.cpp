/*
 * Moves bytes, lines, numbers and text through a File from wherever its position stands, so a
 * reader must call these functions in the order the writer used. ReadByte and ReadUnit do the
 * stepping for the line and number readers, and WriteText and ReadText put a base-128 length in
 * front of the bytes. Nothing is kept between calls but the File's own position, and a failed read
 * does not move that position back.
 */
#include "engine/files/Stream.h"

#include <cstdlib>
#include <cstring>

namespace {

// Bytes between the position and the end, 0 when the position is past it.
uint64_t Remaining(File& file)
{
    uint64_t length = file.GetLength();
    uint64_t position = file.Tell();
    return length > position ? length - position : 0;
}

// Anything but a count of 1 is taken as the end, so an error result ends a line or number just as
// the end of the stream does.
bool ReadByte(File& file, uint8_t& b)
{
    return file.Read(&b, 1) == 1;
}

bool ReadUnit(File& file, char16_t& unit)
{
    uint8_t bytes[2];
    if (file.Read(bytes, 2) != 2)
        return false;
    // Bytes 12 34 (hex) give 0x1234 with byteSwap set and 0x3412 without.
    unit = file.byteSwap ? char16_t((bytes[0] << 8) | bytes[1]) : char16_t(bytes[0] | (bytes[1] << 8));
    return true;
}

} // namespace

namespace Stream {

int32_t ReadAll(File& file, ByteBuffer& out, int32_t n)
{
    if (n < 0) {
        uint64_t rest = Remaining(file);
        if (rest == 0)
            return 0;
        n = rest > 0x7FFFFFFF ? 0x7FFFFFFF : int32_t(rest);
    }
    if (n == 0)
        return 0;
    out.Resize(uint32_t(n));
    // A buffer that did not reach the wanted size shows a failed Resize, and nothing is read into
    // it.
    if (out.size != uint32_t(n))
        return 0;
    return int32_t(file.Read(out.data, uint32_t(n)));
}

String ReadAllText(File& file)
{
    uint64_t length = file.GetLength();
    // The upper limit keeps length + 2 within 0x7FFFFFFF.
    if (length < 1 || length > 0x7FFFFFFD)
        return String();
    auto* temporary = static_cast<char*>(malloc(size_t(length) + 2));
    if (temporary == nullptr)
        return String();
    uint32_t got = file.Read(temporary, uint32_t(length));
    // A count above the request can only be an error value, not a number of bytes in the buffer.
    String text = got <= length ? String(temporary, got) : String();
    free(temporary);
    return text;
}

WideString ReadWideText(File& file, int32_t n)
{
    if (n < 0) {
        uint64_t length = file.GetLength();
        n = length > 0x7FFFFFFF ? 0x7FFFFFFF : int32_t(length);
    }
    if (n <= 0)
        return WideString();
    auto* bytes = static_cast<uint8_t*>(malloc(size_t(n)));
    if (bytes == nullptr)
        return WideString();
    uint32_t got = file.Read(bytes, uint32_t(n));
    WideString text;
    // An odd last byte is dropped: 5 bytes read give 2 units.
    if (got <= uint32_t(n) && got >= 2) {
        uint32_t units = got / 2;
        char16_t* out = text.Allocate(units);
        for (uint32_t i = 0; i < units; ++i)
            out[i] = char16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
    free(bytes);
    return text;
}

int32_t CopyFrom(File& file, File& source, int32_t n)
{
    constexpr uint32_t kStep = 32768;
    uint32_t remaining = n < 0 ? 0x7FFFFFFFu : uint32_t(n);
    auto* buffer = static_cast<uint8_t*>(malloc(kStep));
    if (buffer == nullptr)
        return 0;
    int32_t total = 0;
    while (remaining != 0) {
        // The signed cast turns a result above 0x7FFFFFFF negative, so the test below stops on
        // such a value as it does on 0.
        int32_t got = int32_t(source.Read(buffer, remaining < kStep ? remaining : kStep));
        if (got < 1)
            break;
        int32_t put = int32_t(file.Write(buffer, uint32_t(got)));
        if (put < 1)
            break;
        total += put;
        remaining -= uint32_t(got);
    }
    free(buffer);
    return total;
}

uint32_t PadTo(File& file, uint32_t alignment)
{
    uint32_t position = uint32_t(file.Tell());
    if (alignment == 0 || (alignment & (alignment - 1)) != 0)
        return position;
    // The outer mask turns a full step into none: with alignment 8, position 13 gives 8 - 5 = 3
    // bytes, and position 16 gives 8 & 7 = 0.
    uint32_t pad = (alignment - (position & (alignment - 1))) & (alignment - 1);
    static const uint8_t zeros[256] = {};
    while (pad != 0) {
        uint32_t step = pad < sizeof zeros ? pad : uint32_t(sizeof zeros);
        uint32_t put = file.Write(zeros, step);
        if (put == 0 || put > step)
            break;
        pad -= put;
    }
    return uint32_t(file.Tell());
}

bool ReadLine(File& file, char* buffer, int32_t size)
{
    if (size < 1)
        return true;
    int32_t used = 0;
    uint8_t b;
    // The room test comes first, so a full buffer takes no further byte from the stream and the
    // next call goes on exactly there.
    while (used < size - 1 && ReadByte(file, b)) {
        if (b == '\r')
            continue;
        if (b == '\n')
            break;
        buffer[used++] = char(b);
    }
    buffer[used] = 0;
    return true;
}

bool ReadLine(File& file, String& line)
{
    ByteArray bytes;
    bool any = false;
    uint8_t b;
    while (ReadByte(file, b)) {
        // Set before the byte is looked at, so a blank line counts as a line: "a\n\n" gives "a",
        // then an empty line, then false.
        any = true;
        if (b == '\r')
            continue;
        if (b == '\n')
            break;
        bytes.Append(b);
    }
    line = String(reinterpret_cast<const char*>(bytes.Data()), bytes.Count());
    return any;
}

bool ReadLineWide(File& file, WideString& line)
{
    Array<char16_t> units;
    bool any = false;
    char16_t unit;
    while (ReadUnit(file, unit)) {
        any = true;
        if (unit == 13)
            continue;
        if (unit == 10)
            break;
        units.Append(unit);
    }
    line = WideString(units.begin(), units.Count());
    return any;
}

bool ReadU16(File& file, uint16_t& out)
{
    char16_t unit;
    if (!ReadUnit(file, unit))
        return false;
    out = uint16_t(unit);
    return true;
}

bool ReadU32(File& file, uint32_t& out)
{
    uint8_t b[4];
    if (file.Read(b, 4) != 4)
        return false;
    out = file.byteSwap ? uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3]
                        : uint32_t(b[3]) << 24 | uint32_t(b[2]) << 16 | uint32_t(b[1]) << 8 | b[0];
    return true;
}

bool WriteU16(File& file, uint16_t value)
{
    const uint8_t b[2] = {uint8_t(value), uint8_t(value >> 8)};
    const uint8_t swapped[2] = {b[1], b[0]};
    return file.Write(file.byteSwap ? swapped : b, 2) == 2;
}

bool WriteU32(File& file, uint32_t value)
{
    uint8_t b[4];
    for (uint32_t i = 0; i < 4; ++i) {
        // The value 0x11223344 goes out as 11 22 33 44 with byteSwap set, from shifts 24, 16, 8,
        // 0, and as 44 33 22 11 without.
        const uint32_t shift = file.byteSwap ? 24 - 8 * i : 8 * i;
        b[i] = uint8_t(value >> shift);
    }
    return file.Write(b, 4) == 4;
}

bool CanFollow(File& file, uint64_t size)
{
    if (size >= 0x7FFFFFFF)
        return false;
    const uint64_t length = file.GetLength();
    const uint64_t position = file.Tell();
    // A stream that cannot tell gets true, so the caller must still check what its reads return.
    if (length == kFileError64 || position == kFileError64)
        return true;
    // Testing the position first keeps the subtraction from wrapping. With length 100 and position
    // 40, a size of 60 passes and 61 does not.
    return position <= length && size <= length - position;
}

bool WriteVarUInt(File& file, uint32_t n)
{
    uint8_t bytes[5];
    uint32_t count = 0;
    // The test at the end makes 0 take one byte. 300 leaves 44 in the low 7 bits and 2 above them,
    // so it is written as AC 02.
    do {
        uint8_t b = n & 0x7F;
        n >>= 7;
        bytes[count++] = n != 0 ? uint8_t(b | 0x80) : b;
    } while (n != 0);
    return file.Write(bytes, count) == count;
}

bool ReadVarUInt(File& file, uint32_t& out)
{
    uint32_t value = 0;
    // The shifts 0, 7, 14, 21 and 28 allow five bytes. AC 02 reads back as 44 + (2 << 7) = 300,
    // and out is set only once the last byte has been seen.
    for (uint32_t shift = 0; shift < 35; shift += 7) {
        uint8_t b;
        if (!ReadByte(file, b))
            return false;
        value |= uint32_t(b & 0x7F) << shift;
        if ((b & 0x80) == 0) {
            out = value;
            return true;
        }
    }
    return false; // no number of this format takes more than 5 bytes
}

bool WriteText(File& file, const String& text)
{
    if (!WriteVarUInt(file, text.Length()))
        return false;
    return text.Length() == 0 || file.Write(text.CStr(), text.Length()) == text.Length();
}

bool ReadText(File& file, String& out)
{
    uint32_t n;
    if (!ReadVarUInt(file, n) || n > Remaining(file))
        return false;
    // Handled apart because malloc(0) may give null, which would pass for a failure.
    if (n == 0) {
        out = String();
        return true;
    }
    auto* bytes = static_cast<char*>(malloc(n));
    if (bytes == nullptr)
        return false;
    bool ok = file.Read(bytes, n) == n;
    if (ok)
        out = String(bytes, n);
    free(bytes);
    return ok;
}

} // namespace Stream
