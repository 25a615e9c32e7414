#pragma once
// The description of one chain node in a chain table (44-byte records, host order once the table is open):
// the first record of a chain names the chain's first model node; every directly following record named
// exactly "null" adds the next node toward the root. Records are read in place, so they are copied out
// rather than pointed at (the table's data has no alignment).
#include <cstdint>

struct DynChainNodeDesc {
    static constexpr int32_t kBytes = 44;
    static constexpr int32_t kNameBytes = 12;

    char name[kNameBytes];
    int32_t axisCode;
    // 0 or less ignores the input rotation, below 1 scales it, 1 or more takes it whole.
    float inputWeight;
    float gain1;
    float gain2;
    float altGain1;
    float altGain2;
    float stepLimit1; // -1 none
    float altStepLimit1;

    // The record at bytes.
    static DynChainNodeDesc Read(const uint8_t* bytes);
    // Whether the record at bytes continues a chain: its name field is "null" and nothing else (no other
    // letter case, no trailing blank).
    static bool ContinuesChain(const uint8_t* bytes);
    // The name field as text (at most 12 characters) in out.
    static void NameOf(const uint8_t* bytes, char (&out)[kNameBytes + 1]);
};
static_assert(sizeof(DynChainNodeDesc) == DynChainNodeDesc::kBytes);

// The nodes of the chain that starts at record first of a table of count records: 1 plus the "null"
// records directly after it, up to the table's end; 0 without a table or when first lies outside it.
int32_t CountDynChainNodes(const uint8_t* table, int32_t count, int32_t first);
