#pragma once
// A model's motion slot: two sub-slots, the current motion and the one it fades in over. Slot 0 carries the
// main motion; slots 1 to 3 are layers mixed in by their weights. Times count hundredths of a frame.
// Every node bound for one sub-slot is driven by that sub-slot's one channel set, which writes straight
// into the nodes' pose records.
#include <cstdint>

#include "game2/motion/AnimChannelSet.h"

class Motion;
class AnimInstance;
struct AnimTrack;

constexpr uint32_t kMotionSoundListRoom = 64;

// A sub-slot's root motion: the "MOV" track's instance and its deltas over the last step.
struct RootMotion {
    AnimInstance* instance;
    float translation[3];
    float rotation[3];
};

struct MotionSlot {
    uint8_t active[2]; // the sub-slot holds a bound motion
    uint8_t blending;  // a cross-fade from the previous sub-slot runs
    uint8_t currentSubSlot;
    float layerWeight; // share in the node pose mix and the shape mix
    float blendWeight; // weight of the current sub-slot during a cross-fade
    float blendRate;
    float blendProgress;
    uint8_t layerState; // 0 to 4
    uint8_t layerRequest;
    uint8_t playing;
    uint8_t loop;
    float frame;
    float speed;
    Motion* motion[2];
    int32_t soundTracker[2]; // -1 for none
    int32_t soundList[kMotionSoundListRoom];
    int32_t soundCount;
    uint8_t wrapped[2]; // the sub-slot's set wrapped this step, to wrapTime
    float wrapTime[2];
    uint8_t** outputList[2]; // the bound nodes' matrix-current marks, cleared after each step
    uint32_t outputCount[2];
    AnimChannelSet channelSet[2];
    RootMotion rootMotion[2];
};

// One sub-slot's pose of one node, written by the slot's channel set; rotation combines as Rz Ry Rx.
struct NodeMotionPose {
    uint8_t active;
    uint8_t evaluated;
    uint8_t pad[2];
    float translation[3];
    float rotation[3];
    float scale[3];
};

// A node's block per motion slot: one pose per sub-slot.
struct NodeSlotBlock {
    NodeMotionPose pose[2];
};

// The motion tracks a model keeps for slot 0: frame information, effect information and camera shakes.
struct MotionShakeEntry;
struct ModelMotionTracks {
    AnimInstance* frameInfo;
    AnimTrack* frameInfoTrack;
    int32_t frameInfoValues[6]; // channels 0, 1, 2, 6, 7, 8
    float frameInfoAngles[2];   // channels 3 and 4, degrees
    AnimInstance* effectInfo;
    AnimTrack* effectTransform;
    AnimTrack* effectParams;
    const MotionShakeEntry* shakes;
    int32_t shakeCount;
    uint8_t shakeFired;
};
