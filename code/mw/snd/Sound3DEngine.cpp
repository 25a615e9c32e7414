/*
 * Chooses which ambient parameters a 3D sound gets and merges the results of the manager's
 * listeners into them. UpdateAmbientParam and GetAmbientPriority only build a flag set;
 * UpdateAmbientParamCore does the work through Sound3DCalculator. A parameter whose flag is off is
 * not written, so it keeps the value the caller passed in. The speaker angles are read from the
 * engine's fields on each call, so a change to them takes effect at the next update.
 */
#include "mw/snd/Sound3DEngine.h"

#include "mw/db/DbCheck.h"
#include "mw/snd/AxManager.h"
#include "mw/snd/Sound3DCalculator.h"
#include "mw/snd/Sound3DManager.h"
#include "mw/snd/Sound3DParam.h"

namespace mw::snd {

Sound3DEngine& Sound3DEngine::GetDefault()
{
    static Sound3DEngine engine;
    return engine;
}

void Sound3DEngine::UpdateAmbientParam(Sound3DManager* manager, const Sound3DParam* param, uint32_t soundId,
    int32_t, SoundAmbientParam* ambientParam)
{
    if (!MW_NOT_NULL(param))
        return;
    // Starts from everything and takes away what the sound keeps for itself.
    uint32_t flags = kUpdateVolume | kUpdatePan | kUpdateSurroundPan | kUpdatePriority | kUpdatePitch;
    if ((param->ctrlFlag & Sound3DParam::kCtrlVolume) != 0)
        flags &= ~kUpdateVolume;
    if ((param->ctrlFlag & Sound3DParam::kCtrlPan) != 0)
        flags &= ~kUpdatePan;
    if ((param->ctrlFlag & Sound3DParam::kCtrlSurroundPan) != 0)
        flags &= ~kUpdateSurroundPan;
    if ((param->ctrlFlag & Sound3DParam::kCtrlPriority) != 0)
        flags &= ~kUpdatePriority;
    if (param->dopplerFactor == 0)
        flags &= ~kUpdatePitch;
    UpdateAmbientParamCore(manager, param, soundId, flags, ambientParam);
}

int32_t Sound3DEngine::GetAmbientPriority(Sound3DManager* manager, const Sound3DParam* param, uint32_t soundId)
{
    if (!MW_NOT_NULL(param))
        return 0;
    // The default priority is 0, so with the flag off the core leaves 0 as the result.
    SoundAmbientParam fresh;
    const uint32_t flags = (param->ctrlFlag & Sound3DParam::kCtrlPriority) != 0 ? 0 : kUpdatePriority;
    UpdateAmbientParamCore(manager, param, soundId, flags, &fresh);
    return fresh.priority;
}

void Sound3DEngine::UpdateAmbientParamCore(Sound3DManager* manager, const Sound3DParam* param, uint32_t,
    uint32_t flags, SoundAmbientParam* ambientParam)
{
    if (!MW_NOT_NULL(manager) || !MW_NOT_NULL(param) || !MW_NOT_NULL(ambientParam))
        return;
    // The lowest values come first because the loop only raises them. With no listeners they
    // stand: silence and the full priority reduction.
    if ((flags & kUpdateVolume) != 0)
        ambientParam->volume = 0.0f;
    if ((flags & kUpdatePriority) != 0)
        ambientParam->priority = -manager->maxPriorityReduction;
    Sound3DManager::ListenerList& list = manager->GetListenerList();
    // Directions and speeds relative to several listeners can't be merged by taking the best, so
    // these three are left as they are unless there is exactly one listener.
    if (list.GetSize() != 1)
        flags &= ~(kUpdatePan | kUpdateSurroundPan | kUpdatePitch);
    const Sound3DCalculator::SpeakerAngles angles{
        speakerAngleStereo, frontSpeakerAngleDpl2, rearSpeakerAngleDpl2, surroundPanOffset};
    for (auto it = list.GetBeginIter(); it != list.GetEndIter(); ++it) {
        const Sound3DListener& listener = *it;
        if ((flags & (kUpdateVolume | kUpdatePriority)) != 0) {
            float volume;
            int32_t priority;
            Sound3DCalculator::CalcVolumeAndPriority(*manager, listener, *param, &volume, &priority);
            // The loudest listener wins. With volumes 0.25 and 0.5 and a maximum reduction of 32,
            // the priorities are -24 and -16, and the sound gets 0.5 and -16.
            if ((flags & kUpdateVolume) != 0 && volume > ambientParam->volume)
                ambientParam->volume = volume;
            if ((flags & kUpdatePriority) != 0 && priority > ambientParam->priority)
                ambientParam->priority = priority;
        }
        if ((flags & (kUpdatePan | kUpdateSurroundPan)) != 0) {
            float pan;
            float surroundPan;
            Sound3DCalculator::CalcPan(*manager, listener, *param, angles, AxManager::GetInstance().GetOutputMode(),
                &pan, &surroundPan);
            if ((flags & kUpdatePan) != 0)
                ambientParam->pan = pan;
            if ((flags & kUpdateSurroundPan) != 0)
                ambientParam->surroundPan = surroundPan;
        }
        if ((flags & kUpdatePitch) != 0)
            Sound3DCalculator::CalcPitch(*manager, listener, *param, &ambientParam->pitch);
    }
}

} // namespace mw::snd
