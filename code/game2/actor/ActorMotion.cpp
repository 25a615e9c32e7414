// The actor's motion operations: starting motions, layered lists and ranges, the motion table look-up, the
// per-frame play speed, the late motion step of the draw pass, paired motions and their camera takes.
#include <cstdio>

#include "game2/actor/Actor.h"
#include "game2/actor/CharacterUtil.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/motion/Motion.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"
#include "platform/crt/CrtRand.h"

namespace {

// For the player, 126 is still looked up in the actor's own table, while 127 and up go to the
// player's motion sets.
constexpr int32_t kLastCommonMotion = 126;

bool IsSetMotion(const Actor& actor, int32_t motion)
{
    return actor.kind == Actor::kKindPlayer && motion > kLastCommonMotion;
}

// Lets callers refuse a motion before they change any state. A kind other than the player gets
// false here, whatever the number.
bool SetMotionsMissing(const Actor& actor, int32_t motion)
{
    if (!IsSetMotion(actor, motion))
        return false;
    const ManagedPlayer* player = Actor::Player();
    return player == nullptr || !player->MotionSetsLoaded();
}

// Weight 1 on slot 0, 0 on the others, each looping as asked from frame 0, from the last slot down.
void StartLayers(Model& model, int32_t count, bool loop)
{
    for (int32_t slot = count - 1; slot >= 0; --slot) {
        model.SetLayerWeight(slot, slot == 0 ? 1.0f : 0.0f);
        model.SetMotionLoop(loop, slot);
        model.SetMotionFrame(slot, 0.0f, false);
    }
}

bool MiniDemoOwnsCamera()
{
    MiniDemoLink* demo = ActorPortSet.miniDemo;
    int32_t state = 10;
    uint8_t block = 0;
    return demo != nullptr && demo->Status(&state, &block) && state != 10 && demo->HasOwnCamera();
}

bool CameraCutPlaying()
{
    return ActorPortSet.camera != nullptr && ActorPortSet.camera->IsCameraCutPlaying();
}

void SetCameraMotionSpeed(float speed)
{
    if (ActorPortSet.camera != nullptr)
        ActorPortSet.camera->SetCameraMotionSpeed(speed);
}

} // namespace

// Starts one motion on slot 0 and drops any layers. The refusals all come before the first change,
// so false means the actor still plays what it did. A grunt is refused a missing motion; other
// kinds carry on with whatever GetMotion returns.
bool Actor::PlayMotion(int32_t motion, bool loop, int32_t frame, bool force, float blend)
{
    if (model == nullptr || motions == nullptr)
        return false;
    if (IsGruntKind(kind) && GetMotion(motion) == nullptr)
        return false;
    if (motion == -1 || SetMotionsMissing(*this, motion))
        return false;
    // Keeps an unforced repeat from throwing the motion back to its start. After PlayMotionRange
    // motionId is the first of the range, so asking for that number leaves the layers running too.
    if (!force && motion == motionId)
        return false;
    ClearMotionBlends();
    model->PlayMotion(blend, GetMotion(motion), 0, kind != kKindPlayer);
    model->SetMotionLoop(loop, 0);
    model->SetMotionFrame(0, float(frame) * 200.0f, false);
    // A tween left from the previous motion would go on writing the position in Move.
    CancelMoveTween();
    flags &= ~kActorMotionStarted;
    motionId = motion;
    motionSpeedFactor = 1.0f;
    return true;
}

// Brings a layered model back to slot 0 at full weight. For the player only the count is cleared;
// the model's slots are not touched.
void Actor::ClearMotionBlends()
{
    if (motionLayers == 0)
        return;
    if (kind != kKindPlayer && model != nullptr) {
        for (int32_t layer = 0; layer < motionLayers && layer < kModelMaxSlots; ++layer) {
            if (layer == 0) {
                model->SetLayerWeight(0, 1.0f);
            } else {
                model->SetLayerWeight(layer, 0.0f);
                model->StopMotion(layer, -1);
            }
        }
    }
    motionLayers = 0;
}

