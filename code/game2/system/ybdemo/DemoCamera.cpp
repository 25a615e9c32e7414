/*
 * Turns the camera track of the current part into the view. Update runs the object's states and
 * steps the animation; ApplyView samples the track and passes the result to the renderer and the
 * sound listener. Two part slots alternate, so the next motion can be queued while the current one
 * plays. Bind has to run before there is a track to sample; without a track the last eye and
 * target stay in use.
 */
#include "game2/system/ybdemo/DemoCamera.h"

#include "game2/model/GameUtility.h"
#include "game2/motion/AnimInstance.h"
#include "game2/motion/Motion.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/ybdemo/Demo.h"
#include "libsrc2/ravav/geom/GeomBuild.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

constexpr char kCameraNode[] = "CAMERA1_";
constexpr uint16_t kEyeChannel = 256;
constexpr uint16_t kTargetChannel = 259;
constexpr uint16_t kRollChannel = 265;
constexpr uint16_t kFovChannel = 268;

const float* Channel(AnimTrack* track, uint16_t channel)
{
    // A null track or missing channel gives null, which callers take as "no value", so sampling
    // needs no checks of its own.
    return track != nullptr && track->channels != nullptr ? track->channels->FindChannel(channel) : nullptr;
}

Vec3 Point(AnimTrack* track, uint16_t first)
{
    Vec3 point = {0, 0, 0};
    float* fields[3] = {&point.x, &point.y, &point.z};
    for (uint16_t i = 0; i < 3; ++i) {
        // Three consecutive channels make one point: the eye reads 256, 257 and 258. A missing
        // channel leaves its component at 0.
        if (const float* value = Channel(track, uint16_t(first + i)))
            *fields[i] = *value;
    }
    return point;
}

float TaskSpeed()
{
    const Demo* demo = Demo::Current();
    return demo != nullptr ? demo->speed : 1.0f;
}

} // namespace

DemoCamera::DemoCamera(Motion* motion)
    : DemoObject(nullptr, kDemoCamera, kCameraPriority), savedFieldOfView(GcRender.fieldOfView)
{
    parts[0] = motion;
}

DemoCamera::~DemoCamera()
{
    Demo::ReleaseAnimation(animation);
}

void DemoCamera::Bind(float time)
{
    // The track was looked up in the old animation, so both are replaced together; with no motion
    // in the slot both end up null.
    Demo::ReleaseAnimation(animation);
    animation = parts[playSlot] != nullptr ? AnimInstance::Create(parts[playSlot], kCameraNode) : nullptr;
    track = animation != nullptr ? animation->FindTrackByPrefix(kCameraNode) : nullptr;
    if (animation != nullptr) {
        animation->SetFrame(time);
        // A zero step evaluates the tracks at the new time without moving it.
        animation->SetSpeed(0.0f);
        animation->Step();
    }
}

void DemoCamera::Seek(float time)
{
    if (animation != nullptr)
        animation->SetTime(time);
}

void DemoCamera::SetPartData(Motion* motion)
{
    parts[playSlot ^ 1] = motion;
}

float DemoCamera::GetFrame()
{
    return animation != nullptr ? animation->frame : 0.0f;
}

float DemoCamera::GetLength()
{
    Motion* motion = parts[playSlot];
    return motion != nullptr && motion->Data() != nullptr ? float(motion->Data()->length) : 0.0f;
}

bool DemoCamera::IsPlaying()
{
    return animation != nullptr && animation->IsPlaying();
}

