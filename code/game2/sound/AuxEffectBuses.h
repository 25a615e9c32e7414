#pragma once
// The sound output's auxiliary effect buses as the effect sets use them: effects made by type from their
// parameters (the game's sound interface makes the reverb, delay and chorus holders), appended to a bus,
// and every effect of a bus removed. The effect presets (PresetEffectBuses) stand behind it.
#include <cstdint>

class AuxEffectBuses {
public:
    // Type 1 high-quality reverb (parameters 0-5), 2 standard reverb (0-3 and 5), 3 delay (0-2), 4 chorus
    // (0-2); null for a type without an effect or when memory runs out.
    virtual void* CreateEffect(uint32_t type, const float parameters[6]) = 0;
    virtual void AppendEffect(uint32_t bus, void* effect) = 0;
    // Shuts down and removes every effect of the bus.
    virtual void ClearEffects(uint32_t bus) = 0;
    virtual void DestroyEffect(void* effect) = 0;

protected:
    ~AuxEffectBuses() = default;
};
