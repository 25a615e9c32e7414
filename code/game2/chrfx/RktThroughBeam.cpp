/*
 * Flies a beam model in a straight line, sweeping its tip through the stage and, when the owner
 * asks, against a sphere. Create places the model and hangs a laser between two of its nodes.
 * Update fixes the direction once, then saves the old tip, moves, places the model and tests the
 * stage, in that order. The phase runs from aiming through flying to finishing, and both hit tests
 * work only while flying. Pinning goes straight to finishing and sets fixed, which turns
 * PlaceModel and the stage test off.
 */
#include "game2/chrfx/RktThroughBeam.h"

#include <cmath>

#include "console/mtx/Mtx34.h"
#include "game2/actor/Actor.h"
#include "game2/actor/CommonCharacter.h"
#include "game2/chrfx/ProjectileParts.h"
#include "game2/effect/EffectTask.h"
#include "game2/effect/Smoke.h"
#include "game2/effect/SwordLaser.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/model/VectorAngles.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/main/GameSystem.h"

namespace {

constexpr float kTilt = 0.3490658f;
constexpr uint32_t kLaserColour = 0xFFB7F6FFu;
// Red 30, green 101, blue 164, alpha 178.
constexpr uint32_t kSmokeColour = 0x1E65A4B2u;
const SwordLaserParams kLaserParams = {{60, 52, 1, 40, 255, 5, 500, 1000, 128, 255, 128, 0}};

Vec3 NodePosition(const ModelNode* node, const Vec3& otherwise)
{
    if (node == nullptr)
        return otherwise;
    // The translation is the last column of the world matrix, so it is only as fresh as the
    // model's last matrix rebuild.
    return {node->world.m[0][3], node->world.m[1][3], node->world.m[2][3]};
}

} // namespace

RktThroughBeam* RktThroughBeam::Create(const Vec3& at, const Vec3* aimAt)
{
    RktThroughBeam* beam = new RktThroughBeam();
    beam->position = beam->previous = at;
    beam->target = aimAt;
    beam->model = CreateProjectileModelAt(ProjectileResourceTable("EFFECT_THROUGHBEAM"), 0, 0);
    ModelNode* root = beam->model != nullptr ? beam->model->firstRoot : nullptr;
    beam->tipNode = root != nullptr ? ModelNode::FindByKey(root, PackNodeName("LASERT"), true) : nullptr;
    ModelNode* baseNode = root != nullptr ? ModelNode::FindByKey(root, PackNodeName("LASERB"), true) : nullptr;
    // Placing the model first gives a real tip to copy, so the tip's sweep starts with zero length
    // and not from the origin.
    beam->PlaceModel();
    beam->previousTip = beam->tip;
    beam->laser = SwordLaser::Spawn(&kLaserParams);
    // The laser is a task of its own and can end before the beam; later code asks this handle
    // before it touches the pointer.
    beam->laserHandle = TaskHandle(beam->laser);
    if (beam->laser != nullptr) {
        beam->laser->Attach(beam->tipNode, baseNode);
        beam->laser->SetOnImmediate(1);
        beam->laser->SetAfterImages(0);
        beam->laser->SetColor(kLaserColour);
    }
    return beam;
}

void RktThroughBeam::PlaceModel()
{
    if (fixed != 0)
        return;
    if (model != nullptr) {
        model->SetPosition(position.x, position.y, position.z);
        model->SetRotation(kTilt, Vec3GetYaw(Vec4{direction.x, direction.y, direction.z, 0.0f}), 0.0f);
        model->UpdateMatrices(nullptr, false);
    }
    // Read after the rebuild above, or the tip would lag one placement behind. Without a tip node
    // the beam's own position serves.
    tip = NodePosition(tipNode, position);
}

bool RktThroughBeam::HitTestSphere(const Vec3& centre, float radius, Vec3* hitPoint)
{
    if (killRequest != 0 || phase != kFlying)
        return false;
    Vec3 point;
    // Sweeping from the old tip to the new one catches a sphere that the tip passed right through
    // within one update.
    if (!ProjectileHitsSphere(previousTip, tip, centre, radius, &point))
        return false;
    if (hitPoint != nullptr)
        *hitPoint = point;
    PlayProjectileSound(kHitSound, point);
    // Besides asking for the end, this makes the guard at the top refuse further calls, so one
    // beam hits once.
    killRequest = 1;
    return true;
}

void RktThroughBeam::PinBetween(const Vec3& base, const Vec3& tipPoint)
{
    fixed = 1;
    phase = kFinishing;
    if (laserHandle.IsValid()) {
        laser->Attach(nullptr, nullptr);
        laser->tipPoint = tipPoint;
        laser->basePoint = base;
    }
    Impact(tipPoint);
}

