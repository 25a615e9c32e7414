/*
 * Builds starting, preparing and holding on the two operations an implementer supplies, SetupSound
 * and ConvertLabelToSoundId. The label overloads convert the label and then take the same path as
 * the id overloads. SetupSound leaves the sound in the handle, and a start is then only a request
 * made on that attached sound. Handles are used without a null check, so the caller must pass a
 * real one.
 */
#include "mw/snd/SoundStartable.h"

#include "mw/snd/BasicSound.h"
#include "mw/snd/SoundHandle.h"

namespace mw::snd {

namespace {

constexpr uint32_t kInvalidSoundId = 0xFFFFFFFFu;

// Asks a sound that has not started yet to start at its next update.
void RequestStartOf(SoundHandle* handle)
{
    BasicSound* sound = handle->GetAttachedSound();
    if (sound != nullptr && !sound->IsStarted())
        sound->RequestStart();
}

} // namespace

const char* SoundStartable::GetStartResultName(int32_t result)
{
    static const char* const names[] = {"START_SUCCESS", "START_ERR_LOW_PRIORITY", "START_ERR_INVALID_LABEL_STRING",
        "START_ERR_INVALID_SOUNDID", "START_ERR_NOT_DATA_LOADED", "START_ERR_NOT_ENOUGH_PLAYER_HEAP",
        "START_ERR_CANNOT_OPEN_FILE", "START_ERR_NOT_AVAILABLE", "START_ERR_CANNOT_ALLOCATE_TRACK",
        "START_ERR_NOT_ENOUGH_INSTANCE", "START_ERR_INVALID_PARAMETER"};
    // Codes 0 to 10 index the table directly, so its order must follow StartResult. Code 11 falls
    // past the end and, matching neither value below, gives the empty text.
    if (result >= 0 && result < int32_t(sizeof names / sizeof names[0]))
        return names[result];
    if (result == START_ERR_USER)
        return "START_ERR_USER";
    if (result == START_ERR_UNKNOWN)
        return "START_ERR_UNKNOWN";
    return "";
}

int32_t SoundStartable::StartSound(SoundHandle* handle, uint32_t soundId, const StartInfo* startInfo)
{
    const int32_t result = SetupSound(handle, soundId, false, startInfo);
    if (result == START_SUCCESS)
        RequestStartOf(handle);
    return result;
}

int32_t SoundStartable::StartSound(SoundHandle* handle, const char* label, const StartInfo* startInfo)
{
    const uint32_t soundId = ConvertLabelToSoundId(label);
    return soundId == kInvalidSoundId ? START_ERR_INVALID_LABEL_STRING : StartSound(handle, soundId, startInfo);
}

int32_t SoundStartable::PrepareSound(SoundHandle* handle, uint32_t soundId, const StartInfo* startInfo)
{
    return SetupSound(handle, soundId, false, startInfo);
}

int32_t SoundStartable::PrepareSound(SoundHandle* handle, const char* label, const StartInfo* startInfo)
{
    const uint32_t soundId = ConvertLabelToSoundId(label);
    return soundId == kInvalidSoundId ? START_ERR_INVALID_LABEL_STRING : PrepareSound(handle, soundId, startInfo);
}

int32_t SoundStartable::HoldSound(SoundHandle* handle, uint32_t soundId, const StartInfo* startInfo)
{
    BasicSound* held = handle->GetAttachedSound();
    // A handle that already holds this id skips set-up and start, so repeated calls only renew the
    // counter; a different id is set up into the same handle with the hold flag on.
    if (held == nullptr || held->GetId() != soundId) {
        const int32_t result = SetupSound(handle, soundId, true, startInfo);
        if (result != START_SUCCESS)
            return result;
        RequestStartOf(handle);
    }
    // Relies on SetupSound leaving a sound attached whenever it returns START_SUCCESS. Setting the
    // counter again on each call is what keeps a held sound going.
    handle->GetAttachedSound()->SetAutoStopCounter(1);
    return START_SUCCESS;
}

int32_t SoundStartable::HoldSound(SoundHandle* handle, const char* label, const StartInfo* startInfo)
{
    const uint32_t soundId = ConvertLabelToSoundId(label);
    return soundId == kInvalidSoundId ? START_ERR_INVALID_LABEL_STRING : HoldSound(handle, soundId, startInfo);
}

} // namespace mw::snd
