#pragma once
// What the model code reads and writes of a dynamics body (controller kinds 1, 2, 3, 4, 6 and 8). Every
// chain object of the body dynamics (DynChain) carries these values and does its own stepping; the
// controller set's tuning operations and the bone effect manager change them between frames. A field
// belongs to the kinds named beside it; the others leave it at its start value. Game thread only.
#include <cstdint>

#include "game2/system/util/GameVector.h"

class ModelBase;
struct ModelNode;

// A node record of a kind-2 body.
struct DynBodyNodeRecord {
    float stiffness = 0.0f;
    Vec4 current{};
    Vec4 previous{};
    Vec4 velocity[2]{};
};

// A point of a kind-8 body that takes hits.
struct DynReactionPoint {
    int32_t id = 0;             // 0, 2 or 3: the side a hit comes from (see BoneEffectManager)
    ModelNode* node = nullptr;
    float radius = 0.0f;        // from the body's parameter record
    uint8_t enabled = 0;        // a hit is taken only when this is 1
    uint8_t flags = 0;
    float scale = 0.0f;
};

// The push a hit gives a kind-8 body, built by the bone effect manager.
struct DynHitRecord {
    int32_t pointId = 0;
    Vec4 contact{};
    float weight = 0.0f;
    Vec4 direction{};    // the push direction
    float depth = 0.0f;
    Vec4 secondPoint{};  // contact + direction x depth
    Vec4 contactAgain{};
    float strength = 0.0f;
    float falloff = 0.0f;
};

class DynBodyFields {
public:
    // Kind 1: the first word of its parameter record (0 to 3).
    int32_t id = 0;
    // Kinds 1, 2, 3 and 6.
    int32_t enabled = 0;
    // Kind 1.
    int32_t mode = 0;
    // Kinds 2, 3 and 6: where the body is driven: the look and turn bodies' target point in model space
    // (w 1), the aim body's drive; and how strongly.
    Vec4 driveDirection{};
    float driveWeight = 0.0f;
    // Kind 2: the node limit: only chain nodes below it take the look, and the head frame is read below it
    // when followFrame is set (kLastNode: no limit, the last node).
    static constexpr int32_t kLastNode = 10000;
    int32_t frameNode = 0;
    int32_t nodeCount = 0;
    uint8_t followFrame = 0;
    float elevationOffset = 0.0f; // radians, added to the elevation of the look
    DynBodyNodeRecord* nodeRecords = nullptr;
    int32_t nodeRecordCount = 0;
    // Kind 8.
    DynReactionPoint* reactionPoints = nullptr;
    int32_t reactionPointCount = 0;
    uint8_t hitPending = 0;
    DynHitRecord pendingHit{};

    // Kind 6: turns the limb toward the tip node's world frame and the base node's position.
    virtual void TrackLimb(const char* tipNode, const char* baseNode, ModelBase& model) = 0;

    // The reaction point with id, or null.
    DynReactionPoint* FindReactionPoint(int32_t pointId) const
    {
        for (int32_t i = 0; i < reactionPointCount; ++i)
            if (reactionPoints[i].id == pointId)
                return &reactionPoints[i];
        return nullptr;
    }

protected:
    ~DynBodyFields() = default;
};
