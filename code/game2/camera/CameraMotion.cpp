// Camera motions and cuts: an animation whose tracks carry camera channels, played in camera-motion mode,
// placed in the stage, optionally kept in front of walls; takes CAMERA1, CAMERA2, ... are alternatives.
#include <cstdio>

#include "engine/core/MathWrappers.h"
#include "game2/camera/GameCamera.h"
#include "game2/camera/GameCameraScene.h"
#include "game2/model/GameUtility.h"
#include "game2/motion/AnimInstance.h"
#include "game2/motion/Motion.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr uint16_t kEyeChannel = 256;
constexpr uint16_t kTargetChannel = 259;
constexpr uint16_t kRollChannel = 265;
constexpr uint16_t kFovChannel = 268;
constexpr int32_t kMaxTakes = 32;
// The camera's queries see every collision group except group 2 (bit 1), the characters' own.
constexpr uint32_t kCameraSkippedGroups = 1u << 1;

// Returns the channel's current value, with 0 standing in for a null track, a track without
// channels or an absent channel. Where absent and zero must be told apart, StepMotion asks
// HasChannel first.
float ChannelOrZero(AnimTrack* track, uint16_t channel)
{
    if (track == nullptr || track->channels == nullptr)
        return 0.0f;
    const float* value = track->channels->FindChannel(channel);
    return value != nullptr ? *value : 0.0f;
}

// Reads three consecutive channels as x, y and z: the eye comes from 256 to 258 and the target
// from 259 to 261. A component without a channel is 0.
Vec3 ChannelPoint(AnimTrack* track, uint16_t first)
{
    return {ChannelOrZero(track, first), ChannelOrZero(track, uint16_t(first + 1)),
            ChannelOrZero(track, uint16_t(first + 2))};
}

bool HasChannel(AnimTrack* track, uint16_t channel)
{
    return track != nullptr && track->channels != nullptr && track->channels->FindChannel(channel) != nullptr;
}

// The first track, depth first, whose channels carry the eye.
AnimTrack* FirstCameraTrack(AnimTrack* track)
{
    for (; track != nullptr; track = track->next) {
        if (HasChannel(track, kEyeChannel))
            return track;
        // Children are searched before the next sibling, so a camera track nested under an earlier
        // root wins over a later root.
        if (AnimTrack* found = FirstCameraTrack(track->firstChild))
            return found;
    }
    return nullptr;
}

// Writes only the 3x3 rotation and leaves column 3, the translation, as it was, so a placement's
// yaw and position can be changed independently. With yaw pi/2 the point (0, 0, 1) turns to (1, 0,
// 0).
void SetYawRotation(Mtx34& m, float yaw)
{
    const float s = SinF(yaw), c = CosF(yaw);
    m.m[0][0] = c, m.m[0][1] = 0, m.m[0][2] = s;
    m.m[1][0] = 0, m.m[1][1] = 1, m.m[1][2] = 0;
    m.m[2][0] = -s, m.m[2][1] = 0, m.m[2][2] = c;
}

// Advances the instance by frames at once.
void Advance(AnimInstance* instance, float frames)
{
    // The whole advance is a single Step taken at a speed of frames, so a jump of 10 frames does
    // not visit the ones between.
    instance->SetSpeed(frames);
    instance->Step();
}

} // namespace

// Takes a point from the motion's own coordinates into the stage: the rotation rows times p, plus
// the translation in column 3.
Vec3 GameCamera::Place(const Vec3& p) const
{
    const auto& m = motionPlacement.m;
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// The running motion is destroyed before m is checked, so a null m still ends it. A true result
// only says that m was given: the instance may still be null, which is why StartCut tests motion
// again. A null or unmatched name leaves motionTrack null, and StepMotion then picks a take
// itself.
bool GameCamera::PlayMotion(Motion* m, const char* name, bool play, float startTime, bool resetPlacement)
{
    DestroyMotion();
    if (m == nullptr)
        return false;
    motion = AnimInstance::Create(m, nullptr);
    motionTrack = name != nullptr && motion != nullptr ? motion->FindTrackByPrefix(name) : nullptr;
    motionRate = 1.0f;
    if (resetPlacement)
        motionPlacement = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};
    motionPaused = 0;
    if (motion != nullptr) {
        motion->SetFrame(startTime);
        if (!play)
            motion->Stop();
    }
    return true;
}

