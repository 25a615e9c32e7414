// Fuzz target of the named-resource tables: any bytes as a "TQDR" or "RDQT" table. A refused buffer must
// be left as it was. An accepted one must hand out only data, names and nested tables inside the buffer,
// its descending lookups must end, and opening it again must change nothing.
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzInput.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

// Every lookup a caller can make on the table and, through its nested tables, on the whole tree. Shared
// nested tables are walked once per entry that reaches them, as callers would, within a budget that the
// validation keeps them under.
void Walk(RslTable* table, const FuzzCopy& buffer, uint32_t depth, uint64_t& budget)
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
            if (!buffer.HoldsText(name))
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
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    RslTable* table = RslTable::Open(copy.bytes(), copy.size());
    if (table == nullptr) {
        if (memcmp(copy.bytes(), data, size) != 0)
            __builtin_trap();
        return 0;
    }
    if (!table->IsConverted())
        __builtin_trap();
    uint64_t budget = uint64_t(size) + 1;
    Walk(table, copy, 0, budget);
    table->FindTableDeep("a");
    table->FindTableDeep("");

    const std::vector<uint8_t> converted(copy.bytes(), copy.bytes() + size);
    if (RslTable::Open(copy.bytes(), copy.size()) != table || memcmp(copy.bytes(), converted.data(), size) != 0)
        __builtin_trap();
    return 0;
}
