// The stage's screen effects over the frame: the far bloom (a glow over the parts of the picture that lie
// at the far plane) and, later in the frame, the overlays: the glow flash with its capture, the far-bloom
// glow and the lens flare. All of them work on the 640 x 480 virtual screen through copies of the frame
// into the manager's screen targets; a missing target or 2D drawing leaves the effect out.
#include <initializer_list>

#include "game2/model/Model.h"
#include "game2/stage/StageManager.h"
#include "game2/system/gfx/GameDraw2D.h"

namespace {

constexpr uint32_t kTargetCopyFormat = 4;
constexpr int32_t kTargetSizes[kStageScreenTargets][2] = {
    {640, 480}, {320, 240}, {160, 120}, {640, 480}, {640, 480}, {160, 120}, {160, 120}};

constexpr float kScreenWidth = 640.0f;
constexpr float kScreenHeight = 480.0f;
constexpr uint32_t kLessOrEqual = 3;
constexpr int32_t kBlendAdditive = 0, kBlendAlpha = 3, kBlendOff = 4;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0x000000FF;
constexpr uint32_t kGlowColour = 0xFFFFFF3F;
// Only what lies at the far plane passes the depth test of a fill this far behind the screen.
constexpr float kFarMaskDepth = -10000.0f;

bool Have(GameTexture* const* targets, std::initializer_list<StageScreenTarget> needed)
{
    for (StageScreenTarget target : needed)
        if (targets[target] == nullptr)
            return false;
    return true;
}

// The picture drawn at half and at quarter size, each copied into its reduction target: a cheap blur.
void Reduce(GameDraw2D& draw, GameTexture* source, GameTexture* first, GameTexture* second)
{
    draw.DrawSprite2DRect(source, kWhite, 0.0f, 0.0f, 320.0f, 240.0f);
    draw.CopyScreen(first);
    draw.DrawSprite2DRect(first, kWhite, 0.0f, 0.0f, 160.0f, 120.0f);
    draw.CopyScreen(second);
}

} // namespace

void StageManager::CreateScreenTargets()
{
    screenTargetsDraw_ = GameDraw();
    if (screenTargetsDraw_ == nullptr)
        return;
    for (int32_t i = 0; i < kStageScreenTargets; ++i)
        screenTargets[i] =
            screenTargetsDraw_->CreateScreenTarget(kTargetSizes[i][0], kTargetSizes[i][1], kTargetCopyFormat);
}

void StageManager::ReleaseScreenTargets()
{
    // Targets of a 2D drawing that has since been replaced went with it.
    const bool ownerLives = screenTargetsDraw_ != nullptr && screenTargetsDraw_ == GameDraw();
    for (GameTexture*& target : screenTargets) {
        if (ownerLives && target != nullptr)
            screenTargetsDraw_->ReleaseTexture(target);
        target = nullptr;
    }
    screenTargetsDraw_ = nullptr;
}

