/*
 * Copies single records out of a chain table's raw bytes and counts how many consecutive ones form
 * a chain.
 */
#include "game2/dynamics/DynChainNodeDesc.h"

#include <cstring>

DynChainNodeDesc DynChainNodeDesc::Read(const uint8_t* bytes)
{
    DynChainNodeDesc desc;
    memcpy(&desc, bytes, sizeof(desc));
    return desc;
}

bool DynChainNodeDesc::ContinuesChain(const uint8_t* bytes)
{
    // The terminating zero is part of the comparison, so "null " and "nullx" do not continue.
    return memcmp(bytes, "null", 5) == 0;
}

void DynChainNodeDesc::NameOf(const uint8_t* bytes, char (&out)[kNameBytes + 1])
{
    memcpy(out, bytes, kNameBytes);
    out[kNameBytes] = 0;
}

int32_t CountDynChainNodes(const uint8_t* table, int32_t count, int32_t first)
{
    if (table == nullptr || first < 0 || first >= count)
        return 0;
    const int32_t available = count - first;
    int32_t n = 1;
    // With count 5 and first 3, available is 2, so n stops at 2 and no record past the table is
    // compared.
    while (n < available && DynChainNodeDesc::ContinuesChain(table + size_t(first + n) * DynChainNodeDesc::kBytes))
        ++n;
    return n;
}
