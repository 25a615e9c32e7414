/*
 * The sound embeds its player and hands it to the base class through GetBasicPlayer, so whatever
 * the shared code does to a player ends up in that object's flags and call list. The flags are
 * independent: each call changes just its own, and tests may set them directly.
 */
#pragma once
// A sound type for tests of what every sound shares: its player does what the test says (active, starts
// or refuses) and records its calls; the sound is always prepared and can carry a typed handle.
#include <string>
#include <vector>

#include "mw/snd/BasicSound.h"
#include "mw/snd/SoundHandle.h"

class FakeBasicPlayer : public mw::snd::BasicPlayer {
public:
    bool Start() override
    {
        calls.push_back("start");
        started = starts;
        return starts;
    }
    void Stop() override
    {
        calls.push_back("stop");
        // Leaves started and paused alone, so a stopped player can still report both.
        active = false;
    }
    void Pause(bool flag) override
    {
        calls.push_back(flag ? "pause" : "resume");
        paused = flag;
    }
    bool IsActive() const override { return active; }
    bool IsStarted() const override { return started; }
    bool IsPause() const override { return paused; }

    bool active = true;
    bool started = false;
    bool paused = false;
    bool starts = true;
    std::vector<std::string> calls;
};

class FakeSound : public mw::snd::BasicSound {
public:
    static const mw::ut::RuntimeTypeInfo typeInfo;
    const mw::ut::RuntimeTypeInfo* GetRuntimeTypeInfo() const override { return &typeInfo; }

    explicit FakeSound(int32_t priority = 64, int32_t ambientPriority = 0) : BasicSound(priority, ambientPriority)
    {
        ResetParams();
    }

    bool IsPrepared() const override { return true; }
    bool HasTypedTempHandle() const override { return tempSpecialHandle != nullptr; }
    void DetachTypedTempHandle() override
    {
        // Goes through the handle, so that the handle's side of the link is undone too; without a
        // handle the call does nothing.
        if (tempSpecialHandle != nullptr)
            tempSpecialHandle->DetachSound();
    }
    mw::snd::BasicPlayer& GetBasicPlayer() override { return player; }
    const mw::snd::BasicPlayer& GetBasicPlayer() const override { return player; }
    void Shutdown() override
    {
        // Counted before the base runs, so the count is already raised during the base's shutdown.
        ++shutdowns;
        BasicSound::Shutdown();
    }

    FakeBasicPlayer player;
    int shutdowns = 0;
    mw::snd::TypedSoundHandle<FakeSound>* tempSpecialHandle = nullptr;
};

// Being inline, this is one object across all translation units, so the address GetRuntimeTypeInfo
// returns is the same everywhere.
inline const mw::ut::RuntimeTypeInfo FakeSound::typeInfo = {&mw::snd::BasicSound::typeInfo};
