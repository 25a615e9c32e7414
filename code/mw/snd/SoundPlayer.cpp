/*
 * Admits sounds to a player up to its playable count and decides which one gives way when it is
 * full. An admitted sound sits in two lists at once: soundList in order of arrival and
 * priorityList in ascending current priority, so the front of the latter is the one to steal.
 * Current priorities can change while sounds play, so Update sorts priorityList again after
 * updating them. Player heaps wait in heapList and leave it while lent to a sound. Methods call
 * each other with SoundGlobalLock held, so that lock must allow nested entry by one thread.
 */
#include "mw/snd/SoundPlayer.h"

#include "mw/db/DbCheck.h"
#include "mw/snd/SoundGlobalLock.h"
#include "mw/snd/SoundPriority.h"
#include "mw/snd/Util.h"

namespace mw::snd {

SoundPlayer::~SoundPlayer()
{
    ShutdownAll();
    SoundGlobalLock::Scope hold;
    soundList.Clear();
    priorityList.Clear();
    heapList.Clear();
}

void SoundPlayer::ShutdownAll()
{
    SoundGlobalLock::Scope hold;
    for (auto it = soundList.GetBeginIter(); it != soundList.GetEndIter();) {
        // The iterator steps on before the call, since Shutdown may take this sound out of
        // soundList.
        BasicSound& sound = *it++;
        sound.Shutdown();
    }
}

void SoundPlayer::SetPlayableSoundCount(int32_t count)
{
    MW_ASSERT(count >= 0);
    SoundGlobalLock::Scope hold;
    if (count > playableLimit) {
        db::ReportWarning(__FILE__, __LINE__, "playable sound count is over limit.");
        count = playableLimit;
    }
    playableCount = count;
    // A negative count was only reported above and is treated as 0 here. With a limit of 4, a
    // request for 6 is stored as 4, and 5 playing sounds lose their lowest one. The loop counts on
    // Shutdown taking the sound out of soundList.
    while (GetPlayingSoundCount() > (playableCount > 0 ? playableCount : 0)) {
        BasicSound* dropSound = GetLowestPrioritySound();
        if (!MW_NOT_NULL(dropSound))
            break;
        dropSound->Shutdown();
    }
}

void SoundPlayer::SetPlayableSoundLimit(int32_t limit)
{
    MW_ASSERT(limit >= 0);
    // playableCount stays as it is; the new limit is applied at the next SetPlayableSoundCount.
    playableLimit = limit;
}

void SoundPlayer::SetVolume(float value)
{
    MW_ASSERT(value >= 0.0f);
    volume = Clamp01(value);
}

void SoundPlayer::SetMainOutVolume(float value)
{
    MW_ASSERT(value >= 0.0f);
    mainOutVolume = Clamp01(value);
}

void SoundPlayer::SetRemoteOutVolume(int32_t remoteIndex, float value)
{
    if (!MW_MINMAXLT_ASSERT(remoteIndex, 0, BasicPlayer::kRemoteCount))
        return;
    MW_ASSERT(value >= 0.0f);
    remoteOutVolume = Clamp01(value);
}

float SoundPlayer::GetRemoteOutVolume(int32_t remoteIndex) const
{
    // Only index 0 has a volume; other indexes read as 0 without a report.
    return remoteIndex == 0 ? remoteOutVolume : 0.0f;
}

void SoundPlayer::SetFxSend(int32_t bus, float send)
{
    if (MW_MINMAXLT_ASSERT(bus, 0, BasicPlayer::kBusCount))
        fxSend[bus] = send;
}

float SoundPlayer::GetFxSend(int32_t bus) const
{
    return bus >= 0 && bus < BasicPlayer::kBusCount ? fxSend[bus] : 0.0f;
}

bool SoundPlayer::CanPlaySound(int32_t priority)
{
    SoundGlobalLock::Scope hold;
    if (playableCount <= 0)
        return false;
    if (GetPlayingSoundCount() < playableCount)
        return true;
    if (priorityList.IsEmpty())
        return false;
    // Equality is enough to steal: when full with priorities 30 and 80, a request of 30 passes and
    // 29 does not.
    return priority >= priorityList.GetFront().CalcCurrentPlayerPriority();
}

bool SoundPlayer::AppendSound(BasicSound* sound)
{
    if (!MW_NOT_NULL(sound))
        return false;
    SoundGlobalLock::Scope hold;
    if (playableCount <= 0)
        return false;
    // The lowest sound is looked up afresh on each pass, because the one before it has been shut
    // down. A refusal on a later pass does not bring back sounds already shut down.
    while (GetPlayingSoundCount() >= playableCount) {
        if (priorityList.IsEmpty())
            return false;
        BasicSound& lowest = priorityList.GetFront();
        if (sound->CalcCurrentPlayerPriority() < lowest.CalcCurrentPlayerPriority())
            return false;
        lowest.Shutdown();
    }
    soundList.PushBack(sound);
    InsertPriorityList(sound);
    sound->AttachSoundPlayer(this);
    return true;
}

void SoundPlayer::RemoveSound(BasicSound* sound)
{
    if (!MW_NOT_NULL(sound))
        return;
    RemovePriorityList(sound);
    SoundGlobalLock::Scope hold;
    soundList.Erase(sound);
    sound->DetachSoundPlayer(this);
}

void SoundPlayer::InsertPriorityList(BasicSound* sound)
{
    SoundGlobalLock::Scope hold;
    const int32_t priority = sound->CalcCurrentPlayerPriority();
    auto it = priorityList.GetBeginIter();
    // Passing equal priorities puts the newcomer behind older sounds: 64 going into 10, 64, 64,
    // 100 lands just before 100.
    while (it != priorityList.GetEndIter() && (*it).CalcCurrentPlayerPriority() <= priority)
        ++it;
    priorityList.Insert(it, sound);
}

void SoundPlayer::RemovePriorityList(BasicSound* sound)
{
    SoundGlobalLock::Scope hold;
    priorityList.Erase(sound);
}

BasicSound* SoundPlayer::GetLowestPrioritySound()
{
    if (!MW_ASSERT(!priorityList.IsEmpty()))
        return nullptr;
    return &priorityList.GetFront();
}

PlayerHeap* SoundPlayer::AllocPlayerHeap(BasicSound* sound)
{
    SoundGlobalLock::Scope hold;
    if (!MW_NOT_NULL(sound) || heapList.IsEmpty())
        return nullptr;
    PlayerHeap* heap = &heapList.GetFront();
    // A lent heap is out of heapList, so no second sound can be given it until FreePlayerHeap puts
    // it back.
    heapList.Erase(heap);
    heap->AttachSound(sound);
    sound->AttachPlayerHeap(heap);
    heap->Clear();
    return heap;
}

void SoundPlayer::FreePlayerHeap(BasicSound* sound)
{
    SoundGlobalLock::Scope hold;
    if (!MW_NOT_NULL(sound))
        return;
    PlayerHeap* heap = sound->GetPlayerHeap();
    if (heap == nullptr)
        return;
    heap->DetachSound(sound);
    sound->DetachPlayerHeap(heap);
    heapList.PushBack(heap);
}

void SoundPlayer::AppendPlayerHeap(PlayerHeap* heap)
{
    if (!MW_NOT_NULL(heap))
        return;
    heap->AttachSoundPlayer(this);
    SoundGlobalLock::Scope hold;
    heapList.PushBack(heap);
}

void SoundPlayer::RemovePlayerHeap(PlayerHeap* heap)
{
    SoundGlobalLock::Scope hold;
    heapList.Erase(heap);
}

void SoundPlayer::Update()
{
    SoundGlobalLock::Scope hold;
    for (auto it = soundList.GetBeginIter(); it != soundList.GetEndIter();) {
        BasicSound& sound = *it++;
        sound.Update();
    }
    SortPriorityList();
}

void SoundPlayer::SortPriorityList()
{
    SoundGlobalLock::Scope hold;
    SortByCurrentPriority(priorityList);
}

void SoundPlayer::PauseAllSound(bool flag, int32_t frames)
{
    SoundGlobalLock::Scope hold;
    for (auto it = soundList.GetBeginIter(); it != soundList.GetEndIter();) {
        BasicSound& sound = *it++;
        sound.Pause(flag, frames);
    }
}

void SoundPlayer::StopAllSound()
{
    ShutdownAll();
}

} // namespace mw::snd
