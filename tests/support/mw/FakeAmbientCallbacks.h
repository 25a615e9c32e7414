/*
 * Answers come from public members that a test sets beforehand, and what arrives is left in other
 * public members to check afterwards. The allocator hands out its own embedded block, and the
 * argument update counts in whatever memory it is given, so that block can serve as its counter.
 * Pointers are kept as they came and none is owned.
 */
#pragma once
// Stand-ins for what a sound takes from outside each frame: ambient parameter and argument callbacks, the
// argument's allocator, a sound actor and an actor's external player. Each records what it was asked.
#include <cstdint>
#include <vector>

#include "mw/snd/SoundAmbient.h"

class FakeAmbientParamUpdate : public mw::snd::AmbientParamUpdateCallback {
public:
    void UpdateAmbientParam(const void* arg, uint32_t, int32_t voiceOutCount, mw::snd::SoundAmbientParam* out) override
    {
        seenArg = arg;
        seenVoiceOutCount = voiceOutCount;
        *out = param;
    }
    int32_t GetAmbientPriority(const void*, uint32_t) override { return param.priority; }
    int32_t GetRequiredVoiceOutCount(const void*, uint32_t) override { return required; }

    mw::snd::SoundAmbientParam param;
    int32_t required = 1;
    const void* seenArg = nullptr;
    int32_t seenVoiceOutCount = 0;
};

class FakeAmbientArgUpdate : public mw::snd::AmbientArgUpdateCallback {
public:
    // Treats the argument as a uint32_t, so arg must point to an aligned, writable one; three
    // calls on a zeroed block leave 3.
    void UpdateAmbientArg(void* arg, const mw::snd::BasicSound*) override { ++*static_cast<uint32_t*>(arg); }
};

class FakeAmbientArgAllocater : public mw::snd::AmbientArgAllocaterCallback {
public:
    // Each success returns the same block, freed or not, without clearing it again; 64 bytes fit,
    // 65 give null.
    void* AllocAmbientArg(uint32_t size) override { return gives && size <= sizeof block ? block : nullptr; }
    void FreeAmbientArg(void* arg, const mw::snd::BasicSound*) override { freed.push_back(arg); }

    bool gives = true;
    alignas(8) uint8_t block[64] = {};
    std::vector<void*> freed;
};

class FakeSoundActor : public mw::snd::SoundActorLink {
public:
    const mw::snd::SoundActorParam& GetActorParam() const override { return param; }
    mw::snd::SoundActorParam param;
};

class FakeExternalSoundPlayer : public mw::snd::ExternalSoundPlayerLink {
public:
    void RemoveSound(mw::snd::BasicSound* sound) override { removed.push_back(sound); }
    std::vector<mw::snd::BasicSound*> removed;
};
