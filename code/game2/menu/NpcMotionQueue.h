#pragma once
// The motions a talk point plays on its character, one after another: every entry but the last plays once
// and the next starts when it has ended; the last loops, and with it the queue is finished. Each entry may
// also move the game camera: mode 2 plays the motion's camera animation, -1 leaves the camera, any other
// value switches the game camera to that mode. The queue starts on the Step after it was filled. Main
// thread only.
#include <cstdint>
#include <memory>

class Actor;

class NpcMotionQueue {
public:
    static constexpr int32_t kCameraFromMotion = 2;
    static constexpr float kBlend = 0.1f;

    struct Entry {
        int32_t motion = -1;
        int32_t cameraMode = -1;
    };

    // size empty entries; finished until filled.
    explicit NpcMotionQueue(int32_t size = 2);
    NpcMotionQueue(const NpcMotionQueue&) = delete;
    NpcMotionQueue& operator=(const NpcMotionQueue&) = delete;

    // Every entry empty, no actor, finished.
    void Reset();
    // The entry's camera: nothing for -1, the motion's camera animation (aimed at the actor when aim is
    // set) for 2, else the game camera's mode.
    void ApplyCameraMode(const Entry& entry, bool aim);
    // One frame: waits while the actor's current motion plays (once the first entry started), then starts
    // the next entry. An entry followed by one with a negative motion counts as the last.
    void Step();
    bool Finished() const { return index >= size; }

    int32_t capacity;
    int32_t size;
    std::unique_ptr<Entry[]> items;
    Actor* actor = nullptr;
    int32_t index = -1; // the entry being played; -1 before the first
};
