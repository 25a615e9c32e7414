#pragma once
// What the model code reads and writes of a bone chain (controller kinds 100 and 101): a list of links
// from a named node toward the root, each swinging one bone, with members of kinds of their own that hold
// the chain's tuning. The chain classes of the body dynamics implement the stepping; the controller set's
// operations and the bone effect manager switch chains on and off, push their links and tune their
// members. Game thread only.
#include <cstdint>

#include "game2/model/ChainLink.h"
#include "game2/system/util/GameVector.h"

// A member of a chain that the character set-up tunes; its kind tells which of the interfaces below it
// has. The model code only writes the values: what each does to the chain's links is the member's own.
class ChainMember {
public:
    virtual int32_t GetKind() const = 0;

protected:
    ~ChainMember() = default;
};

// Kinds 4 and 5: one tuning value.
class ChainValueMember : public ChainMember {
public:
    virtual void SetValue(float value) = 0;

protected:
    ~ChainValueMember() = default;
};

// Kind 14: two arrays of swing limits over the links, chosen by the member's mode (0 to 5), and one further
// value.
class ChainLimitMember : public ChainMember {
public:
    virtual int32_t GetMode() const = 0;
    // Every entry of both arrays.
    virtual void SetLimits(float value) = 0;
    // Every entry of the second array.
    virtual void SetSecondLimits(float value) = 0;
    virtual void SetExtra(float value) = 0;

protected:
    ~ChainLimitMember() = default;
};

// Kind 17: the pull that hangs a chain, a second pull, and the side each link may swing to.
class ChainGravityMember : public ChainMember {
public:
    // Clears the member's first flag and hangs the chain toward angle (direction (0, angle, 0, 0)) with
    // strength, in mode.
    virtual void SetGravity(int32_t mode, float strength, float angle) = 0;
    virtual void SetExtraGravity(int32_t mode, float strength, float angle) = 0;
    // Every link swings to one side of 0 only ([0, 10000] or [-10000, 0], 10000 meaning unbounded): the
    // first chain of a left/right pair keeps one side and the second the other, as the member's own side
    // flag decides.
    virtual void SetOneSided(bool first) = 0;

protected:
    ~ChainGravityMember() = default;
};

// Kind 18: the cloth pull.
class ChainClothMember : public ChainMember {
public:
    virtual void SetCloth(float strength, float angleA, float angleB) = 0;

protected:
    ~ChainClothMember() = default;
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
