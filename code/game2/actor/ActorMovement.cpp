// The actor's movement each frame: knock-back, move tweens, root motion, jumps and the push-apart between
// bodies, and the operations that place the actor.
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "console/mtx/Quaternion.h"
#include "engine/app/Settings.h"
#include "game2/actor/Actor.h"
#include "game2/actor/ActorList.h"
#include "game2/actor/CommonCharacter.h"
#include "game2/effect/CharacterEffectMaker.h"
#include "game2/effect/EffectServices.h"
#include "game2/model/GameUtility.h"
#include "game2/model/GeometryRoutines.h"
#include "game2/model/Model.h"
#include "game2/model/VectorAngles.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/util/GameScalar.h"
#include "game2/system/world/WorldQueries.h"
#include "libsrc2/ravav/pad/GameFrameStep.h"
#include "libsrc2/ravav/geom/SinTable.h"

namespace {

constexpr float kTwoPi = 6.28318531f;
// The part of an overlap an actor gives way by in one call; with 10 units of overlap it moves 7
// and the rest is left to later frames.
constexpr float kPushShare = 0.7f;
constexpr float kDustSpeed = 0.01f;
constexpr float kGrabReachSquared = 225.0f;
constexpr int32_t kPlayerMotionRiding = 782;
constexpr float kShockWaveGrowth = 0.8f;
constexpr float kShockWaveScale = 0.4f;
constexpr int32_t kShockWaveFrames = 12;
constexpr int32_t kSoundHardKnockback = 2132;
constexpr int32_t kSoundWallBounce = 471;
// What a wall that belongs to a common object takes from an actor knocked into it.
constexpr float kWallHitPower = 5.0f;
constexpr uint32_t kWallHitKind = 6;
// Character sounds play in the sound layer's first category.
constexpr int32_t kCharacterSoundCategory = 0;

// The defaults describe the absence of a demo, so a caller can read the fields without a further
// test.
struct MiniDemoView {
    bool exists = false;
    bool finished = true; // state 10
    bool warps = false;
};

MiniDemoView CurrentMiniDemo()
{
    MiniDemoView view;
    int32_t state = 10;
    uint8_t block = 0;
    MiniDemoLink* demo = ActorPortSet.miniDemo;
    if (demo != nullptr && demo->Status(&state, &block)) {
        view.exists = true;
        view.finished = state == 10;
        view.warps = demo->WarpsActors();
    }
    return view;
}

float GameTimeScale()
{
    const ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? manager->GetGameTimeScale() : 1.0f;
}

// The play speed of the model's first slot; 1.0 without a motion there.
float FirstSlotSpeed(const Model* model)
{
    if (model == nullptr || model->GetCurrentMotion() == nullptr)
        return 1.0f;
    return model->GetMotionSpeed(0);
}

// Corrects by a single turn, which is enough for an atan2 result plus kPi: 4.0 becomes about
// -2.28. Larger angles would stay out of range.
float WrapAngleOnce(float angle)
{
    if (angle > kPi)
        angle -= kTwoPi;
    else if (angle < -kPi)
        angle += kTwoPi;
    return angle;
}

// Moves position distance along the horizontal direction of angle (0 faces +Z).
void PushAlong(Vec3& position, float angle, float distance)
{
    position.x += std::sin(angle) * distance;
    position.z += std::cos(angle) * distance;
}

// Scales knock-back power into distance by kind. Kinds 28 and 32 get 0, so they are given no
// distance to cover.
float DistanceFactor(int32_t kind)
{
    if (kind == 7)
        return 1.1f;
    if (kind >= 8 && kind <= 12)
        return 0.7f;
    if (kind == 28 || kind == 32)
        return 0.0f;
    return 1.0f;
}

} // namespace

