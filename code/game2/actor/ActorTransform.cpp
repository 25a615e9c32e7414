// The actor's step after its move: the sweep against the stage, the ground type under it, the model put
// in place and turned toward the yaw, the lock-on icon's values, the blood splashes that wait on a timer,
// the body capsule, and the small per-frame steps (camera fade, ground smoke, bone effects, blade glow).
#include <cmath>
#include <cstdint>
#include <cstring>

#include "console/mtx/Quaternion.h"
#include "game2/actor/Actor.h"
#include "game2/actor/ActorModelServices.h"
#include "game2/effect/BodyEffectMaker.h"
#include "game2/effect/EffectServices.h"
#include "game2/model/Model.h"
#include "game2/player/PlayerPartNames.h"
#include "game2/stage/SurfaceAttr.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/Task.h"
#include "game2/system/util/GameScalar.h"
#include "game2/ui/BattleIcon.h"

// Keeps the last ground type read for the player. ReadGroundType leaves it alone for other kinds
// and on steps without a ground object, so it can be older than the current step.
int32_t g_currentGroundType = 0;

namespace {

constexpr float kSweepRadius = 20.0f;
constexpr float kSecondCharacterSweepRadius = 15.0f;
constexpr float kOtherSteering = 0.25f;
constexpr float kBloodDrop = 0.6f;
constexpr float kShotgunReach = 50.0f;
// The reach used once the look is already on. An actor 52 units away therefore keeps a look that
// is on, but does not switch on one that is off.
constexpr float kShotgunWideReach = 55.0f;
constexpr float kShotgunAimHeight = 16.5f;
constexpr int32_t kSmokeParticles = 6;
constexpr int32_t kSmokeMode = 3;
constexpr int32_t kBikeStages[] = {41, 46, 72};

int32_t StageNumber()
{
    MainStagePort* stage = MainPortSet.stage;
    // No stage port gives -1, which matches no bike stage, so the player then takes the ordinary
    // sweep.
    return stage != nullptr ? stage->StageNumber() : -1;
}

bool IsBikeStage(int32_t stage)
{
    for (int32_t bikeStage : kBikeStages)
        if (stage == bikeStage)
            return true;
    return false;
}

// The value's whole part as the 16-bit integer it is shown as, saturated rather than wrapped.
float Truncate16(float value)
{
    // The test is negated so that a NaN enters this branch too; it becomes 0, while -32768 and
    // anything lower becomes -32768.
    if (!(value > -32768.0f))
        return value != value ? 0.0f : -32768.0f;
    if (value >= 32767.0f)
        return 32767.0f;
    // The cast drops the fraction toward zero (12.9 gives 12, -0.9 gives 0). The bounds must come
    // first, because converting a float that does not fit the integer is undefined.
    return float(int32_t(value));
}

float YawOf(const Quat& q)
{
    // Heading about the vertical axis only. With w = y = 0.7071 and x = z = 0 this is atan2(1, 0),
    // a quarter turn.
    return std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
}

// The foot-event groups of the ground smoke: the three events of each group.
constexpr int32_t kSmokeEvents[5][3] = {
    {551, 730, 783}, {552, 731, 784}, {553, 732, 785}, {554, 733, 786}, {555, 734, 787},
};

// The smoke colour of an event group on a ground type; 0 for none (grounds outside 0 to 11). Ground 11
// takes the first column that names it.
uint32_t SmokeColour(int32_t group, int32_t ground)
{
    if (ground < 0 || ground > 11)
        return 0;
    switch (group) {
    case 0:
        if (ground == 3 || ground == 11)
            return 0x0C202A2Du;
        // Within a group the ground changes only the top byte: group 0 gives 0x06, 0x08 or 0x0C
        // over the same lower three bytes.
        return ground == 7 ? 0x06202A2Du : 0x08202A2Du;
    case 1:
        if (ground == 6 || ground == 11)
            return 0x40202A2Du;
        return ground == 7 || ground == 8 ? 0x18202A2Du : 0x20202A2Du;
    case 2:
    case 3:
        return ground == 6 || ground == 11 ? 0x8A40545Au : 0x6840545Au;
    default:
        return ground == 6 || ground == 11 ? 0x6040545Au : 0x4040545Au;
    }
}

// Finds the row that holds the event: 785 gives 2, and an unlisted event gives -1. Callers must
// test for -1 first, since SmokeColour's default branch would still answer it with a colour.
int32_t SmokeGroup(int32_t event)
{
    for (int32_t group = 0; group < 5; ++group)
        for (int32_t candidate : kSmokeEvents[group])
            if (event == candidate)
                return group;
    return -1;
}

bool IsShotgunKind(int32_t kind)
{
    return kind == 44 || (kind >= 47 && kind <= 61);
}

} // namespace

