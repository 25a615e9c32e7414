/*
 * Plays shake motions in a small set of slots and adds their combined movement to a view record.
 * Load fills the motions, Start and StartAt put an instance of one into a free slot, and Apply
 * steps the slots, sums their channels and rebuilds the view from the result. Slots whose
 * animation has ended are freed inside Apply, so a slot number stays meaningful only while its
 * shake runs. The static CameraShake functions forward to the one shared set.
 */
#include "game2/camera/CameraMotionSet.h"

#include <cstdio>

#include "engine/core/MathWrappers.h"
#include "game2/camera/GameCamera.h"
#include "game2/motion/AnimInstance.h"
#include "game2/motion/Motion.h"
#include "game2/dynamics/DxArchiveFile.h"
#include "game2/system/util/Deleters.h"
#include "platform/crt/CrtRand.h"

namespace {

// Takes the value from the first root track that has the channel; child tracks are not searched.
float ChannelOrZero(AnimInstance* instance, uint16_t channel)
{
    for (AnimTrack* track = instance->firstRoot; track != nullptr; track = track->next)
        if (track->channels != nullptr)
            if (const float* value = track->channels->FindChannel(channel))
                return *value;
    return 0.0f;
}

} // namespace

CameraMotionSet& PlayerCameraShakes()
{
    static CameraMotionSet set;
    return set;
}

int32_t CameraShake::Start(int32_t number, bool loop, float amplitude)
{
    return PlayerCameraShakes().Start(number, loop, amplitude);
}

int32_t CameraShake::StartAt(float nearAmplitude, float farAmplitude, float nearDistance, float farDistance,
                             const Vec4& source)
{
    return PlayerCameraShakes().StartAt(nearAmplitude, farAmplitude, nearDistance, farDistance, source);
}

bool CameraShake::Stop(int32_t slot)
{
    return PlayerCameraShakes().Stop(slot);
}

void CameraShake::StopAll()
{
    PlayerCameraShakes().StopAll();
}

// Can be called again: motions already present are counted and kept, and only the missing ones are
// tried. Index 7 opens VIBA00007 with the extension .GA2.
int32_t CameraMotionSet::Load()
{
    int32_t loaded = 0;
    for (int32_t i = 0; i < kMotions; ++i) {
        if (motions[i] != nullptr) {
            ++loaded;
            continue;
        }
        char name[24];
        snprintf(name, sizeof name, "VIBA000%02d", i);
        DxArchiveFile file;
        if (!file.Open(name, ".GA2"))
            continue;
        motions[i] = Motion::Create(file.data, uint32_t(file.size), nullptr, true);
        loaded += motions[i] != nullptr ? 1 : 0;
    }
    return loaded;
}

void CameraMotionSet::Release()
{
    // The instances play these motions, so they are destroyed before the motions are handed over.
    // Clearing the pointers makes a later Start return -1 and lets Load fetch them again.
    StopAll();
    for (Motion*& motion : motions) {
        ReleaseMotionLater(motion);
        motion = nullptr;
    }
}

float CameraMotionSet::Jittered(float amplitude)
{
    // The random number runs from 0 to 32767, so u stays below 1. For amplitude 2, a draw of 16384
    // gives 1.7 + 0.6 * 0.5 = 2.0.
    const float u = float(CrtRand()) / 32768.0f;
    return amplitude * 0.85f + amplitude * 0.3f * u;
}

int32_t CameraMotionSet::Start(int32_t number, bool loop, float amplitude)
{
    int32_t slot = 0;
    while (slot < kSlots && slots[slot].instance != nullptr)
        ++slot;
    if (slot == kSlots || number < 0 || number >= kMotions || motions[number] == nullptr)
        return -1;
    AnimInstance* instance = AnimInstance::Create(motions[number], nullptr);
    if (instance == nullptr)
        return -1;
    instance->SetLoop(loop);
    instance->SetFrame(0.0f);
    CameraShake& shake = slots[slot];
    // Resets the whole slot, so a slot last used by StartAt does not keep its distance
    // attenuation.
    shake = CameraShake{};
    shake.instance = instance;
    shake.amplitude = shake.nearAmplitude = shake.farAmplitude = Jittered(amplitude);
    return slot;
}

int32_t CameraMotionSet::StartAt(float nearAmplitude, float farAmplitude, float nearDistance, float farDistance,
                                 const Vec4& source)
{
    const int32_t slot = Start(kDistanceShake, false, 1.0f);
    if (slot < 0)
        return -1;
    // Start has filled the slot as a plain shake; the distance settings go on top. Near and far
    // ends are drawn separately. The source must be in the view's coordinates, because Apply
    // measures it against view.eye.
    CameraShake& shake = slots[slot];
    shake.attenuated = 1;
    shake.nearAmplitude = Jittered(nearAmplitude);
    shake.farAmplitude = Jittered(farAmplitude);
    shake.nearDistance = nearDistance;
    shake.farDistance = farDistance;
    shake.source = source;
    shake.amplitude = shake.nearAmplitude;
    return slot;
}

