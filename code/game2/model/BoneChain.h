#pragma once
// What the model code reads and writes of a bone chain (controller kinds 100 and 101): a list of links
// from a named node toward the root, each swinging one bone, with members of kinds of their own that hold
// the chain's tuning. The chain classes of the body dynamics implement the stepping; the controller set's
// operations and the bone effect manager switch chains on and off, push their links and tune their
// members. Game thread only.
#include <cstdint>

#include "game2/model/ChainLink.h"
#include "game2/system/util/GameVector.h"

// A member of a chain; `kind` tells which of the records below it is.
struct ChainMember {
    int32_t kind = 0;
};

// Kinds 4 and 5: one tuning value.
struct ChainValueMember : ChainMember {
    float value = 0.0f;
};

// Kind 14: swing limits per link, chosen by mode (0 to 5).
struct ChainLimitMember : ChainMember {
    int32_t mode = 0;
    float* limitsA = nullptr;
    float* limitsB = nullptr; // the second limit array
    int32_t linkCount = 0;
    float extra = 0.0f;
};

// Kind 17: the pull that hangs a chain (its gravity) and the side each link may swing to.
struct ChainGravityMember : ChainMember {
    uint8_t firstFlag = 0;
    Vec4 direction{}; // (0, angle, 0, 0) once tuned
    int32_t mode = 0;
    float strength = 0.0f;
    int32_t extraMode = 0;
    float extraStrength = 0.0f;
    float extraAngle = 0.0f;
    uint8_t side = 0;        // which side the first chain of a left/right pair keeps
    float* rangeMin = nullptr; // per link
    float* rangeMax = nullptr;
    int32_t linkCount = 0;
};

// Kind 18: the cloth pull.
struct ChainClothMember : ChainMember {
    float strength = 0.0f;
    float angleA = 0.0f;
    float angleB = 0.0f;
};

class BoneChain {
public:
    float strength = 0.0f;
    float weight = 0.0f;            // 0 or less: the chain is off
    float effectiveStrength = 0.0f; // strength x weight
    uint8_t started = 0;
    uint8_t enabled = 0;
    uint8_t reset = 0;              // the next step restarts the links from the pose
    Vec4 direction{};
    ChainLink* links = nullptr;
    int32_t linkCount = 0;

    // The chain's name (its parameter record's); "" without one.
    virtual const char* GetName() = 0;
    // The group number the group operations compare with.
    virtual int32_t GetGroup() = 0;
    // 1: any node name matches in name-filtered operations; 2: only its links' end node names; else none.
    virtual int32_t GetNameMatchMode() = 0;
    // The first member of kind, or null.
    virtual ChainMember* FindMember(int32_t kind) = 0;

    // Whether a name-filtered operation reaches this chain for nodeName.
    bool MatchesNodeName(const char* nodeName);

    // Switches the chain on: one that was off (weight 0 or less) comes back at full weight with its
    // strength and is marked started, so that its next step takes its links from the pose again; one that
    // is still on just stays on. Switching off clears enabled and leaves the weight to the chain's step.
    virtual void Activate();
    virtual void Deactivate() { enabled = 0; }

protected:
    ~BoneChain() = default;
};
