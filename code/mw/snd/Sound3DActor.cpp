/*
 * Starts sounds that carry a 3D position and keeps that position current. Setup fills a parameter
 * block from the actor and the archive and registers the manager and this actor as callbacks;
 * UpdateAmbientArg later copies in the actor's latest state.
 */
#include "mw/snd/Sound3DActor.h"

#include "mw/db/DbCheck.h"
#include "mw/snd/Sound3DManager.h"
#include "mw/snd/SoundArchivePlayer.h"
#include "mw/snd/SoundHandle.h"

namespace mw::snd {

namespace {

constexpr int32_t kPanCurve3D = 3;

} // namespace

Sound3DActor::Sound3DActor(SoundArchivePlayer& player, Sound3DManager& owner) : SoundActor(player), manager(owner) {}

Sound3DActor::~Sound3DActor()
{
    // The sounds were given this actor as their update callback and would otherwise call a
    // destroyed object.
    ForEachActorPlayer([](ExternalSoundPlayer& player) { player.ClearAmbientArgUpdateCallbacks(); });
}

int32_t Sound3DActor::SetupSoundWithArg(
    SoundHandle* handle, uint32_t soundId, const StartInfo* startInfo, const void* setupArg)
{
    if (!MW_NOT_NULL(setupArg))
        return START_ERR_INVALID_PARAMETER;
    Sound3DParam param;
    param.position = position;
    param.velocity = velocity;
    param.actorUserParam = userParam;
    SoundArchivePlayer& player = GetArchivePlayer();
    if (player.IsAvailable()) {
        const SoundArchive& arc = player.GetSoundArchive();
        SoundArchive::Sound3DParam stored;
        // If the archive has no entry for the sound, the block keeps its own defaults.
        if (arc.ReadSound3DParam(soundId, &stored)) {
            param.ctrlFlag = stored.flags;
            param.decayCurve = uint8_t(stored.decayCurve);
            param.decayRatio = uint8_t(stored.decayRatio);
            param.dopplerFactor = uint8_t(stored.dopplerFactor);
        }
        param.soundUserParam = arc.GetSoundUserParam(soundId);
    }
    AmbientArgInfo info;
    info.paramUpdateCallback = &manager;
    info.argUpdateCallback = this;
    info.argAllocaterCallback = &manager;
    info.arg = &param;
    info.argSize = sizeof param;
    const int32_t result = SetupSoundWithAmbient(handle, soundId, startInfo, &info, setupArg);
    if (handle != nullptr && handle->IsAttachedSound())
        handle->GetAttachedSound()->SetPanCurve(kPanCurve3D);
    return result;
}

void Sound3DActor::SetPosition(const math::VEC3& next)
{
    // Velocity is the distance moved per call: x from 10 to 13 gives 3. The first position after a
    // reset has nothing to compare with, so velocity is left unchanged.
    if (!firstPosition)
        velocity = {next.x - position.x, next.y - position.y, next.z - position.z};
    position = next;
    firstPosition = false;
}

void Sound3DActor::ResetPosition()
{
    position = {0.0f, 0.0f, 0.0f};
    velocity = {0.0f, 0.0f, 0.0f};
    firstPosition = true;
}

// Refreshes only the actor's fields; the archive's settings stay as setup wrote them.
void Sound3DActor::UpdateAmbientArg(void* arg, const BasicSound*)
{
    if (arg == nullptr)
        return;
    auto* param = static_cast<Sound3DParam*>(arg);
    param->position = position;
    param->velocity = velocity;
    param->actorUserParam = userParam;
}

} // namespace mw::snd