void CameraMotionSet::Free(CameraShake& slot)
{
    AnimInstance::Destroy(slot.instance);
    slot.instance = nullptr;
}

bool CameraMotionSet::Stop(int32_t slot)
{
    if (slot < 0 || slot >= kSlots || slots[slot].instance == nullptr)
        return false;
    Free(slots[slot]);
    return true;
}

void CameraMotionSet::StopAll()
{
    for (CameraShake& slot : slots)
        Free(slot);
}

void CameraMotionSet::Apply(CameraLookAt& view)
{
    Vec4 t = kVec4Zero, r = kVec4Zero;
    bool any = false;
    for (CameraShake& shake : slots) {
        AnimInstance* instance = shake.instance;
        if (instance == nullptr)
            continue;
        instance->Step();
        const Motion* motion = instance->motion;
        const bool hasData = motion != nullptr && motion->image != nullptr;
        // A looping shake ends only when its instance stops playing; one that does not loop also
        // ends on reaching its length or when it has no data. The ended shake adds nothing this
        // frame.
        if (instance->playing == 0 ||
            (instance->loop == 0 && (!hasData || float(motion->Data()->length) <= instance->frame))) {
            Free(shake);
            continue;
        }
        if (shake.attenuated) {
            const float dx = view.eye.x - shake.source.x, dy = view.eye.y - shake.source.y,
                        dz = view.eye.z - shake.source.z;
            const float d = SqrtF(dx * dx + dy * dy + dz * dz);
            // Blends linearly between the two distances: with amplitudes 1 and 0.2 at distances 10
            // and 30, a distance of 20 gives 0.6. The two outer cases also catch equal distances,
            // so the division is not reached with a zero divisor.
            if (d <= shake.nearDistance)
                shake.amplitude = shake.nearAmplitude;
            else if (d >= shake.farDistance)
                shake.amplitude = shake.farAmplitude;
            else
                shake.amplitude = shake.nearAmplitude + (shake.farAmplitude - shake.nearAmplitude) *
                                                            (d - shake.nearDistance) /
                                                            (shake.farDistance - shake.nearDistance);
        }
        const float a = shake.amplitude;
        t.x += a * ChannelOrZero(instance, 0);
        t.y += a * ChannelOrZero(instance, 1);
        t.z += a * ChannelOrZero(instance, 2);
        // The first two rotation channels are crossed: channel 4 turns about x and channel 3 about
        // y.
        r.x += a * ChannelOrZero(instance, 4);
        r.y += a * ChannelOrZero(instance, 3);
        r.z += a * ChannelOrZero(instance, 5);
        any = true;
    }
    // Without an active shake the view is returned exactly as it came, with no angles recomputed.
    if (!any)
        return;
    Vec4 offset;
    CameraView::RotateToWorld(view, offset, {t.x, t.y, t.z, 0.0f});
    // The eye before the move is the start of the wall test below.
    const Vec4 from = view.eye;
    view.eye.x += offset.x;
    view.eye.y += offset.y;
    view.eye.z += offset.z;
    const float squared = Vec3LengthSq(offset);
    // Below a length of 0.001 the wall test is skipped, which also avoids dividing by about zero.
    // Otherwise h is half a unit along the move: the test reaches that far past the new eye, and a
    // hit puts the eye that far before the wall. Moving 2 along x from 0 with a wall at 1.8 ends
    // at 1.3.
    if (squared >= 0.000001f) {
        const float scale = squared == 1.0f ? 0.5f : 0.5f / SqrtF(squared);
        const Vec4 h = {offset.x * scale, offset.y * scale, offset.z * scale, 0.0f};
        Vec4 hit;
        if (RayTestCameraCollision(&hit, nullptr, from,
                                   {view.eye.x + h.x, view.eye.y + h.y, view.eye.z + h.z, 1.0f}))
            view.eye = {hit.x - h.x, hit.y - h.y, hit.z - h.z, 1.0f};
    }
    view.eye.w = 1.0f;
    // Row 3 of the basis is the eye, so it must take the shaken position before the basis is
    // rotated.
    view.basis.SetRow(3, view.eye);
    Matrix44::RotateXYZ(view.basis, {r.x, r.y, r.z, 0.0f}, view.basis);
    Vec4 angles;
    Matrix44::GetAngles(angles, view.basis);
    // The remaining fields are derived again from the rotated basis so that the record agrees with
    // itself. The distance is kept, so the target moves with the shake.
    view.yaw = angles.x;
    view.pitch = angles.y;
    view.roll = angles.z;
    view.direction = view.basis.Row(2);
    view.up = view.basis.Row(1);
    view.target = {view.eye.x + view.direction.x * view.distance, view.eye.y + view.direction.y * view.distance,
                   view.eye.z + view.direction.z * view.distance, 1.0f};
    view.direction.w = 0.0f;
    view.up.w = 0.0f;
}
