#pragma once
// What a sound takes from outside every frame: the ambient (3D) parameters its callbacks compute from an
// argument record the sound keeps a copy of, and the parameters of the actor it plays from. The 3D sound
// system and the sound actors implement these interfaces.
#include <cstdint>

#include "mw/snd/Voice.h"

namespace mw::snd {

class BasicSound;

struct SoundAmbientParam {
    float volume = 1.0f;
    float pitch = 1.0f;
    float pan = 0.0f;
    float surroundPan = 0.0f;
    float fxSend = 0.0f;
    float lpf = 0.0f;
    int32_t priority = 0;
    VoiceOutParam voiceOutParam[4];
};

// Fills the ambient parameters each frame.
class AmbientParamUpdateCallback {
public:
    virtual ~AmbientParamUpdateCallback() = default;
    virtual void UpdateAmbientParam(const void* arg, uint32_t soundId, int32_t voiceOutCount,
        SoundAmbientParam* param) = 0;
    // The priority offset the sound starts with (the start decision weighs it before the first frame).
    virtual int32_t GetAmbientPriority(const void* arg, uint32_t soundId) = 0;
    virtual int32_t GetRequiredVoiceOutCount(const void* arg, uint32_t soundId) = 0;
};

// Refreshes the argument each frame.
class AmbientArgUpdateCallback {
public:
    virtual ~AmbientArgUpdateCallback() = default;
    virtual void UpdateAmbientArg(void* arg, const BasicSound* sound) = 0;
};

// Owns the memory of the sound's argument copy.
class AmbientArgAllocaterCallback {
public:
    virtual ~AmbientArgAllocaterCallback() = default;
    virtual void* AllocAmbientArg(uint32_t argSize) = 0;
    virtual void FreeAmbientArg(void* arg, const BasicSound* sound) = 0;
};

struct AmbientArgInfo {
    AmbientParamUpdateCallback* paramUpdateCallback = nullptr;
    AmbientArgUpdateCallback* argUpdateCallback = nullptr;
    AmbientArgAllocaterCallback* argAllocaterCallback = nullptr;
    void* arg = nullptr;
    uint32_t argSize = 0;
};

struct SoundActorParam {
    float volume = 1.0f;
    float pitch = 1.0f;
    float pan = 0.0f;
};

// The actor a sound plays from: the sound copies its parameters every frame.
class SoundActorLink {
public:
    virtual ~SoundActorLink() = default;
    virtual const SoundActorParam& GetActorParam() const = 0;
};

// The actor's limit on its sounds: a sound leaves it when it ends.
class ExternalSoundPlayerLink {
public:
    virtual ~ExternalSoundPlayerLink() = default;
    virtual void RemoveSound(BasicSound* sound) = 0;
};

} // namespace mw::snd