bool Actor::PlayMotionLayers(Motion* const* list, int32_t count)
{
    // A model holds kModelMaxSlots slots; a longer list cannot be laid on it.
    if (list == nullptr || model == nullptr || count <= 0 || count > kModelMaxSlots)
        return false;
    // Every list carries the same kMotionLayered number, so a second list is refused even if its
    // motions differ.
    if (motionLayers != 0 && motionId == kMotionLayered)
        return false;
    ClearMotionBlends();
    CancelMoveTween();
    for (int32_t slot = count - 1; slot >= 0; --slot)
        model->PlayMotion(1.0f, list[slot], slot, kind != kKindPlayer);
    StartLayers(*model, count, true);
    flags &= ~kActorMotionStarted;
    motionId = kMotionLayered;
    motionLayers = uint8_t(count);
    motionSpeedFactor = 1.0f;
    return true;
}

// Lays count consecutive motions on slots 0 upward, with only the first one weighted at the start.
// motionId takes the first number, by which a repeated request is recognised.
bool Actor::PlayMotionRange(int32_t firstMotion, int32_t count, bool loop, bool keepLayers)
{
    if (model == nullptr || motions == nullptr || SetMotionsMissing(*this, firstMotion))
        return false;
    if (motionLayers != 0 && firstMotion == motionId)
        return false;
    // The last test keeps firstMotion + i from overflowing.
    if (count <= 0 || count > kModelMaxSlots || firstMotion > INT32_MAX - count)
        return false;
    if (!keepLayers)
        ClearMotionBlends();
    CancelMoveTween();
    Motion* range[kModelMaxSlots] = {};
    for (int32_t i = 0; i < count; ++i)
        range[i] = GetMotion(firstMotion + i);
    if (keepLayers)
        model->BindMotions(0.1f, range, count, kind != kKindPlayer);
    else
        for (int32_t slot = count - 1; slot >= 0; --slot)
            model->PlayMotion(1.0f, range[slot], slot, kind != kKindPlayer);
    StartLayers(*model, count, loop);
    flags &= ~kActorMotionStarted;
    motionId = firstMotion;
    motionLayers = uint8_t(count);
    motionSpeedFactor = 1.0f;
    return true;
}

// Motion 130 goes to the sets for the player, but to motions[130] for another kind if the table is
// that long. Without a table the result is null even for a set motion.
Motion* Actor::GetMotion(int32_t index)
{
    if (motions == nullptr)
        return nullptr;
    if (IsSetMotion(*this, index)) {
        ManagedPlayer* player = Player();
        return player != nullptr && player->MotionSetsLoaded() ? player->GetSetMotion(index) : nullptr;
    }
    // Motion numbers come from scripts and data: outside the table there is no motion.
    if (index < 0 || index >= motionCount)
        return nullptr;
    return motions[index];
}

// Gives the address of the table entry itself and, unlike GetMotion, never looks in the player's
// sets.
Motion** Actor::GetMotionEntryRef(int32_t index)
{
    if (motions == nullptr || index < 0 || index >= motionCount)
        return nullptr;
    return &motions[index];
}

Motion* Actor::GetMotionForIndex(int32_t index)
{
    return GetMotion(index);
}

bool Actor::HasMotion(int32_t motion)
{
    return model != nullptr && motions != nullptr && GetMotion(motion) != nullptr;
}

bool Actor::IsMotionPlaying()
{
    return model != nullptr && model->IsMotionPlaying(0);
}

// Takes -1 for the current motion, and gives 0 unless the motion is ready and has its image. The
// stored length is divided by 100, so 4500 gives 45.
float Actor::GetMotionFrameCount(int32_t motion)
{
    if (motions == nullptr)
        return 0.0f;
    const Motion* found = GetMotion(motion == -1 ? motionId : motion);
    if (found == nullptr || found->state != kMotionReady || found->image == nullptr)
        return 0.0f;
    return float(found->Data()->length) / 100.0f;
}

