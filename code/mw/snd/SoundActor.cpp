/*
 * Starts sounds through the archive player on behalf of one actor and controls them in groups
 * through its actor players. SetupSound packs the hold flag into a byte and hands it to the
 * virtual SetupSoundWithArg, so a subclass can change how a sound starts by overriding that one
 * method. Both set-up variants end in PrepareSound with this actor attached. The archive player is
 * held by reference and must outlive the actor.
 */
#include "mw/snd/SoundActor.h"

#include "mw/db/DbCheck.h"
#include "mw/snd/SoundArchivePlayer.h"

namespace mw::snd {

SoundActor::SoundActor(SoundArchivePlayer& player) : archivePlayer(player)
{
    // The largest int32_t, in effect no limit.
    actorPlayers[0].SetPlayableSoundCount(2147483647);
    for (int32_t id = 1; id < kActorPlayerCount; ++id)
        actorPlayers[id].SetPlayableSoundCount(1);
}

SoundActor::~SoundActor()
{
    // The actor players are members, so they still exist while this body runs.
    for (ExternalSoundPlayer& player : actorPlayers)
        player.DetachSoundActor(this);
}

int32_t SoundActor::SetupSound(SoundHandle* handle, uint32_t soundId, bool holdFlag, const StartInfo* startInfo)
{
    // The byte lives on this stack frame, so an override must read it before returning and not
    // keep the pointer.
    const uint8_t setupArg = holdFlag ? 1 : 0;
    return SetupSoundWithArg(handle, soundId, startInfo, &setupArg);
}

uint32_t SoundActor::ConvertLabelToSoundId(const char* label)
{
    return archivePlayer.ConvertLabelToSoundId(label);
}

int32_t SoundActor::SetupSoundWithArg(
    SoundHandle* handle, uint32_t soundId, const StartInfo* startInfo, const void* setupArg)
{
    if (!MW_NOT_NULL(setupArg))
        return START_ERR_INVALID_PARAMETER;
    const bool hold = *static_cast<const uint8_t*>(setupArg) != 0;
    // The null is the ambient argument: a plain actor's sounds have no 3D parameters.
    return archivePlayer.PrepareSound(handle, soundId, nullptr, this, hold, startInfo);
}

// Differs from SetupSoundWithArg only in passing on the ambient record description, for subclasses
// whose sounds need one.
int32_t SoundActor::SetupSoundWithAmbient(SoundHandle* handle, uint32_t soundId, const StartInfo* startInfo,
    const AmbientArgInfo* ambientArgInfo, const void* setupArg)
{
    if (!MW_NOT_NULL(setupArg))
        return START_ERR_INVALID_PARAMETER;
    const bool hold = *static_cast<const uint8_t*>(setupArg) != 0;
    return archivePlayer.PrepareSound(handle, soundId, ambientArgInfo, this, hold, startInfo);
}

ExternalSoundPlayer* SoundActor::GetActorSoundPlayer(int32_t actorPlayerId)
{
    // The upper bound is exclusive: id 3 is the last valid one, and 4 gives null. The count
    // methods rely on that null for their own range check.
    return MW_MINMAXLT_ASSERT(actorPlayerId, 0, kActorPlayerCount) ? &actorPlayers[actorPlayerId] : nullptr;
}

int32_t SoundActor::GetPlayingSoundCount(int32_t actorPlayerId)
{
    ExternalSoundPlayer* player = GetActorSoundPlayer(actorPlayerId);
    return player != nullptr ? player->GetPlayingSoundCount() : 0;
}

int32_t SoundActor::GetPlayableSoundCount(int32_t actorPlayerId)
{
    ExternalSoundPlayer* player = GetActorSoundPlayer(actorPlayerId);
    return player != nullptr ? player->GetPlayableSoundCount() : 0;
}

void SoundActor::SetPlayableSoundCount(int32_t actorPlayerId, int32_t count)
{
    if (ExternalSoundPlayer* player = GetActorSoundPlayer(actorPlayerId))
        player->SetPlayableSoundCount(count);
}

void SoundActor::PauseAllSound(bool flag, int32_t frames)
{
    for (ExternalSoundPlayer& player : actorPlayers)
        player.PauseAllSound(flag, frames);
}

void SoundActor::StopAllSound(int32_t frames)
{
    for (ExternalSoundPlayer& player : actorPlayers)
        player.StopAllSound(frames);
}

} // namespace mw::snd