// The order matters. The sweep settles the position and ground contact, ReadGroundType turns that
// contact into the type the smoke uses, and PlaceModel puts the settled position into the model
// before the blade tips are read.
bool Actor::UpdateCollisionAndTransform()
{
    ManagedPlayer* player = Player();
    UpdateBoneTargets();
    if (player != nullptr && player->InHeldState()) {
        // A held player skips the sweep and the placing, but on a bike its bone effects still get
        // their set-up.
        if (kind == kKindPlayer && player->RidesBike())
            UpdateBoneEffects();
        return true;
    }
    if (kind == kKindPlayer && player != nullptr)
        CollidePlayer(*player);
    else
        CollideWithGeometry(kSweepRadius);
    ReadGroundType();
    UpdateMotionSpeed();
    PlaceModel();
    FindBladeTips();
    if (battleIcon != nullptr)
        battleIcon->SetValues(gauge, Truncate16(life), Truncate16(maxLife), iconCount);
    StepBloodNodes();
    PlaceBodyCapsule();
    UpdateCameraFade();
    SpawnGroundSmoke();
    UpdateBoneEffects();
    UpdateBladeGlow();
    return true;
}

void Actor::CollidePlayer(ManagedPlayer& player)
{
    // StepBikeCollision is asked only on a bike stage, and when it returns true it replaces the
    // ordinary sweep. In every other case PrepareCollision runs just before the sweep.
    if (!IsBikeStage(StageNumber()) || !player.StepBikeCollision()) {
        player.PrepareCollision();
        CollideWithGeometry(PlayerCharacter() == 1 ? kSecondCharacterSweepRadius : kSweepRadius);
    }
    // A moving floor section carries the player at its height, whatever the stage's ground below says.
    if (const float floor = player.FloorHeightOverride(); floor != 0.0f)
        position.y = resolvedPosition.y = floor;
    player.UpdateTimeScale();
}

void Actor::ReadGroundType()
{
    // Without a ground object the last ground type, damper output and shade all stay as they were.
    if (groundObject == nullptr)
        return;
    SurfaceAttr surface;
    if (groundContact.material != nullptr)
        SurfaceAttr::ParseMaterialName(surface, groundContact.material);
    // A surface kind of -1 means that none was found and counts as ground 0.
    int32_t type = surface.kind == -1 ? 0 : surface.kind;
    const ManagedPlayer* player = Player();
    if (kind == kKindPlayer && player != nullptr) {
        const int32_t forced = player->GroundTypeOverride();
        // Only a negative override means none; 0 is a real ground type and replaces the one from
        // the material.
        if (forced >= 0)
            type = forced;
        g_currentGroundType = type;
    }
    groundType = type;
    ActorModelServices& services = GetActorModelServices();
    // The damper is stepped in seconds, elapsed frames times the length of a frame, so its pace
    // does not depend on the frame rate.
    damperOutput = damper.Step(surface.scale, GameFrame.framesAsFloat * GameFrame.secondsPerFrame);
    if (Model* shaded = GetActiveModel()) {
        damperModel = shaded;
        services.ApplySurfaceShade(*shaded, damperOutput);
    }
    if (kind != kKindPlayer && model != nullptr)
        services.SetGroundType(*model, type);
}

