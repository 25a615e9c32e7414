/*
 * Runs the second boss as a state machine driven by a frame count. Low hit points can override the
 * current phase first. The phase then fires and gives the pods their orders, and only after that
 * are the pods stepped, so an order takes effect in the same frame. The body is placed last, as a
 * moving base plus a sway, before the shared enemy step tests it for hits; hit points lost there
 * are acted on at the next update.
 */
#include "game2/jobmission/berry/BerryBossTwo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game2/jobmission/berry/BerryShip.h"
#include "game2/jobmission/berry/BerryStage.h"
#include "game2/jobmission/berry/BerryWorld.h"

namespace {

constexpr float kPiTwo = std::numbers::pi_v<float>;

float DegreesTwo(float degrees)
{
    return degrees * kPiTwo / 180.0f;
}

} // namespace

BerryBossTwo::BerryBossTwo()
{
    type = kBoss;
}

// Travel begins where the pod stands now and is carried out by StepPods. With zero frames the pod
// counts as arrived at once and stays where it is.
void BerryBossTwo::SendPod(Pod& pod, const Vec3& target, int32_t frames)
{
    pod.movement = kStraight;
    pod.start = pod.position;
    pod.target = target;
    pod.travelFrames = frames;
    pod.travelled = 0;
}

// Only the direction of the fade is set here; StepPods moves alpha by 2.5 a frame, so a full fade
// from 0 to 255 takes 102 frames.
void BerryBossTwo::ShowPods(bool shown)
{
    for (Pod& pod : pods)
        pod.fade = shown ? 1 : -1;
}

void BerryBossTwo::StepPods()
{
    for (Pod& pod : pods) {
        pod.alpha = std::clamp(pod.alpha + 2.5f * float(pod.fade), 0.0f, 255.0f);
        if (pod.fade < 0 && pod.alpha <= 0.0f)
            pod.fade = 0;
        pod.spin += DegreesTwo(5.0f);
        switch (pod.movement) {
        case kStraight:
            if (pod.travelled < pod.travelFrames) {
                ++pod.travelled;
                // The position is worked out from the start instead of adding steps, so rounding
                // does not build up and t is 1 on the last frame. The test above also keeps
                // travelFrames from being zero in this division.
                const float t = float(pod.travelled) / float(pod.travelFrames);
                pod.position = {pod.start.x + (pod.target.x - pod.start.x) * t, 0.0f,
                                pod.start.z + (pod.target.z - pod.start.z) * t};
            }
            break;
        case kBounce:
            pod.position.x += pod.velocity.x;
            pod.position.z += pod.velocity.z;
            if (pod.position.x < -50.0f || pod.position.x > 50.0f)
                pod.velocity.x = -pod.velocity.x;
            if (pod.position.z < -60.0f || pod.position.z > 60.0f)
                pod.velocity.z = -pod.velocity.z;
            pod.position.x = std::clamp(pod.position.x, -50.0f, 50.0f);
            pod.position.z = std::clamp(pod.position.z, -60.0f, 60.0f);
            break;
        case kCircle:
            pod.circleAngle += DegreesTwo(1.5f);
            pod.position = {position.x + 20.0f * std::sin(pod.circleAngle), 0.0f,
                            position.z + 20.0f * std::cos(pod.circleAngle)};
            break;
        default:
            break;
        }
    }
}

void BerryBossTwo::Update()
{
    // The sway is about the spawn point, which the entry then moves down.
    if (frame == 0)
        base = position;
    // Death is tested first, so a boss that falls from above 700 to zero in one update skips the
    // rings. The range below leaves out kRings itself, whose frame count would otherwise restart
    // on every update.
    if (bossPhase != kDying && hitPoints <= 0) {
        bossPhase = kDying;
        ShowPods(false);
    } else if (bossPhase >= kSwing && bossPhase <= kRestAgain && hitPoints < 700) {
        ShowPods(false);
        bossPhase = kRings;
        phaseFrames = 0;
    }
    if (bossPhase == kDying) {
        StepPods();
        // Once this returns true the boss is already marked removed, so the sway and the hit tests
        // are skipped.
        if (UpdateDeath(false))
            return;
    } else {
        UpdatePhase();
        StepPods();
    }
    // The body sways about its base.
    position.x = base.x + 4.0f * std::cos(swayA);
    // swayB runs twice as fast as swayA, 72 frames a turn against 144, so the body traces a figure
    // of eight about its base.
    position.z = base.z + 2.0f * std::sin(swayB);
    swayA += DegreesTwo(2.5f);
    swayB += DegreesTwo(5.0f);
    UpdateCommon();
    ++frame;
}

