#pragma once
// The collision world's ray contacts as a test scripts them: every cast is recorded as a CastCall (origin, direction,
// mask) and answered with the contact points the test lists, in that order. Installs itself while it
// lives.
#include <vector>

#include "game2/boss/common/LineOfFire.h"

class FakeRayContacts final : public RayContactSource {
public:
    struct CastCall {
        Vec3 origin;
        Vec3 direction;
        uint32_t mask;
    };

    FakeRayContacts() { SetRayContactSource(this); }
    ~FakeRayContacts() { SetRayContactSource(nullptr); }
    FakeRayContacts(const FakeRayContacts&) = delete;
    FakeRayContacts& operator=(const FakeRayContacts&) = delete;

    int32_t Cast(const Vec3& origin, const Vec3& direction, uint32_t mask, RayContact* out, int32_t capacity) override
    {
        casts.push_back({origin, direction, mask});
        int32_t n = 0;
        for (const Vec3& point : contacts)
            if (n < capacity)
                out[n++].point = point;
        return n;
    }

    std::vector<Vec3> contacts;
    std::vector<CastCall> casts;
};
