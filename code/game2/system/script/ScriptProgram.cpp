/*
 * Checks a script image completely, then turns it into host-order data with direct addresses, in
 * place. ScriptPrepareImage reads the magic and the converted flag, which fix how ImageChecker
 * reads values. The checker walks header, tables and records, collecting the byte ranges that
 * conversion writes and those that hold text, and compares them at the end. ImageConverter then
 * walks the same structure without bounds tests, so it relies on a successful check of the same
 * bytes.
 */
#include "game2/system/script/ScriptProgram.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The shift works on an int, so the cast is what drops the bits above 16: 0x1234 gives 0x3412.
uint16_t Swap16(uint16_t v) { return uint16_t(v >> 8 | v << 8); }
uint32_t Swap32(uint32_t v) { return __builtin_bswap32(v); }

// Reverses the bit order inside each byte of a flag word; the bytes keep their places.
uint32_t ConvertFlagWord(uint32_t v)
{
    // Bit 0 of a byte trades places with bit 7: 0x00000080 becomes 0x00000001, and 0x00000100
    // becomes 0x00008000. The word must come in as loaded, without a byte swap.
    uint32_t out = 0;
    for (int byte = 0; byte < 4; ++byte) {
        uint8_t b = uint8_t(v >> (byte * 8));
        uint8_t r = 0;
        for (int bit = 0; bit < 8; ++bit)
            if (b & (1u << bit))
                r |= uint8_t(0x80u >> bit);
        out |= uint32_t(r) << (byte * 8);
    }
    return out;
}

// A half-open byte range in image offsets: end is the first byte after it.
struct Region {
    uint32_t begin;
    uint32_t end;
};

// Checks an image without writing to it. Offsets are read in the image's byte order; in a converted image
// the references are addresses, turned back into offsets against the image's address.
class ImageChecker {
public:
    ImageChecker(const uint8_t* image, uint32_t size, bool swapped, bool converted)
        : image_(image), size_(size), swapped_(swapped), converted_(converted)
    {
    }

    bool Check()
    {
        AddRewritten(0, sizeof(ScriptProgramHeader));
        // The literals are the header's field offsets: counts at 8, 10 and 20, tables at 12, 16
        // and 24. The caller has made sure that the header fits, since the reads test no bounds.
        if (!CheckRecordTable(Read32(12), Read16(8)) || !CheckRecordTable(Read32(16), Read16(10)))
            return false;
        if (!CheckStringTable(Read32(24), Read16(20)))
            return false;
        return CheckDisjoint();
    }

private:
    uint32_t Read32(uint32_t at) const
    {
        uint32_t v;
        std::memcpy(&v, image_ + at, 4);
        return swapped_ ? Swap32(v) : v;
    }
    uint16_t Read16(uint32_t at) const
    {
        uint16_t v;
        std::memcpy(&v, image_ + at, 2);
        return swapped_ ? Swap16(v) : v;
    }

    // The offset in the image designated by a non-zero field value read relative to origin, provided it
    // lies inside the image.
    bool Locate(uint32_t value, uint32_t origin, uint32_t* out) const
    {
        // Summed in 64 bits, so a huge offset such as 0xFFFFFFF0 from record 64 stays large and
        // fails the size test instead of wrapping to 48.
        uint64_t at;
        if (converted_) {
            // A converted reference is absolute, so origin plays no part. It is tied to the
            // address where conversion took place; a converted image must therefore stay there.
            uintptr_t base = reinterpret_cast<uintptr_t>(image_);
            if (value < base)
                return false;
            at = uint64_t(value) - base;
        } else {
            at = uint64_t(origin) + value;
        }
        // Only the first byte is proven to be inside; callers add Fits or AddText for the rest. A
        // non-zero reference to the image's very end fails even for an empty array.
        if (at >= size_)
            return false;
        *out = uint32_t(at);
        return true;
    }

    bool Fits(uint32_t at, uint64_t bytes) const { return at + bytes <= size_; }

    void AddRewritten(uint32_t at, uint64_t bytes)
    {
        // An empty range is dropped because it writes nothing, yet inside another range it would
        // count as an overlap.
        if (bytes)
            rewritten_.push_back({at, uint32_t(at + bytes)});
    }

