/*
 * Runs one swelling model effect from its spawn to its own kill request. Init takes model and
 * motion out of the global archive and poses the model once; each running tick then moves alpha by
 * state, grows the scale and hands both to the model in Pose. IsTouching uses the same scale, so
 * the reach grows with the picture, even when no model could be made.
 */
#include "game2/effect/Breath.h"

#include "game2/effect/EffectTask.h"
#include "game2/model/Model.h"
#include "game2/motion/Motion.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/util/Deleters.h"
#include "libsrc2/ravav/geom/VecOps.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr int32_t kAlphaBlend = 3;
constexpr float kMotionBlend = 0.2f;
// The frame's own step.
constexpr float kFrameStep = -1.0f;

// The global archive's file of that path and its size; null when the archive has none.
uint8_t* ArchiveFile(const char* path, uint32_t& size)
{
    // The result points into the archive's own image; nothing is copied. The size means something
    // only when the result is not null.
    const DxArchive& archive = DaRidiziVude::globalArchive.view;
    uint32_t offset = 0;
    if (!archive.IsAttached() || archive.FindFile(path, &offset, &size) < 0)
        return nullptr;
    return archive.GetImage() + offset;
}

} // namespace

Breath::Breath() : Task(kClassIndex) {}

Breath* Breath::Spawn(float x, float y, float z)
{
    Breath* breath = new Breath();
    breath->Init({x, y, z});
    return breath;
}

void Breath::Init(const Vec3& at)
{
    position = at;
    state = kFadingIn;
    alpha = 0.0f;
    radius = kStartRadius;
    scale = 1.0f;
    uint32_t size = 0;
    if (uint8_t* image = ArchiveFile(kModelImage, size))
        model = Model::CreateFromImage(reinterpret_cast<ModelData*>(image), size, 1, true, false, nullptr, 0);
    if (uint8_t* image = ArchiveFile(kMotionImage, size))
        motion = Motion::Create(image, size, nullptr, true);
    if (model != nullptr) {
        if (motion != nullptr) {
            model->PlayMotion(kMotionBlend, motion, 0, false);
            model->SetMotionLoop(true, 0);
            model->SetMotionFrame(0, 0.0f, false);
        }
        model->SetPosition(position.x, position.y, position.z);
        // Posed here so that the model has alpha 0 and its matrices before the first Update.
        Pose();
    }
    clock.flags |= EffectClock::kRunning;
}

// Compares squares to spare a root. At scale 1 with r 4 the reach is 20, and a point exactly 20
// away does not touch.
bool Breath::IsTouching(const Vec3& point, float r) const
{
    const float reach = scale * radius + r;
    return geom::LengthSq(geom::Sub(position, point)) < reach * reach;
}

// Needs a model: both callers test for null first.
void Breath::Pose()
{
    model->SetScale(scale, scale, scale);
    model->SetAlpha(true, int32_t(alpha), kAlphaBlend);
    model->UpdateMotion(kFrameStep, nullptr);
    model->UpdateMatrices(nullptr, false);
}

void Breath::Update()
{
    // Comes before the running and pause tests, so a halted effect can still be killed.
    if (EffectKillIfRequested(*this))
        return;
    if ((clock.flags & EffectClock::kRunning) == 0 || !EffectCanUpdate() || (clock.flags & EffectClock::kPaused) != 0)
        return;
    clock.Advance();
    if (state == kFadingIn) {
        // From 0 the fifth tick gives 250; the sixth gives 300, which is cut to 255 and ends the
        // fade.
        alpha += kFadeIn;
        if (alpha > 255.0f) {
            alpha = 255.0f;
            state = kShown;
        }
    } else if (state == kFadingOut) {
        // Starts from the alpha reached so far. From 255 the 26th tick gives -5 and requests the
        // kill.
        alpha -= kFadeOut;
        if (alpha < 0.0f) {
            alpha = 0.0f;
            state = kDone;
            killRequest = 1;
            return;
        }
    }
    scale += kGrowth;
    if (model != nullptr)
        Pose();
}

void Breath::Draw()
{
    if ((clock.flags & EffectClock::kVisible) == 0 || model == nullptr)
        return;
    GcEnableFog(false);
    model->Draw(false, false, nullptr);
    EffectDrawEnd();
}

void Breath::OnKill()
{
    if (model != nullptr)
        Model::Release(model);
    model = nullptr;
    ReleaseMotionLater(motion);
    motion = nullptr;
}
