/*
 * Builds a tilted ring model, then enlarges and fades it until it asks for its own removal. Spawn
 * runs Setup, which fixes the placement in a base matrix and creates the model; Update then
 * changes only scale and alpha. The end takes two steps: the last fade sets killRequest, and a
 * later Update acts on it.
 */
#include "game2/effect/ShockWave.h"

#include <cmath>

#include "console/mtx/Mtx34.h"
#include "game2/effect/EffectTask.h"
#include "game2/model/Model.h"
#include "game2/system/DaRidiziVude.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr int32_t kAlphaBlend = 3;

// The ring model of the global archive, converted in place on first use; null when absent or bad.
Model* MakeRingModel()
{
    GlobalArchiveState& archive = DaRidiziVude::globalArchive;
    uint32_t offset = 0, size = 0;
    // The image is tested before the lookup, and a FindFile result of 0 means found.
    if (archive.view.GetImage() == nullptr || archive.view.FindFile(ShockWave::kModelName, &offset, &size) != 0)
        return nullptr;
    return Model::CreateFromImage(reinterpret_cast<ModelData*>(archive.view.GetImage() + offset), size, 1, true, true,
                                  nullptr, 0);
}

} // namespace

ShockWave::ShockWave() : Task(kClassIndex)
{
    clock.flags = EffectClock::kRunning | EffectClock::kVisible;
}

ShockWave* ShockWave::Spawn(const Vec3& at, const Vec3& towards, float growthPerFrame, float startScale,
                            int32_t fadeFrames)
{
    ShockWave* wave = new ShockWave();
    if (!wave->Setup(at, towards, growthPerFrame, startScale, fadeFrames)) {
        // The task exists already at this point, so it has to be killed; its model is still null,
        // which OnKill allows for.
        wave->Kill();
        return nullptr;
    }
    return wave;
}

bool ShockWave::Setup(const Vec3& at, const Vec3& towards, float growthPerFrame, float startScale, int32_t fadeFrames)
{
    scale = startScale < 0.0f ? 0.3f : startScale;
    holdFrames = kHoldFrames;
    // A fade of no frames ends on the first fading update rather than dividing by zero.
    fadeRate = 1.0f / float(fadeFrames < 1 ? 1 : fadeFrames);
    position = at;
    growth = growthPerFrame;
    time = 0;
    alpha = 255;
    direction = towards;
    // No direction stands the ring upright.
    if (std::fabs(direction.x) < 0.0001f && std::fabs(direction.y) < 0.0001f && std::fabs(direction.z) < 0.0001f)
        direction.y = 1.0f;
    // Cross product of the up axis and the direction: (1, 0, 0) gives axis (0, 0, -1) and an angle
    // of 90 degrees, which tips up onto x.
    axis = {direction.z, 0.0f, -direction.x};
    // The direction must have unit length, since its y is taken as the cosine of the tilt.
    const float angle = std::acos(direction.y);
    Mtx34 rotation;
    if (angle == 0.0f) {
        Mtx34SetIdentity(&rotation);
    } else if (axis.x == 0.0f && axis.z == 0.0f) {
        // Straight down leaves no axis to turn about: the ring is turned over about x.
        Mtx34MakeAxisRotation(&rotation, 'X', angle);
    } else {
        Mtx34MakeRotationAboutVector(&rotation, &axis, angle);
    }
    Mtx34 translation;
    Mtx34MakeTranslation(&translation, position.x, position.y, position.z);
    // The rotation applies first, so the ring turns about its own centre before it is moved into
    // place.
    Mtx34Concat(&translation, &rotation, &world);

    model = MakeRingModel();
    if (model == nullptr)
        return false;
    model->SetBaseMatrix(world);
    model->useBaseMatrix = 1;
    model->SetScale(scale, scale, scale);
    model->UpdateMatrices(nullptr, false);
    return true;
}

void ShockWave::Update()
{
    // Comes before the frozen and paused tests, so a requested kill is carried out even then.
    if (EffectKillIfRequested(*this))
        return;
    if ((clock.flags & EffectClock::kRunning) == 0 || !EffectCanUpdate() || (clock.flags & EffectClock::kPaused) != 0)
        return;
    clock.Advance();
    time += 100;
    // Updates 1 to 4 reach 400 at most, so the fade starts on the fifth. The hold delays only the
    // alpha; the scaling further down runs from the first update.
    if (time > holdFrames * 100) {
        // Truncated each time: at 10 fade frames alpha goes 255, 229, 203 and so on to 21, and the
        // tenth step falls below zero.
        const int32_t next = int32_t(float(alpha) - 255.0f * fadeRate);
        if (next < 0) {
            alpha = 0;
            killRequest = 1;
            model->SetAlpha(true, 0, kAlphaBlend);
            return;
        }
        alpha = next;
    }
    model->SetAlpha(true, alpha, kAlphaBlend);
    // Builds on the model's own scale; the field scale keeps the starting value. Growth 0.5 adds
    // 0.15 in width and 0.2 in height.
    model->SetScale(model->scale.x + growth * 0.3f, model->scale.y + growth * 0.4f, model->scale.z + growth * 0.3f);
    model->UpdateMatrices(nullptr, false);
}

void ShockWave::Draw()
{
    if ((clock.flags & EffectClock::kVisible) == 0 || model == nullptr)
        return;
    GcEnableFog(false);
    model->Draw(false, false, nullptr);
    EffectDrawEnd();
}

void ShockWave::OnKill()
{
    if (model != nullptr)
        Model::Release(model);
    // Cleared so that a later Draw or second OnKill finds nothing to use.
    model = nullptr;
}
