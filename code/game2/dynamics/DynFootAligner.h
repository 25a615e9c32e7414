#pragma once
// The foot aligner of a limb chain: the rotation that lays the end node (the foot) flat on a ground plane,
// within the body's angle limits, and a two-stage smoothing of its release. While the plane is valid the
// smoothed angles follow the ground at once; once it is gone they decay to zero through both followers.
// The released angles are the second follower's value.
#include <cstdint>

#include "game2/camera/DampedFollower.h"
#include "game2/model/Matrix44.h"

class DynPointArrays;
class ModelBase;
struct DynLimbIkParams;

class alignas(16) DynFootAligner {
public:
    // Both followers' settle tolerance: tight, as the angles turn a bone.
    static constexpr float kEpsilon = 0.000029f;

    DynFootAligner();

    // The ground-aligned rotation of the chain's end node (node 0) for ground normal g, relative to the
    // middle node (node 1): the ground frame tilted toward the foot's Y axis until the two differ by at
    // most tiltLimit, pitched by footPitch about its front axis, times the middle node's inverse rotation.
    Matrix44 GroundFrame(const Vec4& g, const DynPointArrays& chain, ModelBase& model,
                         const DynLimbIkParams& params) const;
    // state and angles for this frame: nothing (state 0, zero angles) unless planeValid is 1; otherwise
    // the ground frame's angles, wrapped, held within the limits (never past the current pose), absolute
    // or relative to the end node's current local pose as angleMode says, times weight.
    void Align(const DynPointArrays& chain, ModelBase& model, uint8_t planeValid, float weight, const Vec4& g,
               const DynLimbIkParams& params);
    // Align, then the followers: set to the angles while the plane is valid, else both run toward zero
    // with step time dt.
    void AlignSmoothed(const DynPointArrays& chain, ModelBase& model, uint8_t planeValid, float weight,
                       const Vec4& g, const DynLimbIkParams& params, float dt);
    // The released angles.
    const Vec4& Released() const { return followers.second.value; }

    uint8_t state = 0;
    Vec4 angles = kVec4Zero;
    uint8_t active = 0;
    DampedVec3Pair followers;
};
