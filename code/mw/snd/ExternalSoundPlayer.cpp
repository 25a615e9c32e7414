/*
 * Keeps sounds in the order they joined and holds their number to playableCount by shutting down
 * the one of lowest current priority. Room is made when a sound joins and when the count is
 * lowered, and both loops rely on Shutdown taking the sound off the list. The bulk operations use
 * ForEachSound, which steps on before each visit, so the visited sound may leave the list
 * meanwhile.
 */
#include "mw/snd/ExternalSoundPlayer.h"

#include "mw/db/DbCheck.h"
#include "mw/snd/SoundGlobalLock.h"

namespace mw::snd {

ExternalSoundPlayer::~ExternalSoundPlayer()
{
    // Done while the list is still filled, so that no listed sound is left pointing at a destroyed
    // player.
    ForEachSound([this](BasicSound& sound) { sound.DetachExternalSoundPlayer(this); });
    soundList.Clear();
}

void ExternalSoundPlayer::SetPlayableSoundCount(int32_t count)
{
    playableCount = count;
    while (soundList.GetSize() > playableCount) {
        BasicSound* dropSound = GetLowestPrioritySound();
        if (!MW_NOT_NULL(dropSound))
            return;
        dropSound->Shutdown();
    }
}

BasicSound* ExternalSoundPlayer::GetLowestPrioritySound()
{
    BasicSound* lowest = nullptr;
    // One above the maximum, so that a sound at kPriorityMax can still be chosen.
    int32_t lowestPriority = BasicSound::kPriorityMax + 1;
    ForEachSound([&](BasicSound& sound) {
        const int32_t priority = sound.CalcCurrentPlayerPriority();
        // The strict comparison keeps the earlier sound on a tie. AppendSound adds at the back, so
        // that is the one that joined first.
        if (priority < lowestPriority) {
            lowest = &sound;
            lowestPriority = priority;
        }
    });
    return lowest;
}

bool ExternalSoundPlayer::CanPlaySound(int32_t priority)
{
    if (playableCount == 0)
        return false;
    if (soundList.GetSize() < playableCount)
        return true;
    const BasicSound* lowest = GetLowestPrioritySound();
    return lowest != nullptr && priority >= lowest->CalcCurrentPlayerPriority();
}

bool ExternalSoundPlayer::AppendSound(BasicSound* sound)
{
    if (!MW_NOT_NULL(sound))
        return false;
    SoundGlobalLock::Scope hold;
    if (playableCount == 0)
        return false;
    while (soundList.GetSize() >= playableCount) {
        BasicSound* lowest = GetLowestPrioritySound();
        // With a count of 2 and sounds at 30 and 50, a new sound at 30 replaces the old 30, while
        // one at 20 is refused and both keep playing.
        if (lowest == nullptr || sound->CalcCurrentPlayerPriority() < lowest->CalcCurrentPlayerPriority())
            return false;
        lowest->Shutdown();
    }
    soundList.PushBack(sound);
    sound->AttachExternalSoundPlayer(this);
    return true;
}

void ExternalSoundPlayer::RemoveSound(BasicSound* sound)
{
    if (!MW_NOT_NULL(sound))
        return;
    soundList.Erase(sound);
    sound->DetachExternalSoundPlayer(this);
}

void ExternalSoundPlayer::PauseAllSound(bool flag, int32_t frames)
{
    ForEachSound([=](BasicSound& sound) { sound.Pause(flag, frames); });
}

void ExternalSoundPlayer::StopAllSound(int32_t frames)
{
    ForEachSound([=](BasicSound& sound) {
        if (frames == 0)
            sound.Shutdown();
        else
            sound.Stop(frames);
    });
}

void ExternalSoundPlayer::DetachSoundActor(SoundActorLink* actor)
{
    ForEachSound([=](BasicSound& sound) { sound.DetachSoundActor(actor); });
}

void ExternalSoundPlayer::ClearAmbientArgUpdateCallbacks()
{
    ForEachSound([](BasicSound& sound) { sound.ClearAmbientArgUpdateCallback(); });
}

} // namespace mw::snd