    // Finds the text's terminating zero inside the image; the text with its zero must not be rewritten.
    bool AddText(uint32_t at)
    {
        const void* nul = std::memchr(image_ + at, 0, size_ - at);
        if (!nul)
            return false;
        // The end takes in the zero: "AB" at 40 has its zero at 42 and is kept as 40 to 43.
        texts_.push_back({at, uint32_t(static_cast<const uint8_t*>(nul) - image_) + 1});
        return true;
    }

    bool CheckTable(uint32_t value, uint32_t count, uint32_t* at)
    {
        // Aligned offsets mean aligned addresses here, because the image itself starts on a
        // multiple of 4.
        if (!Locate(value, 0, at) || *at % 4 != 0 || !Fits(*at, uint64_t(count) * 4))
            return false;
        AddRewritten(*at, uint64_t(count) * 4);
        return true;
    }

    bool CheckRecordTable(uint32_t value, uint32_t count)
    {
        // No table is valid whatever the count says; the converter skips it as well.
        if (value == 0)
            return true;
        uint32_t table;
        if (!CheckTable(value, count, &table))
            return false;
        // Entries count from the image's start, while the references inside a record count from
        // the record. Zero does not mean "none" here: in a raw image it designates the header and
        // fails later as an overlap.
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t record;
            if (!Locate(Read32(table + i * 4), 0, &record) || record % 4 != 0 ||
                !Fits(record, sizeof(ScriptFunctionRecord)) || !CheckRecord(record))
                return false;
        }
        return true;
    }

    bool CheckRecord(uint32_t record)
    {
        // Two entries naming one record register it twice, so CheckDisjoint refuses the image;
        // converting the record twice would ruin its references.
        AddRewritten(record, sizeof(ScriptFunctionRecord));
        uint32_t at;
        if (uint32_t name = Read32(record); name != 0 && (!Locate(name, record, &at) || !AddText(at)))
            return false;
        if (uint32_t types = Read32(record + 8); types != 0) {
            uint64_t bytes = uint64_t(Read16(record + 6)) * 2;
            if (!Locate(types, record, &at) || at % 2 != 0 || !Fits(at, bytes))
                return false;
            AddRewritten(at, bytes);
        }
        if (uint32_t code = Read32(record + 12); code != 0) {
            // Widened before doubling: a length of 0x80000001 would otherwise wrap to 2 bytes and
            // pass.
            uint64_t bytes = uint64_t(Read32(record + 16)) * 2;
            if (!Locate(code, record, &at) || at % 2 != 0 || !Fits(at, bytes))
                return false;
            AddRewritten(at, bytes);
        }
        return true;
    }

    bool CheckStringTable(uint32_t value, uint32_t count)
    {
        if (value == 0)
            return true;
        uint32_t table;
        if (!CheckTable(value, count, &table))
            return false;
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t at;
            if (!Locate(Read32(table + i * 4), 0, &at) || !AddText(at))
                return false;
        }
        return true;
    }

    // Conversion rewrites each part once, so the parts must not share bytes, and no text may lie in them.
    bool CheckDisjoint()
    {
        auto byBegin = [](const Region& a, const Region& b) { return a.begin < b.begin; };
        std::sort(rewritten_.begin(), rewritten_.end(), byBegin);
        // After sorting, comparing neighbours is enough. Ranges may touch: 0 to 28 and 28 to 36
        // pass.
        for (size_t i = 1; i < rewritten_.size(); ++i)
            if (rewritten_[i].begin < rewritten_[i - 1].end)
                return false;
        for (const Region& text : texts_) {
            // Finds the first range starting after the text's start; with the ranges disjoint,
            // only it and its predecessor can reach the text. Text 40 to 43 passes between 28 to
            // 40 and 44 to 68. Texts are not compared with each other, so they may be shared.
            auto next = std::upper_bound(rewritten_.begin(), rewritten_.end(), text, byBegin);
            if (next != rewritten_.end() && next->begin < text.end)
                return false;
            if (next != rewritten_.begin() && std::prev(next)->end > text.begin)
                return false;
        }
        return true;
    }

    const uint8_t* image_;
    uint32_t size_;
    bool swapped_;
    bool converted_;
    std::vector<Region> rewritten_;
    std::vector<Region> texts_;
};

// Conversion of a checked raw image; from here on nothing can fail.
class ImageConverter {
public:
    ImageConverter(uint8_t* image, bool swapped) : image_(image), base_(uint32_t(uintptr_t(image))), swapped_(swapped) {}