// Chooses the starting speed from which a steady deceleration covers the wanted distance. With
// speed 1 and distance 1 the step is 0.32; the sums 0.32, 0.96 and 1.92 pass the distance at three
// steps, and the excess 0.92 is shared among them. The speed becomes 0.96 - 0.92 / 3, about 0.653,
// and 0.653 + 0.333 + 0.013 makes 1.
void Actor::StartKnockback(float power, float speed, const Vec3& direction)
{
    GameSoundSlots* sound = GetGameSoundSlots();
    if (power > 10.0f && sound != nullptr && !sound->IsPlayingId(kSoundHardKnockback))
        sound->Play3D(kSoundHardKnockback, kCharacterSoundCategory, position.x, position.y, position.z);
    const float distance = DistanceFactor(kind) * power;
    const float step = speed * 0.32f;
    knockback.kbDeceleration = step;
    // n steps of falling speed cover the first triangular sum of steps beyond the distance.
    int32_t steps = 1;
    float covered = step;
    // With a step of zero or less the sum would never pass the distance and the loop would not
    // end.
    if (step > 0.0f)
        while (covered <= distance) {
            ++steps;
            covered += float(steps) * step;
        }
    knockback.kbSpeed = float(steps) * step - (covered - distance) / float(steps);
    ManagedPlayer* player = Player();
    const bool refused = player != nullptr && player->SpecialModeValue() != 0 && !player->IsFinishAttackMotion();
    knockback.kbDistance = refused ? 0.0f : distance;
    knockback.kbDirection = {direction.x, 0.0f, direction.z};
    // The direction is flattened and brought to length 1, so its size does not alter the push. One
    // with almost no horizontal part is kept as it is, which avoids dividing by a length near
    // zero.
    if (std::fabs(direction.x) > 1e-5f || std::fabs(direction.z) > 1e-5f) {
        const float length = std::sqrt(direction.x * direction.x + direction.z * direction.z);
        knockback.kbDirection.x /= length;
        knockback.kbDirection.z /= length;
    }
}

// Moves the actor by the speed from before this frame's deceleration, then keeps the lowered speed
// for the next call. Life states 2 and 3 end the push at once.
void Actor::StepKnockback()
{
    if (knockback.kbSpeed == 0.0f)
        return;
    if (lifeState == 2 || lifeState == 3) {
        knockback.kbSpeed = 0.0f;
        return;
    }
    // The player's push slows with the speed of the player's own motion, that of other actors with
    // the game time scale.
    const float scale = 0.5f * (kind == kKindPlayer ? FirstSlotSpeed(model) : GameTimeScale());
    const float oldSpeed = knockback.kbSpeed;
    float speed = oldSpeed - knockback.kbDeceleration * scale;
    if (speed < 0.0f)
        speed = 0.0f;
    knockback.kbSpeed = speed;
    position.x += knockback.kbDirection.x * oldSpeed * scale;
    position.y += knockback.kbDirection.y * oldSpeed * scale;
    position.z += knockback.kbDirection.z * oldSpeed * scale;
    if (speed <= kDustSpeed)
        return;
    EmitAnkleDust();
}

void Actor::EmitAnkleDust()
{
    if (model == nullptr)
        return;
    Vec3 dust[2];
    int32_t count = 0;
    for (const char* ankle : {"AnkleL", "AnkleR"}) {
        ModelNode* node = model->FindNodeByName(ankle);
        if (node == nullptr)
            continue;
        const Mtx34& world = model->GetNodeMatrix(node, true);
        // Takes x and z from the ankle but the height from the actor, so the dust stays level with
        // the actor's position even when a foot is raised.
        dust[count++] = {world.m[0][3], position.y, world.m[2][3]};
    }
    if (count == 0)
        return;
    // The dust's detail follows the graphics settings: the fuller look with enhanced shadows on.
    const Settings* settings = Settings::Instance();
    const int32_t detail = settings == nullptr || settings->EnhancedShadows() ? 2 : 1;
    const ActorDustParameters parameters = {0xE3E6D714u, {0.005f, 0.005f, 4.5f, 0.01f, 0.02f}, detail, 11, 9};
    GetEffectMaker().EmitAtNodes(nullptr, dust, count, &parameters);
}

