/*
 * Switches a stage between its saved normal look and a red one by writing its first light, model
 * colours, stage colour, sun and flash tint. Update stays in state 0 until Reset has saved the
 * normal values, then calls Apply each time. SetMode only stores a number, which the next Apply
 * turns into the look.
 */
#include "game2/stage/LightModeGimmick.h"

#include "engine/core/ServiceCensus.h"
#include "game2/model/Lighting.h"
#include "game2/model/Model.h"
#include "game2/stage/StageDrawLights.h"
#include "game2/stage/StageManager.h"

namespace {

constexpr uint32_t kLightModeWhite = 0xFFFFFFFFu;
constexpr uint8_t kLightModeBlack[4] = {0, 0, 0, 255};

const CensusEntry g_lightModeCensus("LightModeGimmick",
                                    [] { return HasStageGimmickMaker(LightModeGimmick::kStageIndex); });

void ColourLightModels(StageManager& stage, uint32_t rgba)
{
    for (Model* model : {stage.farBloomModel, stage.stage.stageModel})
        if (model != nullptr)
            model->SetColor(rgba);
}

} // namespace

bool LightModeGimmick::Reset()
{
    // Must run before Apply first writes the red look, or red would be saved as normal.
    savedLight.CopyRecord(StageLights().lights[0]);
    if (StageManager* stage = StageManager::Instance())
        for (int32_t i = 0; i < 4; ++i)
            savedColour[i] = stage->stageColour[i];
    return true;
}

void LightModeGimmick::Update()
{
    StageManager* stage = StageManager::Instance();
    if (state == 0) {
        if (stage != nullptr && stage->loadStep == kLoadDone && Reset())
            state = 1;
        // The update that saves the look applies nothing; Apply starts with the next one.
        return;
    }
    Apply();
}

void LightModeGimmick::Apply()
{
    StageManager* stage = StageManager::Instance();
    if (stage == nullptr)
        return;
    LightEntry& first = StageLights().lights[0];
    if (mode == kNormal) {
        first.CopyRecord(savedLight);
        ColourLightModels(*stage, kLightModeWhite);
        for (int32_t i = 0; i < 4; ++i)
            stage->stageColour[i] = savedColour[i];
        stage->sun.enabled = 1;
        stage->colourFlash.persistentTint = 0;
    } else if (mode == kRed) {
        for (int32_t i = 0; i < 4; ++i)
            first.colour[i] = kRedLight[i];
        ColourLightModels(*stage, kRedModels);
        for (int32_t i = 0; i < 4; ++i)
            stage->stageColour[i] = kLightModeBlack[i];
        stage->sun.enabled = 0;
        stage->colourFlash.persistentTint = 1;
    } else {
        // An unknown mode returns here, so the light entry and flash base below are not sent again
        // either.
        return;
    }
    Lighting::SetLightEntry(0, 0, &first);
    Lighting::GetState().tableChanged = 1;
    stage->colourFlash.baseColour = kFlashBase;
}
