#pragma once
// The base of every playing sound (sequence, stream, wave sound): its registrations (player, player heap,
// actor, external player, handles), its parameters as the game sets them, the fades, the pause state
// machine, the ambient parameters from its callbacks, and the per-frame step that combines all of them
// into its BasicPlayer. Shutdown is the one way a sound ends; it undoes every registration.
//
// Runs on the game's thread; registrations with players take SoundGlobalLock.
#include <cstdint>

#include "mw/snd/BasicPlayer.h"
#include "mw/snd/MoveValue.h"
#include "mw/snd/SoundAmbient.h"
#include "mw/ut/LinkList.h"
#include "mw/ut/RuntimeTypeInfo.h"

namespace mw::snd {

class PlayerHeap;
class SoundHandle;
class SoundPlayer;

class BasicSound {
public:
    enum PauseState : int32_t { kPauseStateNormal, kPauseStatePausing, kPauseStatePaused, kPauseStateUnpausing };
    static constexpr int32_t kPriorityMax = 127;

    static const ut::RuntimeTypeInfo typeInfo;
    virtual const ut::RuntimeTypeInfo* GetRuntimeTypeInfo() const { return &typeInfo; }

    BasicSound(int32_t priority, int32_t ambientPriority);
    virtual ~BasicSound() = default;
    BasicSound(const BasicSound&) = delete;
    BasicSound& operator=(const BasicSound&) = delete;

    virtual void Shutdown();
    virtual bool IsPrepared() const = 0;
    virtual bool HasTypedTempHandle() const = 0;
    virtual void DetachTypedTempHandle() = 0;
    virtual void ResetParams();
    virtual BasicPlayer& GetBasicPlayer() = 0;
    virtual const BasicPlayer& GetBasicPlayer() const = 0;
    virtual void OnPriorityChanged() {}

    // Once per frame from the player's update.
    void Update();
    void RequestStart();
    void Pause(bool flag, int32_t frames);
    void Stop(int32_t frames);
    void FadeIn(int32_t frames);
    void SetAutoStopCounter(int32_t frames);

    void SetInitialVolume(float volume);
    void SetVolume(float volume, int32_t frames);
    void SetPitch(float pitch);
    void SetPan(float pan) { pan_ = pan; }
    void SetSurroundPan(float pan) { surroundPan = pan; }
    void SetLpfFreq(float lpf) { lpfFreq = lpf; }
    void SetMainSend(float send) { mainSend = send; }
    void SetOutputLine(int32_t flags) { outputLineFlag = flags; }
    void ResetOutputLine();
    void SetMainOutVolume(float volume);
    void SetFxSend(int32_t bus, float send);
    void SetRemoteOutVolume(int32_t remoteIndex, float volume);
    void SetRemoteFilter(int32_t filter) { GetBasicPlayer().remoteFilter = filter; }
    void SetPanMode(int32_t mode) { GetBasicPlayer().panMode = mode; }
    void SetPanCurve(int32_t curve) { GetBasicPlayer().panCurve = curve; }
    void SetRemoteSend(int32_t remoteIndex, float send);
    void SetRemoteFxSend(int32_t remoteIndex, float send);
    void SetPriority(int32_t priority);
    void SetId(uint32_t id);
    void SetAmbientInfo(const AmbientArgInfo& info);
    // The sound's copy of its ambient argument (null without one).
    const void* GetAmbientArg() const { return ambientInfo.arg; }
    // The sound keeps its last ambient argument (its actor is going away).
    void ClearAmbientArgUpdateCallback() { ambientInfo.argUpdateCallback = nullptr; }

