/*
 * Moves a paper bullet in a straight line and tests each step's segment against the stage. Unlike
 * a shot that waits for a launch, it has the flying flag from the start, so SetUp is enough to let
 * it move. Update first builds the model's matrix from the position and the fixed orientation,
 * then handles a kill request, then steps. A stage hit, a sphere hit and old age only request the
 * kill, which a later update carries out.
 */
#include "game2/chrfx/CEWPaperBull.h"

#include "console/mtx/Mtx34.h"
#include "game2/actor/CommonObjectSpawn.h"
#include "game2/chrfx/ProjectileParts.h"
#include "game2/effect/EffectBurstParts.h"
#include "game2/effect/EffectTask.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/VectorAngles.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcDraw.h"

namespace {

// Ten degrees in radians.
constexpr float kPaperTurnBack = 0.17453292f;
constexpr float kScrapValue = 0.32f;

} // namespace

int32_t CEWPaperBull::createdCount = 0;

CEWPaperBull* CEWPaperBull::Create(const Vec3& start, const Vec3& target, const Mtx34& turn, int32_t value1,
                                   int32_t value2, float value4, float value3, float flightSpeed)
{
    CEWPaperBull* bullet = new CEWPaperBull();
    // Counted before SetUp, which reads the count for the stagger, so the first bullet gets 1 and
    // not 0.
    ++createdCount;
    bullet->flags = kInitialFlags;
    bullet->model = CreateProjectileModelAt(ProjectileResourceTable("EFFECT_PAPERBULLET"), 0, 1);
    bullet->flags |= kSetUp;
    bullet->SetUp(start, target, turn, value1, value2, value4, value3, flightSpeed);
    return bullet;
}

void CEWPaperBull::SetUp(const Vec3& start, const Vec3& target, const Mtx34& turn, int32_t value1, int32_t value2,
                         float value4, float value3, float flightSpeed)
{
    if ((flags & kSetUp) == 0)
        return;
    orientation = turn;
    hitValue1 = value1;
    hitValue2 = value2;
    hitValue3 = value3;
    hitValue4 = value4;
    age = 0.0f;
    stepFactor = 0.5f;
    const Vec3 aim = {target.x - start.x, target.y - start.y, target.z - start.z};
    yaw = Vec3GetYaw(Vec4{aim.x, aim.y, aim.z, 0.0f});
    launchPoint = position = previous = start;
    speed = flightSpeed;
    const Vec3 unit = ProjectileUnitOr(aim, yaw);
    velocity = {unit.x * speed, unit.y * speed, unit.z * speed};
    // Four successive bullets start a quarter step apart.
    const float stagger = float(createdCount % 4) * 0.25f;
    // At speed 40 successive bullets start 10, 20, 30 and 0 units ahead, where a normal update
    // moves 20. previous stays at the start, so a sphere test before the first step also covers
    // the skipped stretch.
    position = {position.x + velocity.x * stagger, position.y + velocity.y * stagger,
                position.z + velocity.z * stagger};
}

// The segment is the last step's, taken from its newer end. The kill request makes later calls
// answer false, so one bullet leaves one scrap here and hits once.
bool CEWPaperBull::HitTestSphere(float radius, const Vec3& centre, Vec3* hitPoint)
{
    if (killRequest != 0)
        return false;
    Vec3 point;
    if (!ProjectileHitsSphere(position, previous, centre, radius, &point))
        return false;
    if (hitPoint != nullptr)
        *hitPoint = point;
    LeaveScrap(point);
    PlayProjectileSound(kHitSound, centre);
    killRequest = 1;
    return true;
}

void CEWPaperBull::Reflect(const Vec3& point)
{
    if (deflected != 0)
        return;
    position = point;
    velocity = {-velocity.x, -velocity.y, -velocity.z};
    // Reversing is half a turn, less the ten degrees: 170 degrees are added. orientation is
    // untouched, so the model keeps its attitude while flying back.
    yaw += kPi - kPaperTurnBack;
    deflected = 1;
    Mtx34 turn;
    Vec3 turned;
    Mtx34MakeAxisRotation(&turn, 'y', -kPaperTurnBack);
    // The two turns go through a second vector, so input and output are never the same object.
    // Rotations keep the length, so the bullet's speed is unchanged.
    Mtx34MultVec(&turn, &velocity, &turned);
    Mtx34MakeAxisRotation(&turn, 'x', -kPaperTurnBack);
    Mtx34MultVec(&turn, &turned, &velocity);
}

void CEWPaperBull::DrawDebugAxis() const
{
    const Vec3 ahead = {0.0f, 0.0f, 100.0f};
    Vec3 end;
    Mtx34MultVec(&orientation, &ahead, &end);
    GcDrawLine3D(0xFF0000FFu, launchPoint.x, launchPoint.y, launchPoint.z, launchPoint.x + end.x,
                 launchPoint.y + end.y, launchPoint.z + end.z);
}

void CEWPaperBull::Update()
{
    if (!EffectCanUpdate())
        return;
    if (model != nullptr) {
        Mtx34 place, spin, placed;
        Mtx34MakeTranslation(&place, position.x, position.y, position.z);
        Mtx34MakeAxisRotation(&spin, 'z', kHalfPi);
        // The quarter turn about the model's own Z applies first, then the orientation, then the
        // move to position.
        Mtx34Concat(&place, &orientation, &placed);
        Mtx34Concat(&placed, &spin, &modelMatrix);
        // The base matrix already holds place and attitude, so the model's own are zeroed to keep
        // them from being added twice.
        model->SetPosition(0.0f, 0.0f, 0.0f);
        model->SetRotation(0.0f, 0.0f, 0.0f);
        model->useBaseMatrix = 1;
        model->SetBaseMatrix(modelMatrix);
        model->UpdateMatrices(nullptr, false);
    }
    if (EffectKillIfRequested(*this))
        return;
    if ((flags & (kSetUp | kFlying)) == (kSetUp | kFlying))
        Step();
}

void CEWPaperBull::Step()
{
    if ((flags & (kSetUp | kFlying)) != (kSetUp | kFlying) || (flags & kHeld) != 0)
        return;
    stepFactor = 0.5f * EffectTimeRate();
    age += stepFactor;
    previous = position;
    // Distance and age grow by the same factor, so the range does not depend on the time scale:
    // the default speed of 33.33 over an age of 300 gives about 10000 units.
    position = {position.x + velocity.x * stepFactor, position.y + velocity.y * stepFactor,
                position.z + velocity.z * stepFactor};
    GcHitRecord hit{};
    if (ProjectileStageHit(previous, position, kProjectileStageMask, &hit)) {
        LeaveScrap(hit.point);
        killRequest = 1;
    }
    if (age >= kLifeAge)
        killRequest = 1;
}

void CEWPaperBull::LeaveScrap(const Vec3& point)
{
    const Vec3 zero = {0.0f, 0.0f, 0.0f};
    // Point and normal describe the level plane y = 0, whatever the height of the hit.
    const Vec3 planePoint = {0.0f, 0.0f, 0.0f};
    const Vec3 planeNormal = {0.0f, 1.0f, 0.0f};
    SpawnCmnObjWithPlane(kScrapObject, point, kScrapValue, zero, zero, kHalfPi, 1, &planePoint, &planeNormal);
}

void CEWPaperBull::Draw()
{
    if (model != nullptr)
        model->Draw(false, false, nullptr);
}

void CEWPaperBull::OnKill()
{
    if (model != nullptr)
        Model::Release(model);
    model = nullptr;
}
