/*
 * Passes one scene text to each reader in turn, then handles the two sound keys with its own
 * ParamText cursor. Absent readers are skipped, and the sound keys are still applied.
 */
#include "game2/system/main/SceneParamText.h"

#include "game2/model/ModelShadowPass.h"
#include "game2/sound/GameSoundControl.h"
#include "game2/sound/SoundEffectTable.h"
#include "game2/stage/StageDrawParams.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/data/ParamText.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/main/SceneParamReaders.h"
#include "mw/db/DbReport.h"

void ApplySceneParamText(const char* text, int32_t length)
{
    ReadStageDrawParams(text, length);
    ReadShadowColorParams(text, length);
    if (SceneParamReaders* readers = GamePortSet.paramReaders)
        readers->ReadFilterParams(text, length);
    if (DaRidiziVude::stageManager != nullptr)
        DaRidiziVude::stageManager->ReadBloomParams(text, length);

    ParamText reader;
    reader.Open(text, length, "#EOF");
    char name[ParamText::kTokenSize];
    reader.SetCursor(reader.Start());
    // A key without a readable name starts nothing, so the current effect set stays.
    if (!reader.FindKey("#SOUNDEFFECT"))
        SoundEffectTable::Start(nullptr); // no set named: both buses are cleared
    else if (reader.ReadToken(name, sizeof name))
        SoundEffectTable::Start(name);

    // The search for the first key has moved the cursor, so it is put back for keys in either
    // order.
    reader.SetCursor(reader.Start());
    // The 0 is never judged as a value: a missing key or unreadable number fails the condition
    // below first and leaves the listener alone.
    float distance = 0;
    if (reader.FindKey("#SOUNDUNITDISTANCE") && reader.ReadFloat(&distance)) {
        // The listener divides by the distance: a value of 0 or less is reported and the old one kept.
        if (!(distance > 0.0f))
            mw::db::ReportPanic("code\\mw\\snd\\snd_sound3dlistener", 92, "MW:Failed assertion unitDistance > 0.0f");
        else if (GameSoundControl* sound = GamePortSet.sound)
            sound->SetUnitDistance(distance);
    }
}
