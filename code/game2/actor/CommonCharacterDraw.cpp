// The common object's Think with its break-away, its drawing with the draw fade and the camera-plane fade,
// and its despawn fade.
#include <cmath>

#include "game2/actor/BreakAway.h"
#include "game2/actor/CommonCharacter.h"
#include "game2/model/Model.h"
#include "game2/system/main/GameSystem.h"

namespace {

constexpr float kBreakFadeSeconds = 1.25f;
constexpr float kFadeFloor = 0.45f;
constexpr float kBreakSoundValue = 3.0f;
constexpr float kFarPartValue = 20.0f;

// The frame count times the seconds per frame, so the fades and the break clock follow elapsed
// time rather than the number of calls.
float FrameSeconds()
{
    return GameFrame.framesAsFloat * GameFrame.secondsPerFrame;
}

float Clamp01(float v)
{
    return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
}

} // namespace

void CommonCharacter::StepBreakAway()
{
    // The lookup is repeated on each step of the destroyed motion. Without a break-away, an object
    // marked dieWithMotion ends once its motion stops playing.
    BreakAway* effect = FindBreakAway(model);
    if (effect == nullptr) {
        if (dieWithMotion != 0 && !IsMotionPlaying())
            lifeState = 3;
        return;
    }
    const int32_t state = effect->State();
    // Sounds are handed over in the same pass as Start and ahead of it, while the pieces have not
    // been launched.
    if (state == BreakAway::kNotStarted) {
        if (material == 0 || material == 338)
            effect->SetSound(2379, kBreakSoundValue);
        else if (material == 200)
            effect->SetSound(2397, kBreakSoundValue);
        else if (material == 307 || material == 314 || material == 324)
            effect->SetSound(2394, kBreakSoundValue);
        if (material == 8) {
            effect->SetPartSound("IRON1B_0", 2391, kBreakSoundValue);
            effect->SetPartSound("IRON1B_1", 2391, kFarPartValue);
        }
        if (typeId == 48)
            effect->SetPartSound("CONC1", 2348, kBreakSoundValue);
        // This comes after the material choice so that its sound replaces the one given there; the
        // named part follows last and keeps its own sound.
        if (typeId == 105 || typeId == 106) {
            effect->SetSound(2389, kBreakSoundValue);
            effect->SetPartSound("ALMI1B_0", 2388, kBreakSoundValue);
        }
        // Without a given direction the pieces go where the object faces: a yaw of 0 gives (0, 0,
        // 1), a quarter turn gives (1, 0, 0).
        const Vec4 direction = useBreakDirection != 0
                                   ? breakDirection
                                   : Vec4{std::sin(rotation.y), 0.0f, std::cos(rotation.y), 0.0f};
        effect->Start(breakPower, direction, exploded != 0, breakOffset, breakValue, breakSpin);
    } else if (state == BreakAway::kFinished) {
        // An object that reacts to vehicles is hidden instead of ended, and CanDespawn then lets
        // it go without waiting for a fade.
        if (ReactsToVehicles()) {
            flags &= ~kActorVisible;
            needsLateUpdate = 0;
        } else {
            lifeState = 3;
        }
    }
}

bool CommonCharacter::Think()
{
    // -1 lies outside the range tested below, so a break alpha reaches the model only if it is set
    // again during this step; 0.5 becomes 127.
    if (model != nullptr)
        model->breakAlpha = -1.0f;
    if (motionId == kDestroyedMotion) {
        StepBreakAway();
        breakTime += FrameSeconds();
    }
    if (model != nullptr && model->breakAlpha >= 0.0f && model->breakAlpha <= 1.0f)
        model->SetAlpha(true, int32_t(model->breakAlpha * 255.0f), model->blendMode);
    if (collisionEnabled != 0)
        collisionModel.Update();
    // Counts calls of Think, not seconds, and stops at 0.
    if (repeatGuardTimer > 0)
        --repeatGuardTimer;
    return true;
}

bool CommonCharacter::Draw()
{
    // The fade advances before the visibility test, so it keeps running while the object is
    // hidden.
    if (fadeActive != 0) {
        const float seconds = FrameSeconds();
        if (fadeIn != 0) {
            fadeTime += seconds;
            if (fadeTime >= fadeDuration)
                fadeTime = fadeDuration;
        } else {
            fadeTime -= seconds;
            if (fadeTime <= 0.0f)
                fadeTime = 0.0f;
        }
        // A duration of 0 skips the division and jumps straight to the end of the fade.
        fadeLevel = fadeDuration > 0.0f ? Clamp01(fadeTime / fadeDuration) : (fadeIn != 0 ? 1.0f : 0.0f);
        if (model != nullptr)
            model->alphaScale = fadeLevel;
        // A despawn request turns it outward again each frame.
        fadeIn = 1;
    }
    if ((flags & kActorVisible) == 0 || finished != 0 || lifeState == 3 || model == nullptr)
        return true;
    // Replaces the alpha scale written by the fade above; the two are not multiplied.
    if (collisionEnabled == 0 && planeFadeOn != 0)
        model->alphaScale = PlaneFadeAlpha();
    model->Draw(false, false, nullptr);
    return true;
}

float CommonCharacter::PlaneFadeAlpha() const
{
    float broken = 0.0f;
    if ((flags2 & kActor2Destroyed) != 0 && breakTime <= kBreakFadeSeconds)
        broken = breakTime / kBreakFadeSeconds;

    const float r = bodyRadius;
    const float range = GameView.playerDistance;
    const Vec3& n = GameView.forwardNormal;
    // Signed distance from the view's forward plane. On the positive side, radius 2, range 10 and
    // g = 7 give (7 - 2) / 10 = 0.5. A range of 0 never reaches that division.
    const float g = n.x * position.x + n.y * position.y + n.z * position.z + GameView.forwardDistance;
    float m;
    if (g >= 0.0f) {
        if (g >= r + range)
            m = 1.0f;
        else if (g > r)
            m = (g - r) / range;
        else
            m = 0.0f;
    } else {
        // Behind the plane the object turns opaque again with distance: radius 2 and
        // planeFadeRange 8 put q at -10, so g = -6 gives 1 - 4 / 8 = 0.5. The divisor equals
        // planeFadeRange, which must not be 0.
        const float q = -(planeFadeRange + r);
        m = Clamp01(1.0f - (g - q) / (-r - q));
    }
    // Distance to the side wins back opacity, then the result is squeezed into 0.45 to 1 so the
    // object never vanishes entirely: m = 0 with u = 0.5 ends at 0.725.
    if (m < 1.0f) {
        const Vec3& s = GameView.sideNormal;
        const float c = std::fabs(s.x * position.x + s.y * position.y + s.z * position.z + GameView.sideDistance);
        const float u = Clamp01((c - r) / planeFadeRange);
        m += (1.0f - m) * u;
        m = m <= 0.0f ? kFadeFloor : m >= 1.0f ? 1.0f : kFadeFloor + (1.0f - kFadeFloor) * m;
    }
    return m + (1.0f - m) * broken;
}

// Asking also acts: it turns the fade outward, and Draw turns it inward again after each step. The
// request must therefore be repeated every frame until the level reaches 0.
bool CommonCharacter::CanDespawn()
{
    if (canDespawn == 0)
        return false;
    if (fadeActive == 0 || (flags & kActorVisible) == 0)
        return true;
    fadeIn = 0;
    return fadeLevel <= 0.0f;
}
