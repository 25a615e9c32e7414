#pragma once
// An object of the game world that starts sounds of its own: four actor players limit how many of its
// sounds play at once (0 unlimited, 1 to 3 one each), and its volume, pitch and pan apply to all of them.
// Its sounds start through the archive player.
#include <cstdint>

#include "mw/snd/ExternalSoundPlayer.h"
#include "mw/snd/SoundAmbient.h"
#include "mw/snd/SoundStartable.h"

namespace mw::snd {

class SoundArchivePlayer;

class SoundActor : public SoundStartable, public SoundActorLink {
public:
    static constexpr int32_t kActorPlayerCount = 4;

    explicit SoundActor(SoundArchivePlayer& archivePlayer);
    // Every sound forgets the actor; the actor players are emptied.
    ~SoundActor() override;

    // The one-byte set-up argument carries the hold flag.
    int32_t SetupSound(SoundHandle* handle, uint32_t soundId, bool holdFlag, const StartInfo* startInfo) override;
    uint32_t ConvertLabelToSoundId(const char* label) override;
    virtual int32_t SetupSoundWithArg(
        SoundHandle* handle, uint32_t soundId, const StartInfo* startInfo, const void* setupArg);
    virtual int32_t SetupSoundWithAmbient(SoundHandle* handle, uint32_t soundId, const StartInfo* startInfo,
        const AmbientArgInfo* ambientArgInfo, const void* setupArg);

    // Ids outside 0..3 are reported and give null, 0 or nothing.
    ExternalSoundPlayer* GetActorSoundPlayer(int32_t actorPlayerId);
    int32_t GetPlayingSoundCount(int32_t actorPlayerId);
    int32_t GetPlayableSoundCount(int32_t actorPlayerId);
    void SetPlayableSoundCount(int32_t actorPlayerId, int32_t count);
    void PauseAllSound(bool flag, int32_t frames);
    void StopAllSound(int32_t frames);

    const SoundActorParam& GetActorParam() const override { return param; }
    SoundArchivePlayer& GetArchivePlayer() { return archivePlayer; }

    // Volume, pitch and pan every sound of the actor copies each frame.
    SoundActorParam param;

protected:
    // Runs before the actor players go (a subclass detaches what it gave its sounds).
    template <typename Visit>
    void ForEachActorPlayer(Visit visit)
    {
        for (ExternalSoundPlayer& player : actorPlayers)
            visit(player);
    }

private:
    SoundArchivePlayer& archivePlayer;
    ExternalSoundPlayer actorPlayers[kActorPlayerCount];
};

} // namespace mw::snd