// With -1 the current motion runs on, but the states and the knock-back are still reset.
void Actor::ResetToMotion(int32_t motion, float blend)
{
    auxState = 0;
    lifeState = 0;
    if (motion != -1)
        PlayMotion(motion, true, 0, true, blend);
    ResetKnockback();
}

// Sets the play speed by the first case that applies, each returning at once: a mini demo with its
// own camera, the spare timer, the two slow motions, the player, then the other kinds. The order
// of the tests is therefore their priority.
void Actor::UpdateMotionSpeed()
{
    if (model == nullptr)
        return;
    const float c = motionSpeedFactor * motionSpeed;
    const bool isPlayer = kind == kKindPlayer;
    ActorManager* manager = ActorManager::Instance();
    ManagedPlayer* player = Player();
    const float timeScale = manager != nullptr ? manager->GetGameTimeScale() : 1.0f;

    if (MiniDemoOwnsCamera()) {
        model->SetMotionSpeed(1.0f, 0);
        return;
    }
    if (manager != nullptr && manager->spareTimer > 0) {
        model->SetMotionSpeed(0.1f * c, 0);
        if (isPlayer && CameraCutPlaying())
            SetCameraMotionSpeed(0.1f * c);
        return;
    }
    if (manager != nullptr && manager->slowMotionLeft > 0) {
        model->SetMotionSpeed(timeScale * c, 0);
        if (isPlayer && CameraCutPlaying())
            SetCameraMotionSpeed(timeScale * c);
        return;
    }
    if (manager != nullptr && manager->slowMotion2Left > 0) {
        model->SetMotionSpeed((isPlayer ? 1.3f : 0.2f) * c, 0);
        return;
    }
    // The game time scale is left out for the player here. All layers get one speed so that they
    // stay in step.
    if (isPlayer) {
        const float speed = (player != nullptr ? player->GrabSpeedFactor() : 1.0f) * c;
        const int32_t layers = motionLayers != 0 ? motionLayers : 1;
        for (int32_t slot = 0; slot < layers && slot < kModelMaxSlots; ++slot)
            model->SetMotionSpeed(speed, slot);
        if (CameraCutPlaying() && (player == nullptr || !player->CameraMotionLock()))
            SetCameraMotionSpeed(speed);
        return;
    }
    const bool finishing = player != nullptr && player->IsFinishAttackMotion();
    const bool keepsSpeed = (flags & kActorNormalSpeedInSlowMotion) != 0;
    const bool partActor = player != nullptr && player->IsPartModel(this);
    const bool held = player != nullptr && player->IsHeldActor(this);
    float s = c;
    if (!partActor && c == 0.005f && !finishing && !keepsSpeed)
        s = motionSpeed;
    // Drops the actor's own factor unless an exception holds: with a factor of 0.5 and motionSpeed
    // 1.0, s goes from 0.5 back to 1.0.
    if (motionSpeedFactor != 1.0f && !finishing && lifeState != 2 && lifeState != 4 && !keepsSpeed && !held)
        s = motionSpeed;
    // In the player's special mode, life states 1 to 3 are exempt from the time scale.
    const bool special = player != nullptr && player->SpecialModeValue() > 0 && lifeState >= 1 && lifeState <= 3;
    const float speed = special ? s : timeScale * s;
    model->SetMotionSpeed(speed, 0);
    if (subModel != nullptr)
        subModel->SetMotionSpeed(speed, 0);
}

