#pragma once
// A stage navigation graph: points in the walkable space joined by one-way links, loaded from a
// big-endian image, with the distance table, the queries that do not search, the node marks, and the
// weighted A* search with its path lists (NavGraphSearch.cpp). Enemies plan over it through NavPath.
//
// Image, all values big-endian: node count N (signed 32-bit); N node positions x, y, z (floats; y is up);
// then for node 0 to N-1 the indices of the nodes it links to (32-bit), each node's list ended by
// 0xFFFFFFFF. The image has no length field of its own: it is read only within the size its resource
// entry gives, and an image with a negative or too large N, a link outside [0, N) or fewer than N
// terminators inside that size is refused whole.
//
// Sight: a node sees a point when the stage's line test finds nothing between them; nothing about sight
// is precomputed. Game thread only.
#include <cstdint>
#include <list>

#include "console/mtx/MtxTypes.h"
#include "game2/enemy/TaggedArray.h"

// The most nodes an image may hold: its distance table is N x N floats (64 MB at this size).
constexpr int32_t kNavMaxNodes = 4096;
// Nodes farther than this (squared) from a point are not candidates for the point's nearest visible node.
constexpr float kNavVisibleRangeSq = 10000.0f;
constexpr int32_t kPathScratchPoints = 500;

// The points of the last plan found, shared by every enemy: valid until the next search.
extern Vec3 PathScratch[kPathScratchPoints];

class NavNode {
public:
    virtual ~NavNode() = default;

    // The node's own index while enabled; -1 when disabled (never entered nor crossed) or never loaded.
    int32_t id = -1;
    // The node from which the last search reached it; the start node's parent is itself.
    int32_t parent = -1;
    Vec3 position{};
};

struct NavLink {
    int32_t from;
    int32_t to;
    // 1.0 for every loaded link; the search does not read it, the debug view marks links above 1000.
    double weight;
};

using NavLinkList = std::list<NavLink>;

// The stage's line test from a to b (no height raise, first hit): true when the segment meets the stage.
bool IsSegmentBlocked(const Vec3& a, const Vec3& b);

enum NavNodeRole : int32_t {
    kNavRoleStart = 0,
    kNavRoleGoal = 1,
    kNavRoleEnable = 2,
    kNavRoleDisable = 3,
};

enum NavList : int32_t {
    kNavClosedList = 0,
    kNavOpenList = 1,
};

class NavGraph {
public:
    NavGraph() = default;
    NavGraph(NavGraph&&) = default;
    NavGraph& operator=(NavGraph&&) = default;

    // Builds the graph from the size bytes of the image. False, with nothing changed, for a null image or
    // one that is not well formed (see above), or when its storage cannot be had (the graph is then
    // cleared and not loaded). A second load replaces nodes, links, cost arrays and distances and keeps
    // the switches, the start and goal nodes and the path lists.
    bool Load(const void* image, uint32_t size);
    // The node count of a well-formed image (what Load would build), or -1 for one it refuses.
    static int32_t ImageNodeCount(const void* image, uint32_t size);
    // The bytes of the distance table of a graph of that many nodes.
    static uint32_t DistanceTableBytes(int32_t nodes) { return uint32_t(nodes) * uint32_t(nodes) * sizeof(float); }
    // The straight-line distance between every pair of nodes, in single precision; false (and no table)
    // when its storage cannot be had.
    bool BuildDistanceTable();

    // The nearest node within 100 units that sees the point, disabled ones included; among equally near
    // nodes the lowest index. -1 when none.
    int32_t GetNealestVisibleNode(const Vec3& point) const;
    // The nearest node without range or sight test; -1 only for a graph without nodes.
    int32_t GetNearestNode(const Vec3& point) const;
    // False for an index outside [0, nodeCount). Role 0: the start node, its parent itself; 1: the goal
    // node; 2: enabled again (a start or goal mark on it is dropped); 3: disabled; others change nothing.
    bool SetNodeRole(int32_t index, int32_t role);
    // Roles 0, 1 and 3 without the range test (a node outside the graph is not written).
    void SetStartNode(int32_t index);
    void SetGoalNode(int32_t index);
    void DisableNode(int32_t index);
    uint8_t IsLoaded() const { return loaded; }
    // Frees the nodes and links: no nodes, not loaded.
    void Clear();
    // Frees both cost arrays and the distance table.
    void ReleaseSearchArrays();

    // One full search from startNode to goalNode; refused (false) while one runs, when not loaded or while
    // the throttle is above 0. Leaves the path lists and pathFound for the caller.
    bool Search();
    bool RunAStar();
    // The open node with the strictly lowest total cost from the head of the list, so that among equal
    // costs the one opened last wins; -1 for an empty list.
    int32_t PickLowestCost() const;
    bool IsOpenListEmpty() const { return openList.empty(); }
    // Puts an enabled node at the head of the list; a disabled one is not added.
    void AddToList(int32_t list, int32_t node);
    bool ListContains(int32_t list, int32_t node) const;
    void RemoveFromOpenList(int32_t node);
    bool CanSearch() const;
    // False (and no path) when the parents do not lead from the goal back to the start.
    bool BuildRawPath();
    void BuildSingleNodePath();
    void SimplifyPath();
    void SmoothPath();
    // Five samples (t = 0, 0.125, 0.25, 0.75, 0.875) of the uniform Catmull-Rom segment from p1 toward p2.
    void AddSplineSegment(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3);
    // The list a plan is read from: the smoothed path when smoothing is on, else the simplified one when
    // simplifying is on, else the raw one.
    const std::list<Vec3>& OutputPath() const;
    // The output list without its first point (the start point) copied into PathScratch, with its address
    // and the index of its last point; false, with nothing written, when that leaves no point or more
    // than PathScratch holds.
    bool GetPath(Vec3** points, int32_t* lastIndex) const;
    bool TryLockSearch();
    void ResetThrottle() { searchThrottle = -1; }
    void DecrementThrottle();
    void ClearSearchLists();
    void ResetSearch();
    // The graph and its last paths in lines and spheres, only while both debug switches are on.
    void DrawDebug();
    void DrawPathsDebug();

    TaggedArray<NavNode> nodes;
    TaggedArray<NavLinkList> links;
    int32_t nodeCount = 0;
    uint8_t loaded = 0;
    uint8_t searching = 0;
    uint8_t pathFound = 0;
    uint8_t debugDraw = 0;
    uint8_t debugDrawEnable = 0;
    Vec3 startPoint{};
    Vec3 goalPoint{};
    std::list<Vec3> rawPath;
    std::list<Vec3> simplifiedPath;
    std::list<Vec3> smoothedPath;
    // Simplification keeps points across height steps above 10 units.
    uint8_t heightLimit = 0;
    uint8_t simplify = 1;
    uint8_t smooth = 0;
    std::list<int32_t> closedList;
    std::list<int32_t> openList;
    int32_t startNode = -1;
    int32_t goalNode = -1;
    TaggedArray<float> costFromStart;
    TaggedArray<float> totalCost;
    TaggedArray<TaggedArray<float>> distances;
    // Searches are refused while it is above 0; every planning past that test sets it to -1.
    int32_t searchThrottle = -1;

private:
    bool InGraph(int32_t index) const { return index >= 0 && index < nodeCount; }
    bool Enabled(int32_t index) const { return nodes[index].id != -1; }
    bool Sees(int32_t index, const Vec3& point) const;
};