    int32_t GetPriority() const { return priority; }
    // clamp(priority + ambient priority, 0, 127): what every comparison and sort uses.
    int32_t CalcCurrentPlayerPriority() const;
    uint32_t GetId() const { return id; }
    bool IsPause() const { return pauseState == kPauseStatePausing || pauseState == kPauseStatePaused; }
    PauseState GetPauseState() const { return PauseState(pauseState); }
    bool IsStarted() const { return startedFlag; }
    int32_t GetRemainingFadeFrames() const { return fadeVolume.GetRemainingCount(); }
    int32_t GetRemainingPauseFadeFrames() const { return pauseFadeVolume.GetRemainingCount(); }
    float GetFadeVolume() const { return fadeVolume.GetValue(); }
    float GetPauseFadeVolume() const { return pauseFadeVolume.GetValue(); }
    float GetVolume() const { return extraVolume.GetValue(); }
    float GetPitch() const { return pitch; }
    int32_t GetVoiceOutCount() const { return voiceOutCount; }
    uint32_t GetUpdateCounter() const { return updateCounter; }
    bool IsAttachedGeneralHandle() const { return generalHandle != nullptr; }
    bool IsAttachedTempGeneralHandle() const { return tempGeneralHandle != nullptr; }

    // Registrations (each reported when it does not match).
    void AttachPlayerHeap(PlayerHeap* heap);
    void DetachPlayerHeap(PlayerHeap* heap);
    PlayerHeap* GetPlayerHeap() const { return mPlayerHeap; }
    void AttachSoundPlayer(SoundPlayer* player);
    void DetachSoundPlayer(SoundPlayer* player);
    SoundPlayer* GetSoundPlayer() const { return mSoundPlayer; }
    void AttachSoundActor(SoundActorLink* actor);
    void DetachSoundActor(SoundActorLink* actor);
    void AttachExternalSoundPlayer(ExternalSoundPlayerLink* player);
    void DetachExternalSoundPlayer(ExternalSoundPlayerLink* player);
    // Empty the handle that points here.
    void DetachGeneralHandle();
    void DetachTempGeneralHandle();

    // Links: the instance manager's priority list, the player's sound and priority lists, the external
    // player's list.
    ut::LinkListNode priorityLink;
    ut::LinkListNode soundPlayerPlayLink;
    ut::LinkListNode soundPlayerPriorityLink;
    ut::LinkListNode extSoundPlayerPlayLink;

protected:
    // First step of every update: a sound whose data arrives from another thread takes it over here.
    // False when the sound ended meanwhile (it was shut down; the update stops).
    virtual bool TakePreparation() { return true; }
    // The fade and the extra volume, one frame each.
    virtual void StepFades();
    // The combined parameters into the basic player.
    virtual void ApplyParams();

private:
    friend class SoundHandle;

    PlayerHeap* mPlayerHeap = nullptr;
    SoundHandle* generalHandle = nullptr;
    SoundHandle* tempGeneralHandle = nullptr;
    SoundPlayer* mSoundPlayer = nullptr;
    SoundActorLink* mSoundActor = nullptr;
    ExternalSoundPlayerLink* mExtSoundPlayer = nullptr;
    AmbientArgInfo ambientInfo;
    SoundAmbientParam ambientParam;
    SoundActorParam actorParam;
    MoveValue<float, int32_t> fadeVolume{1.0f};
    MoveValue<float, int32_t> pauseFadeVolume{1.0f};
    bool startFlag = false;
    bool startedFlag = false;
    bool autoStopFlag = false;
    bool fadeOutFlag = false;
    int32_t pauseState = kPauseStateNormal;
    bool unPauseFlag = false;
    int32_t autoStopCounter = 0;
    uint32_t updateCounter = 0;
    uint8_t priority = 0;
    uint8_t voiceOutCount = 1;
    uint32_t id = kSoundIdNone;
    MoveValue<float, int32_t> extraVolume{1.0f};
    float initVolume = 1.0f;
    float pan_ = 0.0f;
    float surroundPan = 0.0f;
    float pitch = 1.0f;
    float lpfFreq = 0.0f;
    int32_t outputLineFlag = 1;
    float mainOutVolume = 1.0f;
    float mainSend = 0.0f;
    float fxSend[BasicPlayer::kBusCount] = {};
    float remoteOutVolume[BasicPlayer::kRemoteCount] = {1.0f};
};

} // namespace mw::snd
