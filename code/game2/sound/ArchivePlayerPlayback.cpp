/*
 * Passes the game's sound requests on to the archive player, the 3D manager and the sound actors,
 * checking indices and sound types on the way. Setup has to run before Setup3D, which gives the
 * manager the archive pointer that Setup kept. The sequence and stream calls cast the sound at run
 * time and leave one of another type alone.
 */
#include "game2/sound/ArchivePlayerPlayback.h"

#include "mw/snd/SeqSound.h"
#include "mw/snd/SoundGlobalLock.h"
#include "mw/snd/SoundHeap.h"
#include "mw/snd/StrmSound.h"

ArchivePlayerPlayback::ArchivePlayerPlayback()
{
    for (auto& actor : actors) {
        actor = std::make_unique<mw::snd::Sound3DActor>(player, manager);
        actor->SetPlayableSoundCount(0, 0x7FFFFFFF);
        for (int32_t actorPlayer = 1; actorPlayer < 4; ++actorPlayer)
            actor->SetPlayableSoundCount(actorPlayer, 1);
    }
}

uint32_t ArchivePlayerPlayback::GetRequiredMemSize(const mw::snd::SoundArchive& arc)
{
    return player.GetRequiredMemSize(&arc);
}

bool ArchivePlayerPlayback::Setup(
    const mw::snd::SoundArchive& arc, void* work, uint32_t workSize, void* streamBuffer, uint32_t streamBufferSize)
{
    // Only the pointer is kept, so the archive has to stay alive; it is stored even when the
    // player's set-up fails.
    archive = &arc;
    return player.Setup(&arc, work, workSize, streamBuffer, streamBufferSize);
}

void ArchivePlayerPlayback::Setup3D(void* pool, uint32_t poolSize)
{
    manager.Setup(archive, pool, poolSize);
    manager.maxPriorityReduction = 32;
    manager.AddListener(&listener);
}

int32_t ArchivePlayerPlayback::SetupSound(mw::snd::SoundHandle& handle, uint32_t soundId, int32_t actor)
{
    // -1 and any other index outside 0..63 fall through to the player itself, so the sound is set
    // up unpositioned.
    if (actor >= 0 && actor < kActorCount)
        return actors[actor]->PrepareSound(&handle, soundId);
    return player.PrepareSound(&handle, soundId);
}

void ArchivePlayerPlayback::SetActorPosition(int32_t actor, const Vec3& position)
{
    if (actor >= 0 && actor < kActorCount)
        actors[actor]->SetPosition(position);
}

void ArchivePlayerPlayback::SetListenerParams(float interiorSize, float maxVolumeDistance, float unitDistance)
{
    listener.SetInteriorSize(interiorSize);
    listener.SetMaxVolumeDistance(maxVolumeDistance);
    listener.SetUnitDistance(unitDistance);
}

bool ArchivePlayerPlayback::LoadGroup(int32_t groupId, mw::snd::SoundHeap& heap, uint32_t loadBlockSize)
{
    // A negative id is refused before the cast, which would turn -1 into 0xFFFFFFFF.
    return groupId >= 0 && player.LoadGroup(uint32_t(groupId), &heap, loadBlockSize);
}

bool ArchivePlayerPlayback::SetSeqVariable(mw::snd::BasicSound& sound, int32_t variable, int16_t value)
{
    auto* seq = mw::ut::RuntimeTypeCast<mw::snd::SeqSound>(&sound);
    return seq != nullptr && seq->WriteVariable(variable, value);
}

void ArchivePlayerPlayback::SetStreamTrackVolume(mw::snd::BasicSound& sound, int32_t track, float volume)
{
    // The range check also keeps the shift within the low eight bits: track 3 gives mask 8.
    if (auto* stream = mw::ut::RuntimeTypeCast<mw::snd::StrmSound>(&sound); stream != nullptr && track >= 0 && track < 8)
        stream->SetTrackVolume(1u << track, volume, 0);
}

float ArchivePlayerPlayback::StreamBufferingPercent(mw::snd::BasicSound& sound)
{
    auto* stream = mw::ut::RuntimeTypeCast<mw::snd::StrmSound>(&sound);
    if (stream == nullptr)
        return -1.0f;
    // Held until the return value is computed, so one lock covers both the activity test and the
    // percentage.
    mw::snd::SoundGlobalLock::Scope hold;
    return stream->GetPlayer().IsActive() ? float(stream->GetPlayer().GetBufferingPercent()) : -1.0f;
}
