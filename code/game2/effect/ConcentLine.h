#pragma once
// Concentration lines: thin white wedges that flash up from random directions at the screen edge and point
// toward the centre, each fading within 20 frames. 100 line slots of three 2D vertices (the inner apex,
// then the two outer points) live inside the task and are reused; at most 5 new lines start an update.
// The owner switches the lines on and off through kOn; lines in flight stand still while it is off.
// Main thread only.
#include <cstdint>

#include "game2/effect/EffectPrim.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/effect/EffectServices.h"
#include "game2/system/task/Task.h"

class ConcentLine final : public Task, public ConcentrationLinesEffect {
public:
    static constexpr int32_t kClassIndex = 21;
    static constexpr uint8_t kReady = 0x08;
    static constexpr uint8_t kOn = 0x10;
    static constexpr uint8_t kDrawable = 0x20;
    static constexpr uint8_t kFrozen = 0x40;
    static constexpr int32_t kSlots = 100;
    static constexpr int32_t kVertices = 3 * kSlots;
    static constexpr int32_t kMostNewLines = 5;
    static constexpr int32_t kFadeFrames = 20;

    // Ready and off.
    static ConcentLine* Create();

    // A slot is busy while its apex vertex is enabled.
    bool IsBusy(int32_t slot) const { return (vertices[3 * slot].flags & EffectPrim::kEnabled) != 0; }
    int32_t BusySlots() const;
    void Kill() override { Task::Kill(); }
    // Sets or clears kOn.
    void SetLinesOn(bool on) override;
    bool LinesOn() const override { return (flags & kOn) != 0; }

    void Update() override;
    void Draw() override;

    uint8_t flags = 0x32;
    EffectPrimBatch batch;
    EffectVertex vertices[kVertices];

private:
    ConcentLine();
    void Emit();
};
