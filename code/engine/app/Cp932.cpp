#include "engine/app/Cp932.h"

namespace {

#include "engine/app/Cp932Tables.inc"

constexpr uint32_t kUserAreaStart = 0xE000;
constexpr uint32_t kUserAreaEnd = 0xE757; // 10 lead bytes x 188 trails
constexpr uint32_t kTrailsPerLead = 188;

bool IsLead(uint8_t b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool IsTrail(uint8_t b)
{
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

uint32_t TrailIndex(uint8_t trail)
{
    return trail < 0x7F ? trail - 0x40u : trail - 0x41u;
}

uint32_t DecodeSingle(uint8_t b)
{
    if (b <= 0x80)
        return b;
    if (b == 0xA0)
        return 0xF8F0;
    if (b >= 0xA1 && b <= 0xDF)
        return b + 0xFEC0u;
    return 0xF8F1u + (b - 0xFDu); // 0xFD to 0xFF; the leads never come here
}

uint32_t DecodeTable(uint8_t lead, uint8_t trail)
{
    for (uint32_t row = 0; row < sizeof kCp932RowLeads; ++row)
        if (kCp932RowLeads[row] == lead)
            return kCp932DecodeRows[row][TrailIndex(trail)];
    return 0;
}

// The encoded form: count 0 when not representable.
struct Encoded {
    uint8_t bytes[2];
    uint32_t count;
};

Encoded Encode(uint32_t c)
{
    if (c < 0x80)
        return {{uint8_t(c), 0}, 1};
    if (c >= 0xFF61 && c <= 0xFF9F)
        return {{uint8_t((c & 0xFF) + 0x40), 0}, 1};
    if (c >= kUserAreaStart && c <= kUserAreaEnd) {
        uint32_t index = c - kUserAreaStart;
        uint32_t rest = index % kTrailsPerLead;
        return {{uint8_t(0xF0 + index / kTrailsPerLead), uint8_t(0x40 + rest + (rest > 62 ? 1 : 0))}, 2};
    }
    if (c == 0xF8F0)
        return {{0xA0, 0}, 1};
    if (c >= 0xF8F1 && c <= 0xF8F3)
        return {{uint8_t(0xFD + (c - 0xF8F1)), 0}, 1};
    if ((c >= 0xD800 && c <= 0xF8FF) || c > 0xFFFF)
        return {{0, 0}, 0};
    const uint8_t high = uint8_t(c >> 8);
    uint32_t low = kCp932EncodeIndex[c & 0xFF];
    uint32_t top = kCp932EncodeIndex[(c & 0xFF) + 1];
    while (low < top) {
        uint32_t middle = low + (top - low) / 2;
        const uint8_t* entry = kCp932EncodeEntries[middle];
        if (entry[0] == high)
            return {{entry[1], entry[2]}, 2};
        if (entry[0] < high)
            low = middle + 1;
        else
            top = middle;
    }
    return {{0, 0}, 0};
}

} // namespace

uint32_t Cp932DecodeChar(Cp932Reader& reader, uint32_t& codePoint)
{
    if (reader.cursor >= reader.end)
        return kCp932AtEnd;
    const uint8_t lead = reader.cursor[0];
    if (!IsLead(lead)) {
        codePoint = DecodeSingle(lead);
        reader.cursor += 1;
        return kCp932Decoded;
    }
    if (reader.end - reader.cursor < 2)
        return kCp932CutLead;
    const uint8_t trail = reader.cursor[1];
    if (!IsTrail(trail))
        return kCp932Invalid;
    if (lead >= 0xF0 && lead <= 0xF9)
        codePoint = kUserAreaStart + (lead - 0xF0u) * kTrailsPerLead + TrailIndex(trail);
    else
        codePoint = DecodeTable(lead, trail);
    reader.cursor += 2;
    return kCp932Decoded;
}

bool Cp932DecodeString(const char* bytes, char16_t* buffer, uint32_t& capacity)
{
    const auto* start = reinterpret_cast<const uint8_t*>(bytes);
    const uint8_t* end = start;
    while (*end != 0)
        ++end;
    Cp932Reader reader{start, end};
    uint32_t stored = 0;
    for (;;) {
        const uint8_t* before = reader.cursor;
        uint32_t codePoint = 0;
        uint32_t result = Cp932DecodeChar(reader, codePoint);
        if (result == kCp932AtEnd)
            break;
        bool unmapped = reader.cursor - before == 2 && codePoint == 0;
        if (result != kCp932Decoded || unmapped || stored + 1 >= capacity)
            return false;
        buffer[stored++] = char16_t(codePoint);
    }
    if (capacity == 0)
        return false;
    buffer[stored] = 0;
    capacity = stored;
    return true;
}

uint32_t Cp932EncodeChar(uint32_t codePoint, Cp932Writer& writer)
{
    const Encoded encoded = Encode(codePoint);
    if (encoded.count == 0)
        return kCp932NotRepresentable;
    if (writer.end - writer.cursor < int32_t(encoded.count))
        return kCp932NoRoom;
    for (uint32_t i = 0; i < encoded.count; ++i)
        *writer.cursor++ = encoded.bytes[i];
    return kCp932Written;
}

void Cp932EncodeToPair(uint32_t codePoint, uint8_t out[2])
{
    const Encoded encoded = Encode(codePoint);
    out[0] = encoded.bytes[0];
    out[1] = encoded.bytes[1];
}

bool Cp932EncodeString(const char16_t* text, char* buffer, uint32_t& capacity)
{
    if (capacity == 0)
        return false;
    auto* start = reinterpret_cast<uint8_t*>(buffer);
    // One byte stays free for the terminator.
    Cp932Writer writer{start, start + (capacity - 1)};
    for (const char16_t* unit = text; *unit != 0; ++unit)
        if (Cp932EncodeChar(*unit, writer) != kCp932Written)
            return false;
    *writer.cursor = 0;
    capacity = uint32_t(writer.cursor - start);
    return true;
}
