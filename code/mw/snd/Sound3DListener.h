#pragma once
// The ears of the 3D sound: the camera's view matrix, the velocity derived from successive matrices, and
// the distances that shape volume and pan. It lives in a Sound3DManager's listener list.
#include <cstdint>

#include "mw/math/MathTypes.h"
#include "mw/ut/LinkList.h"

namespace mw::snd {

class Sound3DListener {
public:
    Sound3DListener();

    // The first matrix after construction only sets the matrix; each later one also sets the velocity to
    // the listener's change of world position since the previous matrix.
    void SetMatrix(const math::MTX34& matrix);
    const math::MTX34& GetMatrix() const { return matrix; }
    const math::VEC3& GetVelocity() const { return velocity; }

    // Each is reported when out of range, then stored anyway.
    void SetInteriorSize(float size);
    void SetMaxVolumeDistance(float distance);
    void SetUnitDistance(float distance);
    float GetInteriorSize() const { return interiorSize; }
    float GetMaxVolumeDistance() const { return maxVolumeDistance; }
    float GetUnitDistance() const { return unitDistance; }

    uint32_t userParam = 0;
    ut::LinkListNode link;

private:
    math::MTX34 matrix;
    math::VEC3 velocity{0.0f, 0.0f, 0.0f};
    float interiorSize = 1.0f;
    float maxVolumeDistance = 1.0f;
    float unitDistance = 1.0f;
    bool resetFlag = true;
};

} // namespace mw::snd
