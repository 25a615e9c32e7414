// The weighted A* search of a navigation graph, the path lists it leaves, their simplification and
// smoothing, the throttle and the debug view.
#include <climits>
#include <iterator>

#include "engine/core/MathWrappers.h"
#include "game2/enemy/NavGraph.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"

Vec3 PathScratch[kPathScratchPoints];

namespace {

// The estimate weighs the straight distance to the goal three times, so the search heads for the goal
// rather than finding the shortest path.
constexpr float kGoalWeight = 3.0f;
// Simplification keeps a point between two that differ by more than this in height (with the limit on).
constexpr float kHeightStep = 10.0f;
constexpr int32_t kAlphaBlend = 3;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kYellow = 0xFFFF00FFu;
constexpr uint32_t kBlack = 0x000000FFu;
constexpr uint32_t kGreen = 0x00FF00FFu;
constexpr uint32_t kBlue = 0x0000FFFFu;
constexpr uint32_t kRed = 0xFF0000FFu;

// Clear both ways: a one-sided surface blocks the segment too.
bool IsClear(const Vec3& a, const Vec3& b)
{
    return !IsSegmentBlocked(a, b) && !IsSegmentBlocked(b, a);
}

bool HeightStep(const Vec3& a, const Vec3& b)
{
    return AbsF(a.y - b.y) > kHeightStep;
}

void DrawLines(const std::list<Vec3>& path, uint32_t colour, float raise)
{
    for (auto a = path.begin(), b = std::next(a); a != path.end() && b != path.end(); ++a, ++b)
        GcDrawLine3D(colour, a->x, a->y + raise, a->z, b->x, b->y + raise, b->z);
}

} // namespace

bool NavGraph::Search()
{
    if (searching == 1 || loaded == 0 || searchThrottle > 0)
        return false;
    searchThrottle = -1;
    if (!InGraph(startNode) || !InGraph(goalNode))
        return false;
    ResetSearch();
    if (startNode == goalNode) {
        BuildSingleNodePath();
        return true;
    }
    searching = 1;
    nodes[startNode].parent = startNode;
    AddToList(kNavOpenList, startNode);
    return RunAStar();
}

bool NavGraph::RunAStar()
{
    while (!IsOpenListEmpty() && pathFound == 0) {
        const int32_t current = PickLowestCost();
        // Costs that compare with nothing (from positions that are not numbers) end the search.
        if (current < 0)
            break;
        if (current == goalNode) {
            if (!BuildRawPath())
                break;
            if (simplify == 1)
                SimplifyPath();
            if (smooth == 1)
                SmoothPath();
            searching = 0;
            pathFound = 1;
            break;
        }
        AddToList(kNavClosedList, current);
        RemoveFromOpenList(current);
        for (const NavLink& link : links[current]) {
            const int32_t next = link.to;
            if (ListContains(kNavOpenList, next) || ListContains(kNavClosedList, next) || !Enabled(next))
                continue;
            // A node's parent and costs are fixed when it is first opened.
            nodes[next].parent = current;
            AddToList(kNavOpenList, next);
            costFromStart[next] = costFromStart[current] + distances[current][next];
            totalCost[next] = costFromStart[next] + kGoalWeight * distances[goalNode][next];
        }
    }
    if (pathFound == 0) {
        searching = 0;
        return false;
    }
    return true;
}

int32_t NavGraph::PickLowestCost() const
{
    float best = 1e25f;
    int32_t result = -1;
    for (const int32_t node : openList)
        if (totalCost[node] < best) {
            best = totalCost[node];
            result = node;
        }
    return result;
}

void NavGraph::AddToList(int32_t list, int32_t node)
{
    if (!InGraph(node) || !Enabled(node))
        return;
    (list == kNavOpenList ? openList : closedList).push_front(node);
}

bool NavGraph::ListContains(int32_t list, int32_t node) const
{
    for (const int32_t held : list == kNavOpenList ? openList : closedList)
        if (held == node)
            return true;
    return false;
}

void NavGraph::RemoveFromOpenList(int32_t node)
{
    openList.remove(node);
}

bool NavGraph::CanSearch() const
{
    return startNode != -1 && goalNode != -1 && startNode != goalNode && startNode < nodeCount &&
           goalNode < nodeCount;
}

bool NavGraph::BuildRawPath()
{
    rawPath.clear();
    // The parents of one search lead back to its start within nodeCount steps; anything else is refused.
    int32_t node = goalNode;
    for (int32_t steps = 0;; ++steps) {
        if (!InGraph(node) || steps >= nodeCount) {
            rawPath.clear();
            return false;
        }
        rawPath.push_front(nodes[node].position);
        if (node == startNode)
            break;
        node = nodes[node].parent;
    }
    rawPath.push_front(startPoint);
    rawPath.push_back(goalPoint);
    pathFound = 1;
    return true;
}

void NavGraph::BuildSingleNodePath()
{
    rawPath = {startPoint, nodes[startNode].position, goalPoint};
    if (simplify == 1)
        SimplifyPath();
    if (smooth == 1)
        SmoothPath();
    searching = 0;
    pathFound = 1;
}

