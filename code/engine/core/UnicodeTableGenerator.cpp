#include "engine/core/UnicodeTableGenerator.h"

#include <cstdio>
#include <cstring>

#include "engine/core/Array.h"
#include "engine/core/String.h"
#include "engine/core/StringBuilder.h"
#include "engine/core/UnicodeHelper.h"
#include "engine/files/File.h"

namespace {

// Index order is the category number stored in the attribute word ("Me" before "Mc"; "xx" is a
// placeholder that no character has).
constexpr const char* kCategoryNames[] = {
    "Cn", "Lu", "Ll", "Lt", "Lm", "Lo", "Mn", "Me", "Mc", "Nd", "Nl", "No", "Zs", "Zl", "Zp", "Cc",
    "Cf", "xx", "Co", "Cs", "Pd", "Ps", "Pe", "Pc", "Po", "Sm", "Sc", "Sk", "So", "Pi", "Pf",
};
static_assert(sizeof(kCategoryNames) / sizeof(kCategoryNames[0]) == kCategoryCount);

constexpr const char* kDirectionalityNames[] = {
    "L", "R", "AL", "EN", "ES", "ET", "AN", "CS", "NSM", "BN", "B", "S", "WS", "ON", "LRE", "LRO", "RLE",
    "RLO", "PDF",
};
constexpr uint32_t kDirectionalityCount = sizeof(kDirectionalityNames) / sizeof(kDirectionalityNames[0]);

constexpr uint32_t kFieldCount = 15;
constexpr uint32_t kCodePointCount = 0x10000;
constexpr uint32_t kBlockSize = 16;
constexpr uint32_t kBlockCount = kCodePointCount / kBlockSize;
// The attribute word keeps the record index in its top nine bits.
constexpr uint32_t kMaxRecords = 512;
// A numeric value that is not a whole number a record can hold.
constexpr int16_t kOtherNumber = -2;
constexpr int16_t kNoNumber = -1;

// The values that many code points share; the attribute word refers to one by index.
struct PropertyRecord {
    uint8_t directionality;
    int16_t upperOffset;
    int16_t lowerOffset;
    int16_t numericValue;

    bool operator==(const PropertyRecord&) const = default;
};

// What the tables use of one database line.
struct DatabaseLine {
    uint32_t codePoint = 0;
    bool opensRange = false;
    uint32_t category = 0;
    uint8_t directionality = 0;
    bool noBreak = false;
    bool mirrored = false;
    bool hasUpper = false;
    bool hasLower = false;
    bool hasTitle = false;
    uint32_t upper = 0;
    uint32_t lower = 0;
    uint32_t title = 0;
    bool hasNumber = false; // the numeric field is not empty
    int16_t number = kNoNumber;
};

void AppendText(StringBuilder& out, const char* text)
{
    out.Append(text, uint32_t(strlen(text)));
}

void AppendNumber(StringBuilder& out, int32_t value)
{
    char digits[16];
    int n = snprintf(digits, sizeof(digits), "%d", int(value));
    out.Append(digits, uint32_t(n));
}

// Hexadecimal digits as the character tables classify them, up to the first other character; an empty
// field reads as 0. An overlong field saturates rather than wrapping back into the plane.
uint32_t ReadHex(const String& field)
{
    const char* text = field.CStr();
    uint32_t value = 0;
    for (uint32_t i = 0; i < field.Length(); ++i) {
        int32_t digit = UnicodeHelper::DigitValue(UnicodeHelper::FromByte(text[i]), 16);
        if (digit < 0)
            break;
        value = value > 0x0FFFFFFFu ? 0xFFFFFFFFu : value * 16 + uint32_t(digit);
    }
    return value;
}

// A field made only of decimal digits gives its value; anything else (a fraction, a sign) and a value
// beyond the record's signed 16-bit word give kOtherNumber. Only called on a non-empty field.
int16_t ReadNumber(const String& field)
{
    const char* text = field.CStr();
    int32_t value = 0;
    for (uint32_t i = 0; i < field.Length(); ++i) {
        int32_t digit = UnicodeHelper::DigitValue(UnicodeHelper::FromByte(text[i]), 10);
        if (digit < 0)
            return kOtherNumber;
        value = value * 10 + digit;
        if (value > 0x7FFF)
            return kOtherNumber;
    }
    return int16_t(value);
}

// The position of field in names, or -1 when it equals none of them exactly.
int32_t FindName(const String& field, const char* const* names, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i) {
        if (strlen(names[i]) == field.Length() && memcmp(names[i], field.CStr(), field.Length()) == 0)
            return int32_t(i);
    }
    return -1;
}

