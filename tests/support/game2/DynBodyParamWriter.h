#pragma once
// Parameter records of the limb, look-at, turn, tilt and hit sway bodies as their tables store them: big-endian words,
// then zero-padded node names and the 24-byte chain-table field (23 characters, then the first record).
#include <cstring>
#include <string>

#include "support/ByteImage.h"
#include "support/game2/DynChainTableWriter.h"

namespace dynparams {

inline void Word(Bytes& out, float v)
{
    uint32_t bits;
    memcpy(&bits, &v, 4);
    AppendU32(out, bits, true);
}
inline void Word(Bytes& out, int32_t v)
{
    AppendU32(out, uint32_t(v), true);
}
inline void Name(Bytes& out, const std::string& name, size_t bytes)
{
    Bytes field(bytes, 0);
    memcpy(field.data(), name.data(), std::min(name.size(), bytes));
    Append(out, field);
}
inline void Field(Bytes& out, const std::string& field)
{
    Append(out, Bytes(field.begin(), field.end()));
}

} // namespace dynparams

// A limb body's record (112 bytes).
struct LimbParamRecord {
    int32_t id = 2;
    float ankleHeight = 1.0f;
    float fadeHeight = 4.0f;
    float pullScale = 1.0f;
    float minReach = 0.5f;
    float tiltLimit = 0.5f;
    float footPitch = 0.0f;
    int32_t angleMode = 0;
    float yawWrap = 10.0f;
    float footRoll = 0.0f;
    float limits[6] = {3.0f, -3.0f, 3.0f, -3.0f, 3.0f, -3.0f}; // upper0, lower0, upper1, lower1, upper2, lower2
    float followGain = 8.0f;
    float followMaxStep = -1.0f;
    std::string startNode = "FOOT";
    std::string chainItem = "legChain";
    uint8_t chainRecord = 0;

    Bytes Build() const
    {
        using namespace dynparams;
        Bytes out;
        Word(out, id);
        Word(out, ankleHeight);
        Word(out, fadeHeight);
        Word(out, pullScale);
        Word(out, 0.0f);
        Word(out, minReach);
        Word(out, tiltLimit);
        Word(out, footPitch);
        Word(out, angleMode);
        Word(out, yawWrap);
        Word(out, footRoll);
        for (float v : limits)
            Word(out, v);
        Word(out, followGain);
        Word(out, followMaxStep);
        Name(out, startNode, 12);
        Field(out, chainItem.empty() ? std::string(24, '\0') : DynChainField(chainItem, chainRecord));
        return out;
    }
};

// A look-at body's record (60 bytes).
struct LookAtParamRecord {
    int32_t headNode = -1;
    float eyeOffset = 0.0f;
    float headingRange = 6.0f;
    float flipThreshold = 2.5f;
    float elevationMax = 1.4f;
    float elevationMin = -1.4f;
    std::string startNode = "HEAD";
    std::string chainItem = "chainTEST";
    uint8_t chainRecord = 0;

    Bytes Build() const
    {
        using namespace dynparams;
        Bytes out;
        Word(out, headNode);
        for (float v : {eyeOffset, headingRange, flipThreshold, elevationMax, elevationMin})
            Word(out, v);
        Name(out, startNode, 12);
        Field(out, chainItem.empty() ? std::string(24, '\0') : DynChainField(chainItem, chainRecord));
        return out;
    }
};

// A turn body's record (64 bytes; its table is not converted, so the floats stay big-endian).
struct TurnParamRecord {
    float headingGain = 1.0f;
    float headingRange = 6.0f;
    float flipThreshold = 2.5f;
    float elevationGain = 1.0f;
    float elevationMax = 1.4f;
    float elevationMin = -1.4f;
    std::string startNode = "HEAD";
    std::string followName = "FOLLOW";
    std::string chainItem = "chainTEST";
    uint8_t chainRecord = 0;

    Bytes Build() const
    {
        using namespace dynparams;
        Bytes out;
        for (float v : {headingGain, headingRange, flipThreshold, elevationGain, elevationMax, elevationMin})
            Word(out, v);
        Name(out, startNode, 8);
        Name(out, followName, 8);
        Field(out, chainItem.empty() ? std::string(24, '\0') : DynChainField(chainItem, chainRecord));
        return out;
    }
};

