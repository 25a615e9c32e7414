#pragma once
// A bright disc on the ground that patrols a route of waypoints and tells its owner when a tracked point
// has stayed inside it long enough. The owner (a sneak-mission gimmick) numbers its lights, gives each its
// route, radius and speed, feeds it the player's position every frame through CheckSpotted and reads the
// state. The image "searchlight.BIN" of the stage list's "EFFECT" table is bound to each light's own
// texture, so killing one light leaves the others' images alone. Main thread only.
#include <cstdint>
#include <memory>

#include "console/mtx/MtxTypes.h"
#include "game2/system/task/Task.h"
#include "libsrc2/ravav/render/GcTexture.h"

struct SearchLightWaypoint {
    int32_t kind; // 0 move to the point, 1 pass on at once; any other kind holds the light
    float x;
    float y;
    float z;
};

class SearchLight final : public Task {
public:
    static constexpr int32_t kClassIndex = 70;
    static constexpr int32_t kSearching = 0;
    static constexpr int32_t kSpotted = 1;

    static SearchLight* Create();

    // Every field back to its creation value; the route is freed.
    void Reset();
    // A copy of n waypoints (none for n below 1) in place of the old route.
    void SetRoute(const SearchLightWaypoint* waypoints, int32_t n);
    // Moves toward point, at speed along the unit direction when unit is 1 (stopping on the point rather
    // than passing it), else by 0.15 of the whole difference a frame; whether the light is within 3 units of
    // it (or was on it).
    bool MoveToward(const Vec3& point, uint8_t unit, float speed);
    // One step along the route, at speed and never past the waypoint. Without a route nothing happens; an
    // index that would leave the route wraps on a looping route and turns back on a back-and-forth one.
    void FollowRoute();
    // The aim 10 units toward the target, renewed only while the target lies some way ahead on an axis.
    void Aim();
    // Closes in on the aimed point by 0.15 of the difference a frame.
    void Approach();
    // Tracks point: true on the frame its stay inside 0.95 of the radius has lasted longer than
    // radius / 24 x 5 / speed whole frames, which sets the spotted state.
    bool CheckSpotted(const Vec3& point);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    int32_t state = kSearching;
    float radius = 0.0f;
    float speed = 0.0f;
    Vec3 position = {0, 0, 0};
    Vec3 target = {0, 0, 0};
    uint8_t loop = 0; // 1: the route starts again at the first waypoint; 0: back and forth
    int32_t lightIndex = 0; // lifts the disc by 0.02 a unit
    int32_t waypointIndex = 0;
    uint8_t backward = 0;
    Vec3 aim = {0, 0, 0};
    int32_t spottedTime = 0;
    std::unique_ptr<SearchLightWaypoint[]> route;
    int32_t routeCount = 0;
    int32_t routeCapacity = 0;
    GcTexture texture;

private:
    SearchLight();
    void Advance();
};
