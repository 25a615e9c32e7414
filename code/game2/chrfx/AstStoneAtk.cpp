/*
 * Carries a stone from its rise to its flight, driven by one frame counter and by which motion is
 * current. Create sets it up and runs an update at once; from then on Update calls Rise until
 * Launch fixes the direction, and afterwards moves the stone along that line. Each update keeps
 * the position it started from in previous, and both hit tests sweep from there to position.
 * killRequest serves here as the mark of a spent stone, so Update does not act on it.
 */
#include "game2/chrfx/AstStoneAtk.h"

#include "game2/actor/Actor.h"
#include "game2/actor/ActorParts.h"
#include "game2/camera/CameraShake.h"
#include "game2/chrfx/ProjectileParts.h"
#include "game2/effect/EffectServices.h"
#include "game2/effect/EffectTask.h"
#include "game2/effect/Explosion.h"
#include "game2/effect/NoGuard.h"
#include "game2/effect/PowerFlash.h"
#include "game2/model/Model.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

constexpr uint32_t kGlowColour = 0xFF96FFFFu;
constexpr int32_t kGlowFrames = 40;
constexpr float kMotionBlend = 0.2f;
// A squared distance, so the stone counts as at its target within about 3.16 units.
constexpr float kNearTargetSquared = 10.0f;
// Colour RGBA (200, 200, 135, 80), then the emitter's values in its order.
const ActorDustParameters kDust = {0xC8C88750u, {1.0f, -0.03f, 18.0f, 0.01f, 0.02f}, 1, 0, 20, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};

} // namespace

AstStoneAtk* AstStoneAtk::Create(const Vec3& at, const Vec3* aimAt, int32_t index, Actor* boss)
{
    AstStoneAtk* stone = new AstStoneAtk();
    // The gather effect is handed the address of position, which gets its value only further down.
    // The address belongs to this stone, and OnKill kills the effect along with it.
    stone->gather = NoGuard::Create(&stone->position);
    stone->gatherHandle = TaskHandle(stone->gather);
    PlayProjectileSound(kCreateSound, at);
    stone->position = stone->previous = at;
    stone->target = aimAt;
    stone->owner = boss;
    stone->modelIndex = index;
    stone->model = CreateProjectileModelAt(ProjectileResourceTable("EFFECT_STONE_ATTACK_MODEL"), index, 1);
    stone->motions[0] = CreateProjectileMotionAt(ProjectileResourceTable("EFFECT_STONE_ATTACK_MOTION_IN"), index);
    stone->motions[1] = CreateProjectileMotionAt(ProjectileResourceTable("EFFECT_STONE_ATTACK_MOTION_LOOP"), index);
    stone->PlayMotion(0, false);
    // Places the model and works out its matrices before Create hands the stone back.
    stone->Update();
    return stone;
}

void AstStoneAtk::PlayMotion(int32_t index, bool loop)
{
    if (model != nullptr && motions[index] != nullptr) {
        model->PlayMotion(kMotionBlend, motions[index], 0, true);
        model->SetMotionLoop(loop, 0);
        model->SetMotionFrame(0, 0.0f, false);
    }
    // Set even when the model or motion is absent: Rise steers by this index, so a missing motion
    // does not hold the stone in its first stage.
    motionIndex = index;
}

bool AstStoneAtk::HitTestSphere(const Vec3& centre, float radius, Vec3* hitPoint)
{
    // A stone that is rising or already spent hits nothing, so one stone gives at most one impact,
    // whether on a sphere or on the stage.
    if (killRequest != 0 || phase != kFlying)
        return false;
    Vec3 point;
    if (!ProjectileHitsSphere(previous, position, centre, radius, &point))
        return false;
    Impact(point);
    killRequest = 1;
    if (hitPoint != nullptr)
        *hitPoint = point;
    return true;
}

void AstStoneAtk::Impact(const Vec3& point)
{
    Explosion::Spawn(point, 0, 60.0f, kProjectileBlastColour, 12, 15, 1.0f, 0);
    for (int32_t sound : kImpactSounds)
        PlayProjectileSound(sound, point);
}