// A tilt body's record (148 bytes; its table is not converted, so the words stay big-endian). An empty
// table item leaves its field zero.
struct TiltParamRecord {
    std::string legNode[2] = {"KNEEL", "KNEER"};
    int32_t legUp[2] = {1, 1};
    float sideStart = 0.1f, sideFull = 0.3f, sideFullEnd = 0.8f, sideEnd = 1.2f;
    float heightStart = -0.5f, heightEnd = 0.5f;
    int32_t rollAxis = 0;
    float rollScale = 0.4f, pitchScale = 0.6f;
    std::string jointItem = "chainTEST";
    uint8_t jointRecord = 0;
    std::string sub0Item;
    uint8_t sub0Record = 0;
    std::string sub1Start, sub2Start;
    std::string sub12Item;
    uint8_t sub12Record = 0;

    Bytes Build() const
    {
        using namespace dynparams;
        const auto table = [](const std::string& item, uint8_t record) {
            return item.empty() ? std::string(24, '\0') : DynChainField(item, record);
        };
        Bytes out;
        for (int k = 0; k < 2; ++k) {
            Name(out, legNode[k], 8);
            Word(out, legUp[k]);
        }
        for (float v : {sideStart, sideFull, sideFullEnd, sideEnd, heightStart, heightEnd})
            Word(out, v);
        Word(out, rollAxis);
        Word(out, rollScale);
        Word(out, pitchScale);
        Field(out, table(jointItem, jointRecord));
        Field(out, table(sub0Item, sub0Record));
        Name(out, sub1Start, 8);
        Name(out, sub2Start, 8);
        Field(out, table(sub12Item, sub12Record));
        return out;
    }
};

// One record of a hit sway table (184 bytes; the sixteen leading words big-endian as stored, converted
// when the table opens). An empty table item leaves its field zero.
struct SwayParamRecord {
    int32_t id = 0;
    float freshTime = 0.1f, settleTime = 0.2f, fadeTime = 0.5f;
    int32_t sideMode = 0;
    float averaging = 0.0f;
    float limit[3] = {0.4f, 0.3f, 0.2f};
    float randomAmplitude = 0.0f, limitStretch = 1.0f, halfSize = 2.0f;
    float listGain[2] = {0.5f, 0.5f};
    float zGainLow = 0.2f, zGainHigh = 0.8f;
    std::string chainItem = "chainTEST";
    uint8_t chainRecord = 0;
    std::string listItem[2];
    uint8_t listRecord[2] = {};
    std::string list2Start, list3Start;
    std::string list23Item;
    uint8_t list23Record = 0;

    Bytes Build() const
    {
        using namespace dynparams;
        const auto table = [](const std::string& item, uint8_t record) {
            return item.empty() ? std::string(24, '\0') : DynChainField(item, record);
        };
        Bytes out;
        Word(out, id);
        for (float v : {freshTime, settleTime, fadeTime})
            Word(out, v);
        Word(out, sideMode);
        for (float v : {averaging, limit[0], limit[1], limit[2], randomAmplitude, limitStretch, halfSize, listGain[0],
                        listGain[1], zGainLow, zGainHigh})
            Word(out, v);
        Field(out, table(chainItem, chainRecord));
        Field(out, table(listItem[0], listRecord[0]));
        Field(out, table(listItem[1], listRecord[1]));
        Name(out, list2Start, 12);
        Name(out, list3Start, 12);
        Field(out, table(list23Item, list23Record));
        return out;
    }
};

// The 36-byte field a controller description names its parameter table with: 35 characters of the item
// name, then the record.
inline std::string DynParamField(const std::string& item, uint8_t record)
{
    std::string field(36, '\0');
    memcpy(field.data(), item.data(), std::min<size_t>(item.size(), 35));
    field[35] = char(record);
    return field;
}

// An aim body's record (112 bytes; its 22 leading words big-endian as stored, converted when the table
// opens). The aim line and frame default to zero: the tests capture them from the model.
struct AimParamRecord {
    int32_t mode = 0;
    float first = 0.0f;  // planar flag (mode 0) or largest turn
    float second = -1.0f; // cone limit (mode 0) or smallest turn
    float start[3] = {};
    float end[3] = {};
    float frame[12] = {};
    int32_t order = 0;
    std::string chainItem = "chainTEST";
    uint8_t chainRecord = 0;

    Bytes Build() const
    {
        using namespace dynparams;
        Bytes out;
        Word(out, mode);
        Word(out, first);
        Word(out, second);
        for (float v : start)
            Word(out, v);
        for (float v : end)
            Word(out, v);
        for (float v : frame)
            Word(out, v);
        Word(out, order);
        Field(out, chainItem.empty() ? std::string(24, '\0') : DynChainField(chainItem, chainRecord));
        return out;
    }
};
