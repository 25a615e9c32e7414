/*
 * Moves a disc of light over a route and counts how long a tracked point stays inside it. Each
 * Update of a searching light renews the aim and then takes one route step, while the owner calls
 * CheckSpotted, which stores the target that Aim reads and can switch the state to spotted. From
 * then on Update leaves the light where it is, and it moves only if MoveToward or Approach is
 * called. Movement is scaled by the frames in the tick, so speed is in units per frame.
 */
#include "game2/effect/SearchLight.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "game2/effect/EffectTask.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameScalar.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

// Square of the 3-unit arrival distance, compared with squared lengths to spare a square root.
constexpr float kArrivedSquared = 9.0f;
constexpr float kPull = 0.15f;
constexpr float kAimLength = 10.0f;
constexpr float kInside = 0.95f;
constexpr float kLiftPerIndex = 0.02f;

bool IsZero(const Vec3& d)
{
    return d.x == 0.0f && d.y == 0.0f && d.z == 0.0f;
}

float LengthSquared(const Vec3& d)
{
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

Vec3 Normalised(const Vec3& d)
{
    const float length = std::sqrt(LengthSquared(d));
    // A zero vector comes back unchanged instead of being divided by zero.
    return length > 0.0f ? Vec3{d.x / length, d.y / length, d.z / length} : d;
}

// from moved distance units straight toward point, never past it: a step as long as what is left, or longer
// (many frames in one tick), ends on the point, so a fast tick cannot swing the light about it.
Vec3 StepToward(const Vec3& from, const Vec3& point, float distance)
{
    const Vec3 d = {point.x - from.x, point.y - from.y, point.z - from.z};
    // With 5 units left and a step of 8 the result is the point itself. This also catches from
    // equal to point, so the direction below is never taken from a zero vector.
    if (distance >= std::sqrt(LengthSquared(d)))
        return point;
    const Vec3 along = Normalised(d);
    return {from.x + along.x * distance, from.y + along.y * distance, from.z + along.z * distance};
}

void BindStageImage(GcTexture* texture)
{
    // Each link of the chain may be missing; the first gap leads to a null image and the texture
    // is left as it was.
    StageManagerLink* stage = DaRidiziVude::stageManager;
    RslTable* list = stage != nullptr ? stage->StageList() : nullptr;
    RslTable* effects = list != nullptr ? list->FindTableDeep("EFFECT") : nullptr;
    const int32_t index = effects != nullptr ? effects->IndexOfItem("searchlight.BIN") : -1;
    void* image = index >= 0 ? effects->GetItemData(index) : nullptr;
    if (image != nullptr)
        GcTexture::InitFromImage(static_cast<GcTextureImage*>(image), texture, 0, 1, 0, false,
                                 effects->GetItemSize(index));
}

} // namespace

SearchLight::SearchLight() : Task(kClassIndex) {}

SearchLight* SearchLight::Create()
{
    SearchLight* light = new SearchLight();
    light->Reset();
    BindStageImage(&light->texture);
    return light;
}

void SearchLight::Reset()
{
    // lightIndex, aim and the texture are not touched, so a reset light keeps its height, its last
    // aim and its image.
    state = kSearching;
    radius = speed = 0.0f;
    position = target = {0, 0, 0};
    loop = 0;
    waypointIndex = 0;
    backward = 0;
    spottedTime = 0;
    route.reset();
    routeCount = routeCapacity = 0;
}

void SearchLight::SetRoute(const SearchLightWaypoint* waypoints, int32_t n)
{
    // The old route is freed before the copy, so waypoints must not point into this light's own
    // route. waypointIndex is kept; FollowRoute brings it back into range if the new route is
    // shorter.
    route.reset();
    routeCount = routeCapacity = 0;
    if (n < 1 || waypoints == nullptr)
        return;
    route = std::make_unique<SearchLightWaypoint[]>(size_t(n));
    std::memcpy(route.get(), waypoints, sizeof(SearchLightWaypoint) * size_t(n));
    routeCount = routeCapacity = n;
}

bool SearchLight::MoveToward(const Vec3& point, uint8_t unit, float moveSpeed)
{
    const Vec3 d = {point.x - position.x, point.y - position.y, point.z - position.z};
    if (IsZero(d))
        return true;
    // Either way a tick of many frames nears the point and never passes it: the pull covers a share of what
    // is left, as that many single frames would, and the walk at speed stops on the point.
    if (unit == 1) {
        position = StepToward(position, point, moveSpeed * GameFrame.framesAsFloat);
    } else {
        // Two frames in one tick cover 1 - 0.85 x 0.85 = 0.2775 of the way, not 0.30, so the pull
        // does not depend on the tick rate.
        const float s = ChaseShare(kPull, GameFrame.framesAsFloat);
        position = {position.x + d.x * s, position.y + d.y * s, position.z + d.z * s};
    }
    // Measured after the move, so the call that brings the light within 3 units already returns
    // true.
    const Vec3 left = {point.x - position.x, point.y - position.y, point.z - position.z};
    return LengthSquared(left) < kArrivedSquared;
}

