/*
 * Keeps one sound's settings and folds them into its player once per frame. Most setters only
 * store a value; Update advances the fades, asks the ambient callbacks and the actor for theirs,
 * and lets ApplyParams write the combined result before the player starts, pauses or ends.
 * RequestStart, Pause and Stop mostly set flags and fade targets that later Update calls act on,
 * so their effect normally arrives a frame or more later. Every ending goes through Shutdown,
 * which stops the player and releases handles, heap, players and the ambient argument.
 */
#include "mw/snd/BasicSound.h"

#include <cstring>

#include "mw/db/DbCheck.h"
#include "mw/snd/PlayerHeap.h"
#include "mw/snd/SoundGlobalLock.h"
#include "mw/snd/SoundHandle.h"
#include "mw/snd/SoundPlayer.h"
#include "mw/snd/Util.h"

namespace mw::snd {

namespace {

// frames x factor as a whole frame count; factors from the fades lie in 0..1.
int32_t ScaledFrames(int32_t frames, float factor)
{
    // Scaling by the distance left keeps the speed of a fade constant: a 30-frame fade that starts
    // halfway takes 15 frames. Fractions are dropped.
    return int32_t(float(frames) * factor);
}

} // namespace

const ut::RuntimeTypeInfo BasicSound::typeInfo = {nullptr};

BasicSound::BasicSound(int32_t priorityValue, int32_t ambientPriority)
{
    MW_MINMAX_ASSERT(priorityValue, 0, kPriorityMax);
    priority = uint8_t(priorityValue);
    // Holds until ambientParam is replaced as a whole, by ResetParams or by the ambient parameter
    // callback in Update.
    ambientParam.priority = ambientPriority;
}

// Resets playback state and parameters only. The id, priority, registrations and the values kept
// directly in the basic player are not touched.
void BasicSound::ResetParams()
{
    startFlag = startedFlag = autoStopFlag = fadeOutFlag = false;
    pauseState = kPauseStateNormal;
    unPauseFlag = false;
    autoStopCounter = 0;
    updateCounter = 0;
    ambientParam = SoundAmbientParam{};
    actorParam = SoundActorParam{};
    // The fade starts at 0 with one frame to go, so the first step brings full volume unless
    // FadeIn stretches it. FadeIn(30) right after a reset gets the full 30 frames, because the
    // value is still 0.
    fadeVolume = MoveValue<float, int32_t>(0.0f);
    fadeVolume.SetTarget(1.0f, 1);
    pauseFadeVolume = MoveValue<float, int32_t>(1.0f);
    extraVolume = MoveValue<float, int32_t>(1.0f);
    initVolume = 1.0f;
    pan_ = 0.0f;
    surroundPan = 0.0f;
    pitch = 1.0f;
    lpfFreq = 0.0f;
    // The player's default applies only if the sound is already attached; otherwise line flag 1 is
    // used.
    outputLineFlag = mSoundPlayer != nullptr ? mSoundPlayer->GetDefaultOutputLine() : 1;
    mainOutVolume = 1.0f;
    mainSend = 0.0f;
    for (float& send : fxSend)
        send = 0.0f;
    remoteOutVolume[0] = 1.0f;
}

int32_t BasicSound::CalcCurrentPlayerPriority() const
{
    // Summed in 64 bits so that an extreme ambient priority cannot overflow before the clamp.
    // Priority 100 with ambient 64 gives 127, and 20 with ambient -64 gives 0.
    const int64_t sum = int64_t(priority) + ambientParam.priority;
    return int32_t(sum < 0 ? 0 : sum > kPriorityMax ? kPriorityMax : sum);
}

void BasicSound::SetInitialVolume(float volume)
{
    MW_ASSERT(volume >= 0.0f);
    initVolume = Clamp01(volume);
}

void BasicSound::SetVolume(float volume, int32_t frames)
{
    MW_ASSERT(volume >= 0.0f);
    // This volume is a factor apart from the initial volume and the start and stop fade, so
    // changing it disturbs neither. StepFades moves it, so it stands still during a pause.
    extraVolume.SetTarget(Clamp01(volume), frames);
}

void BasicSound::SetPitch(float value)
{
    MW_ASSERT(value >= 0.0f);
    pitch = value;
}

void BasicSound::ResetOutputLine()
{
    outputLineFlag = mSoundPlayer != nullptr ? mSoundPlayer->GetDefaultOutputLine() : 1;
}

void BasicSound::SetMainOutVolume(float volume)
{
    MW_ASSERT(volume >= 0.0f);
    mainOutVolume = Clamp01(volume);
}

void BasicSound::SetFxSend(int32_t bus, float send)
{
    // The check also guards the write: a bus outside the range is reported and ignored.
    if (MW_MINMAXLT_ASSERT(bus, 0, BasicPlayer::kBusCount))
        fxSend[bus] = send;
}

void BasicSound::SetRemoteOutVolume(int32_t remoteIndex, float volume)
{
    if (!MW_MINMAXLT_ASSERT(remoteIndex, 0, BasicPlayer::kRemoteCount))
        return;
    MW_ASSERT(volume >= 0.0f);
    remoteOutVolume[remoteIndex] = Clamp01(volume);
}

void BasicSound::SetRemoteSend(int32_t remoteIndex, float send)
{
    if (MW_MINMAXLT_ASSERT(remoteIndex, 0, BasicPlayer::kRemoteCount))
        GetBasicPlayer().remoteSend[remoteIndex] = send;
}

void BasicSound::SetRemoteFxSend(int32_t remoteIndex, float send)
{
    if (MW_MINMAXLT_ASSERT(remoteIndex, 0, BasicPlayer::kRemoteCount))
        GetBasicPlayer().remoteFxSend[remoteIndex] = send;
}

void BasicSound::SetPriority(int32_t value)
{
    MW_MINMAX_ASSERT(value, 0, kPriorityMax);
    if (mSoundPlayer != nullptr) {
        // The sound leaves the list under its old priority and is inserted again under the new
        // one; changing the value while it is linked would leave it in the wrong place.
        mSoundPlayer->RemovePriorityList(this);
        priority = uint8_t(value);
        mSoundPlayer->InsertPriorityList(this);
    } else {
        priority = uint8_t(value);
    }
    OnPriorityChanged();
}

void BasicSound::SetId(uint32_t value)
{
    id = value;
    // The basic player holds its own copy of the id, and the two must change together.
    GetBasicPlayer().SetId(value);
}

void BasicSound::SetAmbientInfo(const AmbientArgInfo& info)
{
    AmbientArgAllocaterCallback* allocater = info.argAllocaterCallback;
    if (!MW_NOT_NULL_TEXT_AT(MW_HERE, allocater, "ambientArgInfo.argAllocaterCallback"))
        return;
    // The sound works on its own copy of the argument, so the caller's may go away after this
    // call. If no memory is available, the previous ambient info stays in place.
    void* arg = allocater->AllocAmbientArg(info.argSize);
    if (arg == nullptr) {
        db::ReportWarning(__FILE__, __LINE__, "Failed to alloc AmbientArg.");
        return;
    }
    if (info.arg != nullptr && info.argSize != 0)
        memcpy(arg, info.arg, info.argSize);
    ambientInfo = info;
    ambientInfo.arg = arg;
    if (info.paramUpdateCallback != nullptr) {
        // The callback receives the id, so the id should be set before this call.
        const int32_t required = info.paramUpdateCallback->GetRequiredVoiceOutCount(arg, id);
        // The limit of 4 matches the size of voiceOutParam, which Update indexes up to this count.
        voiceOutCount = uint8_t(required < 0 ? 0 : required > 4 ? 4 : required);
    }
}

void BasicSound::RequestStart()
{
    if (!startedFlag)
        startFlag = true;
}

void BasicSound::SetAutoStopCounter(int32_t frames)
{
    // With 3 frames, three updates count down to 0 and the fourth shuts the sound down. A count of
    // 0 ends it at the next update, and a negative one never does.
    autoStopCounter = frames;
    autoStopFlag = true;
}

void BasicSound::Pause(bool flag, int32_t frames)
{
    if (flag) {
        switch (pauseState) {
        case kPauseStatePaused: return;
        case kPauseStateNormal:
        case kPauseStatePausing:
        case kPauseStateUnpausing: {
            const float v = pauseFadeVolume.GetValue();
            // A pause that interrupts an unpause at 0.5 needs only half the frames. At least one
            // frame remains, so the switch to paused is made by Update and not here.
            const int32_t count = ScaledFrames(frames, v);
            pauseFadeVolume.SetTarget(0.0f, count > 1 ? count : 1);
            pauseState = kPauseStatePausing;
            // Drops an unpause that has not reached the player yet, which would otherwise resume
            // it during the fade down.
            unPauseFlag = false;
            return;
        }
        default: db::ReportPanic(__FILE__, __LINE__, "Unexpected pause state %d", int(pauseState)); return;
        }
    }
    switch (pauseState) {
    case kPauseStateNormal: return;
    case kPauseStatePausing:
    case kPauseStatePaused:
    case kPauseStateUnpausing: {
        const float v = pauseFadeVolume.GetValue();
        const int32_t count = ScaledFrames(frames, 1.0f - v);
        pauseFadeVolume.SetTarget(1.0f, count > 1 ? count : 1);
        pauseState = kPauseStateUnpausing;
        // The player must resume at the next update, before the fade has risen, or the fade up
        // would not be heard. Pausing works the other way round and waits for its fade to end.
        unPauseFlag = true;
        return;
    }
    default: db::ReportPanic(__FILE__, __LINE__, "Unexpected pause state %d", int(pauseState)); return;
    }
}

void BasicSound::Stop(int32_t frames)
{
    const BasicPlayer& player = GetBasicPlayer();
    // Only a sound that is actually playing is faded. One that is inactive, not yet started or
    // paused has nothing to fade and ends at once.
    if (player.IsActive() && player.IsStarted() && !player.IsPause()) {
        fadeVolume.SetTarget(0.0f, ScaledFrames(frames, fadeVolume.GetValue()));
        // Priority 0 ranks the dying sound lowest, apart from its ambient priority.
        SetPriority(0);
        autoStopFlag = false;
        fadeOutFlag = true;
        // Update steps the fade only in the normal state, so a pause still in progress has to be
        // dropped or the fade-out would never finish.
        pauseState = kPauseStateNormal;
        unPauseFlag = false;
        return;
    }
    Shutdown();
}

void BasicSound::FadeIn(int32_t frames)
{
    // A stop cannot be taken back: once the fade-out runs, a fade-in is ignored.
    if (fadeOutFlag)
        return;
    fadeVolume.SetTarget(1.0f, ScaledFrames(frames, 1.0f - fadeVolume.GetValue()));
}

void BasicSound::StepFades()
{
    fadeVolume.Update();
    extraVolume.Update();
}

void BasicSound::Update()
{
    // False means the sound has already been shut down, so nothing more may be done with it here.
    if (!TakePreparation())
        return;
    BasicPlayer& player = GetBasicPlayer();
    if (autoStopFlag && player.IsActive()) {
        // The counter keeps falling during a pause, but the shutdown waits until the sound is back
        // to normal or unpausing.
        if (autoStopCounter == 0 && (pauseState == kPauseStateNormal || pauseState == kPauseStateUnpausing)) {
            Shutdown();
            return;
        }
        if (autoStopCounter > 0)
            --autoStopCounter;
    }
    bool startNow = false;
    if (!startedFlag) {
        // Until a start is requested and the data is ready, the update ends here without moving
        // fades or applying parameters.
        if (!startFlag || !IsPrepared())
            return;
        startNow = true;
    }
    // Stops at the maximum instead of wrapping to 0. The starting frame is not counted, since the
    // player starts further down.
    if (player.IsStarted() && updateCounter != UINT32_MAX)
        ++updateCounter;
    // A player that has finished by itself takes the sound down with it.
    if (!player.IsActive()) {
        Shutdown();
        return;
    }
    // The two kinds of fade exclude each other: while a pause fades in or out, or holds, the
    // volume and stop fades stand still.
    switch (pauseState) {
    case kPauseStateNormal: StepFades(); break;
    case kPauseStatePausing:
    case kPauseStateUnpausing: pauseFadeVolume.Update(); break;
    default: break;
    }
    // The argument is refreshed first because the parameter callback computes from it.
    if (ambientInfo.argUpdateCallback != nullptr)
        ambientInfo.argUpdateCallback->UpdateAmbientArg(ambientInfo.arg, this);
    if (ambientInfo.paramUpdateCallback != nullptr) {
        // A fresh object each frame, so values the callback leaves alone are defaults and not
        // leftovers from the last frame.
        SoundAmbientParam param;
        ambientInfo.paramUpdateCallback->UpdateAmbientParam(ambientInfo.arg, id, voiceOutCount, &param);
        ambientParam = param;
        for (int32_t i = 0; i < voiceOutCount; ++i)
            player.voiceOutParam[i] = param.voiceOutParam[i];
    }
    if (mSoundActor != nullptr)
        actorParam = mSoundActor->GetActorParam();
    // Must come before Start, so that the player's first output already has the right volume and
    // pitch.
    ApplyParams();

    // Tested after ApplyParams, so the final volume has reached the player before it is stopped.
    if (fadeOutFlag && fadeVolume.IsFinished()) {
        fadeOutFlag = false;
        Shutdown();
        return;
    }
    if (startNow) {
        // A player that cannot start ends the sound instead of being tried again next frame.
        if (!player.Start()) {
            Shutdown();
            return;
        }
        startFlag = false;
        startedFlag = true;
    }
    if (pauseState == kPauseStatePausing && pauseFadeVolume.IsFinished()) {
        // The player is held only now that the pause fade has reached silence.
        player.Pause(true);
        pauseState = kPauseStatePaused;
    } else if (pauseState == kPauseStateUnpausing && pauseFadeVolume.IsFinished()) {
        pauseState = kPauseStateNormal;
    }
    if (unPauseFlag) {
        player.Pause(false);
        unPauseFlag = false;
    }
}

void BasicSound::ApplyParams()
{
    BasicPlayer& player = GetBasicPlayer();
    const SoundPlayer* owner = mSoundPlayer;
    const float playerVolume = owner != nullptr ? owner->GetVolume() : 1.0f;
    // All volumes are factors, so 0.5 from the player and 0.8 from the sound give 0.4, and a
    // single 0 silences it. Pans, sends and filter values are added instead; without a player the
    // neutral 1 or 0 is used.
    player.volume = playerVolume * initVolume * extraVolume.GetValue() * fadeVolume.GetValue() *
        pauseFadeVolume.GetValue() * ambientParam.volume * actorParam.volume;
    player.pan = pan_ + ambientParam.pan + actorParam.pan;
    player.surroundPan = surroundPan + ambientParam.surroundPan;
    player.pitch = pitch * ambientParam.pitch * actorParam.pitch;
    player.lpfFreq = lpfFreq + ambientParam.lpf + (owner != nullptr ? owner->GetLpfFreq() : 0.0f);
    player.outputLineFlag = outputLineFlag;
    player.mainOutVolume = (owner != nullptr ? owner->GetMainOutVolume() : 1.0f) * mainOutVolume;
    player.mainSend = mainSend + (owner != nullptr ? owner->GetMainSend() : 0.0f);
    for (int32_t bus = 0; bus < BasicPlayer::kBusCount; ++bus)
        player.fxSend[bus] = fxSend[bus] + (owner != nullptr ? owner->GetFxSend(bus) : 0.0f);
    // The ambient send feeds bus 0 only, and has to follow the loop, which overwrites the bus.
    player.fxSend[0] += ambientParam.fxSend;
    player.remoteOutVolume[0] = remoteOutVolume[0] * (owner != nullptr ? owner->GetRemoteOutVolume(0) : 1.0f);
}

void BasicSound::Shutdown()
{
    BasicPlayer& player = GetBasicPlayer();
    if (player.IsActive()) {
        // A sound ended in the middle of its fade-out is silenced before the stop.
        if (fadeOutFlag)
            player.volume = 0.0f;
        player.Stop();
    }
    SetId(kSoundIdNone);
    if (generalHandle != nullptr)
        generalHandle->DetachSound();
    if (tempGeneralHandle != nullptr)
        tempGeneralHandle->DetachSound();
    if (HasTypedTempHandle())
        DetachTypedTempHandle();
    // The heap is given back through the player it belongs to, before the sound leaves its own
    // player below.
    if (mPlayerHeap != nullptr && MW_NOT_NULL_TEXT_AT(MW_HERE, mPlayerHeap->GetSoundPlayer(), "heap->GetSoundPlayer()"))
        mPlayerHeap->GetSoundPlayer()->FreePlayerHeap(this);
    if (mSoundPlayer != nullptr)
        mSoundPlayer->RemoveSound(this);
    if (mExtSoundPlayer != nullptr) {
        mExtSoundPlayer->RemoveSound(this);
        mExtSoundPlayer = nullptr;
    }
    // The allocator that made the copy also frees it, so it must outlive the sound. Clearing the
    // pointer keeps a second Shutdown from freeing it twice.
    if (ambientInfo.arg != nullptr) {
        ambientInfo.argAllocaterCallback->FreeAmbientArg(ambientInfo.arg, this);
        ambientInfo.arg = nullptr;
    }
    fadeOutFlag = false;
    startedFlag = false;
}

// The attach and detach pairs below share one rule: a link is set only when empty and cleared only
// by the object it points to. A mismatch is reported and the link kept.
void BasicSound::AttachPlayerHeap(PlayerHeap* heap)
{
    if (MW_NOT_NULL(heap) && MW_ASSERT(mPlayerHeap == NULL))
        mPlayerHeap = heap;
}

void BasicSound::DetachPlayerHeap(PlayerHeap* heap)
{
    if (MW_NOT_NULL(heap) && MW_ASSERT(heap == mPlayerHeap))
        mPlayerHeap = nullptr;
}

void BasicSound::AttachSoundPlayer(SoundPlayer* player)
{
    if (MW_NOT_NULL(player) && MW_ASSERT(mSoundPlayer == NULL))
        mSoundPlayer = player;
}

void BasicSound::DetachSoundPlayer(SoundPlayer* player)
{
    if (MW_NOT_NULL(player) && MW_ASSERT(player == mSoundPlayer))
        mSoundPlayer = nullptr;
}

void BasicSound::AttachSoundActor(SoundActorLink* actor)
{
    if (MW_NOT_NULL(actor) && MW_ASSERT(mSoundActor == NULL))
        mSoundActor = actor;
}

void BasicSound::DetachSoundActor(SoundActorLink* actor)
{
    if (MW_NOT_NULL(actor) && MW_ASSERT(actor == mSoundActor))
        mSoundActor = nullptr;
}

void BasicSound::AttachExternalSoundPlayer(ExternalSoundPlayerLink* extPlayer)
{
    if (MW_NOT_NULL(extPlayer) && MW_ASSERT(mExtSoundPlayer == NULL))
        mExtSoundPlayer = extPlayer;
}

void BasicSound::DetachExternalSoundPlayer(ExternalSoundPlayerLink* extPlayer)
{
    if (MW_NOT_NULL(extPlayer) && MW_ASSERT(extPlayer == mExtSoundPlayer))
        mExtSoundPlayer = nullptr;
}

void BasicSound::DetachGeneralHandle()
{
    // The handle does the unlinking; generalHandle is not written here.
    if (generalHandle != nullptr)
        generalHandle->DetachSound();
}

void BasicSound::DetachTempGeneralHandle()
{
    if (tempGeneralHandle != nullptr)
        tempGeneralHandle->DetachSound();
}

} // namespace mw::snd
