#pragma once
// The base of the players that render a sound (sequence, stream, wave sound): the output parameters its
// sound writes every frame (BasicSound::ApplyParams) and the player type's own start, stop and pause.
#include <cstdint>

#include "mw/snd/Voice.h"

namespace mw::snd {

constexpr uint32_t kSoundIdNone = 0xFFFFFFFFu;

class BasicPlayer {
public:
    static constexpr int32_t kBusCount = 3;
    static constexpr int32_t kRemoteCount = 1;
    static constexpr int32_t kVoiceOutCount = 4;

    BasicPlayer() = default;
    virtual ~BasicPlayer() = default;
    BasicPlayer(const BasicPlayer&) = delete;
    BasicPlayer& operator=(const BasicPlayer&) = delete;

    virtual bool Start() = 0;
    virtual void Stop() = 0;
    virtual void Pause(bool flag) = 0;
    virtual bool IsActive() const = 0;
    virtual bool IsStarted() const = 0;
    virtual bool IsPause() const = 0;

    // Every output parameter back to its reset value (the id is kept).
    void InitParam();

    uint32_t GetId() const { return id; }
    void SetId(uint32_t value) { id = value; }

    float volume = 1.0f;
    float pitch = 1.0f;
    float pan = 0.0f;
    float surroundPan = 0.0f;
    float lpfFreq = 0.0f;
    int32_t remoteFilter = 0;
    int32_t outputLineFlag = 1;
    float mainOutVolume = 1.0f;
    float mainSend = 0.0f;
    int32_t panMode = 0;
    int32_t panCurve = 0;
    float fxSend[kBusCount] = {};
    float remoteOutVolume[kRemoteCount] = {1.0f};
    float remoteSend[kRemoteCount] = {};
    float remoteFxSend[kRemoteCount] = {};
    VoiceOutParam voiceOutParam[kVoiceOutCount];

private:
    uint32_t id = kSoundIdNone;
};

inline void BasicPlayer::InitParam()
{
    const uint32_t kept = id;
    volume = 1.0f;
    pitch = 1.0f;
    pan = 0.0f;
    surroundPan = 0.0f;
    lpfFreq = 0.0f;
    remoteFilter = 0;
    outputLineFlag = 1;
    mainOutVolume = 1.0f;
    mainSend = 0.0f;
    panMode = 0;
    panCurve = 0;
    for (float& send : fxSend)
        send = 0.0f;
    remoteOutVolume[0] = 1.0f;
    remoteSend[0] = 0.0f;
    remoteFxSend[0] = 0.0f;
    for (VoiceOutParam& out : voiceOutParam)
        out = VoiceOutParam{};
    id = kept;
}

} // namespace mw::snd
