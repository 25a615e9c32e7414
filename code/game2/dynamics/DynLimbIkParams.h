#pragma once
// The parameter record of a limb body (112 bytes of its table, host order once the table is open): the
// ground probe and weights of the body, the reach and foot-alignment limits its solver and aligner read,
// and the names of the foot node and of the chain table.
#include <cstdint>
#include <cstring>

struct DynLimbIkParams {
    static constexpr int32_t kBytes = 112;
    static constexpr int32_t kStartNodeOffset = 76;
    static constexpr int32_t kJointTableOffset = 88;
    static constexpr int32_t kJointTableBytes = 24;

    int32_t id = 0;            // the number the leg switch addresses the body by (it switches 2 and 3)
    float ankleHeight = 0.0f;  // foot node above the sole: plane lift, probe extension, start of the fade
    float fadeHeight = 0.0f;   // height at which the alignment weight reaches 0 (at least 2 x ankleHeight)
    float pullScale = 0.0f;    // the pull along the leg, in ankle heights, that gives the full leg blend
    float unused16 = 0.0f;
    float minReach = 0.0f;     // least hip-to-target distance
    float tiltLimit = 0.0f;    // largest ground tilt against the foot's Y axis the aligner follows
    float footPitch = 0.0f;    // pitch of the foot about its X axis
    int32_t angleMode = 0;     // 1: the aligner's angles are absolute; else relative to the current pose
    float yawWrap = 0.0f;      // reference for wrapping the aligner's second angle
    float footRoll = 0.0f;     // turn of the foot reference about Z
    float upper0 = 0.0f, lower0 = 0.0f, upper1 = 0.0f, lower1 = 0.0f, upper2 = 0.0f, lower2 = 0.0f;
    float followGain = 0.0f;   // gain of the aligner's first follower (its second takes half)
    float followMaxStep = 0.0f; // largest step of the aligner's first follower

    // The record's 19 leading words.
    static DynLimbIkParams Read(const uint8_t* record)
    {
        DynLimbIkParams p;
        static_assert(sizeof(DynLimbIkParams) == 19 * 4);
        memcpy(static_cast<void*>(&p), record, sizeof p);
        return p;
    }
};