void SearchLight::Advance()
{
    // With three waypoints a looping route visits 0, 1, 2, 0, while back and forth visits 0, 1, 2,
    // 1, 0.
    if (loop == 1) {
        waypointIndex = waypointIndex + 1 >= routeCount ? 0 : waypointIndex + 1;
        return;
    }
    waypointIndex += backward != 0 ? -1 : 1;
    // The turn happens on the end waypoints themselves, also when a pass-on waypoint led there, so the index
    // never steps off the route.
    if (waypointIndex >= routeCount - 1)
        backward = 1;
    if (waypointIndex < 1)
        backward = 0;
    // Matters for a route of one waypoint, where the step gives 1 or -1 and the clamp brings it
    // back to 0.
    waypointIndex = std::clamp(waypointIndex, 0, routeCount - 1);
}

void SearchLight::FollowRoute()
{
    if (routeCount < 1)
        return;
    // A route replaced by a shorter one may leave the index past its end.
    if (waypointIndex < 0 || waypointIndex >= routeCount)
        waypointIndex = loop == 1 ? 0 : std::clamp(waypointIndex, 0, routeCount - 1);
    const SearchLightWaypoint& w = route[waypointIndex];
    if (w.kind == 0) {
        const Vec3 point = {w.x, w.y, w.z};
        const Vec3 d = {w.x - position.x, w.y - position.y, w.z - position.z};
        if (!IsZero(d)) {
            // At speed 5 and 2 frames the step is 10 units: from 12 units away 2 are left, which
            // counts as arrived. The light is not snapped to the waypoint; the next leg starts
            // from where it stands.
            position = StepToward(position, point, speed * GameFrame.framesAsFloat);
            const Vec3 left = {w.x - position.x, w.y - position.y, w.z - position.z};
            if (LengthSquared(left) >= kArrivedSquared)
                return;
        }
        Advance();
    } else if (w.kind == 1) {
        // Passing on uses up the whole call, so the light stands still for that tick.
        Advance();
    }
}

void SearchLight::Aim()
{
    // When the test below fails the previous aim stays, and Approach keeps working with it.
    const Vec3 d = {target.x - position.x, target.y - position.y, target.z - position.z};
    if (d.x >= 0.001f || d.y >= 0.001f || d.z >= 0.001f) {
        const Vec3 unit = Normalised(d);
        aim = {unit.x * kAimLength, unit.y * kAimLength, unit.z * kAimLength};
    }
}

void SearchLight::Approach()
{
    // The goal lies beyond the target by the aim vector, not on the target itself.
    const Vec3 d = {target.x + aim.x - position.x, target.y + aim.y - position.y, target.z + aim.z - position.z};
    if (IsZero(d))
        return;
    const float s = ChaseShare(kPull, GameFrame.framesAsFloat);
    position = {position.x + d.x * s, position.y + d.y * s, position.z + d.z * s};
}

bool SearchLight::CheckSpotted(const Vec3& point)
{
    // Stored even when the point is outside the light, so the aim follows the tracked point
    // throughout.
    target = point;
    const Vec3 d = {point.x - position.x, point.y - position.y, point.z - position.z};
    const float inside = kInside * radius;
    if (LengthSquared(d) < inside * inside) {
        // Counts frames rather than calls and stops at INT32_MAX instead of overflowing.
        spottedTime = spottedTime > INT32_MAX - GameFrame.frames ? INT32_MAX : spottedTime + GameFrame.frames;
        // A light that does not move never counts long enough.
        const float limit = radius * (1.0f / 24.0f) * 5.0f / speed;
        // Radius 48 and speed 2 give a limit of 48 / 24 x 5 / 2 = 5, so at one frame a call the
        // sixth call in a row inside spots the point. The upper bound is the largest float below
        // 2^31: it keeps the cast in range and rejects the infinity that speed 0 gives.
        if (limit < 2147483520.0f && spottedTime > (limit < 0.0f ? -1 : int32_t(limit))) {
            state = kSpotted;
            return true;
        }
    } else {
        // One call outside loses the whole count; time inside does not add up over separate
        // visits.
        spottedTime = 0;
    }
    return false;
}

void SearchLight::Update()
{
    if (!EffectCanUpdate())
        return;
    if (state == kSearching) {
        Aim();
        FollowRoute();
    }
}

void SearchLight::Draw()
{
    GcSetDrawState(1, 0, 1, 0, 1);
    GcEnableFog(false);
    // Light 3 lies at 0.1 + 0.06 = 0.16 above its position, so overlapping lights with different
    // indices do not share a plane. The size passed is the diameter.
    GcDrawQuad3D(&texture, 0xffffffffu, position.x, position.y + 0.1f + kLiftPerIndex * float(lightIndex), position.z,
                 2.0f * radius, 0.0f);
    GcEnableFog(true);
}

void SearchLight::OnKill()
{
    route.reset();
    routeCount = routeCapacity = 0;
    GcTexture::Release(&texture);
}