// Advances the motion, makes sure a take is chosen, then derives eye, target, field of view and
// roll from its channels. The order matters: channels are read after the advance, and walls are
// tested after placement because the collision world is in stage coordinates.
void GameCamera::StepMotion()
{
    if (motion == nullptr)
        return; // a stopped cut leaves the view where it was until the mode changes
    GameCameraScene* scene = GetGameCameraScene();
    if (!motionPaused) {
        const int32_t frames = GameFrame.frames;
        // A positive warp is skipped at once and then paid back by standing still. With warp 10
        // and 1 frame per step, the motion advances 1 + 10, the scene is told 11 and the counter
        // becomes -10; the following steps only count up towards 0. If the count passes 0, the
        // surplus frames are played. Without a scene the warp is 0, so the branches that use scene
        // unchecked are not entered.
        int32_t warp = scene != nullptr ? scene->WarpCounter() : 0;
        if (warp < 0) {
            scene->SetMiniDemoWarp(warp);
            warp += frames;
            if (warp > 0) {
                Advance(motion, motionRate * float(warp));
                scene->SetMiniDemoWarp(warp);
                warp = 0;
            }
            scene->SetWarpCounter(warp);
        } else {
            Advance(motion, motionRate * float(frames));
            if (warp > 0) {
                Advance(motion, motionRate * float(warp));
                scene->SetMiniDemoWarp(warp + frames);
                scene->SetWarpCounter(-warp);
            } else if (scene != nullptr) {
                scene->SetMiniDemoWarp(0);
            }
        }
    }
    // The choice is made once and kept, so the view does not hop between takes while the motion
    // plays. While no take is found, the search repeats on the next step.
    if (motionTrack == nullptr)
        motionTrack = SetupFromStageNodes();
    if (motionTrack == nullptr) {
        motionRollValid = 0;
        return; // a motion without any camera take holds the view
    }
    eye = ChannelPoint(motionTrack, kEyeChannel);
    target = ChannelPoint(motionTrack, kTargetChannel);
    // The shift is applied before Place, so it runs along the motion's own axes and turns with the
    // placement. The target is not shifted.
    if (scene != nullptr && scene->StageId() == 90 && motion->frame > 47800.0f && motion->frame < 84200.0f) {
        eye.x += 1.0f;
        eye.z += 1.0f;
    }
    eye = Place(eye);
    target = Place(target);
    // The channel holds radians and fieldOfView degrees: pi / 4 becomes 45. Without the channel,
    // or with keepFieldOfView set, the previous value stays.
    if (!keepFieldOfView && HasChannel(motionTrack, kFovChannel))
        fieldOfView = ChannelOrZero(motionTrack, kFovChannel) * 180.0f / kPi;
    // The flag separates a take without a roll channel from one whose roll is 0; motionRoll keeps
    // its old value in the first case, so it means something only while the flag is set.
    motionRollValid = HasChannel(motionTrack, kRollChannel) ? 1 : 0;
    if (motionRollValid)
        motionRoll = ChannelOrZero(motionTrack, kRollChannel);
    if (motionCollision)
        PushEyeOutOfWalls(eye, target);
}

