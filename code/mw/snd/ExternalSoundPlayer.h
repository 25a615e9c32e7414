#pragma once
// A sound actor's own limit on how many of its sounds play at once, independent of the archive's players:
// a new sound takes the place of the lowest one when its priority is at least as high. Sounds leave the
// list when they shut down.
#include <cstdint>

#include "mw/snd/BasicSound.h"
#include "mw/snd/SoundAmbient.h"
#include "mw/ut/LinkList.h"

namespace mw::snd {

class ExternalSoundPlayer : public ExternalSoundPlayerLink {
public:
    ExternalSoundPlayer() = default;
    // Every sound forgets this player; the list is emptied.
    ~ExternalSoundPlayer() override;
    ExternalSoundPlayer(const ExternalSoundPlayer&) = delete;
    ExternalSoundPlayer& operator=(const ExternalSoundPlayer&) = delete;

    int32_t GetPlayableSoundCount() const { return playableCount; }
    // Lowest sounds are shut down while more than count play.
    void SetPlayableSoundCount(int32_t count);
    int32_t GetPlayingSoundCount() const { return soundList.GetSize(); }
    // Whether a sound of this current priority would be taken (nothing changes).
    bool CanPlaySound(int32_t priority);
    // Under SoundGlobalLock: room made by shutting lower or equal sounds down, then the sound joins and
    // records this player. False when the count is 0 or the lowest sound outranks it.
    bool AppendSound(BasicSound* sound);
    void RemoveSound(BasicSound* sound) override;
    // The first sound of the smallest current priority (the oldest among equals), or null.
    BasicSound* GetLowestPrioritySound();
    void PauseAllSound(bool flag, int32_t frames);
    // Each sound stops over frames, or is shut down at once for 0.
    void StopAllSound(int32_t frames);
    // Every sound forgets the actor.
    void DetachSoundActor(SoundActorLink* actor);
    // Every sound stops refreshing its ambient argument.
    void ClearAmbientArgUpdateCallbacks();

private:
    using SoundList = ut::TypedLinkList<BasicSound, MW_LINK_OFFSET(BasicSound, extSoundPlayerPlayLink)>;

    template <typename Visit>
    void ForEachSound(Visit visit)
    {
        for (auto it = soundList.GetBeginIter(); it != soundList.GetEndIter();)
            visit(*it++);
    }

    SoundList soundList;
    int32_t playableCount = 1;
};

} // namespace mw::snd