// Turns a knock-back that meets a wall into a bounce motion. The result is true only if that
// motion started; an object's wall is hit instead and gives false.
bool Actor::BounceOffWall(int32_t frontMotion, int32_t backMotion)
{
    if ((flags & kActorWallTouched) == 0 || contactNormal.y > 0.0f)
        return false;
    CommonCharacter* owner = FindGimmickOfCollision(wallContact.object);
    // Walls that belong to the stage's helper geometry never throw an actor back.
    static const char* const kHelperWalls[] = {"FZ", "COLCHARA", "COLCAM", "CLEYEOFF", "ZKFZ", "SNBATC", "FZJ"};
    if (owner == nullptr && wallMaterial != nullptr)
        for (const char* helper : kHelperWalls)
            if (std::strncmp(wallMaterial, helper, 8) == 0)
                return false;
    // A push this slow is left to run out against the wall.
    if (knockback.kbSpeed <= 0.03f)
        return false;
    Vec4 forward;
    YawToDirection(forward, rotation.y);
    // An object's wall takes the blow instead of throwing the actor back.
    if (owner != nullptr) {
        owner->ReceiveHit(2.0f * knockback.kbSpeed, 0, 0, 0, kWallHitPower, kWallHitKind,
                          Vec3{forward.x, forward.y, forward.z}, false, this, 0.0f);
        return false;
    }
    Vec4 normal = {contactNormal.x, contactNormal.y, contactNormal.z, 0.0f};
    const float angle = Vec3AngleBetween(forward, normal) * (180.0f / kPi);
    int32_t motion;
    // Below 50 degrees the actor faces along the wall's normal, above 130 against it. In the
    // second case the normal is reversed so that the turn below keeps that facing. A glancing
    // angle such as 90 gives no bounce.
    if (angle < 50.0f) {
        motion = frontMotion;
    } else if (angle > 130.0f) {
        motion = backMotion;
        normal.x = -normal.x;
        normal.z = -normal.z;
    } else {
        return false;
    }
    if (motion == -1)
        return false;
    // An actor already in one of the bounce motions gets no second ring, though the sound is still
    // played.
    if (motionId != frontMotion && motionId != backMotion)
        // The ring lies flat on the wall: its up axis along the wall's normal.
        GetCharacterEffectMaker().SpawnShockWave(
            {position.x - 3.0f * contactNormal.x, position.y - 3.0f * contactNormal.y + 2.0f,
             position.z - 3.0f * contactNormal.z},
            {contactNormal.x, contactNormal.y, contactNormal.z}, kShockWaveGrowth, kShockWaveScale, kShockWaveFrames);
    if (GameSoundSlots* sound = GetGameSoundSlots())
        sound->Play3D(kSoundWallBounce, kCharacterSoundCategory, position.x, position.y, position.z);
    knockback.kbSpeed = 0.0f;
    // Power 0 makes the starting speed 0.32 - 0.32 = 0, so no push remains; the call resets the
    // distance, direction and deceleration.
    StartKnockback(0.0f, 1.0f, {0.0f, 0.0f, 1.0f});
    TurnYawToward(rotation.y, normal, 1.0f);
    SetYaw(rotation.y);
    return PlayMotion(motion, false, 0, true, 1.0f);
}

// Sets up the x and z tweens towards the present position plus offset; offset.y is ignored. A
// curve number above kCosineEaseIn leaves the tween's earlier curve in place.
void Actor::StartMoveTween(const Vec3& offset, int32_t duration, uint32_t curve)
{
    CancelMoveTween();
    const float at[3] = {position.x, position.y, position.z};
    const float by[3] = {offset.x, offset.y, offset.z};
    for (int32_t axis : {0, 2}) {
        GcTween& tween = moveTween[axis];
        if (curve <= GcTween::kCosineEaseIn)
            tween.curve = curve;
        const float target = at[axis] + by[axis];
        tween.target = target;
        if (duration > 0) {
            // Move copies tween.value straight into the position, so it has to match the present
            // coordinate here or the actor would jump.
            tween.start = tween.value;
            tween.elapsed = 0;
        } else {
            tween.value = tween.start = target;
        }
        tween.duration = uint32_t(duration > 0 ? duration : 0);
        tween.speed = 1.0f;
    }
}

// Plays a motion while sliding the actor by an offset given relative to its facing. The tween has
// to be started second, because PlayMotion cancels any tween.
bool Actor::PlayMotionWithOffset(int32_t motion, float side, float forward, bool loop)
{
    const bool played = PlayMotion(motion, loop, 0, true, 1.0f);
    const int32_t step = SinTableStep(rotation.y);
    const float sine = SinTableAtStep(step);
    // The cosine is the sine a quarter turn, or 1024 steps, further on. At yaw 0 side goes to x
    // and forward to z; after a quarter turn forward goes to x and side to negative z.
    const float cosine = SinTableAtStep(step + 1024);
    const Vec3 offset = {side * cosine + forward * sine, 0.0f, forward * cosine - side * sine};
    // The frame count in hundredths: the tween counts the motion's length in game time.
    StartMoveTween(offset, TruncToInt32(GetMotionFrameCount(motion) * 100.0f), GcTween::kLinear);
    return played;
}

