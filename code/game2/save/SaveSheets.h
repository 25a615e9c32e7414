#pragma once
// The save screen's sheets: strips of paper (variant 0) or towel (variant 1) that unroll from a roll model
// across the screen while the menu opens and roll back when it closes, and the larger storm set that runs
// at the stage's save point. A set moves one strip at a time; each step leaves the pose of the roll model
// in the set, which the owner applies to its model.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

struct SaveStrip {
    uint8_t active = 0;
    Vec3 position = {0, 0, 0}; // the moving end
    Vec3 start = {0, 0, 0};    // where the strip leaves the roll
    Vec3 velocity = {0, 0, 0}; // per step before the step factor
    float roll = 0;            // radians in [-pi, pi)
    float yaw = 0;             // atan2(start - position) on x and z; 0 while position equals start
};

struct SaveStripPath {
    Vec3 start;
    Vec3 direction;
};

// Where the roll model stands after the last step.
struct SaveRollPose {
    Vec3 position = {0, 0, 0};
    Vec3 scale = {1, 1, 1};
    float roll = 0;
    float yaw = 0;
};

class SaveStripSet {
public:
    static constexpr int32_t kMaxStrips = 30;
    static constexpr float kStepFactor = 0.3f;

    // count strips over paths (kept by the caller), with speed added to every strip's speed.
    void Reset(int32_t count, const SaveStripPath* paths, float speed);

    // Starts the current strip unless the set is done; with sound, its unrolling sound plays and is kept.
    void StartStrip(bool withSound, int32_t variant);
    // One step of the current strip toward the mirror image of its start; on arrival the next strip starts.
    void StepForward(int32_t variant);
    // One step of the current strip back toward its start; there it is taken away and the one before it
    // goes on. raiseOutOfView lifts the roll model 480 up. A strip already taken away does not move.
    void StepBack(int32_t variant, bool raiseOutOfView);
    // The set opened without animation: the first strip started quietly and stepped until done.
    void FinishAtOnce(int32_t variant);

    int32_t Count() const { return count; }
    int32_t Current() const { return current; }
    bool Done() const { return done; }
    const SaveStrip& Strip(int32_t i) const { return strips[i]; }
    const SaveStripPath* Paths() const { return paths; }
    const SaveRollPose& RollPose() const { return rollPose; }
    void SetDone(bool value) { done = value; }
    // The closing sound: the one that stepping back stops before it plays its own.
    uint32_t ClosingSound() const { return closingSound; }
    void SetClosingSound(uint32_t handle) { closingSound = handle; }

private:
    // One step along the strip's velocity (sign 1) or back (-1), with its roll and yaw.
    static void Move(SaveStrip& strip, float sign);
    // Roll and yaw after the strip moved by distance.
    static void Turn(SaveStrip& strip, float distance);

    SaveStrip strips[kMaxStrips];
    int32_t count = 0;
    int32_t current = 0;
    const SaveStripPath* paths = nullptr;
    float speed = 0;
    bool done = false;
    uint32_t stripSound = 0;
    uint32_t closingSound = 0;
    SaveRollPose rollPose;
};

// The three strips of the menu, at speed 4.5.
extern const SaveStripPath kMenuStripPaths[3];
constexpr float kMenuStripSpeed = 4.5f;
constexpr int32_t kStormStrips = 30;
constexpr float kStormSpeed = 8.0f;

// The storm's 30 paths, drawn at random: ten rows across (even ones from the left), twenty more from the
// left or the back, then 50 swaps that keep every path at an index of its own parity.
void BuildStormPaths(SaveStripPath (&paths)[kStormStrips]);

// The storm at the save point, driven by a state word the game sets: 1 start, 2 running, 3 standing,
// 4 rolling back (set when the player leaves), 5 finished, then 0.
class SaveStorm {
public:
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kStart = 1;
    static constexpr int32_t kRunning = 2;
    static constexpr int32_t kStanding = 3;
    static constexpr int32_t kRollBack = 4;
    static constexpr int32_t kFinished = 5;

    SaveStorm() { Clear(); }
    // The state's step, once per frame; steps sheet steps while the strips move.
    void Advance(int32_t variant, int32_t steps = 1);
    // Back to the empty set: current 0, count 30, no paths, speed 8, not done, all strips cleared.
    void Clear();

    int32_t state = kIdle;
    SaveStripSet set;
    SaveStripPath paths[kStormStrips];
};
