#pragma once
// The game's sound layer with a note of every sound number asked for: it stands in front of the installed
// layer, hands every call on to it and records the numbers of the sounds played or prepared, so that a run of
// the program can tell that a sound was asked for even when its data set has no such sound. Install it once
// the game's sound layer is installed; Remove puts that layer back. Main thread only.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "game2/sound/GameSoundSlots.h"

class SoundRequestRecorder final : public GameSoundSlots {
public:
    // False while no sound layer is installed (nothing then changes).
    bool Install()
    {
        if (inner != nullptr)
            return true;
        inner = GetGameSoundSlots();
        if (inner == nullptr || inner == this)
            return inner = nullptr, false;
        SetGameSoundSlots(this);
        return true;
    }
    void Remove()
    {
        if (inner != nullptr && GetGameSoundSlots() == this)
            SetGameSoundSlots(inner);
        inner = nullptr;
    }
    bool Asked(int32_t sound) const { return std::find(asked.begin(), asked.end(), sound) != asked.end(); }

    uint32_t Play(int32_t sound, int32_t category) override
    {
        asked.push_back(sound);
        return inner->Play(sound, category);
    }
    uint32_t Play3D(int32_t sound, int32_t category, float x, float y, float z) override
    {
        asked.push_back(sound);
        return inner->Play3D(sound, category, x, y, z);
    }
    uint32_t PrepareSound(bool positioned, int32_t sound, float x, float y, float z, int32_t category) override
    {
        asked.push_back(sound);
        return inner->PrepareSound(positioned, sound, x, y, z, category);
    }
    bool IsPrepared(uint32_t handle) override { return inner->IsPrepared(handle); }
    void StartPrepared(uint32_t handle) override { inner->StartPrepared(handle); }
    void DelayStart(uint32_t handle) override { inner->DelayStart(handle); }
    bool IsValid(uint32_t handle) override { return inner->IsValid(handle); }
    bool IsPlayingId(int32_t sound) override { return inner->IsPlayingId(sound); }
    void Stop(uint32_t handle, int32_t fade) override { inner->Stop(handle, fade); }
    void StopAll() override { inner->StopAll(); }
    void StopById(int32_t sound) override { inner->StopById(sound); }
    void SetVolume(uint32_t handle, int32_t fade, float volume) override { inner->SetVolume(handle, fade, volume); }
    float SlotVolume(uint32_t handle) override { return inner->SlotVolume(handle); }
    void SetVolumeById(int32_t sound, float volume) override { inner->SetVolumeById(sound, volume); }
    float GetVolumeById(int32_t sound) override { return inner->GetVolumeById(sound); }
    void SetPitch(uint32_t handle, float pitch) override { inner->SetPitch(handle, pitch); }
    float SlotPitch(uint32_t handle) override { return inner->SlotPitch(handle); }
    void SetPosition(uint32_t handle, float x, float y, float z) override { inner->SetPosition(handle, x, y, z); }
    void SetOutputLine(uint32_t handle, int32_t flags) override { inner->SetOutputLine(handle, flags); }
    void SetStreamTrackVolume(uint32_t handle, int32_t track, float volume) override
    {
        inner->SetStreamTrackVolume(handle, track, volume);
    }
    void Pause(uint32_t handle, bool pause, int32_t fadeFrames) override { inner->Pause(handle, pause, fadeFrames); }
    void SetFxSend(int32_t bus, float level) override { inner->SetFxSend(bus, level); }
    bool RequestLoadGroup(int32_t group, bool exclusive) override { return inner->RequestLoadGroup(group, exclusive); }
    bool ReleaseGroup(int32_t group) override { return inner->ReleaseGroup(group); }
    void CommitGroupRelease() override { inner->CommitGroupRelease(); }
    bool IsLoadIdle() const override { return inner->IsLoadIdle(); }
    bool IsLoadBusy() override { return inner->IsLoadBusy(); }
    void SetListenerCamera(const Vec3& eye, const Vec3& target, const Vec3* up) override
    {
        inner->SetListenerCamera(eye, target, up);
    }

private:
    GameSoundSlots* inner = nullptr;
    std::vector<int32_t> asked;
};
