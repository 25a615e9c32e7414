#pragma once
// The records of a converted "GDLG" message file, read in place: named groups of timed items, each item a
// list of lines whose text is a name (byte string) or a wide (UTF-16) string of the file's two string
// tables. After conversion every offset, base and index field holds an address, or 0 for none, and flag
// byte n of a field reads flag n as bit n.
#include <cstdint>

static_assert(sizeof(void*) == 4, "converted files keep addresses in their 32-bit fields");

template <typename T>
inline T* GdlgAt(uint32_t address)
{
    return reinterpret_cast<T*>(uintptr_t(address));
}

struct GdlgLine {
    uint32_t text;    // a name or a wide string, by flag bit 0; 0 = no text
    uint8_t flags[4]; // first byte bit 0: the text is a wide string

    bool IsWide() const { return (flags[0] & 1) != 0; }
    const char* Name() const { return IsWide() ? nullptr : GdlgAt<const char>(text); }
    const char16_t* Wide() const { return IsWide() ? GdlgAt<const char16_t>(text) : nullptr; }
};

struct GdlgItem {
    uint16_t unused;
    uint16_t lineCount;
    uint32_t lines;   // address of lineCount line addresses
    int32_t startTime; // game time, 1/6000 s
    int32_t duration;
    uint8_t flags[4];
    uint32_t name;    // address of the item's name, or 0
    uint32_t third;   // address of the third-table entry's target, or 0

    const char* Name() const { return GdlgAt<const char>(name); }
    GdlgLine* Line(uint32_t i) const
    {
        return i < lineCount ? GdlgAt<GdlgLine>(GdlgAt<const uint32_t>(lines)[i]) : nullptr;
    }
};

struct GdlgGroup {
    uint32_t name; // address of the group's name, or 0
    uint16_t itemCount;
    uint16_t unused;
    uint32_t items; // address of itemCount item addresses
    uint8_t flags[4];

    const char* Name() const { return GdlgAt<const char>(name); }
    GdlgItem* Item(uint32_t i) const
    {
        return i < itemCount ? GdlgAt<GdlgItem>(GdlgAt<const uint32_t>(items)[i]) : nullptr;
    }
};

// Header flags, first byte.
constexpr uint8_t kGdlgScrambled = 1;
constexpr uint8_t kGdlgConverted = 2;
constexpr uint8_t kGdlgWidePresent = 4;

// Versions; only the last has lines with wide text.
constexpr uint32_t kGdlgVersion0 = 0x1000000;
constexpr uint32_t kGdlgVersion1 = 0x1000001;
constexpr uint32_t kGdlgVersionWide = 0x1001000;

struct GdlgHeader {
    char magic[4]; // "GDLG" in host order, "GLDG" big-endian
    uint32_t version;
    uint16_t groupCount;
    uint16_t nameCount;
    uint32_t groupBase;  // group array entries count from here
    uint32_t groupArray;
    uint32_t nameBase;   // name array entries count from here
    uint32_t nameArray;
    uint8_t flags[4];
    uint16_t thirdCount;
    uint16_t wideCount;
    uint32_t thirdBase;
    uint32_t thirdArray;
    uint32_t wideBase;
    uint32_t wideArray;

    GdlgGroup* Group(uint32_t i) const
    {
        return i < groupCount && groupArray != 0 ? GdlgAt<GdlgGroup>(GdlgAt<const uint32_t>(groupArray)[i]) : nullptr;
    }
    const char* Name(uint32_t i) const
    {
        return i < nameCount && nameArray != 0 ? GdlgAt<const char>(GdlgAt<const uint32_t>(nameArray)[i]) : nullptr;
    }
    const char16_t* Wide(uint32_t i) const
    {
        return i < wideCount && wideArray != 0 ? GdlgAt<const char16_t>(GdlgAt<const uint32_t>(wideArray)[i])
                                                : nullptr;
    }
};

static_assert(sizeof(GdlgHeader) == 52 && sizeof(GdlgGroup) == 16 && sizeof(GdlgItem) == 28 &&
    sizeof(GdlgLine) == 8);