// Steps the model by the pending motion time, which replaces the slot speeds set by
// UpdateMotionSpeed. The player and bosses are left out because Move steps their models.
bool Actor::UpdateLate()
{
    if (loadState != kLoaded || finished != 0 || kind == 0 || kind == kKindPlayer || IsBossKind(kind))
        return true;
    const ManagedPlayer* player = Player();
    if (player != nullptr && player->PauseTimerRunning())
        return true;
    UpdateBoneTargets();
    Model* stepped = model;
    if ((flags & kActorSecondModelShown) != 0 && subModel != nullptr) {
        stepped = subModel;
        stepped->SetPosition(position.x, position.y, position.z);
        stepped->SetRotation(0.0f, rotation.y, 0.0f);
        stepped->SetMotionSpeed(pendingMotionTime, 0);
    } else if (stepped != nullptr) {
        const int32_t layers = motionLayers != 0 ? motionLayers : 1;
        for (int32_t slot = 0; slot < layers && slot < kModelMaxSlots; ++slot)
            stepped->SetMotionSpeed(pendingMotionTime, slot);
    }
    if (stepped != nullptr) {
        stepped->UpdateMotion(-1.0f, nullptr);
        stepped->UpdateMatrices(nullptr, false);
    }
    // Cleared only after the step that used it. A zero frame count also lets Move apply root
    // motion.
    pendingMotionTime = 0.0f;
    pendingMotionFrames = 0;
    UpdateBoneEffects();
    return true;
}

// Plays a motion on this actor and its counterpart on the player, then places the actor relative
// to the player. Without a player just the actor's own motion starts.
void Actor::PlayPairedMotion(int32_t ownMotion, int32_t partnerMotion)
{
    PlayMotion(ownMotion, false, 0, true, 1.0f);
    ManagedPlayer* player = Player();
    if (player == nullptr)
        return;
    player->PlayEventMotion(this, partnerMotion);
    PlayMotionCamera(partnerMotion, 1, false, 1, true);

    // Stays zero if the motion is not ready, which puts the actor on the player's own spot.
    Vec3 offset = {0.0f, 0.0f, 0.0f};
    const Motion* own = GetMotion(ownMotion);
    if (own != nullptr && own->state == kMotionReady)
        offset = own->GetEndOffset();
    const float yaw = player->Yaw();
    RotateXZByAngle(offset, yaw);
    const Vec3 at = player->Position();
    SetPosition({at.x + offset.x, at.y, at.z + offset.z}, 1, 8.0f);
    // Half a turn from the player's yaw, so the two have opposite headings.
    SetYaw(WrapAngle(yaw + kPi));
}

// Returns 0 when the player's camera is locked or takes is 0, takes while the motion sets are
// missing, and otherwise value, even if no camera or motion was there to start a cut.
int32_t Actor::PlayMotionCamera(int32_t motion, int32_t takes, bool loop, int32_t value, bool anchorOnPlayer)
{
    ManagedPlayer* player = Player();
    if (player != nullptr && player->CameraMotionLock())
        return 0;
    if (takes == 0)
        return 0;
    if (SetMotionsMissing(*this, motion))
        return takes;
    GameCameraLink* camera = ActorPortSet.camera;
    Motion* found = GetMotion(motion);
    if (camera == nullptr || found == nullptr)
        return value;
    char take[24] = {};
    const bool ownCamera = takes == -1 && kind == kKindPlayer;
    if (!ownCamera) {
        // Draws 0 to 99 and reduces it to a take from 1 up: a random 128 gives 50, and with three
        // takes 50 % 3 + 1 picks CAMERA3.
        const int32_t draw = int32_t(float(CrtRand() % 256) / 256.0f * 100.0f);
        snprintf(take, sizeof take, "CAMERA%d", draw % takes + 1);
    }
    if (camera->IsCameraCutPlaying())
        camera->StopCameraCut();
    Vec3 anchor = position;
    float yaw = rotation.y;
    if (anchorOnPlayer && player != nullptr) {
        anchor = player->Position();
        yaw = player->Yaw();
    }
    camera->PlayCameraCut(found, ownCamera ? nullptr : take, anchor, yaw, loop, value);
    return value;
}
