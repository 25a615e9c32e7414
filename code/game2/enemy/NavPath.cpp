/*
 * Plans an enemy's way to its target, trying the cheap answers before a graph search. A path
 * without a loaded graph, or with a clear line to the target, gets the target itself through
 * SetDirect; otherwise the route comes from the graph. Either way a plan ends up in points and
 * lastIndex, which DrawDebug reads.
 */
#include "game2/enemy/NavPath.h"

#include "game2/enemy/NavGraph.h"
#include "game2/enemy/NavGraphs.h"
#include "libsrc2/ravav/render/GcDraw.h"

namespace {

constexpr uint32_t kPathRed = 0xFF0000FFu;

} // namespace

const Vec3* NavPath::FindPath(const Vec3& from, const Vec3& to, int32_t* outLastIndex)
{
    NavGraph* graph = GetNavGraph(graphIndex);
    if (graph == nullptr || graph->IsLoaded() == 0)
        return &SetDirect(to, outLastIndex)->target;
    if (graph->searchThrottle > 0)
        return nullptr;
    graph->searchThrottle = -1;
    if (!IsSegmentBlocked(from, to))
        return &SetDirect(to, outLastIndex)->target;

    const int32_t start = graph->GetNealestVisibleNode(from);
    if (start == -1)
        return nullptr;
    const int32_t goal = graph->GetNealestVisibleNode(to);
    if (goal == -1)
        return nullptr;
    // Search takes no arguments: its two ends are handed over through the graph, so they must be
    // written before the call.
    graph->SetNodeRole(start, kNavRoleStart);
    graph->SetNodeRole(goal, kNavRoleGoal);
    graph->startPoint = from;
    graph->goalPoint = to;
    if (!graph->Search())
        return nullptr;

    // The route without the enemy's own position must fit the path's points.
    const size_t count = graph->OutputPath().size();
    // The count includes the enemy's own position, so 2 is the shortest usable route. With 100
    // points, a count of 101 still fits and 102 is refused.
    if (count < 2 || count - 1 > size_t(kNavPathPoints))
        return nullptr;
    Vec3* route = nullptr;
    int32_t last = 0;
    if (!graph->GetPath(&route, &last))
        return nullptr;
    for (int32_t i = 0; i <= last; ++i)
        points[i] = route[i];
    lastIndex = last;
    if (outLastIndex != nullptr)
        *outLastIndex = last;
    return route;
}

NavPath* NavPath::SetDirect(const Vec3& to, int32_t* outLastIndex)
{
    target = to;
    lastIndex = 0;
    points[0] = to;
    if (outLastIndex != nullptr)
        *outLastIndex = 0;
    return this;
}

void NavPath::DrawDebug() const
{
    // Each line needs a following point: a lastIndex of 3 gives three lines and four spheres, a
    // straight plan one sphere and no line.
    for (int32_t i = 0; i < lastIndex && i + 1 < kNavPathPoints; ++i)
        GcDrawLine3D(kPathRed, points[i].x, points[i].y, points[i].z, points[i + 1].x, points[i + 1].y,
                     points[i + 1].z);
    for (int32_t i = 0; i <= lastIndex && i < kNavPathPoints; ++i)
        GcDrawSphere3D(12, kPathRed, points[i].x, points[i].y, points[i].z, 1.0f);
}