void NavGraph::SimplifyPath()
{
    simplifiedPath = rawPath;
    std::list<Vec3>& path = simplifiedPath;
    if (path.size() < 3)
        return;

    // From the goal end: the point before the goal goes while the goal sees the one before it.
    const auto goal = std::prev(path.end());
    for (bool firstRemoval = true; path.size() >= 3; firstRemoval = false) {
        const auto between = std::prev(goal);
        const auto other = std::prev(between);
        if (heightLimit == 1 && !firstRemoval && HeightStep(*goal, *other))
            break;
        if (!IsClear(*goal, *other))
            break;
        path.erase(between);
    }

    // From the start end: the point after the anchor goes while the anchor sees the one after it;
    // otherwise the anchor moves on.
    auto anchor = path.begin();
    for (bool firstStep = true;; firstStep = false) {
        const auto between = std::next(anchor);
        if (between == path.end())
            break;
        const auto other = std::next(between);
        if (other == path.end())
            break;
        if (!IsClear(*anchor, *other) || (heightLimit == 1 && !firstStep && HeightStep(*anchor, *other)))
            anchor = between;
        else
            path.erase(between);
    }
}

void NavGraph::SmoothPath()
{
    smoothedPath.clear();
    const int32_t n = int32_t(simplifiedPath.size());
    if (n <= 2)
        return;
    TaggedArray<Vec3> p;
    if (!p.Resize(n, "STLAST"))
        return;
    int32_t i = 0;
    for (const Vec3& point : simplifiedPath)
        p[i++] = point;
    // The end points are doubled: n - 1 segments from P0 to P(n-1).
    AddSplineSegment(p[0], p[0], p[1], p[2]);
    for (i = 0; i + 3 < n; ++i)
        AddSplineSegment(p[i], p[i + 1], p[i + 2], p[i + 3]);
    AddSplineSegment(p[n - 3], p[n - 2], p[n - 1], p[n - 1]);
}

void NavGraph::AddSplineSegment(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3)
{
    // The samples 0.375 to 0.625 are not taken: the smoothed path ends short of its last point.
    for (const float t : {0.0f, 0.125f, 0.25f, 0.75f, 0.875f}) {
        const float t2 = t * t;
        const float t3 = t2 * t;
        const float c0 = -0.5f * t3 + t2 - 0.5f * t;
        const float c1 = 1.5f * t3 - 2.5f * t2 + 1.0f;
        const float c2 = -1.5f * t3 + 2.0f * t2 + 0.5f * t;
        const float c3 = 0.5f * t3 - 0.5f * t2;
        smoothedPath.push_back({c0 * p0.x + c1 * p1.x + c2 * p2.x + c3 * p3.x,
                                c0 * p0.y + c1 * p1.y + c2 * p2.y + c3 * p3.y,
                                c0 * p0.z + c1 * p1.z + c2 * p2.z + c3 * p3.z});
    }
}

const std::list<Vec3>& NavGraph::OutputPath() const
{
    if (smooth == 1)
        return smoothedPath;
    return simplify == 1 ? simplifiedPath : rawPath;
}

bool NavGraph::GetPath(Vec3** points, int32_t* lastIndex) const
{
    const std::list<Vec3>& path = OutputPath();
    if (path.size() < 2 || path.size() - 1 > size_t(kPathScratchPoints))
        return false;
    int32_t k = 0;
    for (auto at = std::next(path.begin()); at != path.end(); ++at)
        PathScratch[k++] = *at;
    *points = PathScratch;
    *lastIndex = k - 1;
    return true;
}

bool NavGraph::TryLockSearch()
{
    if (loaded == 0 || searchThrottle > 0)
        return false;
    searchThrottle = -1;
    return true;
}

void NavGraph::DecrementThrottle()
{
    if (searchThrottle > INT_MIN)
        --searchThrottle;
}

void NavGraph::ClearSearchLists()
{
    openList.clear();
    closedList.clear();
}

void NavGraph::ResetSearch()
{
    ClearSearchLists();
    for (float& cost : totalCost)
        cost = 0.0f;
    for (float& cost : costFromStart)
        cost = 0.0f;
    pathFound = 0;
}

void NavGraph::DrawDebug()
{
    if (debugDraw == 0 || debugDrawEnable == 0 || loaded == 0 || searchThrottle > 0)
        return;
    searchThrottle = -1;
    GcSetBlendPreset(kAlphaBlend);
    for (int32_t i = 0; i < nodes.count; ++i) {
        const Vec3& at = nodes[i].position;
        GcDrawSphere3D(12, kWhite, at.x, at.y, at.z, 0.1f);
        for (const NavLink& link : links[i]) {
            if (!InGraph(link.from) || !InGraph(link.to))
                continue;
            // Links heavier than 1000 are raised and drawn in black.
            const bool heavy = link.weight >= 1001.0;
            const float raise = heavy ? 1.0f : 0.0f;
            const Vec3& a = nodes[link.from].position;
            const Vec3& b = nodes[link.to].position;
            GcDrawLine3D(heavy ? kBlack : kYellow, a.x, a.y + raise, a.z, b.x, b.y + raise, b.z);
        }
    }
    DrawPathsDebug();
}

void NavGraph::DrawPathsDebug()
{
    if (pathFound != 1)
        return;
    DrawLines(rawPath, kGreen, -1.0f);
    if (simplify == 1)
        DrawLines(simplifiedPath, kBlue, 0.0f);
    if (smooth == 1)
        DrawLines(smoothedPath, kRed, 0.0f);
}
