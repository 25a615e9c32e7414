#pragma once
// The tables of the controller bodies as a data pack stores them, big-endian: the controllers' description
// records (108 bytes, laid out as ChainLinkParam), the chain's parameter record (148 bytes), the sheet's
// (140 bytes) and the sheet's strand table (8-byte node names). Tables are named by 28-byte fields
// (DynWindField: 27 characters, then the first record).
#include <cstring>
#include <string>
#include <vector>

#include "game2/model/ChainLink.h"
#include "support/game2/DynBodyParamWriter.h"
#include "support/game2/DynWindTableWriter.h"

// A description that moves a strand node: term 4 pulls it toward its animated place, no collision.
inline ChainLinkParam DynControllerDesc(int32_t repeat = 1)
{
    ChainLinkParam p{};
    p.linkCount = repeat;
    p.fixedLength = 1;
    p.upAxisMode = 1;
    p.collide = 1;
    p.gain0 = 1.0f;
    p.damping0 = 4.0f;
    p.gain1 = -1.0f;
    p.gain2 = -1.0f;
    p.gain3 = 1.0f;
    p.axisGain[0] = p.axisGain[1] = p.axisGain[2] = 1.0f;
    p.damping3 = 2.0f;
    p.gain4 = 0.2f;
    p.damping4 = 6.0f;
    p.transfer = 0.5f;
    return p;
}

inline Bytes DynControllerTable(const std::vector<ChainLinkParam>& records)
{
    Bytes out;
    for (const ChainLinkParam& r : records) {
        uint32_t words[sizeof(ChainLinkParam) / 4];
        memcpy(words, &r, sizeof words);
        for (uint32_t w : words)
            AppendU32(out, w, true);
    }
    return out;
}

inline Bytes DynStrandTable(const std::vector<std::string>& names)
{
    Bytes out;
    for (const std::string& name : names)
        dynparams::Name(out, name, 8);
    return out;
}

// A chain's parameter record.
struct ChainBodyParamRecord {
    int32_t id = 0;
    int32_t startsActive = 1;
    float solverValue = 0.0f;
    std::string startNode = "S0C0";
    int32_t nodeCount = 4;
    float weightAEnd = -1.0f;
    float weightBEnd = -1.0f;
    int32_t tipBlend = 0;
    std::string windItem; // empty: no wind
    int32_t nameMode = 1;
    int32_t operatorType = 0;
    std::string operatorNameA;
    std::string operatorNameB;
    int32_t operatorC = 0;
    int32_t operatorD = 0;
    float operatorValues[4] = {};
    std::string controllerItem = "strandDesc";
    uint8_t controllerRecord = 0;

    Bytes Build() const
    {
        using namespace dynparams;
        Bytes out;
        Word(out, id);
        Word(out, startsActive);
        Word(out, solverValue);
        Name(out, startNode, 12);
        Word(out, nodeCount);
        Word(out, weightAEnd);
        Word(out, weightBEnd);
        Word(out, tipBlend);
        Field(out, windItem.empty() ? std::string(28, '\0') : DynWindField(windItem, 0));
        Word(out, nameMode);
        Word(out, operatorType);
        Name(out, operatorNameA, 12);
        Name(out, operatorNameB, 8);
        Word(out, operatorC);
        Word(out, operatorD);
        for (float v : operatorValues)
            Word(out, v);
        Field(out, controllerItem.empty() ? std::string(28, '\0') : DynWindField(controllerItem, controllerRecord));
        return out;
    }
};

// A sheet's parameter record.
struct SheetBodyParamRecord {
    std::string strandItem = "strandNames";
    int32_t nodeCount = 4;
    float weightBase = -1.0f;
    float weightMix = 0.0f;
    std::string windItem;
    int32_t nameMode = 1;
    int32_t operatorType = 0;
    std::string operatorNameA;
    int32_t operatorC = 0;
    int32_t operatorD = 0;
    float operatorValues[4] = {};
    std::string controllerItem = "strandDesc";
    uint8_t controllerRecord = 0;

    Bytes Build() const
    {
        using namespace dynparams;
        Bytes out;
        Field(out, strandItem.empty() ? std::string(28, '\0') : DynWindField(strandItem, 0));
        Word(out, 0); // padding before the node count
        Word(out, nodeCount);
        Word(out, weightBase);
        Word(out, weightMix);
        Field(out, windItem.empty() ? std::string(28, '\0') : DynWindField(windItem, 0));
        Word(out, nameMode);
        Word(out, operatorType);
        Name(out, operatorNameA, 8);
        Word(out, operatorC);
        Word(out, operatorD);
        for (float v : operatorValues)
            Word(out, v);
        Field(out, controllerItem.empty() ? std::string(28, '\0') : DynWindField(controllerItem, controllerRecord));
        return out;
    }
};