    void Convert()
    {
        auto* header = reinterpret_cast<ScriptProgramHeader*>(image_);
        // Counts and table references must be in host order before the tables below are walked.
        if (swapped_) {
            header->magic = kScriptMagicHost;
            header->flags = ConvertFlagWord(header->flags);
            header->functionCount = Swap16(header->functionCount);
            header->importCount = Swap16(header->importCount);
            header->stringCount = Swap16(header->stringCount);
            header->functionTable = Swap32(header->functionTable);
            header->importTable = Swap32(header->importTable);
            header->stringTable = Swap32(header->stringTable);
        }
        ConvertRecordTable(&header->functionTable, header->functionCount);
        ConvertRecordTable(&header->importTable, header->importCount);
        if (uint32_t* table = RelocateTable(&header->stringTable)) {
            for (uint32_t i = 0; i < header->stringCount; ++i)
                table[i] = Word(table[i]) + base_;
        }
        // Set after the flag word's own conversion, which would otherwise move the bit.
        header->flags |= kScriptConvertedFlag;
    }

private:
    uint32_t Word(uint32_t v) const { return swapped_ ? Swap32(v) : v; }

    // Expects the field in host order. Zero stays zero, so "none" survives conversion.
    uint32_t* RelocateTable(uint32_t* field)
    {
        if (*field == 0)
            return nullptr;
        *field += base_;
        return reinterpret_cast<uint32_t*>(uintptr_t(*field));
    }

    void ConvertRecordTable(uint32_t* field, uint32_t count)
    {
        uint32_t* table = RelocateTable(field);
        if (!table)
            return;
        for (uint32_t i = 0; i < count; ++i) {
            table[i] = Word(table[i]) + base_;
            ConvertRecord(reinterpret_cast<ScriptFunctionRecord*>(uintptr_t(table[i])));
        }
    }

    void ConvertRecord(ScriptFunctionRecord* r)
    {
        // The swap comes first because the additions below need host-order offsets. The flags get
        // their bits reversed instead of a byte swap.
        if (swapped_) {
            r->name = Swap32(r->name);
            r->argTypes = Swap32(r->argTypes);
            r->code = Swap32(r->code);
            r->codeLength = Swap32(r->codeLength);
            r->resultType = Swap16(r->resultType);
            r->argCount = Swap16(r->argCount);
            r->flags = ConvertFlagWord(r->flags);
        }
        // A name offset of 0x20 in a record at 0x1000 becomes 0x1020.
        uint32_t self = uint32_t(uintptr_t(r));
        for (uint32_t* field : {&r->name, &r->argTypes, &r->code})
            if (*field)
                *field += self;
        if (!swapped_)
            return;
        // Uses the address and the count already converted above.
        if (r->argTypes)
            SwapUnits(reinterpret_cast<uint16_t*>(uintptr_t(r->argTypes)), r->argCount);
        if (r->code)
            SwapUnits(reinterpret_cast<uint16_t*>(uintptr_t(r->code)), r->codeLength);
    }

    static void SwapUnits(uint16_t* units, uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i)
            units[i] = Swap16(units[i]);
    }

    uint8_t* image_;
    uint32_t base_;
    bool swapped_;
};

} // namespace

bool ScriptPrepareImage(void* image, size_t size)
{
    auto* bytes = static_cast<uint8_t*>(image);
    // The size limit keeps every offset within 32 bits, and the minimum covers the fixed header
    // reads.
    if (!bytes || size < sizeof(ScriptProgramHeader) || size > 0x7FFFFFFF || uintptr_t(bytes) % 4 != 0)
        return false;
    uint32_t magic;
    std::memcpy(&magic, bytes, 4);
    if (magic != kScriptMagicHost && magic != kScriptMagicSwapped)
        return false;
    // Tested on the byte as it is: a converted image is always in host order.
    bool converted = (bytes[4] & 1) != 0;
    bool swapped = !converted && magic == kScriptMagicSwapped;
    if (!ImageChecker(bytes, uint32_t(size), swapped, converted).Check())
        return false;
    // A converted image is checked but not written, so repeated calls do not add the base again.
    if (!converted)
        ImageConverter(bytes, swapped).Convert();
    return true;
}