// Runs the actor's movement for a frame in a fixed order: knock-back, tweens, the model step of
// the player and bosses, root motion, jumps, then the push-apart. Later steps work on the position
// left by earlier ones, so a running tween overwrites what knock-back did on its axis.
bool Actor::Move()
{
    const MiniDemoView demo = CurrentMiniDemo();
    ManagedPlayer* player = Player();
    // The held state is the player's, yet it is tested for whichever actor is moving, so it stops
    // the others too.
    if (demo.warps || (player != nullptr && player->InHeldState()))
        return true;

    StepKnockback();

    float scale = GameTimeScale();
    const ActorManager* manager = ActorManager::Instance();
    // While both slow motions run, the player's motions 32 and 33 keep their tweens at unscaled
    // speed.
    if (kind == kKindPlayer && manager != nullptr && manager->slowMotionLeft > 0 && manager->slowMotion2Left > 0 &&
        (motionId == 32 || motionId == 33))
        scale = 1.0f;
    float* axes[3] = {&position.x, &position.y, &position.z};
    for (int32_t axis = 0; axis < 3; ++axis) {
        GcTween& tween = moveTween[axis];
        if (!tween.IsMoving())
            continue;
        *axes[axis] = tween.value;
        // A negative product is not passed on; the tween then keeps its former speed.
        if (motionSpeedFactor * scale >= 0.0f)
            tween.speed = motionSpeedFactor * scale;
        tween.Update();
    }

    Model* second = nullptr;
    if (kind == kKindPlayer && player != nullptr) {
        second = player->SecondModelInUse();
        if (player->DrawSwitch()) {
            if (model != nullptr)
                model->UpdateMotion(-1.0f, nullptr);
            if (second != nullptr)
                second->UpdateMotion(-1.0f, nullptr);
        }
    } else if (IsBossKind(kind) && model != nullptr) {
        model->UpdateMotion(-1.0f, nullptr);
    }

    // Frames still pending mean the motion has yet to be stepped by UpdateLate, which sets the
    // count back to zero.
    if (pendingMotionFrames == 0)
        ApplyRootMotion(second);

    // Jumps, once per elapsed frame.
    const int32_t frames = GameFrameStep > 0 ? GameFrameStep : 1;
    const float slotScale = FirstSlotSpeed(model);
    for (int32_t frame = 0; frame < frames; ++frame) {
        // For character 1 the jump moves position.y itself, and nothing in this branch ends it on
        // landing; it only zeroes the speed when not airborne or the stage is not ready.
        if (kind == kKindPlayer && PlayerCharacter() == 1) {
            MainStagePort* stage = MainPortSet.stage;
            if (knockback.airborne != 0 && stage != nullptr && stage->IsStageReady()) {
                position.y += slotScale * knockback.jumpSpeed * 0.5f;
                knockback.jumpSpeed -= knockback.gravity * slotScale * 0.5f;
            } else {
                knockback.jumpSpeed = 0.0f;
            }
            continue;
        }
        // Other actors jump in airHeight, with position.y as the floor. At slot speed 1, a
        // jumpSpeed of 4 and gravity of 1 raise the height by 2 and leave a speed of 3.5. Reaching
        // the floor ends the jump and the remaining frames.
        knockback.airHeight += slotScale * knockback.jumpSpeed * 0.5f;
        if (knockback.airHeight <= position.y || knockback.airborne == 0) {
            knockback.airHeight = position.y;
            knockback.airborne = 0;
            knockback.jumpSpeed = 0.0f;
            break;
        }
        knockback.jumpSpeed -= slotScale * knockback.gravity * 0.5f;
    }

    if (!demo.exists || demo.finished)
        TouchPlayer(this);
    if (kind == kKindPlayer && player != nullptr)
        player->StepBikeDismount();
    return true;
}

