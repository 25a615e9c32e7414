/*
 * Turns a cut-scene's name into what is needed to play it. Find gives the name's index in
 * kEntries, and that index selects the record and builds the list and part paths. NumberOf gives
 * the integer form that IsChapterEnd compares. LensFlareStage stands apart and works from a stage
 * model's name.
 */
#include "game2/system/ybdemo/DemoTable.h"

#include <cstdio>
#include <cstring>

namespace {

struct NameAndSound {
    const char* name;
    int32_t soundId;
};

// Names in table order with their sound tracks; the rest of each record is the same for every cut-scene.
constexpr NameAndSound kEntries[DemoTable::kRecordCount] = {
    {"0000", 171}, {"0100", 172}, {"0101", 173}, {"0102", 174}, {"0103", 175}, {"0104", 176},
    {"0200", 177}, {"0201", 178}, {"0202", 179}, {"0203", 180}, {"0204", 181}, {"0205", 182},
    {"0206", 183}, {"0207", 184}, {"0296", 272}, {"0297", 273},
    {"0300", 185}, {"0301", 186}, {"0302", 187}, {"0303", 188}, {"0304", 189}, {"0305", 190},
    {"0306", 191}, {"0307", 192}, {"0308", 193}, {"0309", 194}, {"0310", 195}, {"0311", 196},
    {"0312", 197}, {"0400", 198}, {"0401", 199}, {"0402", 200},
    {"0500", 209}, {"0501", 210}, {"0502", 211}, {"0503", 212}, {"0504", 213},
    {"0600", 214}, {"0601", 215}, {"0602", 216}, {"0603", 217}, {"0604", 218},
    {"0700", 219}, {"0701", 220}, {"0702", 221}, {"0703", 222}, {"0704", 223}, {"0705", 224},
    {"0800", 227}, {"0801", 228}, {"0802", 229},
    {"0900", 231}, {"0901", 232}, {"0902", 233}, {"0903", 234}, {"1000", 235}, {"1001", 236},
    {"1002", 237}, {"1004", 239}, {"1005", 240},
    {"1100", 241}, {"1101", 242}, {"1102", 243},
    {"1200", 244}, {"1201", 245}, {"1202", 246}, {"1203", 247}, {"1204", 248}, {"1205", 249},
    {"1300", 250}, {"1301", 251}, {"1302", 252}, {"1303", 253}, {"1304", 254},
    {"1400", 255}, {"1401", 256}, {"1402", 257}, {"1403", 258}, {"1404", 259},
    {"1500", 260}, {"1501", 261}, {"1502", 262}, {"1503", 263}, {"1504", 264}, {"1505", 265},
    {"1506", 266}, {"1507", 267}, {"1508", 265},
    {"1600", 268}, {"1601", 269}, {"1700", 270}, {"1701", 271},
    {"9997", 2878}, {"9998", 2878}, {"9999", 2878},
};

struct Table {
    DemoTableRecord records[DemoTable::kRecordCount];
    // Joins each name and sound with the shared values: music mode 0, volumes 0 at the start and 1
    // at the end, and a fade of 5000 / 6000, about 0.83 s.
    Table()
    {
        for (int32_t i = 0; i < DemoTable::kRecordCount; ++i)
            records[i] = {kEntries[i].name, kEntries[i].soundId, 257, 0.0f, 5000, 0, 1.0f, 30000};
    }
};

const Table& TheTable()
{
    static const Table table;
    return table;
}

// Numbers in the form NumberOf returns, without leading zeros: "0102" is 102 here.
constexpr int32_t kChapterEnds[] = {102, 206, 296, 309, 402, 503, 603, 704, 802, 902, 1002, 1101, 1203,
                                    1302, 1402, 1505};

struct FlareStage {
    const char* key;
    int32_t stage;
};
constexpr FlareStage kFlareStages[] = {{"0302", 19}, {"0303", 20}, {"0402", 25}, {"1000", 40},
                                       {"1403", 51}, {"1513", 57}, {"7000", 72}};
constexpr int32_t kOtherFlareStage = 72;

// snprintf returns the length of the whole text without its terminator, so a result equal to size
// means the text was cut. "DEMO/P0100.BIN" has 14 characters and needs a size of 15.
bool Written(int result, size_t size)
{
    return result >= 0 && size_t(result) < size;
}

} // namespace

namespace DemoTable {

// The index is not checked, so callers must rule out Find's -1 first; valid values are 0 to 94.
const DemoTableRecord& Record(int32_t index)
{
    return TheTable().records[index];
}

int32_t Find(const char* name)
{
    if (name == nullptr)
        return -1;
    for (int32_t i = 0; i < kRecordCount; ++i) {
        if (std::strcmp(kEntries[i].name, name) == 0)
            return i;
    }
    return -1;
}

int32_t NumberOf(const char* name)
{
    if (name == nullptr)
        return 0;
    int32_t number = 0;
    for (const char* c = name; *c >= '0' && *c <= '9'; ++c) {
        const int32_t digit = *c - '0';
        // Tests before multiplying, so the sum cannot overflow. With number at 214748364, a digit
        // 7 passes and gives exactly INT32_MAX, while a digit 8 lowers the limit to 214748363 and
        // saturates.
        if (number > (INT32_MAX - digit) / 10)
            return INT32_MAX;
        number = number * 10 + digit;
    }
    return number;
}

bool IsChapterEnd(int32_t number)
{
    for (int32_t end : kChapterEnds) {
        if (end == number)
            return true;
    }
    return false;
}

int32_t LensFlareStage(const char* modelName)
{
    if (modelName == nullptr || std::strncmp(modelName, "STG", 3) != 0)
        return kOtherFlareStage;
    for (const FlareStage& flare : kFlareStages) {
        // Compares four characters after the prefix and ignores the rest, so "STG0302A" gives 19
        // just as "STG0302" does.
        if (std::strncmp(modelName + 3, flare.key, 4) == 0)
            return flare.stage;
    }
    return kOtherFlareStage;
}

bool BuildListPath(int32_t tableIndex, char* buffer, size_t size, bool preferred)
{
    if (tableIndex < 0 || tableIndex >= kRecordCount || buffer == nullptr)
        return false;
    const char* name = kEntries[tableIndex].name;
    return Written(preferred ? std::snprintf(buffer, size, "DEMO/P%s.BIN", name)
                             : std::snprintf(buffer, size, "DEMO/%s.RSL", name),
                   size);
}

bool BuildPartPath(int32_t tableIndex, char* buffer, size_t size, int32_t part, bool preferred)
{
    if (tableIndex < 0 || tableIndex >= kRecordCount || buffer == nullptr)
        return false;
    // The part number follows the name without separator or padding: "0100" with part 2 gives
    // "DEMO/A01002.BIN" or "DEMO/01002.GA2".
    const char* name = kEntries[tableIndex].name;
    return Written(preferred ? std::snprintf(buffer, size, "DEMO/A%s%d.BIN", name, int(part))
                             : std::snprintf(buffer, size, "DEMO/%s%d.GA2", name, int(part)),
                   size);
}

} // namespace DemoTable