void RktThroughBeam::PinToMatrix(const Mtx34& matrix)
{
    placement = matrix;
    fixed = 1;
    phase = kFinishing;
    if (model != nullptr) {
        // Position and rotation are zeroed so that the base matrix alone decides where the model
        // stands.
        model->SetPosition(0.0f, 0.0f, 0.0f);
        model->SetRotation(0.0f, 0.0f, 0.0f);
        model->useBaseMatrix = 1;
        model->SetBaseMatrix(placement);
        model->UpdateMatrices(nullptr, false);
    }
}

Actor* RktThroughBeam::Impact(const Vec3& point)
{
    Smoke::Spawn(point, {0.0f, 0.5f, 0.5f}, {0.0f, 360.0f, 0.0f}, kSmokeColour, 1.0f, 6.0f, 3, 10, 0.8f, 20);
    return SpawnImpactDebris(point);
}

void RktThroughBeam::Update()
{
    if (!EffectCanUpdate())
        return;
    frameCounter += GameFrame.frames;
    if (model == nullptr)
        return;
    GameSoundSlots* sounds = GetGameSoundSlots();
    if (sound != 0 && sounds != nullptr)
        sounds->SetPosition(sound, position.x, position.y, position.z);
    // Both must be saved before the move; saved later, the sweeps would have no length.
    previous = position;
    previousTip = tip;
    // Aiming happens once, so a target that moves afterwards is not followed. With no target, or
    // one on the launch point, the beam flies along +Z. The flying step below runs in this same
    // update.
    if (phase == kAiming) {
        const Vec3 aim = target != nullptr ? Vec3{target->x - position.x, target->y - position.y, target->z - position.z}
                                           : Vec3{0.0f, 0.0f, 0.0f};
        direction = ProjectileUnitOr(aim, 0.0f);
        phase = kFlying;
    }
    if (phase == kFlying) {
        velocity = {direction.x * kSpeed, direction.y * kSpeed, direction.z * kSpeed};
        // Speed is per frame: an update that covers 2 frames moves the beam 12 units.
        const float frames = GameFrame.framesAsFloat;
        position = {position.x + velocity.x * frames, position.y + velocity.y * frames,
                    position.z + velocity.z * frames};
    } else if (phase == kFinishing) {
        finishCounter += GameFrame.frames;
        // With one frame per update, a beam that starts finishing at frame 20 asks for its end at
        // frame 111, the 91st counted.
        if (finishCounter > kFinishFrames)
            killRequest = 1;
    }
    PlaceModel();
    // False means TestStage has already called Kill, so nothing more may be done here.
    if (!TestStage())
        return;
    if (frameCounter > kFrameLimit)
        Kill();
}

bool RktThroughBeam::TestStage()
{
    if (fixed != 0 || killRequest != 0 || phase != kFlying)
        return true;
    if (velocity.x == 0.0f && velocity.y == 0.0f && velocity.z == 0.0f)
        return true;
    // The segment takes its length from the tip's move but its direction from the flight. The two
    // can differ when the model turns to its yaw on the first flying update, which swings the tip
    // sideways.
    const Vec3 along = ProjectileUnitOr(velocity, 0.0f);
    const Vec3 move = {tip.x - previousTip.x, tip.y - previousTip.y, tip.z - previousTip.z};
    const float length = std::sqrt(move.x * move.x + move.y * move.y + move.z * move.z);
    const Vec3 end = {previousTip.x + along.x * length, previousTip.y + along.y * length,
                      previousTip.z + along.z * length};
    GcHitRecord hit{};
    if (!ProjectileStageHit(previousTip, end, kProjectileStageMask, &hit))
        return true;
    if (Actor* breakable = FindBreakableByHit(hit)) {
        if (auto* object = dynamic_cast<CommonCharacter*>(breakable))
            object->ReceiveHit(kBreakDamage, -1, -1, -1, 0.0f, 0, {0.0f, 0.0f, 0.0f}, false, nullptr, 0.0f);
        killRequest = 1;
        Kill();
        return false;
    }
    PlayProjectileSound(kImpactSound, hit.point);
    Impact(hit.point);
    // Leaving the flying phase stops the movement and any further stage test, so the impact
    // happens once.
    phase = kFinishing;
    // A ceiling, with normal y -1, ends the beam like an upright wall; a slope with normal y 0.5
    // counts as floor and lets it linger.
    if (hit.plane.normal.y <= kWallNormalY) {
        Kill();
        return false;
    }
    return true;
}

void RktThroughBeam::Draw()
{
    if (model != nullptr)
        model->Draw(false, false, nullptr);
}

void RktThroughBeam::OnKill()
{
    if (model != nullptr)
        Model::Release(model);
    model = nullptr;
    // The pointer is used only while the handle still vouches for the laser.
    if (laserHandle.IsValid())
        laser->Kill();
    laser = nullptr;
    laserHandle = TaskHandle();
    StopProjectileSound(sound);
}
