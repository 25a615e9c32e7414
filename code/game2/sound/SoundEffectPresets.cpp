/*
 * Turns an effect type and up to six floats into a ready effect on an aux bus. A parameter builder
 * maps the raw values to the middleware's fields, then Create allocates holder, effect and work
 * memory as one unit, and the caller keeps the holder as its handle. Attaching passes only the
 * effect on to AxManager, so a bus has to be cleared before a holder attached to it is destroyed.
 * PresetEffectBuses adapts all this to the table's interface, where a holder travels as void*.
 */
#include "game2/sound/SoundEffectPresets.h"

#include <new>
#include <type_traits>

#include "mw/snd/AxManager.h"
#include "mw/snd/FxChorus.h"
#include "mw/snd/FxDelay.h"
#include "mw/snd/FxReverb.h"

namespace {

// Each parameter record starts from the effect's defaults; the preset fills what it gives. The standard
// reverb has no crosstalk: its value 5 is not used.
template <typename Param>
Param Reverb(const float v[6])
{
    Param p;
    p.preDelayTime = v[0];
    p.fusedTime = v[1];
    p.coloration = v[2];
    p.damping = v[3];
    // Decided at compile time: the standard record has no such member, so an ordinary if would not
    // compile for it.
    if constexpr (std::is_same_v<Param, mw::snd::ReverbHiParam>)
        p.crosstalk = v[4];
    p.outGain = v[5];
    return p;
}

// Reads only v[0] to v[2], the three parameters the table's conversion swaps for this type; v[3]
// to v[5] may still be in stored byte order.
mw::snd::DelayParam Delay(const float v[6])
{
    mw::snd::DelayParam p;
    p.delay = v[0];
    p.feedback = v[1];
    p.outGain = v[2];
    p.maxDelay = v[0];
    p.lpf = 1.0f;
    return p;
}

mw::snd::ChorusParam Chorus(const float* v)
{
    mw::snd::ChorusParam p;
    p.delayTime = v[0];
    p.depth = v[1];
    p.rate = v[2];
    p.feedback = 0.0f;
    p.outGain = 1.0f;
    return p;
}

// Deletes through the typed pointers rather than active, so the right destructor runs whatever the
// base class declares. Create fills one slot and the others stay null, where delete does nothing.
// The holder and its work memory are left to the caller.
void DeleteEffects(EffectHolder* holder)
{
    delete holder->reverbHi;
    delete holder->reverbStd;
    delete holder->chorus;
    delete holder->delay;
}

// The holder of a new effect of type Effect whose slot in the holder is field, with the preset's
// parameters and its work memory; null when memory runs out.
template <typename Effect, typename Param>
EffectHolder* Create(Effect* EffectHolder::*field, const Param& param)
{
    // The braces zero the holder; DeleteEffects depends on the unfilled slots being null.
    auto* holder = new (std::nothrow) EffectHolder{};
    if (holder == nullptr)
        return nullptr;
    Effect* effect = new (std::nothrow) Effect();
    if (effect == nullptr) {
        delete holder;
        return nullptr;
    }
    holder->*field = effect;
    effect->SetParam(param);
    holder->work = new (std::nothrow) uint8_t[SoundEffectPresets::kWorkBytes]();
    if (holder->work == nullptr) {
        DeleteEffects(holder);
        delete holder;
        return nullptr;
    }
    effect->AttachWorkMemory(holder->work, SoundEffectPresets::kWorkBytes);
    holder->active = effect;
    return holder;
}

} // namespace

namespace SoundEffectPresets {

EffectHolder* CreateReverbEffect(const float values[6], bool highQuality)
{
    if (highQuality)
        return Create(&EffectHolder::reverbHi, Reverb<mw::snd::ReverbHiParam>(values));
    return Create(&EffectHolder::reverbStd, Reverb<mw::snd::ReverbStdParam>(values));
}

EffectHolder* CreateDelayEffect(const float values[6])
{
    return Create(&EffectHolder::delay, Delay(values));
}

EffectHolder* CreateChorusEffect(const float* values)
{
    return values != nullptr ? Create(&EffectHolder::chorus, Chorus(values)) : nullptr;
}

void AttachEffect(EffectHolder* holder, int32_t bus)
{
    if (holder != nullptr && (bus == 0 || bus == 1))
        mw::snd::AxManager::GetInstance().AppendEffect(uint32_t(bus), holder->active);
}

void ClearEffects(int32_t bus)
{
    if (bus >= 0 && uint32_t(bus) < mw::snd::AxManager::kBusCount)
        mw::snd::AxManager::GetInstance().ClearEffect(uint32_t(bus));
}

void DestroyEffect(EffectHolder* holder)
{
    if (holder == nullptr)
        return;
    // The effects let go of their work memory before it goes.
    DeleteEffects(holder);
    delete[] holder->work;
    delete holder;
}

void SetOutputMode(uint32_t mode)
{
    // The game's mode number is the index, so the order of the entries is the mapping; a mode of 4
    // or more leaves the output as it is.
    static constexpr uint32_t kModes[4] = {mw::snd::kOutputStereo, mw::snd::kOutputSurround, mw::snd::kOutputDpl2,
                                           mw::snd::kOutputMono};
    if (mode < 4)
        mw::snd::AxManager::GetInstance().SetOutputMode(kModes[mode]);
}

uint32_t GetOutputMode()
{
    return mw::snd::AxManager::GetInstance().GetOutputMode();
}

} // namespace SoundEffectPresets

// An unknown type such as 0 gives null, like a failed allocation, and SoundEffectTable::Start then
// leaves that slot empty.
void* PresetEffectBuses::CreateEffect(uint32_t type, const float parameters[6])
{
    switch (type) {
    case 1:
        return SoundEffectPresets::CreateReverbEffect(parameters, true);
    case 2:
        return SoundEffectPresets::CreateReverbEffect(parameters, false);
    case 3:
        return SoundEffectPresets::CreateDelayEffect(parameters);
    case 4:
        return SoundEffectPresets::CreateChorusEffect(parameters);
    default:
        return nullptr;
    }
}

void PresetEffectBuses::AppendEffect(uint32_t bus, void* effect)
{
    // The cast is unchecked, so effect has to be a pointer that CreateEffect returned.
    SoundEffectPresets::AttachEffect(static_cast<EffectHolder*>(effect), int32_t(bus));
}

void PresetEffectBuses::ClearEffects(uint32_t bus)
{
    SoundEffectPresets::ClearEffects(int32_t(bus));
}

void PresetEffectBuses::DestroyEffect(void* effect)
{
    SoundEffectPresets::DestroyEffect(static_cast<EffectHolder*>(effect));
}