bool ParseLine(const String& text, DatabaseLine& line)
{
    Array<String> fields;
    if (text.Split(String(";"), fields, false) < kFieldCount)
        return false;
    int32_t category = FindName(fields[2], kCategoryNames, kCategoryCount);
    int32_t directionality = FindName(fields[4], kDirectionalityNames, kDirectionalityCount);
    if (category < 0 || directionality < 0)
        return false;

    line.codePoint = ReadHex(fields[0]);
    const String& name = fields[1];
    line.opensRange = name.Length() >= 6 && StrCompareNoCase(name.CStr() + name.Length() - 6, "First>") == 0;
    line.category = uint32_t(category);
    line.directionality = uint8_t(directionality);
    line.noBreak = fields[5].Find("noBreak", 7) >= 0;
    line.mirrored = fields[9].StartsWith("Y");
    line.hasNumber = !fields[8].IsEmpty();
    line.number = line.hasNumber ? ReadNumber(fields[8]) : kNoNumber;
    line.hasUpper = !fields[12].IsEmpty();
    line.hasLower = !fields[13].IsEmpty();
    line.hasTitle = !fields[14].IsEmpty();
    line.upper = line.hasUpper ? ReadHex(fields[12]) : 0;
    line.lower = line.hasLower ? ReadHex(fields[13]) : 0;
    line.title = line.hasTitle ? ReadHex(fields[14]) : 0;
    return true;
}

// Without a numeric field the Latin letters, plain and fullwidth, count as the digits 10 to 35.
int16_t LetterValue(uint32_t c)
{
    if (c >= 'A' && c <= 'Z')
        return int16_t(c - 'A' + 10);
    if (c >= 'a' && c <= 'z')
        return int16_t(c - 'a' + 10);
    if (c >= 0xFF21 && c <= 0xFF3A)
        return int16_t(c - 0xFF21 + 10);
    if (c >= 0xFF41 && c <= 0xFF5A)
        return int16_t(c - 0xFF41 + 10);
    return kNoNumber;
}

// The attribute word of every code point, the shared property records and the title-case pairs, filled
// in database order.
class PropertyTables {
public:
    Array<uint16_t> attributes;
    Array<PropertyRecord> records;
    Array<uint16_t> titleMap;

    PropertyTables()
    {
        attributes.Reserve(kCodePointCount);
        for (uint32_t c = 0; c < kCodePointCount; ++c)
            attributes.Append(0);
    }

    // Gives every code point from first to last (both below 0x10000) the properties of line, after
    // giving the default entry to the code points before first that have none yet. False when the
    // record list would outgrow the attribute word.
    bool Add(const DatabaseLine& line, uint32_t first, uint32_t last)
    {
        if (!FillDefaults(first))
            return false;
        for (uint32_t c = first; c <= last; ++c) {
            if (!AddEntry(line, c))
                return false;
        }
        if (last + 1 > next)
            next = last + 1;
        return true;
    }

    // Gives the default entry to the code points from the first without an entry up to end (exclusive).
    bool FillDefaults(uint32_t end)
    {
        if (next >= end)
            return true;
        int32_t record = FindOrAddRecord(PropertyRecord{0, 0, 0, kNoNumber});
        if (record < 0)
            return false;
        for (; next < end; ++next)
            attributes[next] = uint16_t(record << 7);
        return true;
    }

private:
    uint32_t next = 0; // the first code point not yet given an entry

    bool AddEntry(const DatabaseLine& line, uint32_t c)
    {
        PropertyRecord record;
        record.directionality = line.directionality;
        record.upperOffset = line.hasUpper ? int16_t(uint16_t(line.upper - c)) : 0;
        record.lowerOffset = line.hasLower ? int16_t(uint16_t(line.lower - c)) : 0;
        record.numericValue = line.hasNumber ? line.number : LetterValue(c);
        if (line.hasTitle && !(line.hasUpper && line.title == line.upper)) {
            titleMap.Append(uint16_t(c));
            titleMap.Append(uint16_t(line.title));
        }
        int32_t index = FindOrAddRecord(record);
        if (index < 0)
            return false;
        attributes[c] = uint16_t(line.category | uint32_t(line.noBreak) << 5 | uint32_t(line.mirrored) << 6 |
                                 uint32_t(index) << 7);
        return true;
    }

