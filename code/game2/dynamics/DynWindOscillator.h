#pragma once
// A controller body's wind: per phase a triangle wave between 0 and 1 at its own rate, so that the wind on
// a node pulses between the strength floor and the full wind direction. The direction is the game's global
// wind (DynamicsWind) unless the oscillator has its own. Phases start at random rates, phases and
// directions (three draws of the runtime generator each). Main thread only.
#include <cstdint>

#include "game2/dynamics/DynAlignedArray.h"
#include "game2/system/data/GameDataRef.h"
#include "game2/system/data/GdPack.h"
#include "game2/system/util/GameVector.h"

// The wind description table: 16-byte records {int32 mode, float base rate, float rate spread, float
// strength floor}, named by a 28-byte reference field (27 characters, the record in the last byte).
extern const GameDataKind kDynWindData;

class DynWindOscillator {
public:
    // Modes of the description: one phase for the body, one per node, one per row.
    static constexpr int32_t kModeBody = 0;
    static constexpr int32_t kModeNode = 1;
    static constexpr int32_t kModeRow = 2;

    struct Phase {
        float rate;
        float phase;
        uint8_t rising;
    };

    // Takes a reference of ref's record (a kDynWindData table) and draws the phases; an empty reference
    // gives one still phase. False when memory runs out.
    bool Setup(int32_t rows, int32_t columns, const GameDataRef& ref);
    // Moves every phase by rate x dt and takes the wind direction of this frame.
    void Update(float dt);
    // The wind on node: amplitude + base x its phase (w included).
    void Value(Vec4& out, int32_t node) const;

    int32_t Mode() const { return mode; }
    int32_t PhaseCount() const { return phases.Count(); }
    Phase& PhaseAt(int32_t i) { return phases[i]; }

    GameDataRef ref;
    uint8_t ownDirection = 0;
    Vec4 direction = kVec4Zero; // the own direction
    Vec4 amplitude = kVec4Zero;
    Vec4 base = kVec4Zero;

private:
    int32_t rows = 0;
    int32_t columns = 0;
    int32_t mode = kModeBody;
    float strengthFloor = 0.0f;
    DynAlignedArray<Phase> phases;
};
