#pragma once
// The lock-on markers: square outlines that spin in, one after another in random order, onto up to 16 body
// nodes of the locked-on target and pulse there, drawn on the 2D screen over the nodes' projected
// positions. The player's lock-on code makes it with the target's model and kills it when the lock ends;
// a target whose model is released first (the actor deleted or unloaded) ends the task, which then reads
// none of its nodes. Main thread only.
#include <cstdint>

#include "game2/system/task/Task.h"

class Model;
struct ModelNode;

constexpr int32_t kLockOnNodeCount = 16;
// The body nodes searched on the target, in this order.
extern const char* const LockOnNodeNames[kLockOnNodeCount];

class LockOn2 final : public Task {
public:
    static constexpr int32_t kClassIndex = 66;
    static constexpr int32_t kEntries = 24;

    struct Marker {
        ModelNode* node;
        float angle;     // radians
        float scale;     // 1 while waiting, down to 0 as it spins in
        float pulse;
        float pulseRate; // per tick
        int32_t alpha;   // 0..255
        int32_t delay;   // ticks before it starts
        float spin;      // radians per tick
        float ring;      // 0..1, the inner outline once settled
        uint8_t settled;
    };

    // Markers on the nodes of LockOnNodeNames that model has, starting 2 ticks apart in a random order
    // (the C runtime's generator); colour 0xRRGGBBAA, whose alpha byte the draw replaces. A null model gets
    // no markers.
    static LockOn2* Create(Model* model, uint32_t colour);
    // The registry's create function: none is made.
    static Task* CreateNone() { return nullptr; }
    // The class's loader pair, which binds nothing.
    static bool LoadRequest();
    static bool LoadPoll();
    static uint8_t loadState;

    void Update() override;
    void Draw() override;
    void OnKill() override;

    Marker markers[kEntries] = {};
    int32_t count = 0;
    uint32_t colour = 0;
    // The target's model while it lives; its release callback clears it.
    Model* model = nullptr;
    int32_t callbackSlot = -1;

private:
    LockOn2();
};
