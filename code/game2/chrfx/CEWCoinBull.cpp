/*
 * Flies a coin along a planned chain of waypoints. Create plans and checks the path, Launch starts
 * the flight, and each update then runs Step, which moves the coin, followed by CheckTurn, which
 * turns it at a waypoint. The segment from previous to position is what both the stage test and
 * the owner's sphere test examine. The shot trail is a separate task reached through trailHandle:
 * an impact or old age releases it to fade by itself, while any other end kills it together with
 * the coin.
 */
#include "game2/chrfx/CEWCoinBull.h"

#include <cmath>

#include "game2/chrfx/ProjectileParts.h"
#include "game2/effect/EffectBurstParts.h"
#include "game2/effect/EffectTask.h"
#include "game2/effect/Explosion.h"
#include "game2/effect/GunTrack.h"
#include "game2/effect/HitSpark.h"
#include "game2/effect/Smoke.h"
#include "game2/model/GeometryRoutines.h"
#include "game2/model/Model.h"
#include "game2/model/VectorAngles.h"
#include "game2/stage/StageLineTests.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/render/GcDraw.h"

namespace {

constexpr int32_t kCoinTrailPoints = 30;
constexpr float kCoinTrailWidth = 0.8f;
// Compared with a squared distance, so 25 stands for 5 units and no root is needed.
constexpr float kNearSquared = 25.0f;
constexpr uint32_t kCoinCloudColour = 0x1EC8E6E3u;
constexpr uint32_t kCoinSparkColour = 0xFF0078FFu;
constexpr uint32_t kCoinFlashColour = 0xFFFF64FFu;
constexpr uint32_t kRed = 0xFF0000FFu;
constexpr uint32_t kBlue = 0x0000FFFFu;

bool LineClear(const Vec3& a, const Vec3& b)
{
    return !TestLineAgainstStage(a, b, false, false, nullptr, 0.0f);
}

} // namespace

CEWCoinBull* CEWCoinBull::Create(const Vec3& start, const Vec3& target, int32_t value1, int32_t value2,
                                 float value4, float value3, float flightSpeed)
{
    CEWCoinBull* coin = new CEWCoinBull();
    // Starts at -1 because the first update records one point, which makes no line yet; the count
    // is the number of segments to draw.
    coin->historyCount = -1;
    coin->flags = kConstructedFlags;
    coin->planner.graphIndex = kNavGraph;
    coin->model = CreateProjectileModelAt(ProjectileResourceTable("EFFECT_COINBULLET"), 0, 0);
    coin->flags |= kSetUp;
    coin->history.assign(kHistoryPoints, Vec3{0.0f, 0.0f, 0.0f});
    coin->trail = GunTrack::Spawn(kCoinTrailPoints, kCoinTrailWidth);
    coin->trailHandle = TaskHandle(coin->trail);
    if (!coin->SetUp(start, target, value1, value2, value4, value3, flightSpeed)) {
        // The task exists already, so a refused coin is not deleted here: its next permitted
        // update kills it, and OnKill releases the model and the trail.
        coin->killRequest = 1;
        return nullptr;
    }
    return coin;
}

// A count of 1 tests just the line from startPoint to points[0]. startPoint must therefore be set
// before the call, as SetUp does.
bool CEWCoinBull::LegsClear(const Vec3* points, int32_t count) const
{
    if (points == nullptr || count < 1 || !LineClear(startPoint, points[0]))
        return false;
    for (int32_t i = 0; i + 1 < count; ++i)
        if (!LineClear(points[i], points[i + 1]))
            return false;
    return true;
}

bool CEWCoinBull::SetUp(const Vec3& start, const Vec3& target, int32_t value1, int32_t value2, float value4,
                        float value3, float flightSpeed)
{
    if ((flags & kSetUp) == 0)
        return false;
    startPoint = start;
    targetPoint = target;
    int32_t legs = 0;
    const Vec3* planned = planner.FindPath(start, target, &legs);
    // Copied at once: the planner's answer lives in scratch storage that the next search reuses.
    const std::vector<Vec3> points = planned != nullptr ? std::vector<Vec3>(planned, planned + legs + 1)
                                                        : std::vector<Vec3>();
    // The planner gives one point more than it has legs, and path puts the start in front of them:
    // 2 legs give 3 points, 4 path entries and 3 lines to test.
    pathValid = planned != nullptr && legs > 0 && LegsClear(points.data(), legs + 1) ? 1 : 0;
    if (pathValid == 0)
        return false;
    path.clear();
    path.push_back(start);
    path.insert(path.end(), points.begin(), points.end());
    waypoint = 0;

    hitValue1 = value1;
    hitValue2 = value2;
    hitValue3 = value3;
    hitValue4 = value4;
    age = 0.0f;
    stepFactor = 0.5f;
    stepCount = 0;
    const Vec3 aim = {target.x - start.x, target.y - start.y, target.z - start.z};
    // The heading from start to target, not along the first leg. CheckTurn leaves it alone, so the
    // model faces the same way through its turns.
    yaw = Vec3GetYaw(Vec4{aim.x, aim.y, aim.z, 0.0f});
    position = previous = start;
    speed = flightSpeed;
    if (trailHandle.IsValid()) {
        trail->SetColor(255, 255, 0, 255);
        trail->SetHead(yaw, position);
    }
    const Vec3 first = ProjectileUnitOr({path[1].x - path[0].x, path[1].y - path[0].y, path[1].z - path[0].z}, yaw);
    velocity = {first.x * speed, first.y * speed, first.z * speed};
    return true;
}