void StageManager::DrawFarBloom()
{
    GameDraw2D* draw = GameDraw();
    if (stageColourOn == 0 || draw == nullptr ||
        !Have(screenTargets, {kTargetSceneCopy, kTargetMask, kTargetReduction1, kTargetReduction2, kTargetGlow}))
        return;
    GameDraw2D& d = *draw;
    d.SetZState(false, false, kLessOrEqual);
    d.CopyScreen(screenTargets[kTargetSceneCopy]);

    d.FillRect2D(kBlack, 0.0f, 0.0f, kScreenWidth, kScreenHeight);
    d.SetZState(true, false, kLessOrEqual);
    const bool fog = d.EnableFog(false);
    d.Set2DDepth(kFarMaskDepth);
    d.FillRect2D(kWhite, 0.0f, 0.0f, kScreenWidth, kScreenHeight);
    d.Set2DDepth(0.0f);
    d.EnableFog(fog);

    d.SetZState(false, false, kLessOrEqual);
    d.SetProjectionMode(1);
    d.CopyScreen(screenTargets[kTargetMask]);
    // The sun is seen where the far mask is white under it.
    const bool sunMoves = specialDraw != 0 && farBloomModel != nullptr;
    const Vec3 offset = sunMoves ? Vec3{farBloomModel->position.x, farBloomModel->position.y, farBloomModel->position.z}
                                 : Vec3{};
    sun.DrawOcclusionProbe(sunMoves ? &offset : nullptr);

    d.SetBlendPreset(kBlendOff);
    Reduce(d, screenTargets[kTargetMask], screenTargets[kTargetReduction1], screenTargets[kTargetReduction2]);
    d.SetBlendPreset(kBlendAdditive);
    d.DrawSprite2DRect(screenTargets[kTargetReduction2], kGlowColour, 1.5f, 1.5f, 161.5f, 121.5f);
    d.CopyScreen(screenTargets[kTargetGlow]);

    d.SetBlendPreset(kBlendAlpha);
    d.DrawSprite2DRect(screenTargets[kTargetSceneCopy], kWhite, 0.0f, 0.0f, kScreenWidth, kScreenHeight);
    sun.DrawGlare();
    d.SetZState(true, true, kLessOrEqual);
}

void StageManager::DrawScreenOverlays()
{
    GameDraw2D* draw = GameDraw();
    if ((flags & kFlagStageDrawn) == 0 || state == kStageIdle || draw == nullptr)
        return;
    GameDraw2D& d = *draw;
    d.SetDrawState(1, kBlendOff, 1, 0, 1);
    d.SetZState(false, false, kLessOrEqual);

    StepColourFlash();
    const bool flashCaptured =
        colourFlash.alpha > 0 && Have(screenTargets, {kTargetFlashCapture, kTargetReduction1, kTargetReduction2,
                                                       kTargetFlashGlow});
    if (flashCaptured) {
        d.CopyScreen(screenTargets[kTargetFlashCapture]);
        d.SetColourRegister(0, colourFlash.currentColour);
        Reduce(d, screenTargets[kTargetFlashCapture], screenTargets[kTargetReduction1],
               screenTargets[kTargetReduction2]);
        // Four offset copies of the quarter picture add up to its blur.
        d.SetBlendPreset(kBlendAdditive);
        constexpr float kOffsets[4][2] = {{1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {-1.0f, -1.0f}};
        for (const auto& o : kOffsets)
            d.DrawSprite2DRect(screenTargets[kTargetReduction2], kGlowColour, o[0], o[1], 160.0f + o[0],
                               120.0f + o[1]);
        d.CopyScreen(screenTargets[kTargetFlashGlow]);

        d.SetBlendPreset(kBlendOff);
        d.DrawSprite2DRect(screenTargets[kTargetFlashCapture], kWhite, 0.0f, 0.0f, kScreenWidth, kScreenHeight);
        d.SetBlendPreset(kBlendAdditive);
        d.DrawSprite2DRect(screenTargets[kTargetFlashGlow], 0xFFFFFF00u | uint32_t(colourFlash.alpha), 0.0f, 0.0f,
                           kScreenWidth, kScreenHeight);
    }

    if (stageColourOn != 0 && screenTargets[kTargetGlow] != nullptr) {
        const uint32_t filter = uint32_t(stageColour[0]) << 24 | uint32_t(stageColour[1]) << 16 |
                                uint32_t(stageColour[2]) << 8 | stageColour[3];
        d.SetBlendPreset(stageColourBlend != 0 ? kBlendAlpha : kBlendAdditive);
        d.DrawSprite2DRect(screenTargets[kTargetGlow], filter, 0.0f, 0.0f, kScreenWidth, kScreenHeight);
    }

    sun.DrawFlare();

    d.SetBlendPreset(kBlendAlpha);
    d.SetZState(true, true, kLessOrEqual);
}