void AstStoneAtk::Update()
{
    frameCounter += GameFrame.frames;
    if (model == nullptr || !EffectCanUpdate())
        return;
    GameSoundSlots* sounds = GetGameSoundSlots();
    if (riseSound != 0 && sounds != nullptr)
        sounds->SetPosition(riseSound, position.x, position.y, position.z);
    // Must come before the move: the hit tests sweep the stretch between the two points, so a thin
    // obstacle crossed within one update is still met.
    previous = position;
    if (phase == kRising) {
        Rise();
    } else {
        // Velocity is per frame. A direction of (0.6, 0, 0.8) gives (3, 0, 4), and an update of
        // two frames moves the stone by (6, 0, 8).
        velocity = {direction.x * kSpeed, direction.y * kSpeed, direction.z * kSpeed};
        const float frames = GameFrame.framesAsFloat;
        position = {position.x + velocity.x * frames, position.y + velocity.y * frames,
                    position.z + velocity.z * frames};
        if (target != nullptr) {
            const Vec3 d = {position.x - target->x, position.y - target->y, position.z - target->z};
            // Passing through the target point: the rest of this update is skipped.
            if (d.x * d.x + d.y * d.y + d.z * d.z < kNearTargetSquared)
                return;
        }
    }
    // The dust is placed at the model's position, which is moved only below, so it appears where
    // the stone was last placed.
    EmitDust();
    TestStage();
    model->SetPosition(position.x, position.y, position.z);
    model->UpdateMotion(-1.0f, nullptr);
    model->UpdateMatrices(nullptr, false);
    // The counter restarts with the loop motion. At one frame an update a launch at 61 leaves 540
    // updates of flight, or 2700 units, before the stone ends.
    if (frameCounter > kFrameLimit)
        Kill();
}

void AstStoneAtk::Rise()
{
    if (CameraShakeLink* shake = GetCameraShakeLink())
        shake->StartShake(2, 1.0f);
    GameSoundSlots* sounds = GetGameSoundSlots();
    // An invalid handle means the sound has ended, so it is started again for as long as the stone
    // rises.
    if (sounds != nullptr && (riseSound == 0 || !sounds->IsValid(riseSound)))
        riseSound = sounds->Play3D(kRiseSound, 0, position.x, position.y, position.z);
    const bool inPlays = model->IsMotionPlaying(0);
    Vec4 rootMove{};
    if (inPlays && model->GetRootMotionVelocity(rootMove))
        position = {position.x + rootMove.x, position.y + rootMove.y, position.z + rootMove.z};
    // Read from the value taken above, so the last root movement and the change of motion never
    // fall in the same update. The counter restarts here because the stages below are timed from
    // the loop motion's start.
    if (!inPlays && motionIndex == 0) {
        PlayMotion(1, true);
        frameCounter = 0;
    }
    if (motionIndex != 1)
        return;
    if (frameCounter < kGatherFrames && gatherHandle.IsValid())
        gather->Emit();
    // At one frame an update, streaks are emitted at counts 0 to 29, the glow starts at 31 and the
    // launch follows at 61. The glowing flag keeps the glow and its sound to a single start, as
    // the count stays above 30.
    if (frameCounter > kGatherFrames && glowing == 0) {
        if (owner != nullptr)
            StartNoGuardGlow(*owner, kGlowFrames, kGlowColour);
        PlayProjectileSound(kGlowSound, position);
        glowing = 1;
    }
    if (frameCounter > kLaunchAfter)
        Launch();
}

void AstStoneAtk::Launch()
{
    phase = kFlying;
    const Vec3 aim = target != nullptr ? Vec3{target->x - position.x, target->y - position.y, target->z - position.z}
                                       : Vec3{0.0f, 0.0f, 0.0f};
    // Taken once, so a target that moves after the launch does not bend the path.
    direction = ProjectileUnitOr(aim, 0.0f);
    StopProjectileSound(riseSound);
    for (int32_t sound : kLaunchSounds)
        PlayProjectileSound(sound, position);
}

void AstStoneAtk::EmitDust()
{
    if (frameCounter % 2 == 0)
        return;
    ActorManager* manager = ActorManager::Instance();
    if (manager == nullptr || manager->smoke == nullptr)
        return;
    const Vec3 at = {model->position.x, model->position.y, model->position.z};
    GetEffectMaker().EmitAtNodes(manager->smoke, &at, 1, &kDust);
}

void AstStoneAtk::TestStage()
{
    if (killRequest != 0 || phase != kFlying)
        return;
    // On the launch update the phase is already flying but velocity is still zero, as Update sets
    // it from the next update on; there is no path to test yet.
    if (velocity.x == 0.0f && velocity.y == 0.0f && velocity.z == 0.0f)
        return;
    GcHitRecord hit{};
    if (!ProjectileStageHit(previous, position, kProjectileStageMask, &hit))
        return;
    Impact(hit.point);
    killRequest = 1;
}

void AstStoneAtk::Draw()
{
    if (model != nullptr)
        model->Draw(false, false, nullptr);
}

void AstStoneAtk::OnKill()
{
    // The model is released before the motions it may still be playing.
    if (model != nullptr)
        Model::Release(model);
    model = nullptr;
    for (Motion*& motion : motions) {
        ReleaseProjectileMotionLater(motion);
        motion = nullptr;
    }
    StopProjectileSound(riseSound);
    if (gatherHandle.IsValid())
        gather->Kill();
    gather = nullptr;
    gatherHandle = TaskHandle();
}
