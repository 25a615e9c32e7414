// The running stage's frame: its update (dim amount, area streaming with the stage motion, the stage
// objects, the sun, the sky map), its draw pass with the sky, and the glow flash's timing.
#include <algorithm>

#include "game2/model/Model.h"
#include "game2/stage/StageCameraServices.h"
#include "game2/stage/StageDawnBlend.h"
#include "game2/stage/StageDrawPasses.h"
#include "game2/stage/StageManager.h"
#include "game2/stage/StageObject.h"
#include "game2/stage/StageServicesOfPlay.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/actors/ManagedActor.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

// Applied once per UpdateStage, so the dim level needs 25 updates to climb from 0 to kDimMax and
// 25 to fall back.
constexpr int32_t kDimStep = 4;
constexpr int32_t kDimMax = 100;
constexpr int32_t kJobGameStage = 42;
constexpr uint32_t kLessOrEqual = 3;

// The difference is taken in float so that a falling byte works as well as a rising one. From 230
// to 255 at t = 0.5 gives 242.5, truncated to 242; a t outside 0..1 cannot wrap the byte because
// of the clamp.
uint8_t LerpByte(uint32_t from, uint32_t to, float t)
{
    const float value = float(from) + (float(to) - float(from)) * t;
    return uint8_t(std::clamp(int32_t(value), 0, 255));
}

// Slow motion, a shaking player or the result word darken the stage.
bool DimWanted(const ActorManager* actors, bool resultShown)
{
    if (resultShown)
        return true;
    if (actors == nullptr)
        return false;
    if (actors->player != nullptr && actors->player->ShakeTimer() > 0)
        return true;
    return actors->slowMotionLeft > 0 || actors->slowMotion2Left > 0;
}

// The mini-demo whose elements draw this frame: one in state 2, 3, 5, 6 or 7.
MiniDemoLink* MiniDemoShowingElements()
{
    MiniDemoLink* demo = ActorPortSet.miniDemo;
    // Starts outside the states tested below, so a Status that succeeds without writing the state
    // counts as showing nothing.
    int32_t state = 10;
    uint8_t block = 0;
    if (demo == nullptr || !demo->Status(&state, &block))
        return nullptr;
    const bool showing = state == 2 || state == 3 || (state >= 5 && state <= 7);
    return showing ? demo : nullptr;
}

bool MiniDemoRunning()
{
    StageCameraServices* camera = StageCamera();
    return camera != nullptr && camera->MiniDemoRunning();
}

} // namespace

// Each byte is blended alone and put back in its own place, so no channel can carry into its
// neighbour. 0xE6E6E600 to 0xFF000000 at t = 0.5 gives 0xF2737300.
uint32_t LerpColor(uint32_t from, uint32_t to, float t)
{
    uint32_t result = 0;
    for (int shift = 24; shift >= 0; shift -= 8)
        result |= uint32_t(LerpByte(from >> shift & 0xFF, to >> shift & 0xFF, t)) << shift;
    return result;
}

bool StageManager::IsCovered() const
{
    StageHudServices* hud = StageHud();
    return hud != nullptr && hud->CoversStage();
}

void StageManager::UpdateStage()
{
    // While covered, the dim level, the area streaming and the sun all hold their values and go on
    // from there once the cover is gone.
    if (IsCovered())
        return;
    const ActorManager* actors = ActorManager::Instance();
    const int32_t dim = DimWanted(actors, result.shown == 1) ? slowMotionDim + kDimStep : slowMotionDim - kDimStep;
    // The sum is made in 32 bits and clamped before it is narrowed: 98 + 4 stores 100, and 2 - 4
    // stores 0.
    slowMotionDim = int16_t(std::clamp(dim, 0, kDimMax));
    // The area streaming also steps the stage model's motion (held while a mini-demo runs).
    if (stage.setUp != 0)
        stage.UpdateAreaLoading();
    UpdateStageObjects();
    sun.UpdateVisibility(GameFrame.secondsPerFrame);
    if (StageHudServices* hud = StageHud())
        hud->UpdateSkyMap();
}

