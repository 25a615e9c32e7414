#pragma once
// A channel set: the key states of one node track (or of every node track a motion slot bound) with one
// clock: speed, loop range and end time, in hundredths of a frame. It is built stopped and starts when its
// frame is set; a set that does not loop ends when it passes its end, one that loops wraps to its loop start.
#include <cstdint>

#include "game2/motion/AnimKeyState.h"

// One channel to bind: a pointer into a channel table's key-list array (an output kind above 6 takes three
// consecutive lists), how the value is written, where, and the callback of kind 6.
struct AnimChannelEntry {
    MotionKeyList* const* lists;
    uint8_t outputKind;
    void* output;
    AnimOutputCallback callback;
};

// Channel-set flags.
enum : uint8_t {
    kAnimSetStopped = 0x01,
    kAnimSetDisabled = 0x02,
    kAnimSetLoop = 0x04,
    kAnimSetSkipAdvance = 0x08, // the next step advances by 0
    kAnimSetReachedEnd = 0x20,  // the last step reached the end (or wrapped)
};

// What a step reports.
enum AnimStepResult : int32_t { kAnimStepIdle = 0, kAnimStepPlayed = 1, kAnimStepWrapped = 2 };

struct AnimChannelSet {
    // Frees the previous states, then makes one state per entry (scalar ones first, then vector ones), each
    // reset at time 0 and left ended until the frame is set; speed 1, stopped, times 0. False (and no states)
    // when memory runs out.
    bool Build(const AnimChannelEntry* entries, uint32_t count);
    void Free();

    // The current value of the channel with that id and its index (scalar states first, then each vector
    // state's three components); null when absent.
    float* FindChannel(uint16_t channel, int32_t* index = nullptr);
    // The same channel's walk (its list and segment); null when absent.
    AnimKeyComponent* FindComponent(uint16_t channel, int32_t* index = nullptr);
    // Advances by speed x 100 (0 once after a skip request); name chooses the rotation mode of vector states
    // ("GLB10" and "OBJ4109" keep per-angle rotations).
    AnimStepResult Step(const char* name);
    // Resets every state at time (a negative time means the loop start) and starts the set.
    void SetFrame(float time);
    // Stores the time and resets the states still running, the set's flags unchanged.
    void SetTime(float time);
    // Ends every state that has a list, then the set; a set without states is left alone.
    void MarkEnded();
    // The longest duration over its lists; 0 without states.
    float GetEndTime() const;
    uint32_t StateCount() const { return scalarCount + vectorCount; }

    AnimKeyState* scalars = nullptr; // one block: the scalar states, then the vector states
    uint32_t scalarCount = 0;
    AnimVectorKeyState* vectors = nullptr;
    uint32_t vectorCount = 0;
    float speed = 1.0f;
    uint8_t flags = kAnimSetStopped;
    float time = 0.0f;
    float loopStart = 0.0f;
    float endTime = 0.0f;

private:
    void ResetStates(float at);
    void StepStates(float step);
    void EndStates();
};