// Chooses a take by line of sight from its placed eye to the player's navel. Takes with a free
// line are drawn from at random; if every one is blocked, the one whose obstruction lies farthest
// from the player is used. Without stage collision every take counts as free. The eyes are read at
// the motion's current frame and placement, so both must be set beforehand.
AnimTrack* GameCamera::SetupFromStageNodes()
{
    if (motion == nullptr)
        return nullptr;
    GameCameraScene* scene = GetGameCameraScene();
    const Vec3 player = scene != nullptr ? scene->PlayerNavel() : Vec3{0, 0, 0};
    const bool collision = scene != nullptr && scene->StageCollisionExists() && g_GcCollWorld != nullptr;
    AnimTrack* takes[kMaxTakes];
    float blocked[kMaxTakes];
    AnimTrack* clear[kMaxTakes];
    int32_t takeCount = 0, clearCount = 0;
    // Takes must be numbered without gaps: the first missing number ends the search. The limit
    // also bounds the three arrays.
    for (int32_t n = 1; n <= kMaxTakes; ++n) {
        char name[16];
        snprintf(name, sizeof name, "CAMERA%d", n);
        AnimTrack* take = motion->FindTrackByPrefix(name);
        if (take == nullptr)
            break;
        const Vec3 at = Place(ChannelPoint(take, kEyeChannel));
        float distance = 0.0f;
        GcHitResult result;
        GcCollSegment segment;
        segment.SetEnds(at, player);
        // The collision flag comes first because it includes the null check of g_GcCollWorld.
        if (collision &&
            g_GcCollWorld->TestSegmentInCell(segment, kCameraSkippedGroups, g_GcCollWorld->tree.root, &result)) {
            // This is the squared distance from the hit to the player, not to the camera; a larger
            // value means more open space around the player.
            const float dx = result.point.x - player.x, dy = result.point.y - player.y, dz = result.point.z - player.z;
            distance = dx * dx + dy * dy + dz * dz;
        } else {
            clear[clearCount++] = take;
        }
        takes[takeCount] = take;
        blocked[takeCount++] = distance;
    }
    if (clearCount > 0)
        return clear[RandBelow(uint32_t(clearCount))];
    if (takeCount > 0) {
        int32_t farthest = 0;
        // The strict comparison keeps the earlier take on a tie: distances 4, 25, 25 choose the
        // second.
        for (int32_t k = 1; k < takeCount; ++k)
            if (blocked[k] > blocked[farthest])
                farthest = k;
        return takes[farthest];
    }
    // For a motion without numbered takes, any track carrying an eye serves; null when there is
    // none.
    return FirstCameraTrack(motion->firstRoot);
}

// Gives the current frame as a fraction of the length: frame 30 of 120 is 0.25. A zero length
// gives 0 instead of a division by zero.
float GameCamera::GetMotionProgress() const
{
    if (motion == nullptr || motion->motion == nullptr || motion->motion->image == nullptr)
        return 0.0f;
    const uint32_t length = motion->motion->Data()->length;
    return length != 0 ? motion->frame / float(length) : 0.0f;
}

// Casts from the target towards the eye, finds the wall nearest to the target and sets the eye 10
// units from it on the target's side. The eye is unchanged when no wall is within reach.
void GameCamera::PushEyeOutOfWalls(Vec3& eyePoint, const Vec3& targetPoint)
{
    if (g_GcCollWorld == nullptr)
        return;
    const Vec3 away = {eyePoint.x - targetPoint.x, eyePoint.y - targetPoint.y, eyePoint.z - targetPoint.z};
    const float distance = SqrtF(away.x * away.x + away.y * away.y + away.z * away.z);
    GcCollSegment ray;
    ray.centre = targetPoint;
    // When eye and target coincide there is no direction to normalise, so straight up is used
    // instead of dividing by about zero.
    ray.direction = distance > 1e-4f ? Vec3{away.x / distance, away.y / distance, away.z / distance} : Vec3{0, 1, 0};
    ray.halfLength = 0.0f;
    GcHitResult result;
    if (!g_GcCollWorld->CastRayInCell(ray, kCameraSkippedGroups, g_GcCollWorld->tree.root, &result))
        return;
    // Walls up to 10 units behind the eye count too, which keeps the clearance. With the eye 100
    // from the target, a wall at 105 moves it to 95, while one at 111 is ignored. Both sides of
    // the comparison are squared.
    const float reach = (distance + 10.0f) * (distance + 10.0f);
    const GcHitRecord* nearest = nullptr;
    float nearestSquared = 0.0f;
    // All records are compared, so the result does not depend on their order.
    for (int32_t i = 0; i < result.Count(); ++i) {
        const GcHitRecord* record = result.GetRecord(i);
        const float dx = record->point.x - targetPoint.x, dy = record->point.y - targetPoint.y,
                    dz = record->point.z - targetPoint.z;
        const float squared = dx * dx + dy * dy + dz * dz;
        if (squared < reach && (nearest == nullptr || squared < nearestSquared)) {
            nearest = record;
            nearestSquared = squared;
        }
    }
    if (nearest == nullptr)
        return;
    const Vec3 back = {targetPoint.x - nearest->point.x, targetPoint.y - nearest->point.y,
                       targetPoint.z - nearest->point.z};
    // A hit practically on the target gives no direction to back off along, so the eye stays.
    if (AbsF(back.x) < 1e-4f && AbsF(back.y) < 1e-4f && AbsF(back.z) < 1e-4f)
        return;
    const float length = SqrtF(back.x * back.x + back.y * back.y + back.z * back.z);
    eyePoint = {nearest->point.x + back.x / length * 10.0f, nearest->point.y + back.y / length * 10.0f,
                nearest->point.z + back.z / length * 10.0f};
}

