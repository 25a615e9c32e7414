#pragma once
// A model's motion slot: two sub-slots, the current motion and the one it fades in over. Slot 0 carries the
// main motion; slots 1 to 3 are layers mixed in by their weights. Times count hundredths of a frame.
#include <cstdint>

class Motion;
struct AnimChannelSet;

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
    AnimChannelSet* channelSet[2];
};

// One sub-slot's pose of one node, written by the slot's channel set; rotation combines as Rz Ry Rx.
struct NodeMotionPose {
    uint8_t active;
    uint8_t evaluated;
    uint8_t pad[2];
    float translation[3];
    float rotation[3];
    float scale[3];
    AnimChannelSet* channelSet; // only when each node keeps its own set
    void* keyBuffer;            // the node's key states of this sub-slot, freed with the node
};

// A node's block per motion slot: one pose per sub-slot.
struct NodeSlotBlock {
    NodeMotionPose pose[2];
};
