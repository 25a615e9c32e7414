/*
 * Runs a disc through timed phases, with scale as the value they share: Update grows it, stretches
 * the model by it in x and z, and HitTest turns it into a reach. Create starts the scale at 0, so
 * the disc gets its first size from the first update. The model may be null; the phases, the hit
 * test and the light then run without it.
 */
#include "game2/chrfx/AstSolBlue.h"

#include <cmath>

#include "game2/chrfx/ProjectileParts.h"
#include "game2/effect/EffectTask.h"
#include "game2/model/Model.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/main/GameSystem.h"

namespace {

constexpr uint32_t kSolBlueFlashColour = 0x9696FFFFu;
constexpr float kSolBlueFlashRange = 1000.0f;
constexpr int32_t kSolBlueFlashLength = 6000;
constexpr int32_t kSolBlueFlashPriority = 3;
constexpr int32_t kSolBlueBlendMode = 3;

} // namespace

AstSolBlue* AstSolBlue::Create(const Vec3& at)
{
    AstSolBlue* disc = new AstSolBlue();
    disc->model = CreateProjectileModelByName(ProjectileResourceTable("EFFECT_SOL_BLUE"), "ut_ef01.GM2", 0);
    disc->scale = 0.0f;
    disc->alpha = 255;
    disc->position = at;
    return disc;
}

// The comparison is strict, so a disc of scale 0 reaches nothing. Fading leaves scale alone, so
// the reach keeps its last value to the end. A scale of 5 reaches 60 units, at any height.
bool AstSolBlue::HitTest(const Vec3& point) const
{
    const float dx = point.x - position.x;
    const float dz = point.z - position.z;
    return std::sqrt(dx * dx + dz * dz) < kReachPerScale * scale;
}

void AstSolBlue::Update()
{
    if (HandleKillRequest() || !EffectCanUpdate())
        return;
    const int32_t frames = GameFrame.frames;
    frameCounter += frames;
    switch (phase) {
    case kAppear:
        scale += kAppearGrowth;
        // The counter must pass the length, not just meet it: at one frame an update this phase
        // takes 121 updates and leaves scale at 0.605.
        if (frameCounter > kAppearFrames) {
            phase = kSpread;
            frameCounter = 0;
        }
        break;
    case kSpread:
        scale += kSpreadGrowth * float(frames);
        if (frameCounter > kSpreadFrames) {
            phase = kFade;
            frameCounter = 0;
        }
        break;
    case kFade:
        alpha -= kFadeStep * frames;
        if (model != nullptr)
            model->SetAlpha(true, alpha, kSolBlueBlendMode);
        if (frameCounter > kFadeFrames) {
            phase = kEnd;
            frameCounter = 0;
        }
        break;
    // kEnd arrives here on the update after the fade.
    default:
        Kill();
        return;
    }
    if (model != nullptr) {
        model->SetPosition(position.x, position.y, position.z);
        model->SetScale(scale, 1.0f, scale);
        model->UpdateMatrices(nullptr, false);
    }
    if (phase == kAppear || phase == kSpread)
        if (ActorManager* manager = ActorManager::Instance())
            manager->StartLightFlash(kSolBlueFlashRange, position, kSolBlueFlashColour, kSolBlueFlashLength, 1.0f,
                                     kSolBlueFlashPriority);
}

void AstSolBlue::Draw()
{
    if (model != nullptr)
        model->Draw(false, false, nullptr);
}

void AstSolBlue::OnKill()
{
    if (model != nullptr)
        Model::Release(model);
    model = nullptr;
}