// The lines are tested before anything changes, so a refused path leaves the old one whole. The
// points must not lie inside path itself, since assign overwrites it before they are copied. The
// velocity stays as it was.
bool CEWCoinBull::SetPath(const Vec3* points, int32_t count)
{
    if (!LegsClear(points, count))
        return false;
    path.assign(1, startPoint);
    path.insert(path.end(), points, points + count);
    waypoint = 0;
    return true;
}

bool CEWCoinBull::IsNear(const Vec3& point) const
{
    return Geometry::DistanceSquared(point, position) < kNearSquared;
}

void CEWCoinBull::Launch(const Vec3& point)
{
    // Setting both positions leaves a segment of no length, so a sphere test before the first step
    // does not sweep from the old place to the new one.
    position = previous = point;
    flags |= kLaunched;
}

// Sweeps the whole segment of the last step, so a fast coin cannot jump over a small sphere
// between two updates. The kill request set on a hit makes later calls answer false, so one coin
// hits once.
bool CEWCoinBull::HitTestSphere(float radius, const Vec3& centre, Vec3* hitPoint)
{
    if (killRequest != 0 || (flags & kLaunched) == 0)
        return false;
    Vec3 point;
    if (!ProjectileHitsSphere(previous, position, centre, radius, &point))
        return false;
    if (hitPoint != nullptr)
        *hitPoint = point;
    LetTrailGo(&point);
    killRequest = 1;
    Impact(centre);
    PlayProjectileSound(kHitSound, centre);
    return true;
}

void CEWCoinBull::Impact(const Vec3& point)
{
    Explosion::Spawn(point, 0, 60.0f, kProjectileBlastColour, 12, 15, 1.0f, 0);
    Smoke::Spawn(point, {0.0f, 0.0f, 1.0f}, {0.0f, 360.0f, 0.0f}, kCoinCloudColour, 3.0f, 3.0f, 4, 100, 1.0f, 8);
}

void CEWCoinBull::Update()
{
    if (!EffectCanUpdate())
        return;
    // Must return after a kill: OnKill has emptied history, and the writes below would run past
    // its end.
    if (EffectKillIfRequested(*this))
        return;
    // Stops at 29, because 30 points make 29 segments and Draw reads history[i + 1].
    historyCount = historyCount + 1 < kHistoryPoints - 1 ? historyCount + 1 : kHistoryPoints - 1;
    for (int32_t i = kHistoryPoints - 1; i > 0; --i)
        history[size_t(i)] = history[size_t(i - 1)];
    history[0] = position;
    // The model is placed before Step runs, so it shows the position from before this update's
    // move.
    if (model != nullptr) {
        model->SetAlpha(true, 255, 3);
        model->SetPosition(position.x, position.y, position.z);
        model->SetRotation(0.0f, yaw, 0.0f);
        model->SetScale(3.0f, 3.0f, 3.0f);
        model->UpdateMatrices(nullptr, false);
    }
    if ((flags & (kSetUp | kLaunched)) != (kSetUp | kLaunched))
        return;
    Step();
    CheckTurn();
    if (trailHandle.IsValid() && stepCount % 2 == 0)
        trail->SetHead(yaw, position);
    // An end that Step asked for takes effect in this same update; one asked for by HitTestSphere
    // or End waits for the next permitted update.
    if (killRequest != 0)
        Kill();
}

