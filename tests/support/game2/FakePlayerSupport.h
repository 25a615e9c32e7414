#pragma once
// The player's support systems, recording into a trace ("colliders-clear",
// "collider", "reference", "camera-load") and keeping the colliders added and the last reference
// direction.
#include <string>
#include <vector>

#include "game2/system/main/PlayerSupportPort.h"
#include "support/CallTrace.h"

class FakePlayerSupport final : public PlayerSupportPort {
public:
    explicit FakePlayerSupport(CallTrace& trace) : trace(trace) {}

    void ClearColliders() override
    {
        trace.Add("colliders-clear");
        colliders.clear();
    }
    bool AddCollider(const PlayerColliderDesc& collider) override
    {
        trace.Add("collider");
        if (int32_t(colliders.size()) >= capacity)
            return false;
        colliders.push_back(collider);
        return true;
    }
    void SetReferenceDirection(const Vec3& direction) override
    {
        trace.Add("reference");
        reference = direction;
    }
    void LoadPlayerCamera() override { trace.Add("camera-load"); }

    CallTrace& trace;
    int32_t capacity = 5; // the global collider list's fixed size
    std::vector<PlayerColliderDesc> colliders;
    Vec3 reference = {0, 0, 0};
};
