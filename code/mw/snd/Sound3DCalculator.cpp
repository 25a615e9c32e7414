/*
 * Turns a source's parameter record and one listener's state into volume, priority, pan and pitch.
 * The volume, pan and pitch methods each start from ViewPosition, so they work on the source as
 * the listener sees it. CalcPan goes on through CalcAngleAndDistance to the stereo or surround
 * formula. Nothing is kept between calls; results go out through pointers, and a null one makes
 * the method return before it writes anything.
 */
#include "mw/snd/Sound3DCalculator.h"

#include "engine/core/MathWrappers.h"
#include "mw/db/DbCheck.h"
#include "mw/snd/AxManager.h"
#include "mw/snd/Sound3DListener.h"
#include "mw/snd/Sound3DManager.h"
#include "mw/snd/Sound3DParam.h"

namespace mw::snd {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kHalfPi = kPi / 2.0f;

float Dot(const math::VEC3& a, const math::VEC3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

} // namespace

math::VEC3 Sound3DCalculator::ViewPosition(const Sound3DListener& listener, const math::VEC3& p)
{
    const auto& m = listener.GetMatrix().m;
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
        m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
        m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

float Sound3DCalculator::Length(const math::VEC3& v)
{
    return SqrtF(Dot(v, v));
}

void Sound3DCalculator::CalcVolumeAndPriority(const Sound3DManager& manager, const Sound3DListener& listener,
    const Sound3DParam& param, float* volumePtr, int32_t* priorityPtr)
{
    if (!MW_NOT_NULL_TEXT_AT(MW_HERE, volumePtr, "volumePtr") ||
        !MW_NOT_NULL_TEXT_AT(MW_HERE, priorityPtr, "priorityPtr"))
        return;
    const float distance = Length(ViewPosition(listener, param.position));
    float volume = 1.0f;
    if (distance > listener.GetMaxVolumeDistance()) {
        // Counts unit distances beyond the full-volume radius. With radius 1, unit 1 and
        // decayRatio 128 (0.5), a source at distance 3 is 2 steps out: exponential gives 0.5^2 =
        // 0.25, linear 1 - 2 * 0.5 = 0. With a maximum reduction of 32, a volume of 0.25 becomes
        // priority 32 * -0.75 = -24.
        const float steps = (distance - listener.GetMaxVolumeDistance()) / listener.GetUnitDistance();
        const float ratio = float(param.decayRatio) / 256.0f;
        if (param.decayCurve == Sound3DParam::kDecayCurveExponential) {
            volume = float(PowD(ratio, steps));
        } else if (param.decayCurve == Sound3DParam::kDecayCurveLinear) {
            volume = 1.0f - steps * (1.0f - ratio);
            // Further out the line falls below 0, which would also take the priority past the
            // maximum reduction.
            if (volume < 0.0f)
                volume = 0.0f;
        }
    }
    *volumePtr = volume;
    // volume - 1 lies in [-1, 0], so the product stays within the reduction's range.
    *priorityPtr = int32_t(float(manager.maxPriorityReduction) * (volume - 1.0f));
}

void Sound3DCalculator::CalcAngleAndDistance(
    const math::VEC3& rel, float distance, float interiorSize, float* anglePtr, float* distancePtr)
{
    if (!MW_NOT_NULL_TEXT_AT(MW_HERE, anglePtr, "anglePtr") ||
        !MW_NOT_NULL_TEXT_AT(MW_HERE, distancePtr, "distancePtr"))
        return;
    float x = 0.0f;
    float z = 0.0f;
    // At distance 0, x and z stay 0 to avoid dividing by zero; the spread is then 0 and cancels
    // the angle in both pan formulas.
    if (distance > 0.0f) {
        const float horizontal = SqrtF(rel.x * rel.x + rel.z * rel.z);
        float hx = rel.x;
        float hz = rel.z;
        // Pulls the offset back to the interior circle without turning it, so inner is at most the
        // interior size.
        if (horizontal > interiorSize) {
            hx = rel.x * interiorSize / horizontal;
            hz = rel.z * interiorSize / horizontal;
        }
        const float inner = SqrtF(hx * hx + hz * hz);
        // Dividing by the full distance lets height narrow the spread: a source at (0, 4, -3) with
        // interior size 1 has distance 5 and inner 1, so z is -0.6 and the spread 0.6.
        x = rel.x * inner / distance;
        z = rel.z * inner / distance;
    }
    *anglePtr = Atan2F(x, -z);
    *distancePtr = SqrtF(x * x + z * z) / interiorSize;
}

void Sound3DCalculator::CalcPanStereo(
    float angle, float spread, float panRange, float speakerAngle, float* panPtr, float* surroundPanPtr)
{
    if (!MW_NOT_NULL_TEXT_AT(MW_HERE, panPtr, "panPtr") ||
        !MW_NOT_NULL_TEXT_AT(MW_HERE, surroundPanPtr, "surroundPanPtr"))
        return;
    const float speakerAngleStereo = speakerAngle;
    MW_FMINMAX_ASSERT(speakerAngleStereo, 0.0f, kHalfPi);
    const float s = speakerAngleStereo;
    float g;
    // Front and back mirror each other: with s = pi/4, both pi/8 and 7 pi/8 give g = 0.5. From s
    // to pi - s the pan is held at full side. The tests for s == 0 avoid a division by zero.
    if (angle < s - kPi)
        g = s == 0.0f ? -0.5f : -(kPi + angle) / s;
    else if (angle < -s)
        g = -1.0f;
    else if (angle < s)
        g = s == 0.0f ? 0.0f : angle / s;
    else if (angle < kPi - s)
        g = 1.0f;
    else
        g = s == 0.0f ? 0.5f : (kPi - angle) / s;
    *panPtr = g * panRange * spread;
    *surroundPanPtr = 0.0f;
}

void Sound3DCalculator::CalcPanSurround(
    float angle, float spread, float panRange, const SpeakerAngles& angles, float* panPtr, float* surroundPanPtr)
{
    if (!MW_NOT_NULL_TEXT_AT(MW_HERE, panPtr, "panPtr") ||
        !MW_NOT_NULL_TEXT_AT(MW_HERE, surroundPanPtr, "surroundPanPtr"))
        return;
    const float frontSpeakerAngleDpl2 = angles.front;
    const float rearSpeakerAngleDpl2 = angles.rear;
    MW_FMINMAX_ASSERT(frontSpeakerAngleDpl2, 0.0f, kHalfPi);
    MW_FMINMAX_ASSERT(rearSpeakerAngleDpl2, kHalfPi, kPi);
    const float f = frontSpeakerAngleDpl2;
    const float r = rearSpeakerAngleDpl2;
    float h;
    float l;
    // h runs from -1 (left) to 1 (right), l from -1 between the front speakers through 0 at the
    // sides to 1 behind the rear ones. With f = pi/6, an angle of pi/3 gives h = 1 and l = (pi/6)
    // / (-pi/3) = -0.5.
    if (angle < -r) {
        l = 1.0f;
        h = r == kPi ? -0.5f : (kPi + angle) / (r - kPi);
    } else if (angle < -kHalfPi) {
        h = -1.0f;
        l = r == kHalfPi ? 0.5f : (kHalfPi + angle) / (kHalfPi - r);
    } else if (angle < -f) {
        h = -1.0f;
        l = f == kHalfPi ? -0.5f : (kHalfPi + angle) / (f - kHalfPi);
    } else if (angle < f) {
        l = -1.0f;
        h = f == 0.0f ? 0.0f : angle / f;
    } else if (angle < kHalfPi) {
        h = 1.0f;
        l = f == kHalfPi ? -0.5f : (kHalfPi - angle) / (f - kHalfPi);
    } else if (angle < r) {
        h = 1.0f;
        l = r == kHalfPi ? 0.5f : (kHalfPi - angle) / (kHalfPi - r);
    } else {
        l = 1.0f;
        h = r == kPi ? 0.5f : (angle - kPi) / (r - kPi);
    }
    const float cosRear = CosF(r);
    // Depth of the midpoint between front and rear speakers. Divided by half their span it shifts
    // a sound at spread 0: with f = pi/6 and r = 2 pi/3 that is 0.183 / 0.683 = 0.268, so the
    // surround pan is 1.268 before the offset.
    const float centre = (CosF(f) + cosRear) / 2.0f;
    *panPtr = h * panRange * spread;
    *surroundPanPtr =
        centre / (centre - cosRear) * (1.0f - spread) + l * panRange * spread + 1.0f + angles.surroundPanOffset;
}

void Sound3DCalculator::CalcPan(const Sound3DManager& manager, const Sound3DListener& listener,
    const Sound3DParam& param, const SpeakerAngles& angles, uint32_t outputMode, float* panPtr, float* surroundPanPtr)
{
    if (!MW_NOT_NULL_TEXT_AT(MW_HERE, panPtr, "panPtr") ||
        !MW_NOT_NULL_TEXT_AT(MW_HERE, surroundPanPtr, "surroundPanPtr"))
        return;
    const math::VEC3 rel = ViewPosition(listener, param.position);
    float angle;
    float spread;
    CalcAngleAndDistance(rel, Length(rel), listener.GetInteriorSize(), &angle, &spread);
    switch (outputMode) {
    case kOutputStereo: CalcPanStereo(angle, spread, manager.panRange, angles.stereo, panPtr, surroundPanPtr); break;
    case kOutputSurround:
    case kOutputDpl2: CalcPanSurround(angle, spread, manager.panRange, angles, panPtr, surroundPanPtr); break;
    default:
        *panPtr = 0.0f;
        *surroundPanPtr = 0.0f;
        break;
    }
}

void Sound3DCalculator::CalcPitch(
    const Sound3DManager& manager, const Sound3DListener& listener, const Sound3DParam& param, float* pitchPtr)
{
    if (!MW_NOT_NULL_TEXT_AT(MW_HERE, pitchPtr, "pitchPtr"))
        return;
    const float sonic = manager.sonicVelocity;
    // Without this exit a motionless source would meet the second limit below (0 >= 0) and get
    // 65535.
    if (sonic == 0.0f) {
        *pitchPtr = 1.0f;
        return;
    }
    const math::VEC3 rel = ViewPosition(listener, param.position);
    const float distance = Length(rel);
    const float factor = float(param.dopplerFactor) / 32.0f;
    float sourceSpeed;
    float listenerSpeed;
    if (distance > 0.0f) {
        const math::VEC3 dir{rel.x / distance, rel.y / distance, rel.z / distance};
        sourceSpeed = Dot(param.velocity, dir);
        listenerSpeed = -Dot(listener.GetVelocity(), dir);
    } else {
        // With no direction to project on, the whole speeds count as moving apart, so the pitch
        // can't rise above 1.
        sourceSpeed = Length(param.velocity);
        listenerSpeed = Length(listener.GetVelocity());
    }
    // Positive speeds lower the pitch. With sonic 100 and factor 1, a source speed of -20 gives
    // 100 / 80 = 1.25. The second limit keeps the divisor of the last branch above 0.
    if (listenerSpeed * factor > sonic)
        *pitchPtr = 0.0f;
    else if (-(sourceSpeed * factor) >= sonic)
        *pitchPtr = 65535.0f;
    else
        *pitchPtr = (sonic - listenerSpeed * factor) / (sonic + sourceSpeed * factor);
}

} // namespace mw::snd