void CEWCoinBull::Step()
{
    if ((flags & (kSetUp | kLaunched)) != (kSetUp | kLaunched) || (flags & kHeld) != 0)
        return;
    stepFactor = 0.5f * EffectTimeRate();
    ++stepCount;
    age += stepFactor;
    previous = position;
    // The frame count scales the distance but not the age. At normal speed the age grows by 0.5 a
    // step, so 300 is reached after 600 steps however far the coin has flown.
    const float move = stepFactor * GameFrame.framesAsFloat;
    position = {position.x + velocity.x * move, position.y + velocity.y * move, position.z + velocity.z * move};
    GcHitRecord hit{};
    // The planned legs were tested clear beforehand, so the stage is tested only once the last
    // waypoint is behind the coin.
    if (lastLegPassed != 0 && ProjectileStageHit(previous, position, kProjectileStageMask, &hit)) {
        LetTrailGo(&hit.point);
        killRequest = 1;
        Impact(position);
        PlayProjectileSound(kStageSound, position);
    }
    if (age >= kLifeAge) {
        killRequest = 1;
        LetTrailGo(nullptr);
    }
}

// A waypoint counts as passed when the coin is farther from the leg's start than the leg is long.
// On a leg of 100 units, a coin at 98 flies on and one at 103 has passed. With three path entries
// the first passing turns the coin, and the second sets lastLegPassed and keeps its velocity.
void CEWCoinBull::CheckTurn()
{
    const size_t a = size_t(waypoint);
    if (lastLegPassed != 0 || a + 1 >= path.size())
        return;
    const Vec3 p = path[a];
    const Vec3 q = path[a + 1];
    if (!(Geometry::DistanceSquared(p, position) > Geometry::DistanceSquared(p, q)))
        return;
    waypoint = int32_t(a + 1);
    if (a + 2 >= path.size()) {
        lastLegPassed = 1;
        return;
    }
    // Puts the coin back on the corner, dropping the overshoot, so that the next leg follows the
    // line that was tested. previous stays, so the sphere test still covers the way to the corner.
    position = q;
    const Vec3 next = path[a + 2];
    const Vec3 unit = ProjectileUnitOr({next.x - q.x, next.y - q.y, next.z - q.z}, yaw);
    velocity = {unit.x * speed, unit.y * speed, unit.z * speed};
    PlayProjectileSound(kTurnSound, q);
    HitSpark::Spawn(q, {-velocity.x, -velocity.y, -velocity.z}, 0.5f, kCoinSparkColour, 300, 40);
    if (ActorManager* manager = ActorManager::Instance())
        manager->StartLightFlash(60.000004f, q, kCoinFlashColour, 3000, 1.0f, 3);
}

// The trail may have ended by itself, so its pointer is used only while the handle is valid.
// Clearing the handle afterwards makes a second call do nothing and keeps OnKill from cutting the
// fade short.
void CEWCoinBull::LetTrailGo(const Vec3* cutAt)
{
    if (trailHandle.IsValid()) {
        if (cutAt != nullptr)
            trail->ShortenTo(*cutAt, startPoint);
        trail->FadeOut();
    }
    trail = nullptr;
    trailHandle = TaskHandle();
}

void CEWCoinBull::Draw()
{
    // Comes before the flag test, so the planned path can be seen even before the launch.
    if (DaRidiziVude::debugDraw != 0)
        DrawDebug();
    if ((flags & (kSetUp | kLaunched | kShown)) != (kSetUp | kLaunched | kShown))
        return;
    if (model != nullptr)
        model->Draw(false, false, nullptr);
    for (int32_t i = 0; i < historyCount; ++i) {
        // Fades from 180 at the coin toward the tail: segment 15 gets (1 - 0.5) * 180 = 90. The
        // value goes into the colour's lowest byte.
        const uint32_t alpha = uint32_t((1.0f - float(i) / 30.0f) * 180.0f);
        const Vec3& a = history[size_t(i)];
        const Vec3& b = history[size_t(i + 1)];
        GcDrawLine3D(0xFFE60000u | alpha, a.x, a.y, a.z, b.x, b.y, b.z);
    }
}

void CEWCoinBull::DrawDebug() const
{
    planner.DrawDebug();
    for (size_t i = 0; i + 1 < path.size(); ++i)
        GcDrawLine3D(kRed, path[i].x, path[i].y, path[i].z, path[i + 1].x, path[i + 1].y, path[i + 1].z);
    for (const Vec3& point : path)
        GcDrawSphere3D(12, kRed, point.x, point.y, point.z, 1.0f);
    GcDrawBox3D(kRed, position.x, position.y, position.z, 1.0f);
    GcDrawBox3D(kBlue, previous.x, previous.y, previous.z, 1.0f);
}

void CEWCoinBull::OnKill()
{
    if (model != nullptr)
        Model::Release(model);
    model = nullptr;
    path.clear();
    path.shrink_to_fit();
    history.clear();
    history.shrink_to_fit();
    historyCount = 0;
    // Still valid only if LetTrailGo has not run, as when End was called; the trail then goes at
    // once.
    if (trailHandle.IsValid())
        trail->Kill();
    trail = nullptr;
    trailHandle = TaskHandle();
}
