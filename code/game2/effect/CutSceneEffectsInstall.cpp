/*
 * Lets enemy code create and steer ModelBeam tasks through plain Task pointers, once
 * InstallCutSceneEffects has registered the single static maker.
 */
#include "game2/effect/CutSceneEffectsInstall.h"

#include "game2/effect/ModelBeam.h"

namespace {

GameModelBeams g_modelBeams;

} // namespace

Task* GameModelBeams::Create(Model* model, uint32_t colour)
{
    ModelBeam* beam = ModelBeam::Create(model, 1.0f);
    beam->colour = colour;
    return beam;
}

void GameModelBeams::SetColour(Task* beam, uint32_t colour)
{
    // The cast is unchecked, here and in the two methods below, so beam must point to a ModelBeam.
    static_cast<ModelBeam*>(beam)->colour = colour;
}

uint32_t GameModelBeams::Colour(Task* beam)
{
    return static_cast<ModelBeam*>(beam)->colour;
}

void GameModelBeams::SetVisible(Task* beam, bool visible)
{
    static_cast<ModelBeam*>(beam)->enabled = visible ? 1 : 0;
}

void InstallCutSceneEffects()
{
    SetModelBeamMaker(&g_modelBeams);
}
