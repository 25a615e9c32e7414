#pragma once
// A region of a model that sways away from hits (kind 7): a chain (the front, left or right of the upper
// body, say) driven toward the summed sway angles of the live hit records that address its id, with up to
// four lists of hanging sub-chains driven by scaled copies of that sway. The hit sway manager (kind 8)
// makes one per record of its sway table, sets it up and steps it; Setup and Step of the object interface
// do nothing. A second chain over the same nodes, refreshed after every frame, gives the hit geometry.
//
// The body's switches live in its reaction point, which the manager keeps in the array the model's code
// addresses by id: enabled (only enabled bodies take hits), flags (the sub-chain input: whether the lists
// are driven) and scale (the sway's scale).
#include <cstdint>

#include "game2/dynamics/DynChain.h"
#include "game2/dynamics/DynObjectList.h"
#include "game2/system/data/GameDataRef.h"

struct DynReactionPoint;

// One record of the sway table (184 bytes, its sixteen leading words in host order once the table is open).
struct DynSwayDesc {
    static constexpr int32_t kBytes = 184;
    static constexpr int32_t kJointTableOffset = 64;
    static constexpr int32_t kList0TableOffset = 88;
    static constexpr int32_t kList1TableOffset = 112;
    static constexpr int32_t kList2NameOffset = 136;
    static constexpr int32_t kList3NameOffset = 148;
    static constexpr int32_t kList23TableOffset = 160;

    int32_t id = 0;            // matched against a hit record's target id
    float freshTime = 0.0f;    // after a hit the springs use their alternate gains this long
    float settleTime = 0.0f;   // settle time = settleTime + fadeTime
    float fadeTime = 0.0f;     // also the fade length of carried-over sway
    int32_t sideMode = 0;      // 1: the depth response shrinks with the side fraction
    float averaging = 0.0f;    // gain toward the mean of the live records for this body
    float limit[3] = {};       // sway limits about x, y and z (radians)
    float randomAmplitude = 0.0f; // 0 to 1: the per-hit random scale
    float limitStretch = 0.0f; // x and y limits grow by up to this factor as z nears its limit
    float halfSize = 0.0f;     // off-centre distance at which the response saturates
    float listGain[2] = {};    // sway gains of sub-chain lists 0 and 1
    float zGainLow = 0.0f;     // sway gain of lists 2 and 3 at the low end of the z range
    float zGainHigh = 0.0f;    // ... and at its high end

    static DynSwayDesc Read(const uint8_t* record);
};

class alignas(16) DynSwayBody final : public DynBody {
public:
    static constexpr int32_t kKind = 7;
    static constexpr int32_t kLists = 4;

    DynSwayBody() = default;
    ~DynSwayBody() override = default;

    int32_t GetKind() override { return kKind; }
    void Setup(ModelBase&, const GameDataRef&) override {}
    void Step(ModelBase&) override {}
    // Refreshes the measured chain from the model's matrices.
    void PostStep(ModelBase& model) override;
    // At each node, a line along its third axis (red) and one along its second (green), 2 x halfSize long.
    void DrawDebug(ModelBase& model) override;

    // Set-up from record index of the sway table reference, with the body's reaction point (whose id,
    // node, radius and switches it fills). False when the record is missing.
    bool SetupSway(ModelBase& model, const GameDataRef& table, int32_t index, DynReactionPoint& reactionPoint);
    // One frame: the summed sway of the live records addressing this body (count of them) drives the chain
    // and, scaled, the sub-chain lists; then the current sway is measured from node 0's turn.
    struct LiveSway {
        int32_t target;
        Vec4 sway;
    };
    void StepSway(ModelBase& model, const LiveSway* live, int32_t count);

    int32_t Id() const { return desc.id; }
    bool Enabled() const;
    const DynSwayDesc& Desc() const { return desc; }
    DynObjectList& List(int32_t k) { return lists[k]; }
    const DynPointArrays& Measured() const { return measured; }

    // Set by the manager when a hit for this body arrives; the next step restarts the timers.
    uint8_t retrigger = 0;
    float freshTimer = 0.0f;
    float settleTimer = 0.0f;
    float randomScale = 0.0f;
    // The body's sway as last measured (x about Y, y about X, z about Z, as every sway triple), w 0.
    Vec4 currentSway = kVec4Zero;

private:
    // Drives the lists' sub-chains with s scaled per list, seen from node 0's captured frame F0.
    void DriveLists(ModelBase& model, const Vec4& s, const Matrix44& F0, float zLimit);
    // The turn of node 0 against its captured frame, as sway angles.
    Vec4 MeasureSway(ModelBase& model) const;

    GameDataRef paramRef;
    DynSwayDesc desc;
    DynReactionPoint* point = nullptr;
    DynObjectList lists[kLists];
    DynPointArrays measured;
};

// The sway gains of the four sub-chain lists for sway s, with zLimit the z limit in force and filled[k]
// whether list k has a sub-chain: lists 0 and 1 take their own gains; lists 2 and 3 blend from the low to
// the high gain by b, where s.z lies in [-zLimit, +zLimit] (the middle when both are empty or the range is
// empty). A filled list 2 turns b round when s.y >= 0, list 3 when s.y < 0, each turn carrying over.
void DynSwayListGains(float gains[4], const DynSwayDesc& desc, const Vec4& s, float zLimit, const bool filled[4]);

// The input that turns a chain whose first node's world frame is G (in its axis order) the way frame F
// turns when it is turned by angles (x about Y, y about X, z about Z) about its own Z, then Y, then X row:
// G x F's rotation transposed x F turned, at G's position. Zero angles give G.
Matrix44 DynSwayInput(const Matrix44& G, const Matrix44& F, const Vec4& angles);