    int32_t FindOrAddRecord(const PropertyRecord& record)
    {
        for (uint32_t i = 0; i < records.Count(); ++i) {
            if (records[i] == record)
                return int32_t(i);
        }
        if (records.Count() == kMaxRecords)
            return -1;
        records.Append(record);
        return int32_t(records.Count() - 1);
    }
};

// Packs the attribute words so that equal blocks of 16 are stored once and a block may start inside the
// tail of another. Groups are runs of words that one or more blocks point into; they are identified by
// the order of their creation and kept in list order, which is the order of the output.
class BlockPacker {
public:
    Array<uint16_t> packed;
    Array<uint16_t> blockOffsets; // per block: start in packed minus 16 x block, modulo 65536

    explicit BlockPacker(const Array<uint16_t>& attributes)
    {
        Group(attributes);
        for (uint32_t n = kBlockSize - 1; n >= 1; --n)
            MergeOverlaps(n);
        Layout();
    }

private:
    Array<Array<uint16_t>> groupData; // by group id
    Array<uint32_t> order;            // group ids in list order
    Array<uint32_t> blockGroup;
    Array<uint32_t> blockOffset; // the block's start within its group

    // Equal blocks share one group; every group starts as the 16 words of its first block.
    void Group(const Array<uint16_t>& attributes)
    {
        for (uint32_t b = 0; b < kBlockCount; ++b) {
            const uint16_t* words = attributes.items + b * kBlockSize;
            uint32_t found = order.Count();
            for (uint32_t i = 0; i < order.Count(); ++i) {
                if (memcmp(groupData[order[i]].items, words, kBlockSize * sizeof(uint16_t)) == 0) {
                    found = i;
                    break;
                }
            }
            if (found == order.Count()) {
                Array<uint16_t> data;
                data.Reserve(kBlockSize);
                for (uint32_t k = 0; k < kBlockSize; ++k)
                    data.Append(words[k]);
                order.Append(groupData.Count());
                groupData.Append(data);
            }
            blockGroup.Append(order[found]);
            blockOffset.Append(0);
        }
    }

    // Joins groups whose first n words repeat the last n words of another. After each join the scan of
    // left candidates starts again from the second group of the list.
    void MergeOverlaps(uint32_t n)
    {
        uint32_t i = 0;
        while (i < order.Count()) {
            uint32_t left = order[i];
            bool merged = false;
            for (uint32_t j = 0; j < order.Count(); ++j) {
                if (j != i && TailMatchesHead(groupData[left], groupData[order[j]], n)) {
                    Merge(left, order[j], n);
                    RemoveFromOrder(j);
                    merged = true;
                    break;
                }
            }
            i = merged ? 1 : i + 1;
        }
    }

    static bool TailMatchesHead(const Array<uint16_t>& left, const Array<uint16_t>& right, uint32_t n)
    {
        return left.Count() >= n && right.Count() >= n &&
               memcmp(left.items + left.Count() - n, right.items, n * sizeof(uint16_t)) == 0;
    }

    void Merge(uint32_t left, uint32_t right, uint32_t n)
    {
        Array<uint16_t>& leftData = groupData[left];
        Array<uint16_t>& rightData = groupData[right];
        uint32_t shift = leftData.Count() - n;
        for (uint32_t b = 0; b < kBlockCount; ++b) {
            if (blockGroup[b] == right) {
                blockGroup[b] = left;
                blockOffset[b] += shift;
            }
        }
        leftData.Reserve(leftData.Count() + rightData.Count() - n);
        for (uint32_t k = n; k < rightData.Count(); ++k)
            leftData.Append(rightData[k]);
        rightData = Array<uint16_t>();
    }

    void RemoveFromOrder(uint32_t index)
    {
        for (uint32_t k = index; k + 1 < order.Count(); ++k)
            order[k] = order[k + 1];
        order.PopBack();
    }

    void Layout()
    {
        Array<uint32_t> groupStart;
        for (uint32_t id = 0; id < groupData.Count(); ++id)
            groupStart.Append(0);
        for (uint32_t id : order) {
            groupStart[id] = packed.Count();
            packed.Reserve(packed.Count() + groupData[id].Count());
            for (uint16_t word : groupData[id])
                packed.Append(word);
        }
        for (uint32_t b = 0; b < kBlockCount; ++b) {
            uint32_t start = groupStart[blockGroup[b]] + blockOffset[b];
            blockOffsets.Append(uint16_t(start - b * kBlockSize));
        }
    }
};