// The order makes the picture: the sky first, then areas, dimming, actors and shadows. With the
// passes suppressed only the two stage-object draws remain, followed by the sky map model.
void StageManager::DrawStage()
{
    if (IsCovered() || (flags & kFlagStageDrawn) == 0)
        return;
    DrawStageObjects();
    if ((flags & kFlagPassesSuppressed) == 0) {
        if (farBloomDrawn != 0)
            DrawSky();
        if (stageIndex == kJobGameStage)
            if (StageJobGame* job = StageJob(); job != nullptr && job->FieldShown()) {
                job->DrawTiles();
                job->DrawGrid();
            }
        if (areaDrawingOn != 0 && stage.setUp != 0)
            stage.DrawAreas();
        const ActorManager* actors = ActorManager::Instance();
        GameDraw2D* draw = GameDraw();
        // Drawn after the areas and before the actors, so it darkens the stage behind them and not
        // the actors themselves. The level is the low byte of the colour, the alpha of a black
        // RGBA word: at 100 the overlay is 100/255 opaque.
        if (draw != nullptr && !MiniDemoRunning() && slowMotionDim != 0 && actors != nullptr &&
            actors->player != nullptr && actors->player->ShakeTimer() == 0)
            draw->FillRect2D(uint32_t(slowMotionDim), 0.0f, 0.0f, float(GcCurrentAspect().screenWidth2D), 480.0f);
        StageDrawPasses& passes = StagePasses();
        passes.DrawActors();
        // While a mini-demo shows its elements, their shadows need the pass three times.
        if (MiniDemoLink* demo = MiniDemoShowingElements()) {
            demo->DrawElements();
            for (int32_t i = 0; i < 3; ++i)
                passes.ShadowPass();
        } else {
            passes.ShadowPass();
        }
        passes.FlushModelLists();
        if (stageColourOn != 0)
            DrawFarBloom();
    }
    DrawStageObjectsLate();
    if ((flags & kFlagPassesSuppressed) != 0)
        if (StageHudServices* hud = StageHud()) {
            // GcEnableFog returns the previous setting, which is put back after the model so that
            // later drawing keeps its fog.
            const bool fog = GcEnableFog(false);
            hud->DrawSkyMapModel();
            GcEnableFog(fog);
        }
}

void StageManager::DrawSky()
{
    if (farBloomModel == nullptr)
        return;
    const bool fog = GcEnableFog(false);
    GcSetZState(false, false, kLessOrEqual);
    farBloomModel->Draw(false, false, nullptr);
    // Flushed while depth and fog are still off; whatever the draw has queued would otherwise be
    // drawn with the restored state and could cover the stage.
    StagePasses().FlushModelLists();
    GcSetZState(true, true, kLessOrEqual);
    GcEnableFog(fog);
}

void StageManager::SetDawnBlend(float blend)
{
    stage.SetDawnBlend(blend);
    // Takes the value the stage holds after its own call, so the models and the stage work from
    // the same blend.
    BlendMorningNight(stage.dawnBlend, stage.stageModel, farBloomModel);
}

bool StageManager::StartScreenColorFlash(uint32_t colour, float fadeIn, float hold, float fadeOut)
{
    StageColourFlash& flash = colourFlash;
    // With no flash running, a tinted flash leaves from the base colour, while an untinted one has
    // its target colour from the start and only its alpha moves. A flash started during another
    // continues from the colour and alpha on screen, so there is no jump.
    if (flash.time < 0.0f)
        flash.startColour = flash.currentColour = flash.persistentTint != 0 ? flash.baseColour : colour;
    else
        flash.startColour = flash.currentColour;
    flash.startAlpha = flash.alpha;
    flash.targetColour = colour;
    flash.fadeIn = fadeIn;
    flash.hold = hold;
    flash.fadeOut = fadeOut;
    flash.time = 0.0f;
    return true;
}

// With fade-in 0.5, hold 0.25 and fade-out 1.0, an untinted flash from alpha 0 has alpha 127 at
// time 0.25, 255 during the hold, and 127 again at time 1.25.
void StageManager::StepColourFlash()
{
    StageColourFlash& flash = colourFlash;
    const bool tint = flash.persistentTint != 0;
    if (flash.time < 0.0f && !tint) {
        flash.alpha = 0;
        return;
    }
    // The resting picture of a persistent tint: full alpha in the base colour. The phases below
    // overwrite only what differs from it.
    flash.alpha = 255;
    flash.currentColour = flash.baseColour;
    if (flash.time >= 0.0f) {
        const ActorManager* actors = ActorManager::Instance();
        const float scale = actors != nullptr ? actors->GetGameTimeScale() : 1.0f;
        // Each step adds half of the frame's seconds, scaled by game time, so slow motion
        // stretches the flash.
        flash.time += GameFrame.secondsPerFrame * 0.5f * scale;
        const float c = flash.time, f = flash.fadeIn, h = flash.hold, o = flash.fadeOut;
        // Time is not negative here, so this branch implies a fade-in above zero and the division
        // is sound. The fade-out branch likewise needs a length above zero; phases of zero length
        // are passed over.
        if (c < f) {
            const float t = c > 0.0f ? c / f : 0.0f;
            flash.currentColour = LerpColor(flash.startColour, flash.targetColour, t);
            if (!tint)
                flash.alpha = int32_t(float(flash.startAlpha) + float(255 - flash.startAlpha) * t);
        } else if (c <= f + h) {
            flash.currentColour = flash.targetColour;
        } else if (c < f + h + o) {
            const float t = (c - f - h) / o;
            if (tint) {
                flash.currentColour = LerpColor(flash.targetColour, flash.baseColour, t);
            } else {
                flash.alpha = int32_t((1.0f - t) * 255.0f);
                flash.currentColour = flash.targetColour;
            }
        } else {
            // Back to the no-flash mark. A tint stays at full alpha in the base colour set above.
            flash.time = -1.0f;
            if (!tint)
                flash.alpha = 0;
        }
    }
    flash.alpha = std::clamp(flash.alpha, 0, 255);
}
