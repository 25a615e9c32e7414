/*
 * Flies a thrown bomb from launch to blast. Create sets the velocity, and each running update
 * applies gravity, moves the bomb and tests the stretch just flown, from previous to position,
 * against the stage. That test and the owner's sphere test both end in Explode, which only
 * requests the kill; the task itself goes at the start of a later update.
 */
#include "game2/chrfx/Bom.h"

#include <cmath>

#include "game2/chrfx/ProjectileParts.h"
#include "game2/effect/Explosion.h"
#include "game2/model/Model.h"
#include "game2/model/VectorAngles.h"

namespace {

constexpr uint32_t kStageSkipMask = 0xFFFFFFFDu;

} // namespace

Bom* Bom::Create(const Vec3& from, const Vec3& target)
{
    Bom* bomb = new Bom();
    bomb->start = from;
    bomb->targetPoint = target;
    bomb->position = bomb->previous = from;
    bomb->exploded = 0;
    const EffectImage image = FindEffectImage("obj0404.GM2");
    bomb->model = CreateProjectileModel(image.data, image.size, 1);
    // The offset itself rather than its unit vector times its length, which a target on the start point
    // would turn into 0/0.
    const Vec3 offset = {target.x - from.x, target.y - from.y, target.z - from.z};
    // The horizontal speed is a fixed share of the offset, so the bomb needs 1 / 0.01875, about 53
    // updates, to draw level with the target; one 160 units away gives 3 units an update. The
    // target's height plays no part: by then the bomb is about 150 units below its start.
    bomb->velocity = {offset.x * kReach, kRiseSpeed, offset.z * kReach};
    const Vec3 unit = ProjectileUnitOr(offset, 0.0f);
    bomb->yaw = Vec2ToYaw(Vec4{unit.x, unit.y, unit.z, 0.0f});
    PlaceProjectileModel(bomb->model, bomb->position, {0.0f, bomb->yaw, 0.0f});
    bomb->clock.flags |= EffectClock::kRunning;
    PlayProjectileSound(kThrowSound, bomb->position);
    return bomb;
}

bool Bom::HitTestSphere(float radius, const Vec3& centre)
{
    const Vec3 d = {centre.x - position.x, centre.y - position.y, centre.z - position.z};
    if (!(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < radius + 3.0f))
        return false;
    Explode();
    return true;
}

void Bom::Update()
{
    if (!BeginStandardUpdate())
        return;
    clock.Advance();
    velocity.y -= kGravity;
    previous = position;
    position = {position.x + velocity.x, position.y + velocity.y, position.z + velocity.z};
    tumble += kSpin;
    PlaceProjectileModel(model, position, {tumble, yaw, 0.0f});
    TestStage();
    if (model != nullptr)
        model->UpdateMatrices(nullptr, false);
}

void Bom::TestStage()
{
    GcHitRecord hit{};
    if (!ProjectileStageHit(previous, position, kStageSkipMask, &hit))
        return;
    const Vec3 along = {hit.point.x - previous.x, hit.point.y - previous.y, hit.point.z - previous.z};
    // A hit 10000 units or more from the previous position is ignored, and the negated comparison
    // also turns away a distance that is not a number.
    if (!(along.x * along.x + along.y * along.y + along.z * along.z < 100000000.0f))
        return;
    const Vec3 travel = ProjectileUnitOr({position.x - previous.x, position.y - previous.y, position.z - previous.z},
                                         yaw);
    // Must come before Explode, which puts the blast and the sound at position.
    position = {hit.point.x - travel.x * kBackOff, hit.point.y - travel.y * kBackOff,
                hit.point.z - travel.z * kBackOff};
    Explode();
}

void Bom::Explode()
{
    // Keeps Draw from showing the model between the blast and the kill.
    exploded = 1;
    Explosion::Spawn(position, 1, 60.0f, kProjectileBlastColour, 12, 15, 1.0f, 1);
    PlayProjectileSound(kExplosionSound, position);
    killRequest = 1;
}

void Bom::Draw()
{
    if ((clock.flags & EffectClock::kVisible) != 0 && exploded == 0 && model != nullptr)
        model->Draw(false, false, nullptr);
}

void Bom::OnKill()
{
    if (model != nullptr)
        Model::Release(model);
    model = nullptr;
}
