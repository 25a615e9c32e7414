#pragma once
// Effect presets on the aux buses: one preset of the sound-effect table (a type and six values) made into
// a ready effect with its work memory (an effect holder), attached to aux bus 0 or 1, a bus cleared, a
// holder destroyed; and the game's output mode passed to the output stage. Main thread; the output
// stage takes its own lock, and an attached effect runs on the audio thread until its bus is cleared.
#include <cstdint>

#include "game2/sound/AuxEffectBuses.h"

namespace mw::snd {
class FxChorus;
class FxDelay;
class FxEffect;
template <typename Param>
class FxReverb;
struct ReverbHiParam;
struct ReverbStdParam;
} // namespace mw::snd

struct EffectHolder {
    mw::snd::FxReverb<mw::snd::ReverbHiParam>* reverbHi;
    mw::snd::FxReverb<mw::snd::ReverbStdParam>* reverbStd;
    mw::snd::FxChorus* chorus;
    mw::snd::FxDelay* delay;
    mw::snd::FxEffect* active; // the one made
    uint8_t* work;             // its 96 bytes of work memory
};

namespace SoundEffectPresets {

constexpr uint32_t kWorkBytes = 96;

// Null when memory runs out (and, for the chorus, for null values).
EffectHolder* CreateReverbEffect(const float values[6], bool highQuality);
EffectHolder* CreateDelayEffect(const float values[6]);
EffectHolder* CreateChorusEffect(const float* values);
// Bus 0 or 1; any other bus, or a null holder, changes nothing.
void AttachEffect(EffectHolder* holder, int32_t bus);
// Shuts the bus's effects down and unlinks them.
void ClearEffects(int32_t bus);
void DestroyEffect(EffectHolder* holder);
// 0 stereo, 1 surround, 2 DPL2, 3 mono.
void SetOutputMode(uint32_t mode);
uint32_t GetOutputMode();

} // namespace SoundEffectPresets

// The sound-effect table's buses over the presets: type 1 high-quality reverb, 2 standard reverb,
// 3 delay, 4 chorus.
class PresetEffectBuses final : public AuxEffectBuses {
public:
    void* CreateEffect(uint32_t type, const float parameters[6]) override;
    void AppendEffect(uint32_t bus, void* effect) override;
    void ClearEffects(uint32_t bus) override;
    void DestroyEffect(void* effect) override;
};
