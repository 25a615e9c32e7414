// Fuzz target of the named-resource tables: any bytes as a "TQDR" or "RDQT" table. A refused buffer must
// be left as it was. An accepted one must hand out only data, names and nested tables inside the buffer,
// its descending lookups must end, and opening it again must change nothing.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "libsrc2/ravav/data/RslTable.h"

namespace {

struct Buffer {
    const uint8_t* begin;
    const uint8_t* end;
    bool Inside(const void* p, size_t bytes) const
    {
        const auto* at = static_cast<const uint8_t*>(p);
        return at >= begin && at <= end && bytes <= size_t(end - at);
    }
    // The length of a text that starts inside the buffer, at most up to its end.
    size_t TextLength(const char* text) const
    {
        return strnlen(text, size_t(end - reinterpret_cast<const uint8_t*>(text)));
    }
};

// Every lookup a caller can make on the table and, through its nested tables, on the whole tree. Shared
// nested tables are walked once per entry that reaches them, as callers would, within a budget that the
// validation keeps them under.
void Walk(RslTable* table, const Buffer& buffer, uint32_t depth, uint64_t& budget)
{
    if (depth > kRslMaxDepth || !buffer.Inside(table, sizeof(RslTable)))
        __builtin_trap();
    for (uint32_t i = 0; i < table->entryCount; ++i) {
        if (budget == 0)
            __builtin_trap();
        --budget;
        if (!buffer.Inside(table->GetEntry(i), table->version != 0 ? 32 : 16))
            __builtin_trap();
        if (const void* data = table->GetItemData(int32_t(i))) {
            if (!buffer.Inside(data, table->GetItemSize(int32_t(i))))
                __builtin_trap();
        }
        if (const char* name = table->GetItemName(int32_t(i))) {
            if (!buffer.Inside(name, 1) || !buffer.Inside(name, buffer.TextLength(name) + 1))
                __builtin_trap();
            table->FindItem(name);
            table->IndexOfItem(name);
            table->FindEntryIndex(name);
            table->FindTable(name);
        }
        if (RslTable* nested = table->GetTable(int32_t(i)))
            Walk(nested, buffer, depth + 1, budget);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x7FFFFFFF)
        return 0;
    // Tables are read in place as 32-bit words: a heap block (aligned for them) of exactly the input's
    // size, so that a read past it is a read past the allocation.
    auto* copy = static_cast<uint8_t*>(malloc(size != 0 ? size : 1));
    if (copy == nullptr)
        return 0;
    memcpy(copy, data, size);
    const std::vector<uint8_t> before(copy, copy + size);
    RslTable* table = RslTable::Open(copy, uint32_t(size));
    if (table == nullptr) {
        if (memcmp(copy, before.data(), size) != 0)
            __builtin_trap();
        free(copy);
        return 0;
    }
    if (!table->IsConverted())
        __builtin_trap();
    const Buffer buffer{copy, copy + size};
    uint64_t budget = uint64_t(size) + 1;
    Walk(table, buffer, 0, budget);
    table->FindTableDeep("a");
    table->FindTableDeep("");

    const std::vector<uint8_t> converted(copy, copy + size);
    if (RslTable::Open(copy, uint32_t(size)) != table || memcmp(copy, converted.data(), size) != 0)
        __builtin_trap();
    free(copy);
    return 0;
}
