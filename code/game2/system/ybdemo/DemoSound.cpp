#include "game2/system/ybdemo/DemoSound.h"

#include "console/os/OsReport.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/ybdemo/Demo.h"
#include "game2/system/ybdemo/DemoHost.h"

namespace {

// The background music's tracks 1 to 4 for each blade the player carries in the cut-scene.
struct BladeTracks {
    int32_t blade;
    float volumes[4];
};
constexpr BladeTracks kBladeTracks[] = {
    {0, {0, 1, 0, 0}}, {3, {1, 0, 0, 0}}, {5, {0, 0, 1, 0}}, {8, {0, 1, 0, 1}},
};

} // namespace

DemoSound::DemoSound(int32_t id, int32_t soundGroup) : DemoObject(nullptr, kDemoSound), soundId(id), group(soundGroup) {}

DemoSound::~DemoSound()
{
    GameSoundSlots* sound = GetGameSoundSlots();
    if (sound == nullptr)
        return;
    if (group >= 0)
        sound->ReleaseGroup(group);
    // A release waiting in the sound layer (this one or an earlier one) is carried out now: the heap is
    // popped below the first released group and the groups above it come back, so the cut-scene's sound
    // memory is free for what plays next.
    sound->CommitGroupRelease();
}

void DemoSound::ApplyPitch()
{
    GameSoundSlots* sound = GetGameSoundSlots();
    const Demo* demo = Demo::Current();
    if (sound == nullptr || demo == nullptr)
        return;
    sound->SetPitch(handle, demo->seekRequested != 0 ? demo->seekFraction : demo->speed);
}

void DemoSound::Update()
{
    GameSoundSlots* sound = GetGameSoundSlots();
    const Demo* demo = Demo::Current();
    switch (state) {
    case kDemoObjectBuilt:
        state = kDemoObjectLoading;
        groupRequested = 0;
        break;
    case kDemoObjectLoading:
        if (sound == nullptr) {
            state = kDemoObjectFinished; // no sound layer: nothing to play
            break;
        }
        if (group >= 0 && groupRequested == 0) {
            if (!sound->IsLoadIdle() || sound->IsLoadBusy())
                break;
            if (!sound->RequestLoadGroup(group, false))
                break;
            groupRequested = 1;
        }
        handle = sound->PrepareSound(false, soundId, 0.0f, 0.0f, 0.0f, 0);
        if (handle != 0) {
            state = kDemoObjectLoaded;
        } else if (++prepareFailures > kPrepareTries) {
            // A track that never prepares must not hold the cut-scene at its start for ever.
            OsLogFormat("DemoSound: sound %d could not be prepared; the cut-scene plays without it", int(soundId));
            state = kDemoObjectFinished;
        }
        break;
    case kDemoObjectLoaded:
        if (sound == nullptr || (group >= 0 && sound->IsLoadBusy()))
            break;
        if (sound->IsPrepared(handle))
            state = kDemoObjectReady;
        break;
    case kDemoObjectStart:
        if (sound != nullptr) {
            sound->StartPrepared(handle);
            ApplyPitch();
            if (demo != nullptr && Demo::Host() != nullptr) {
                for (const BladeTracks& blade : kBladeTracks) {
                    if (blade.blade != demo->bladeVariant)
                        continue;
                    for (int32_t track = 0; track < 4; ++track)
                        Demo::Host()->SetMusicTrackVolume(track + 1, blade.volumes[track]);
                }
            }
        }
        state = kDemoObjectPlaying;
        break;
    case kDemoObjectPlaying:
        if (sound == nullptr || !sound->IsValid(handle)) {
            state = kDemoObjectEnding;
            break;
        }
        ApplyPitch();
        if (demo != nullptr) {
            float volume = demo->speed >= 1.0f ? 1.0f : demo->speed < 0.1f ? 0.0f : demo->speed;
            if (demo->volumeOverride >= 0.0f)
                volume = demo->volumeOverride;
            sound->SetVolume(handle, 0, volume);
        }
        break;
    case kDemoObjectEnding:
        if (sound != nullptr)
            sound->Stop(handle, kStopFade);
        state = kDemoObjectFinished;
        break;
    default:
        break;
    }
}

bool DemoSound::Pause()
{
    DemoObject::Pause();
    if (GameSoundSlots* sound = GetGameSoundSlots())
        sound->Pause(handle, true, 0);
    return true;
}

bool DemoSound::Resume()
{
    DemoObject::Resume();
    if (GameSoundSlots* sound = GetGameSoundSlots())
        sound->Pause(handle, false, 0);
    return true;
}