void BerryBossTwo::UpdatePhase()
{
    ++phaseFrames;
    switch (bossPhase) {
    case kEnter:
        base.z += speed * 0.5f;
        if (base.z > -30.0f) {
            flags &= ~kInvulnerable;
            speed = 0.0f;
            bossPhase = kSwing;
            phaseFrames = 0;
        }
        break;
    case kSwing:
        if (phaseFrames > 600) {
            for (Pod& pod : pods)
                pod.position = position;
            ShowPods(true);
            SendPod(pods[0], {30.0f, 0.0f, -35.0f}, 60);
            SendPod(pods[1], {-30.0f, 0.0f, -35.0f}, 60);
            bossPhase = kPodsOut;
            phaseFrames = 0;
            break;
        }
        Fire(swing, swingSpeed, position, 3);
        Fire(-swing, swingSpeed, position, 2);
        swing += swingStep;
        if (swing >= 1.5f || swing <= -1.5f)
            swingStep = -swingStep;
        swingSpeed += swingSpeedStep;
        if (swingSpeed >= 2.0f || swingSpeed <= 1.0f)
            swingSpeedStep = -swingSpeedStep;
        break;
    case kPodsOut:
        // The flight takes 60 frames and the fade 102, so the pods open fire while still partly
        // transparent, at an alpha of about 150.
        if (pods[0].Arrived() && pods[1].Arrived()) {
            bossPhase = kPodFire;
            phaseFrames = 0;
            swing = -2.0f;
        }
        break;
    case kPodFire:
        if (phaseFrames > 600) {
            ShowPods(false);
            bossPhase = kPodsIn;
            phaseFrames = 0;
            break;
        }
        if (phaseFrames % 4 == 0) {
            swing += 0.2f;
            // The small margin catches a sum that rounding leaves just under 2.0, so the sweep
            // goes from 1.8 straight back to -2.0 instead of firing once at 2.0.
            if (swing > 2.0f - 0.001f)
                swing = -2.0f;
            Fire(-swing, 2.0f, pods[0].position, 3);
            FireAccelerating(-swing, 1.0f, pods[0].position);
            Fire(swing, 2.0f, pods[1].position, 3);
            FireAccelerating(swing, 1.0f, pods[1].position);
            Fire(-swing, 1.2f, position, 2);
            Fire(swing, 1.2f, position, 2);
            Fire(-swing, 0.8f, position, 2);
            Fire(swing, 0.8f, position, 2);
        }
        break;
    case kPodsIn:
        // Moving the pods waits until both are invisible, so their jump to the circle is not seen.
        if (pods[0].Hidden() && pods[1].Hidden()) {
            for (Pod& pod : pods) {
                pod.position = position;
                pod.movement = kCircle;
            }
            pods[1].circleAngle = pods[0].circleAngle + kPiTwo;
            ShowPods(true);
            bossPhase = kCircling;
            phaseFrames = 0;
        }
        break;
    case kCircling:
        if (phaseFrames > 600) {
            ShowPods(false);
            bossPhase = kRest;
            phaseFrames = 0;
            break;
        }
        // The pods need 102 frames to become opaque, so the volleys come at frames 120, 180 and so
        // on up to 600, with 60 shots from each pod.
        if (phaseFrames % 60 == 0 && pods[0].alpha >= 255.0f) {
            for (const Pod& pod : pods) {
                for (int32_t i = 0; i < 30; ++i) {
                    const float angle = float(i) * 2.0f * kPiTwo / 30.0f;
                    Fire(angle, 1.6f, pod.position, 2);
                    Fire(angle, 0.8f, pod.position, 3);
                }
            }
        }
        break;
    case kRest:
        if (phaseFrames > 100 && pods[0].Hidden() && pods[1].Hidden()) {
            pods[0].position = {-50.0f, 0.0f, -60.0f};
            pods[1].position = {50.0f, 0.0f, -60.0f};
            const float diagonal = 1.5f * std::sqrt(0.5f);
            pods[0].velocity = {diagonal, 0.0f, diagonal};
            pods[1].velocity = {-diagonal, 0.0f, diagonal};
            for (Pod& pod : pods)
                pod.movement = kBounce;
            ShowPods(true);
            bossPhase = kBouncing;
            phaseFrames = 0;
        }
        break;
    case kBouncing:
        if (phaseFrames > 800) {
            ShowPods(false);
            bossPhase = kRestAgain;
            phaseFrames = 0;
            break;
        }
        if (phaseFrames % 16 == 0) {
            for (int32_t p = 0; p < 2; ++p) {
                const Pod& pod = pods[p];
                const float heading = std::atan2(pod.velocity.x, pod.velocity.z);
                for (float turn : {0.0f, kPiTwo / 2.0f, -kPiTwo / 2.0f})
                    Fire(heading + turn, 1.0f, pod.position, p == 0 ? 2 : 3);
            }
        }
        break;
    case kRestAgain:
        if (phaseFrames > 100) {
            bossPhase = kSwing;
            phaseFrames = 0;
            // kPodFire used the same field for its own sweep, so it is set back for kSwing.
            swing = -1.5f;
        }
        break;
    case kRings:
        if (phaseFrames % 10 == 0) {
            // For the first 200 frames the rings all sit half a step, 5.625 degrees, off the
            // straight position. After that, straight rings at 220, 240 and so on alternate with
            // shifted ones at 210, 230, which fills the directions between.
            const bool straight = phaseFrames > 200 && phaseFrames % 20 == 0;
            for (int32_t i = 0; i < 32; ++i) {
                const float step = straight ? float(i) : float(i) + 0.5f;
                Fire(step * 2.0f * kPiTwo / 32.0f, 2.0f, position, 1);
            }
        }
        break;
    default:
        break;
    }
}

void BerryBossTwo::Draw()
{
    BerryEnemy::Draw();
    GcTexture* picture = list != nullptr ? list->Texture(kPodTexture) : nullptr;
    for (const Pod& pod : pods) {
        const uint32_t alpha = uint32_t(std::clamp(pod.alpha, 0.0f, 255.0f));
        if (alpha != 0)
            GetBerryWorld().DrawFlatSquare(picture, pod.position, kPodSize, pod.spin, 0xFFFFFF00u | alpha);
    }
}

void BerryBossTwo::DrawOverlay()
{
    DrawHealthBar();
}
