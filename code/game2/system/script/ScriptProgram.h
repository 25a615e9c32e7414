#pragma once
// The layout of a compiled script program image ("SCR0") and its loading. An image is converted in place
// by its first load: every multi-byte field to host order, flag words to host bit order, and every offset
// into a direct reference. The header's converted flag marks the image, so later loads of the same memory
// convert nothing. The image is owned by whoever read it; VMs refer to it and must not outlive it.
#include <cstddef>
#include <cstdint>

static_assert(sizeof(void*) == 4, "converted images hold 32-bit addresses in place of their offsets");

constexpr uint32_t kScriptMagicHost = 0x30524353;    // the bytes "SCR0"
constexpr uint32_t kScriptMagicSwapped = 0x53435230; // the bytes "0RCS"
constexpr uint32_t kScriptConvertedFlag = 1;          // header flag 0
constexpr uint32_t kScriptExportedFlag = 1;           // function record flag 0

// 24 bytes; serves functions and imports. Before conversion the three references are offsets from the
// record's own address (0 = none); after it they are addresses.
struct ScriptFunctionRecord {
    uint32_t name;
    uint16_t resultType;
    uint16_t argCount;
    uint32_t argTypes;
    uint32_t code;
    uint32_t codeLength; // in 16-bit words
    uint32_t flags;

    const char* Name() const { return reinterpret_cast<const char*>(uintptr_t(name)); }
    const uint16_t* ArgTypes() const { return reinterpret_cast<const uint16_t*>(uintptr_t(argTypes)); }
    const uint16_t* Code() const { return reinterpret_cast<const uint16_t*>(uintptr_t(code)); }
    bool IsExported() const { return (flags & kScriptExportedFlag) != 0; }
};
static_assert(sizeof(ScriptFunctionRecord) == 24);

// 28 bytes at offset 0. Before conversion the tables are offsets from the image's start (0 = none); after
// it they are addresses of arrays of record (or text) addresses.
struct ScriptProgramHeader {
    uint32_t magic;
    uint32_t flags;
    uint16_t functionCount;
    uint16_t importCount;
    uint32_t functionTable;
    uint32_t importTable;
    uint16_t stringCount;
    uint16_t unused;
    uint32_t stringTable;

    bool IsConverted() const { return (flags & kScriptConvertedFlag) != 0; }
    // Record or text i of a converted image, or null outside its table (or without one).
    const ScriptFunctionRecord* Function(uint32_t i) const { return Entry<ScriptFunctionRecord>(functionTable, functionCount, i); }
    const ScriptFunctionRecord* Import(uint32_t i) const { return Entry<ScriptFunctionRecord>(importTable, importCount, i); }
    const char* String(uint32_t i) const { return Entry<char>(stringTable, stringCount, i); }

private:
    template <typename T>
    static const T* Entry(uint32_t table, uint32_t count, uint32_t i)
    {
        if (!table || i >= count)
            return nullptr;
        return reinterpret_cast<const T*>(uintptr_t(reinterpret_cast<const uint32_t*>(uintptr_t(table))[i]));
    }
};
static_assert(sizeof(ScriptProgramHeader) == 28);

// Checks an image of size bytes and, when it is raw, converts it in place. The whole image is checked
// before any byte changes: the header and every table, record, name, argument-type array, code range and
// string must lie inside the image; tables, records, argument types and code must be aligned to their
// element size; the parts that conversion rewrites must not overlap one another, and no name or string
// text may overlap them (conversion would change its bytes). A converted image is checked the same way,
// its references taken as addresses inside [image, image + size). False, with the image untouched, for a
// bad magic or any failed check.
bool ScriptPrepareImage(void* image, size_t size);