// Draws one of CAMERA1 to CAMERA count, so a count of 3 gives 1, 2 or 3. The count check also
// prevents a remainder by zero. While the scene's gate is set, the request is dropped and the
// current cut goes on.
void GameCamera::PlayRandomCameraCut(Motion* m, int32_t count, bool loop, const Vec3& position, float yaw,
                                     bool collision)
{
    GameCameraScene* scene = GetGameCameraScene();
    if ((scene != nullptr && scene->CameraMotionGate()) || count <= 0)
        return;
    char name[24];
    snprintf(name, sizeof name, "CAMERA%d", CrtRand() % count + 1);
    if (mode == kCameraMotion)
        StopCameraCut();
    StartCut(m, name, position, yaw, loop);
    // Must follow StopCameraCut, which puts the flag back to 1 and would overwrite the caller's
    // choice.
    motionCollision = collision ? 1 : 0;
    if (scene != nullptr)
        scene->SetCameraCutFlag(nullptr);
}

// PlayMotion must come before the yaw and position, since it resets the placement to identity.
void GameCamera::StartCut(Motion* m, const char* take, const Vec3& anchor, float yaw, bool loop)
{
    PlayMotion(m, take, true, 0.0f, true);
    SwitchMode(kCameraMotion);
    SetYawRotation(motionPlacement, yaw);
    SetMotionPlacementPosition(anchor);
    if (motion != nullptr)
        motion->SetLoop(loop);
}

// Unlike PlayRandomCameraCut, this leaves motionCollision as it is. The scene receives the address
// of a parameter, which is valid only during the call.
void GameCamera::PlayCameraCut(Motion* m, const char* take, const Vec3& anchor, float yaw, bool loop, int32_t value)
{
    StartCut(m, take, anchor, yaw, loop);
    if (GameCameraScene* scene = GetGameCameraScene())
        scene->SetCameraCutFlag(&value);
}

// Does not switch the mode: the camera stays in camera-motion mode without a motion, and
// StepMotion then holds the last view. Use EndCameraMotion to return to the eased camera. Wall
// pushing is turned back on for the next cut.
void GameCamera::StopCameraCut()
{
    DestroyMotion();
    motionCollision = 1;
    if (GameCameraScene* scene = GetGameCameraScene())
        scene->ClearCameraLookAt();
}

bool GameCamera::IsCameraCutPlaying() const
{
    return motion != nullptr && motion->IsPlaying();
}

// Leaves camera-motion mode as well as dropping the motion, and clears the gate that makes
// PlayRandomCameraCut refuse.
void GameCamera::EndCameraMotion()
{
    SwitchMode(kCameraEased);
    DestroyMotion();
    if (GameCameraScene* scene = GetGameCameraScene())
        scene->SetCameraMotionGate(false);
}

void GameCamera::SetMotionPlacementPosition(const Vec3& position)
{
    motionPlacement.m[0][3] = position.x;
    motionPlacement.m[1][3] = position.y;
    motionPlacement.m[2][3] = position.z;
}

void GameCamera::SetMotionPlacementYaw(float yaw)
{
    SetYawRotation(motionPlacement, yaw);
}

// The arguments are in the view record's negated coordinates, so both ends are negated for the
// collision world and the hit point and normal are negated back. The outputs are written only on a
// hit. The point comes back with w 0, so a caller storing it as a position must set w to 1.
bool RayTestCameraCollision(Vec4* outPoint, Vec4* outNormal, const Vec4& from, const Vec4& to)
{
    GameCameraScene* scene = GetGameCameraScene();
    if (scene == nullptr || !scene->StageCollisionExists() || g_GcCollWorld == nullptr)
        return false;
    GcCollSegment segment;
    segment.SetEnds({-from.x, -from.y, -from.z}, {-to.x, -to.y, -to.z});
    GcHitResult result;
    if (!g_GcCollWorld->TestSegment(segment, kCameraSkippedGroups, &result))
        return false;
    if (outPoint != nullptr)
        *outPoint = {-result.point.x, -result.point.y, -result.point.z, 0.0f};
    if (outNormal != nullptr)
        *outNormal = {-result.plane.normal.x, -result.plane.normal.y, -result.plane.normal.z, 0.0f};
    return true;
}
