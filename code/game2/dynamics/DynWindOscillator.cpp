/*
 * Makes wind pulse by moving one or more phases up and down between 0 and 1 and blending the wind
 * with them. Setup must come first, since it sizes the phase array and draws its start values.
 * Update then splits the current wind into a constant and a pulsing part and moves the phases, and
 * Value combines the two for a node. Until the first Update after Setup, Value gives zero.
 */
#include "game2/dynamics/DynWindOscillator.h"

#include <cstring>

#include "game2/model/BoneControllerSet.h"
#include "platform/crt/CrtRand.h"

const GameDataKind kDynWindData = {nullptr, 16, 4, {0, 4, 8, 12}, true, 28};

namespace {

template <typename T>
T Word(const uint8_t* record, int offset)
{
    // Copying the bytes avoids any need for the record to be aligned for T.
    T value;
    memcpy(&value, record + offset, 4);
    return value;
}

// A draw of the runtime generator as a fraction in [0, 1).
float Fraction()
{
    return float(CrtRand()) / 32768.0f;
}

} // namespace

bool DynWindOscillator::Setup(int32_t rowCount, int32_t columnCount, const GameDataRef& descRef)
{
    ref = descRef;
    rows = rowCount > 0 ? rowCount : 0;
    columns = columnCount > 0 ? columnCount : 0;
    const uint8_t* record = ref.GetRecord();
    float baseRate = 0.0f;
    float spread = 0.0f;
    mode = kModeBody;
    strengthFloor = 0.0f;
    if (record != nullptr) {
        mode = Word<int32_t>(record, 0);
        baseRate = Word<float>(record, 4);
        spread = Word<float>(record, 8);
        strengthFloor = Word<float>(record, 12);
    }
    // A mode other than node or row shares one phase across the body.
    int32_t count = 1;
    if (mode == kModeNode)
        count = rows * columns;
    else if (mode == kModeRow)
        count = rows;
    if (count < 1)
        count = 1;
    if (!phases.Resize(count))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        Phase& p = phases[i];
        // The rate lies within half the spread of the base: base 2 and spread 1 give 1.5 up to
        // 2.5.
        p.rate = baseRate - spread * 0.5f + spread * Fraction();
        p.rising = Fraction() <= 0.5f ? 1 : 0;
        p.phase = Fraction();
    }
    amplitude = kVec4Zero;
    base = kVec4Zero;
    return true;
}

void DynWindOscillator::Update(float dt)
{
    const Vec4 wind = ownDirection != 0 ? direction : DynamicsWind;
    // With strengthFloor 0.25, a phase of 0.5 yields 0.25 + 0.75 x 0.5 = 0.625 of the wind.
    amplitude = {wind.x * strengthFloor, wind.y * strengthFloor, wind.z * strengthFloor, wind.w * strengthFloor};
    base = {wind.x - amplitude.x, wind.y - amplitude.y, wind.z - amplitude.z, wind.w - amplitude.w};
    for (int32_t i = 0; i < phases.Count(); ++i) {
        Phase& p = phases[i];
        const float step = p.rate * dt;
        if (p.rising != 0) {
            p.phase += step;
            if (p.phase >= 1.0f) {
                // The overshoot is reflected, so 1.2 becomes 0.8 and falls from there. The cap at
                // 2 keeps a long step from going below 0.
                p.phase = 2.0f - (p.phase > 2.0f ? 2.0f : p.phase);
                p.rising = 0;
            }
        } else {
            p.phase -= step;
            if (p.phase <= 0.0f) {
                // The same reflection at the bottom: -0.2 becomes 0.2, and the cap keeps the
                // result at 1 or less.
                p.phase = -(p.phase < -1.0f ? -1.0f : p.phase);
                p.rising = 1;
            }
        }
    }
}

void DynWindOscillator::Value(Vec4& out, int32_t node) const
{
    int32_t index = 0;
    // Nodes are numbered row by row, so with 4 columns node 6 uses the phase of row 1.
    if (mode == kModeNode)
        index = node;
    else if (mode == kModeRow)
        index = columns > 0 ? node / columns : 0;
    // A node past the body's phases takes the first phase rather than reading past the array.
    if (index < 0 || index >= phases.Count())
        index = 0;
    const float phase = phases.Count() > 0 ? phases[index].phase : 0.0f;
    out = {amplitude.x + base.x * phase, amplitude.y + base.y * phase, amplitude.z + base.z * phase,
           amplitude.w + base.w * phase};
}
