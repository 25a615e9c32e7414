/*
 * Builds a projectile from a model, an optional motion and a flight sound, then moves, fades and
 * ends it from its own Update. Each update shifts the model, handles the fade or flight time,
 * moves the sound and refreshes the motion and matrices last. HitTestSphere and the sound both
 * read node positions from those matrices, so they depend on the most recent refresh. When the
 * fade has run out, Update requests the kill, and OnKill releases the model, motion and sound.
 */
#include "game2/chrfx/Screw.h"

#include <cmath>

#include "game2/chrfx/ProjectileParts.h"
#include "game2/effect/EffectTask.h"
#include "game2/model/Model.h"
#include "game2/motion/Motion.h"
#include "game2/sound/GameSoundSlots.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr float kScrewMotionBlend = 0.2f;
constexpr int32_t kScrewBlendMode = 3;

} // namespace

Screw* Screw::Create(const Vec3& position, float heading)
{
    Screw* screw = new Screw();
    screw->launchPosition = position;
    screw->yaw = heading;
    const EffectImage image = FindEffectImage("JBJE0015.GM2");
    screw->model = CreateProjectileModel(image.data, image.size, 1);
    const EffectImage motionImage = FindEffectImage("JBJE0015m.GA2");
    if (motionImage.data != nullptr && motionImage.size != 0)
        screw->motion = Motion::Create(static_cast<uint8_t*>(motionImage.data), motionImage.size, nullptr, true);
    if (Model* model = screw->model) {
        if (screw->motion != nullptr) {
            model->PlayMotion(kScrewMotionBlend, screw->motion, 0, true);
            model->SetMotionLoop(true, 0);
            model->SetMotionFrame(0, 0.0f, false);
        }
        model->neverCull = 1;
    }
    PlaceProjectileModel(screw->model, position, {0.0f, heading, 0.0f});
    const Vec3 forward = ProjectileForward(heading);
    screw->velocity = {forward.x * kSpeed, forward.y * kSpeed, forward.z * kSpeed};
    screw->clock.flags |= EffectClock::kRunning;
    screw->fading = 0;
    // The launch position is the fallback: NodePoint leaves its output untouched when the node is
    // not found, so the sound still gets a usable place.
    Vec3 end = position;
    screw->NodePoint("end", &end);
    if (GameSoundSlots* sounds = GetGameSoundSlots())
        screw->sound = sounds->Play3D(kFlightSound, 0, end.x, end.y, end.z);
    return screw;
}

bool Screw::NodePoint(const char* name, Vec3* out) const
{
    ModelNode* node = model != nullptr ? model->FindNodeByName(name) : nullptr;
    if (node == nullptr)
        return false;
    *out = {node->world.m[0][3], node->world.m[1][3], node->world.m[2][3]};
    return true;
}

void Screw::StartFade()
{
    // A second call must not reset alpha, or repeated hits would keep the fade from ending.
    if (fading != 0)
        return;
    fading = 1;
    alpha = 255;
}

bool Screw::HitTestSphere(const Vec3& centre, float radius)
{
    if ((clock.flags & EffectClock::kRunning) == 0 || fading != 0)
        return false;
    Vec3 s;
    Vec3 e;
    if (!NodePoint("start", &s) || !NodePoint("end", &e))
        return false;
    const Vec3 axis = {e.x - s.x, e.y - s.y, e.z - s.z};
    const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    // A segment without length has no direction to normalise.
    if (length == 0.0f)
        return false;
    const Vec3 u = {axis.x / length, axis.y / length, axis.z / length};
    const Vec3 w = {s.x - centre.x, s.y - centre.y, s.z - centre.z};
    const float c = w.x * w.x + w.y * w.y + w.z * w.z - radius * radius;
    const float b = w.x * u.x + w.y * u.y + w.z * u.z;
    // A positive c means the start lies outside the sphere, and a positive b that the segment
    // points away from it, so no hit is possible.
    if (c > 0.0f && b > 0.0f)
        return false;
    const float discriminant = b * b - c;
    if (discriminant < 0.0f)
        return false;
    // The nearest crossing along the segment, or 0 when the start is already inside. With the
    // centre 5 ahead and a radius of 2, b is -5, c is 21 and the root is 2, so t is 3 and the
    // segment must be at least 3 long.
    const float t = std::fmax(0.0f, -b - std::sqrt(discriminant));
    return t <= length;
}

void Screw::Update()
{
    if (!BeginStandardUpdate() || model == nullptr)
        return;
    clock.Advance();
    model->AddPosition(Vec4{velocity.x, velocity.y, velocity.z, 0.0f});
    if (fading != 0) {
        alpha -= kFadeStep;
        // Alpha reaches exactly 0 on the 17th step and is still drawn so; the 18th goes below and
        // ends the projectile.
        if (alpha < 0) {
            model->SetAlpha(true, 0, kScrewBlendMode);
            killRequest = 1;
            return;
        }
        model->SetAlpha(true, alpha, kScrewBlendMode);
    } else if (clock.counter >= kFlightTime) {
        StartFade();
    }
    GameSoundSlots* sounds = GetGameSoundSlots();
    if (sound != 0) {
        Vec3 end{};
        if (sounds != nullptr && sounds->IsValid(sound)) {
            if (NodePoint("end", &end))
                sounds->SetPosition(sound, end.x, end.y, end.z);
        } else {
            // A finished sound's handle is forgotten, so later updates stop asking about it.
            sound = 0;
        }
    }
    // The motion is advanced before the matrices are rebuilt, so the nodes carry both this
    // update's pose and its movement.
    model->UpdateMotion(-1.0f, nullptr);
    model->UpdateMatrices(nullptr, false);
}

void Screw::Draw()
{
    if ((clock.flags & EffectClock::kVisible) == 0 || model == nullptr)
        return;
    GcEnableFog(false);
    model->Draw(false, false, nullptr);
}

void Screw::OnKill()
{
    if (model != nullptr)
        Model::Release(model);
    model = nullptr;
    ReleaseProjectileMotionLater(motion);
    motion = nullptr;
    StopSound(sound);
}