// Adds the motion's own travel to the position. A second model that is playing takes over
// completely, and the first model's travel and turn are then ignored.
void Actor::ApplyRootMotion(Model* second)
{
    if (second != nullptr && second->IsMotionPlaying(0)) {
        Vec4 velocity;
        second->GetRootMotionVelocity(velocity);
        position.x += velocity.x;
        position.y += velocity.y;
        position.z += velocity.z;
        return;
    }
    ManagedPlayer* player = Player();
    if (model == nullptr || player == nullptr || !model->IsMotionPlaying(0))
        return;
    const int32_t character = PlayerCharacter();
    if (kind == kKindPlayer && motionId == kPlayerMotionRiding && character == 1)
        return;
    Vec4 velocity;
    if (model->GetRootMotionVelocity(velocity)) {
        const Vec3 v = {velocity.x, velocity.y, velocity.z};
        // The first matching case decides. A held actor is placed by the player and does not use
        // its own travel, and the flat case drops the vertical part.
        if (character == 0 && player->IsHeldActor(this)) {
            player->PlaceHeldActor(this);
        } else if (kind == kKindPlayer && player->IsHoldingActor()) {
            player->AddHoldMotion(v);
            position.x += v.x;
            position.y += v.y;
            position.z += v.z;
        } else if (kind == kKindPlayer && player->TakesFlatRootMotion()) {
            position.x += v.x;
            position.z += v.z;
        } else if (kind == kKindPlayer && player->GrabsCloseTarget(kGrabReachSquared)) {
            // The grab holds the player where it caught its target.
        } else {
            position.x += v.x;
            position.y += v.y;
            position.z += v.z;
        }
    }
    Vec4 turn;
    // The turn is added even when the cases above left the position alone.
    if (UsesRootRotation() && model->GetRootMotionRotationDelta(turn))
        rotation.y += turn.y;
}

// Places the actor, its model and its body capsule together. Only the capsule is lowered by drop:
// at height 10 with a drop of 8 its centre is at 2. With home 1 the resolved and previous
// positions follow, so no travel shows between them and the new place.
void Actor::SetPosition(const Vec3& at, uint8_t home, float drop)
{
    bodyCapsule.capsule.centre = at;
    position = at;
    if (home == 1)
        resolvedPosition = prevPosition = at;
    if (model != nullptr)
        model->SetPosition(at.x, at.y, at.z);
    bodyCapsule.capsule.centre.y -= drop;
    // A tween still running would pull the actor back to its old path at the next Move.
    CancelMoveTween();
    positionSet = 1;
}

// Uses the height in at as given, without asking for the ground. The bone reset is requested after
// the model has been moved, and the camera snaps only for the player and only when cameraFlag is
// set.
void Actor::SetPositionOnGround(const Vec3& at, uint8_t cameraFlag)
{
    SetPosition(at, 1, 8.0f);
    Model* shown = GetShownModel();
    if (shown != nullptr)
        shown->RequestBoneReset();
    if (kind == kKindPlayer && cameraFlag != 0 && ActorPortSet.playerCamera != nullptr)
        ActorPortSet.playerCamera->SnapPlayerCamera();
}

// Pushes this actor and the player apart, then moves a grunt or boss clear of the other solid
// actors. True means that second pass ran, not that anything touched.
bool Actor::TouchPlayer(Actor* self)
{
    (void)self; // the actor itself, as every caller passes it
    ManagedPlayer* player = Player();
    Actor* playerActor = player != nullptr ? player->AsActor() : nullptr;
    if (playerActor == nullptr || playerActor == this || (flags & kActorSolid) == 0 ||
        (IsGruntKind(kind) && motionId >= 36 && motionId <= 39) || (flags & kActorImmovable) != 0)
        return false;
    const MiniDemoView demo = CurrentMiniDemo();
    if (demo.exists && !demo.finished)
        return false;
    const float reach = playerActor->bodyRadius + bodyRadius;
    const float distance = Geometry::Distance(playerActor->position, position);
    if (distance < reach) {
        // The angle points from this actor to the player. With an overlap of 10 the player moves
        // 10 along it and this actor 7 the other way; an immovable player stays put. At identical
        // positions atan2 gives 0, so the player goes towards +Z.
        const float angle = std::atan2(playerActor->position.x - position.x, playerActor->position.z - position.z);
        if ((playerActor->flags & kActorImmovable) == 0)
            PushAlong(playerActor->position, angle, reach - distance);
        PushAlong(position, WrapAngleOnce(angle + kPi), kPushShare * (reach - distance));
    }
    if (!IsGruntKind(kind) && !IsBossKind(kind))
        return false;
    // Only this actor moves here; the other one gives way in its own call if it is a grunt or
    // boss. Each push starts from the position the previous one left.
    for (Actor* other = ActorList::First(); other != nullptr; other = ActorList::Next(other)) {
        if (other == this || (other->flags & kActorSolid) == 0 || other->kind == kKindPlayer ||
            player->IsEmbeddedPartner(other))
            continue;
        const float otherReach = other->bodyRadius + bodyRadius;
        const float apart = Geometry::Distance(other->position, position);
        if (apart < otherReach)
            PushAlong(position, std::atan2(position.x - other->position.x, position.z - other->position.z),
                      kPushShare * (otherReach - apart));
    }
    return true;
}
