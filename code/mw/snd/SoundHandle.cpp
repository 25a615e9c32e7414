/*
 * Links handle and sound in both directions: an attach empties this handle, then the sound's
 * previous holders, and only then writes both pointers.
 */
#include "mw/snd/SoundHandle.h"

namespace mw::snd {

void SoundHandle::AttachSound(BasicSound* target)
{
    if (!MW_NOT_NULL_TEXT_AT(MW_HERE, target, "sound"))
        return;
    DetachSound();
    target->DetachGeneralHandle();
    sound = target;
    target->generalHandle = this;
}

void SoundHandle::AttachSoundAsTemp(BasicSound* target)
{
    if (!MW_NOT_NULL_TEXT_AT(MW_HERE, target, "sound"))
        return;
    DetachSound();
    target->DetachTempGeneralHandle();
    if (target->HasTypedTempHandle())
        target->DetachTypedTempHandle();
    sound = target;
    target->tempGeneralHandle = this;
}

void SoundHandle::DetachSound()
{
    if (sound != nullptr) {
        // Either slot may name this handle, so both are tested; a slot that now names another
        // handle is left alone.
        if (sound->generalHandle == this)
            sound->generalHandle = nullptr;
        if (sound->tempGeneralHandle == this)
            sound->tempGeneralHandle = nullptr;
    }
    sound = nullptr;
}

void SoundHandle::AttachFrom(SoundHandle& other)
{
    DetachSound();
    // Passing the handle itself only empties it, as other.sound is null by now.
    if (other.sound != nullptr)
        AttachSoundAsTemp(other.sound);
}

} // namespace mw::snd
