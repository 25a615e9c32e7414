/*
 * Literal and Copy append encoded bytes to tokens and the bytes they stand for to expected. Copy
 * takes its source from expected, so the order of calls matters. Image puts a nine-byte header
 * before the tokens, and Compress drives the same calls from a plain byte string.
 */
#include "LzWriter.h"

#include <stdexcept>
#include <unordered_map>

LzWriter& LzWriter::Literal(uint8_t byte)
{
    tokens.push_back(byte);
    if (byte == escape)
        tokens.push_back(byte);
    expected.push_back(byte);
    return *this;
}

LzWriter& LzWriter::Literals(const Bytes& bytes)
{
    for (uint8_t b : bytes)
        Literal(b);
    return *this;
}

LzWriter& LzWriter::Copy(uint32_t length, uint32_t distance, int offsetCode, bool withLength)
{
    if (length < 4 || length > 8195 || distance < 1 || distance > 0x1000000)
        throw std::invalid_argument("reference out of the format's range");
    uint32_t offset = distance - 1;
    if (offsetCode < 0)
        offsetCode = offset < 0x100 ? 0 : offset < 0x10000 ? 1 : 2;
    uint32_t n = length - 4;
    bool hasX = withLength || n > 31;
    // Length 40 at distance 300 gives n 36 and offset 299: h is 4 << 3 | 4 | 1 = 37, then the
    // length byte 1 and the offset bytes 0x2B 0x01.
    uint32_t h = (n & 31) << 3 | (hasX ? 4u : 0u) | uint32_t(offsetCode);
    if (h > 254)
        throw std::invalid_argument("code 255 has no byte; use offset code 1");
    // Codes from the escape value up move by one, so a reference is not read as a doubled escape;
    // h 255 would become 256.
    uint8_t code = uint8_t(h >= escape ? h + 1 : h);
    tokens.push_back(escape);
    tokens.push_back(code);
    if (hasX)
        tokens.push_back(uint8_t(n >> 5));
    int offsetBytes = offsetCode == 0 ? 1 : offsetCode == 2 ? 3 : 2;
    for (int i = 0; i < offsetBytes; ++i)
        tokens.push_back(uint8_t(offset >> (8 * i)));
    // A distance reaching before the start still writes its token but adds nothing to expected.
    if (distance <= expected.size()) {
        size_t from = expected.size() - distance;
        // One byte at a time, since the source may overlap the output: distance 1 repeats the last
        // byte.
        for (uint32_t i = 0; i < length; ++i)
            expected.push_back(expected[from + i]);
    }
    return *this;
}

LzWriter& LzWriter::RawTokens(const Bytes& bytes)
{
    tokens.insert(tokens.end(), bytes.begin(), bytes.end());
    return *this;
}

LzWriter::Bytes LzWriter::Image(int64_t rawSize, int64_t totalSize) const
{
    uint32_t raw = rawSize < 0 ? uint32_t(expected.size()) : uint32_t(rawSize);
    uint32_t total = totalSize < 0 ? uint32_t(tokens.size() + 9) : uint32_t(totalSize);
    Bytes image;
    for (int i = 0; i < 4; ++i)
        image.push_back(uint8_t(raw >> (8 * i)));
    for (int i = 0; i < 4; ++i)
        image.push_back(uint8_t(total >> (8 * i)));
    image.push_back(escape);
    image.insert(image.end(), tokens.begin(), tokens.end());
    return image;
}

LzWriter::Bytes LzWriter::Compress(const Bytes& data, uint8_t escape)
{
    LzWriter writer(escape);
    std::unordered_map<uint32_t, size_t> last;
    auto key = [&](size_t i) {
        return uint32_t(data[i]) | uint32_t(data[i + 1]) << 8 | uint32_t(data[i + 2]) << 16 | uint32_t(data[i + 3]) << 24;
    };
    size_t i = 0;
    while (i < data.size()) {
        if (i + 4 <= data.size()) {
            uint32_t k = key(i);
            auto found = last.find(k);
            bool seen = found != last.end();
            size_t from = seen ? found->second : 0;
            last[k] = i;
            if (seen && i - from <= 0x1000000) {
                uint32_t length = 0;
                while (i + length < data.size() && length < 8195 && data[from + length] == data[i + length])
                    ++length;
                if (length >= 4) {
                    uint32_t distance = uint32_t(i - from);
                    int code = distance - 1 < 0x100 ? 0 : distance - 1 < 0x10000 ? 1 : 2;
                    writer.Copy(length, distance, code);
                    // Positions inside the match are indexed too, so later data can refer to them;
                    // the last three bytes have no four-byte key.
                    for (size_t j = i + 1; j < i + length && j + 4 <= data.size(); j += 1)
                        last[key(j)] = j;
                    i += length;
                    continue;
                }
            }
        }
        writer.Literal(data[i]);
        ++i;
    }
    return writer.Image();
}