void Actor::PlaceModel()
{
    if (model == nullptr)
        return;
    const bool secondCharacter = kind == kKindPlayer && PlayerCharacter() == 1;
    float height = position.y;
    // The knockback height can only raise the model: at position 10 an air height of 14 draws it
    // at 14, and one of 6 leaves it at 10. The actor's own position is not changed.
    if (!secondCharacter && knockback.airborne != 0 && knockback.airHeight > height)
        height = knockback.airHeight;
    model->SetPosition(position.x, height + modelYOffset, position.z);

    const ManagedPlayer* player = Player();
    const float rate = kind == kKindPlayer && player != nullptr ? player->GetSteeringRate() : kOtherSteering;
    Quat target;
    const Vec3 up = {0.0f, 1.0f, 0.0f};
    QuatFromAxisAngle(&target, &up, rotation.y);
    // A fresh actor has no orientation yet: it faces its yaw at once.
    const float length = orientation.x * orientation.x + orientation.y * orientation.y +
                         orientation.z * orientation.z + orientation.w * orientation.w;
    // The squared length tells an unset, near-zero quaternion from a real one; there is no
    // direction in it to turn from.
    if (length < 1e-5f) {
        orientation = target;
    } else {
        Quat turned;
        QuatSlerp(&orientation, &target, ChaseShare(rate, GameFrame.framesAsFloat), &turned);
        // The slerp result goes through a local and is normalized back into orientation, so
        // rounding does not build up from step to step.
        QuatNormalize(&turned, &orientation);
    }
    // Pitch and roll are taken directly, while the yaw comes from the smoothed orientation, so the
    // drawn heading trails rotation.y during a turn.
    model->SetRotation(rotation.x, YawOf(orientation), rotation.z);

    if (kind == kKindPlayer) {
        model->UpdateMatrices(nullptr, false);
        if ((flags & kActorSecondModelShown) != 0 && subModel != nullptr) {
            // The second model takes the plain position and yaw, without modelYOffset, the
            // knockback height or the smoothed turn.
            subModel->SetPosition(position.x, position.y, position.z);
            subModel->SetRotation(rotation.x, rotation.y, rotation.z);
            ActorModelServices& services = GetActorModelServices();
            if (!services.BoneEffectsReady(*subModel))
                services.SetUpBoneEffects(*subModel, "TGR10", 1);
        }
    } else if (IsBossKind(kind)) {
        model->UpdateMatrices(nullptr, false);
    } else {
        // Other kinds do not update their matrices here; they add up what is owed. Three steps at
        // motion speed 0.5 leave 3 frames and a time of 1.5, and a model without a motion counts 1
        // per step.
        pendingMotionFrames += 1;
        pendingMotionTime += model->GetCurrentMotion() != nullptr ? model->GetMotionSpeed(0) : 1.0f;
    }
}

// An entry with a node but no effect waits for its timer and then spawns its splash. An entry that
// already has an effect only runs its timer down and never spawns again while the pointer is set.
void Actor::StepBloodNodes()
{
    // Timers count hundredths of a frame, so 1.5 elapsed frames take off 150.
    const int32_t elapsed = int32_t(GameFrame.framesAsFloat * 100.0f);
    for (ActorBloodNode& entry : bloodNodes) {
        if (entry.effect != nullptr) {
            if (entry.timer > 0)
                entry.timer -= elapsed;
            continue;
        }
        if (entry.node == nullptr)
            continue;
        if (entry.timer > 0)
            entry.timer -= elapsed;
        // The timer is tested again after the subtraction, so an entry that runs out in this step
        // spawns in this step.
        if (entry.timer > 0)
            continue;
        ManagedPlayer* player = Player();
        if (kind == kKindPlayer && player != nullptr)
            player->SetBloodScale(1.0f);
        Model* source = kind == kKindPlayer ? model : subModel;
        // If no effect comes back, the node stays and the timer is 0, so the next step tries
        // again.
        entry.effect = GetBodyEffectMaker().SpawnBloodAtNode(source, entry.node, position.y - kBloodDrop, 1.0f);
        entry.effectSerial = entry.effect != nullptr ? entry.effect->serial : 0;
        entry.timer = 0;
    }
}

