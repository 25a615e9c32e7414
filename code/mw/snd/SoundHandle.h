#pragma once
// The game's reference to a playing sound. A handle empties itself when its sound ends, so it never
// points at a recycled instance; every operation on an empty handle does nothing and every query answers
// a neutral value. A sound points back to at most one general handle, one temporary general handle and
// one typed handle (TypedSoundHandle, whose slot is in the sound type).
#include <cstdint>

#include "mw/db/DbCheck.h"
#include "mw/snd/BasicSound.h"
#include "mw/ut/RuntimeTypeInfo.h"

namespace mw::snd {

class SoundHandle {
public:
    SoundHandle() = default;
    ~SoundHandle() { DetachSound(); }
    SoundHandle(const SoundHandle&) = delete;
    SoundHandle& operator=(const SoundHandle&) = delete;

    // The sound's general handle becomes this one (a previous one is emptied).
    void AttachSound(BasicSound* sound);
    // The sound's temporary handle becomes this one; its previous temporary and typed handles are emptied.
    void AttachSoundAsTemp(BasicSound* sound);
    void DetachSound();
    // Empties this handle, then holds the other's sound as its temporary handle.
    void AttachFrom(SoundHandle& other);

    bool IsAttachedSound() const { return sound != nullptr; }
    BasicSound* GetAttachedSound() const { return sound; }
    uint32_t GetId() const { return sound != nullptr ? sound->GetId() : kSoundIdNone; }
    bool IsPrepared() const { return sound != nullptr && sound->IsPrepared(); }
    bool IsPause() const { return sound != nullptr && sound->IsPause(); }
    int32_t GetRemainingFadeFrames() const { return sound != nullptr ? sound->GetRemainingFadeFrames() : 0; }
    int32_t GetRemainingPauseFadeFrames() const
    {
        return sound != nullptr ? sound->GetRemainingPauseFadeFrames() : 0;
    }

    void StartPrepared() { Forward([](BasicSound& s) { s.RequestStart(); }); }
    void Stop(int32_t frames) { Forward([&](BasicSound& s) { s.Stop(frames); }); }
    void Pause(bool flag, int32_t frames) { Forward([&](BasicSound& s) { s.Pause(flag, frames); }); }
    void FadeIn(int32_t frames) { Forward([&](BasicSound& s) { s.FadeIn(frames); }); }
    void SetVolume(float volume, int32_t frames) { Forward([&](BasicSound& s) { s.SetVolume(volume, frames); }); }
    void SetPitch(float pitch) { Forward([&](BasicSound& s) { s.SetPitch(pitch); }); }
    void SetPan(float pan) { Forward([&](BasicSound& s) { s.SetPan(pan); }); }
    void SetSurroundPan(float pan) { Forward([&](BasicSound& s) { s.SetSurroundPan(pan); }); }
    void SetLpfFreq(float lpf) { Forward([&](BasicSound& s) { s.SetLpfFreq(lpf); }); }
    void SetMainSend(float send) { Forward([&](BasicSound& s) { s.SetMainSend(send); }); }
    void SetFxSend(int32_t bus, float send) { Forward([&](BasicSound& s) { s.SetFxSend(bus, send); }); }
    void SetOutputLine(int32_t flags) { Forward([&](BasicSound& s) { s.SetOutputLine(flags); }); }
    void SetMainOutVolume(float volume) { Forward([&](BasicSound& s) { s.SetMainOutVolume(volume); }); }
    void SetRemoteOutVolume(int32_t remote, float volume)
    {
        Forward([&](BasicSound& s) { s.SetRemoteOutVolume(remote, volume); });
    }

private:
    template <typename Operation>
    void Forward(Operation operation)
    {
        if (sound != nullptr)
            operation(*sound);
    }

    BasicSound* sound = nullptr;
};

// The handle of one sound type for what only that type has. Sound keeps its typed slot in
// `tempSpecialHandle` (of this handle's type) and lets the handle reach it.
template <typename Sound>
class TypedSoundHandle {
public:
    TypedSoundHandle() = default;
    // Attached only when the handle holds a sound of this type (or a type derived from it).
    explicit TypedSoundHandle(SoundHandle* handle)
    {
        if (handle != nullptr)
            if (Sound* typed = ut::RuntimeTypeCast<Sound>(handle->GetAttachedSound()))
                AttachSound(typed);
    }
    ~TypedSoundHandle() { DetachSound(); }
    TypedSoundHandle(const TypedSoundHandle&) = delete;
    TypedSoundHandle& operator=(const TypedSoundHandle&) = delete;

    // The sound's temporary general handle is emptied and a typed handle it had detached.
    void AttachSound(Sound* target)
    {
        Sound* sound = target;
        if (!MW_NOT_NULL(sound))
            return;
        DetachSound();
        sound->DetachTempGeneralHandle();
        if (sound->HasTypedTempHandle())
            sound->DetachTypedTempHandle();
        this->sound = sound;
        sound->tempSpecialHandle = this;
    }
    void DetachSound()
    {
        if (sound != nullptr && sound->tempSpecialHandle == this)
            sound->tempSpecialHandle = nullptr;
        sound = nullptr;
    }

    bool IsAttachedSound() const { return sound != nullptr; }
    Sound* GetAttachedSound() const { return sound; }
    uint32_t GetId() const { return sound != nullptr ? sound->GetId() : kSoundIdNone; }
    void Stop(int32_t frames)
    {
        if (sound != nullptr)
            sound->Stop(frames);
    }

private:
    Sound* sound = nullptr;
};

} // namespace mw::snd
