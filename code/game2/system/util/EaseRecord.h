#pragma once
// A float that characters ease by: inside (0, 1) the smooth in-and-out curve, elsewhere the value itself.

struct EaseRecord {
    float value;

    // 0.5 - 0.5 cos(pi x) for 0 < x < 1, else x.
    float EaseInOut() const;
};
