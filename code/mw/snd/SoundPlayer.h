#pragma once
// One of the archive's sound players: it limits how many sounds play at once, keeps them in ascending
// current priority (the oldest first among equals) for stealing, carries the volumes and sends applied to
// all its sounds, and lends its free player heaps to sounds that load sequence data. Its lists change
// under SoundGlobalLock.
#include <cstdint>

#include "mw/snd/BasicSound.h"
#include "mw/snd/PlayerHeap.h"
#include "mw/ut/LinkList.h"

namespace mw::snd {

class SoundPlayer {
public:
    static constexpr int32_t kPlayableLimit = 2147483647;

    SoundPlayer() = default;
    // Every sound shut down, the lists emptied.
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Cut to the limit with a warning; the lowest sounds are shut down until the count holds.
    void SetPlayableSoundCount(int32_t count);
    void SetPlayableSoundLimit(int32_t limit);
    int32_t GetPlayableSoundCount() const { return playableCount; }
    int32_t GetPlayingSoundCount() const { return soundList.GetSize(); }

    void SetVolume(float volume);
    float GetVolume() const { return volume; }
    void SetLpfFreq(float lpf) { lpfFreq = lpf; }
    float GetLpfFreq() const { return lpfFreq; }
    void SetDefaultOutputLine(int32_t flags) { outputLineFlag = flags; }
    int32_t GetDefaultOutputLine() const { return outputLineFlag; }
    void SetMainOutVolume(float volume);
    float GetMainOutVolume() const { return mainOutVolume; }
    void SetRemoteOutVolume(int32_t remoteIndex, float volume);
    float GetRemoteOutVolume(int32_t remoteIndex) const;
    void SetMainSend(float send) { mainSend = send; }
    float GetMainSend() const { return mainSend; }
    void SetFxSend(int32_t bus, float send);
    float GetFxSend(int32_t bus) const;

    // False at count 0; true with room; else only when the priority reaches the lowest sound's.
    bool CanPlaySound(int32_t priority);
    // Steals the lowest sounds (shut down) while full and the new sound's priority reaches theirs; false
    // when it cannot make room.
    bool AppendSound(BasicSound* sound);
    void RemoveSound(BasicSound* sound);
    void InsertPriorityList(BasicSound* sound);
    void RemovePriorityList(BasicSound* sound);
    BasicSound* GetLowestPrioritySound();

    PlayerHeap* AllocPlayerHeap(BasicSound* sound);
    void FreePlayerHeap(BasicSound* sound);
    void AppendPlayerHeap(PlayerHeap* heap);
    void RemovePlayerHeap(PlayerHeap* heap);
    int32_t GetFreePlayerHeapCount() const { return heapList.GetSize(); }

    // Every sound's update (in list order), then the priority sort.
    void Update();
    // Stable bucket sort by current priority.
    void SortPriorityList();
    void PauseAllSound(bool flag, int32_t frames);
    void StopAllSound();

    template <typename Visit>
    void ForEachByPriority(Visit visit)
    {
        for (auto it = priorityList.GetBeginIter(); it != priorityList.GetEndIter();)
            visit(*it++);
    }

private:
    using SoundList = ut::TypedLinkList<BasicSound, MW_LINK_OFFSET(BasicSound, soundPlayerPlayLink)>;
    using PriorityList = ut::TypedLinkList<BasicSound, MW_LINK_OFFSET(BasicSound, soundPlayerPriorityLink)>;
    using HeapList = ut::TypedLinkList<PlayerHeap, MW_LINK_OFFSET(PlayerHeap, link)>;

    void ShutdownAll();

    SoundList soundList;
    PriorityList priorityList;
    HeapList heapList;
    int32_t playableCount = 1;
    int32_t playableLimit = kPlayableLimit;
    float volume = 1.0f;
    float lpfFreq = 0.0f;
    int32_t outputLineFlag = 1;
    float mainOutVolume = 1.0f;
    float remoteOutVolume = 1.0f;
    float mainSend = 0.0f;
    float fxSend[BasicPlayer::kBusCount] = {};
};

} // namespace mw::snd