void Actor::PlaceBodyCapsule()
{
    Capsule& capsule = bodyCapsule.capsule;
    const float lowered = kind == kKindPlayer && PlayerCharacter() == 1 ? 3.0f : 8.0f;
    // For an upright capsule this puts the lower end exactly the lowered amount below the
    // position: with radius 5, half length 6 and 8 lowered, the centre is at +3 and the bottom at
    // 3 - 6 - 5 = -8.
    capsule.centre = {position.x, position.y + capsule.radius + capsule.direction.y * capsule.halfLength - lowered,
                      position.z};
}

void Actor::SpawnGroundSmoke()
{
    Model* shown = model;
    if (shown == nullptr)
        return;
    int32_t count = 0;
    const int32_t* events = shown->GetMotionSoundList(count);
    EffectMaker& effects = GetEffectMaker();
    for (int32_t i = 0; events != nullptr && i < count; ++i) {
        const int32_t group = SmokeGroup(events[i]);
        const uint32_t colour = group >= 0 ? SmokeColour(group, groundType) : 0;
        // Events outside the table and grounds without a colour stop here, before a smoke task is
        // created for them.
        if (colour == 0)
            continue;
        Task* smoke = effects.CreateSmoke(kSmokeParticles, kSmokeMode);
        if (smoke != nullptr)
            effects.EmitSmoke(smoke, position, Vec3{0.0f, 1.0f, -0.75f}, Vec3{170.0f, 360.0f, 170.0f}, colour);
    }
}

void Actor::UpdateBoneTargets()
{
    // An actor with a sub model is left out, here and in UpdateBoneEffects.
    if (subModel != nullptr || model == nullptr)
        return;
    ActorModelServices& services = GetActorModelServices();
    const char* motionName = GetMotionName();
    services.SetMotionName(*model, motionName);
    const ManagedPlayer* player = Player();
    if (!IsShotgunKind(kind) || std::strncmp(name, "SHG0", 4) != 0 || player == nullptr)
        return;
    const Vec3 target = player->Position();
    // The distance is taken on the ground plane, so a height difference does not count.
    const float dx = target.x - position.x, dz = target.z - position.z;
    // The current state has to be read before the switches below change it, since it picks which
    // reach applies.
    const float reach = services.BoneEffectsWide(*model) ? kShotgunWideReach : kShotgunReach;
    if (dx * dx + dz * dz < reach * reach) {
        // Motion names carry their file extension: the aimed shots are matched up to it.
        static const char* const kAimedShots[] = {"SHGA00300", "SHGA01201"};
        const bool aimedShot = NameListContains(motionName, 2, kAimedShots);
        services.SetBoneEffectMode(*model, aimedShot ? 3 : 2);
        services.SwitchBoneEffects(*model, true, true);
        services.AimBoneEffects(*model, Vec3{target.x, target.y + kShotgunAimHeight, target.z});
    } else {
        services.SwitchBoneEffects(*model, false, false);
    }
}

// Sets the effects up once: after that the ready test returns early. Only a common object acts on
// the redraw answer.
void Actor::UpdateBoneEffects()
{
    if (subModel != nullptr || model == nullptr)
        return;
    ActorModelServices& services = GetActorModelServices();
    if (services.BoneEffectsReady(*model))
        return;
    const bool redraw = services.SetUpBoneEffects(*model, name, kind);
    if (kind == kKindCommonObject && redraw)
        OnBoneEffectsRedraw();
}

void Actor::SetBoneEffectMode(int32_t mode)
{
    if (Model* active = GetActiveModel())
        GetActorModelServices().SetBoneEffectMode(*active, mode);
}

void Actor::SwitchBoneEffects(bool on)
{
    if (Model* active = GetActiveModel())
        GetActorModelServices().SwitchBoneEffects(*active, on, on);
}

int32_t Actor::GetBoneEffectState()
{
    Model* active = GetActiveModel();
    return active != nullptr ? GetActorModelServices().BoneEffectState(*active) : 0;
}

void Actor::SetBoneEffectSwitch(bool on)
{
    // The leg switch goes to the shown model, unlike the three calls above, which use the active
    // one.
    if (Model* shown = GetShownModel())
        GetActorModelServices().SetLegBoneEffects(*shown, on);
}