void DemoCamera::Update()
{
    switch (state) {
    case kDemoObjectBuilt:
        state = kDemoObjectPosing;
        break;
    case kDemoObjectPosing:
        Bind(startTime);
        ApplyView();
        state = kDemoObjectReady;
        break;
    case kDemoObjectReady:
        ApplyView();
        break;
    case kDemoObjectStart:
        if (animation != nullptr)
            animation->SetFrame(startTime);
        state = kDemoObjectPlaying;
        [[fallthrough]];
    case kDemoObjectPlaying:
        if (IsPlaying()) {
            // Set again on each playing update, because Bind leaves the step at zero and the frame
            // count and the cut-scene's speed can change.
            animation->SetSpeed(GameFrame.framesAsFloat * TaskSpeed());
            animation->Step();
            ApplyView();
        } else if (parts[playSlot ^ 1] != nullptr) {
            // The finished slot is emptied before the flip. Otherwise it would look like a queued
            // part afterwards and be played again.
            parts[playSlot] = nullptr;
            playSlot ^= 1;
            // Time runs at 100 per frame here. If 3 frames passed in this update, the new part
            // starts at 200, so the change of part loses no time.
            Bind(float(GameFrame.frames - 1) * 100.0f);
            ApplyView();
        } else {
            state = kDemoObjectEnding;
            ApplyView();
        }
        break;
    case kDemoObjectEnding:
        Demo::ReleaseAnimation(animation);
        track = nullptr;
        GcSetPerspective(savedFieldOfView, GcRender.aspect, GcRender.nearZ, GcRender.farZ);
        state = kDemoObjectFinished;
        break;
    default:
        break;
    }
}

void DemoCamera::ApplyView()
{
    if (track != nullptr) {
        eye = Point(track, kEyeChannel);
        target = Point(track, kTargetChannel);
    }
    // The ring is filled even while smoothing is off, so that recent views are at hand when the
    // counter is set.
    ringIndex = (ringIndex + 1) % kRingSize;
    ring[ringIndex][0] = eye;
    ring[ringIndex][1] = target;
    if (Demo::cameraSmoothing > 0) {
        // The counter drops by game frames and may pass zero: from 2 with 3 frames it becomes -1,
        // this view is still averaged and the next is not.
        Demo::cameraSmoothing -= GameFrame.frames;
        Vec3 sums[2] = {{0, 0, 0}, {0, 0, 0}};
        for (const auto& entry : ring) {
            for (int i = 0; i < 2; ++i) {
                sums[i].x += entry[i].x;
                sums[i].y += entry[i].y;
                sums[i].z += entry[i].z;
            }
        }
        // 0.0625 is 1/16 and has to match kRingSize.
        eye = {sums[0].x * 0.0625f, sums[0].y * 0.0625f, sums[0].z * 0.0625f};
        target = {sums[1].x * 0.0625f, sums[1].y * 0.0625f, sums[1].z * 0.0625f};
    }
    // The track holds radians and the projection takes degrees: pi/3 becomes 60. This value and
    // the roll are not smoothed.
    if (const float* fov = Channel(track, kFovChannel))
        GcSetPerspective(*fov * 180.0f / kPi, GcRender.aspect, GcRender.nearZ, GcRender.farZ);
    up = {0, 1, 0};
    if (const float* roll = Channel(track, kRollChannel)) {
        Basis33 basis;
        const Vec3 forward = {target.x - eye.x, target.y - eye.y, target.z - eye.z};
        MakeBasisFromDirection(basis, forward, nullptr);
        // sin(r + pi/2) is cos(r) and sin(r + pi) is -sin(r), so a roll of 0 keeps the basis's up
        // row and a roll of pi/2 gives minus its right row.
        const float cosine = SinTableSin(*roll + kPi * 0.5f);
        const float minusSine = SinTableSin(*roll + kPi);
        const Vec3& right = basis.row[0];
        const Vec3& upRow = basis.row[1];
        up = {upRow.x * cosine + right.x * minusSine, upRow.y * cosine + right.y * minusSine,
              upRow.z * cosine + right.z * minusSine};
    }
    GcSetCamera(&eye, &target, &up);
    if (GameSoundSlots* sound = GetGameSoundSlots())
        sound->SetListenerCamera(eye, target, &up);
    GameView.keepView = 0;
}

void DemoCamera::CopyRing()
{
    // Ring entries start at zero and later hold older views; either would drag the average away
    // from the current view.
    for (auto& entry : ring) {
        entry[0] = ring[ringIndex][0];
        entry[1] = ring[ringIndex][1];
    }
}
