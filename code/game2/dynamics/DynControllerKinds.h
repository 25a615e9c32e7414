#pragma once
// The two controller body kinds: a chain drives one strand from a start node toward the root (kind 100),
// a sheet drives several parallel strands of equal length whose nodes are also coupled across the rows
// (kind 101). See DynControllerBody.h for what they share. Main thread only.
#include <cstdint>

#include "game2/dynamics/DynControllerBody.h"

struct GameDataKind;

// A sheet's strand table: 8-byte records, each the name of a strand's tip node (zero-padded), named by a
// 28-byte reference field.
extern const GameDataKind kDynStrandData;

// The chain's parameter record (148 bytes, its words converted by the table).
struct DynControllerChainParams {
    static constexpr int32_t kBytes = 148;
    int32_t id = 0;
    int32_t startsActive = 1;
    float solverValue = 0.0f;
    char startNode[13] = {};
    int32_t nodeCount = 0;
    float weightAEnd = -1.0f;
    float weightBEnd = -1.0f;
    int32_t tipBlend = 0;
    const uint8_t* windTable = nullptr; // the 28-byte field
    int32_t nameMode = 0;
    int32_t operatorType = 0;
    char operatorNameA[13] = {};
    char operatorNameB[9] = {};
    int32_t operatorC = 0;
    int32_t operatorD = 0;
    uint32_t operatorWords[4] = {};
    const uint8_t* controllerTable = nullptr; // the 28-byte field

    static DynControllerChainParams Read(const uint8_t* record);
};

// The sheet's parameter record (140 bytes).
struct DynControllerSheetParams {
    static constexpr int32_t kBytes = 140;
    const uint8_t* strandTable = nullptr; // the 28-byte field
    int32_t nodeCount = 0;
    float weightBase = -1.0f;
    float weightMix = 0.0f;
    const uint8_t* windTable = nullptr;
    int32_t nameMode = 0;
    int32_t operatorType = 0;
    char operatorNameA[9] = {};
    int32_t operatorC = 0;
    int32_t operatorD = 0;
    uint32_t operatorWords[4] = {};
    const uint8_t* controllerTable = nullptr;

    static DynControllerSheetParams Read(const uint8_t* record);
};

class alignas(16) DynControllerChain final : public DynControllerBody {
public:
    static constexpr int32_t kKind = 100;

    int32_t GetKind() override { return kKind; }
    const char* GetName() override { return params.startNode; }
    void Setup(ModelBase& model, const GameDataRef& param) override;
    void Step(ModelBase& model) override;

    int32_t GetId() override { return params.id; }
    bool StartsActive() override { return params.startsActive == 1; }
    bool UsesTipBlend() override { return params.tipBlend == 1; }
    int32_t GetNameMode() override { return params.nameMode; }

    const DynControllerChainParams& Params() const { return params; }

private:
    GameDataRef paramRef;
    DynControllerChainParams params;
};

class alignas(16) DynControllerSheet final : public DynControllerBody {
public:
    static constexpr int32_t kKind = 101;

    int32_t GetKind() override { return kKind; }
    const char* GetName() override { return firstStrand; }
    void Setup(ModelBase& model, const GameDataRef& param) override;
    void Step(ModelBase& model) override;

    int32_t GetNameMode() override { return params.nameMode; }

    const DynControllerSheetParams& Params() const { return params; }
    // The cross-row coupling of every controller with limits: its coupling sums become the link and
    // applied blocks of the controllers 1, 2, ... rows before and after it, ring j weighted by the ring
    // weight to the power j.
    void Couple();

private:
    GameDataRef paramRef;
    GameDataRef strandTable;
    DynControllerSheetParams params;
    char firstStrand[9] = {};
};

// The sheet's weight at row r of rows and column c of columns: the row profile (1 at the outer rows, 0 in
// the middle) mixed toward the column profile (1 at the tip, 0 at the root) by mix, then lifted by base.
float DynSheetWeight(int32_t r, int32_t rows, int32_t c, int32_t columns, float base, float mix);