// One table: its declaration line, and its definition with 16 values to a line, each line begun by a tab.
template <typename T>
void WriteTable(StringBuilder& definitions, StringBuilder& declarations, const char* type, const char* name,
                const T* values, uint32_t count)
{
    AppendText(declarations, "\tstatic const ");
    AppendText(declarations, type);
    AppendText(declarations, " ");
    AppendText(declarations, name);
    AppendText(declarations, "[");
    AppendNumber(declarations, int32_t(count));
    AppendText(declarations, "];\n");

    AppendText(definitions, "const ");
    AppendText(definitions, type);
    AppendText(definitions, " UnicodeHelper::");
    AppendText(definitions, name);
    AppendText(definitions, "[");
    AppendNumber(definitions, int32_t(count));
    AppendText(definitions, "] = {\n");
    for (uint32_t i = 0; i < count; ++i) {
        if (i % 16 == 0)
            AppendText(definitions, "\t");
        AppendNumber(definitions, int32_t(values[i]));
        if (i + 1 != count)
            AppendText(definitions, ",");
        if (i % 16 == 15)
            AppendText(definitions, "\n");
    }
    AppendText(definitions, "\n};\n\n");
}

template <typename T, typename Field>
void WriteRecordTable(StringBuilder& definitions, StringBuilder& declarations, const char* type,
                      const char* name, const Array<PropertyRecord>& records, Field field)
{
    Array<T> values;
    values.Reserve(records.Count());
    for (const PropertyRecord& record : records)
        values.Append(T(record.*field));
    WriteTable(definitions, declarations, type, name, values.items, values.Count());
}

} // namespace

bool UnicodeTableGenerator::Generate(File& database, StringBuilder& definitions, StringBuilder& declarations)
{
    PropertyTables tables;
    Array<char> bytes;
    bool rangeOpen = false;
    uint32_t rangeStart = 0;

    for (;;) {
        char byte = 0;
        uint32_t got = database.Read(&byte, 1);
        if (got == kFileError32)
            return false;
        if (got == 1 && byte != '\n') {
            if (byte != '\r')
                bytes.Append(byte);
            continue;
        }
        if (bytes.Count() != 0) {
            DatabaseLine line;
            if (!ParseLine(String(bytes.items, bytes.Count()), line))
                return false;
            bytes.Clear();
            if (line.codePoint < kCodePointCount) {
                bool added = true;
                if (rangeOpen) {
                    rangeOpen = false;
                    added = tables.Add(line, rangeStart, line.codePoint);
                } else if (line.opensRange) {
                    rangeOpen = true;
                    rangeStart = line.codePoint;
                } else {
                    added = tables.Add(line, line.codePoint, line.codePoint);
                }
                if (!added)
                    return false;
            }
        }
        if (got != 1)
            break;
    }
    if (!tables.FillDefaults(kCodePointCount))
        return false;

    BlockPacker packer(tables.attributes);
    const Array<PropertyRecord>& rec = tables.records;
    StringBuilder defs;
    StringBuilder decls;
    const Array<uint16_t>& blocks = packer.blockOffsets;
    WriteTable(defs, decls, "uint16_t", "blockOffsets", blocks.items, blocks.Count());
    WriteTable(defs, decls, "uint16_t", "compressedAttributeIndicesAndFlags", packer.packed.items,
               packer.packed.Count());
    WriteRecordTable<uint8_t>(defs, decls, "uint8_t", "directionality", rec, &PropertyRecord::directionality);
    WriteRecordTable<int16_t>(defs, decls, "int16_t", "upperMapOffset", rec, &PropertyRecord::upperOffset);
    WriteRecordTable<int16_t>(defs, decls, "int16_t", "lowerMapOffset", rec, &PropertyRecord::lowerOffset);
    WriteRecordTable<int16_t>(defs, decls, "int16_t", "numericValue", rec, &PropertyRecord::numericValue);
    WriteTable(defs, decls, "uint16_t", "uniqueTitleMap", tables.titleMap.items, tables.titleMap.Count());

    definitions.Append(defs.data, defs.length);
    declarations.Append(decls.data, decls.length);
    return true;
}
