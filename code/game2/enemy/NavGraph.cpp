/*
 * Turns a big-endian image into a graph of nodes, links and a distance table, and answers
 * nearest-node queries and role changes on it. Load has the whole image checked before it releases
 * the old graph, then fills nodes, links and search arrays in that order, since the table is sized
 * and computed from the nodes. Roles are kept as marks: the start and goal as indexes, a disabled
 * node as an id of -1.
 */
#include "game2/enemy/NavGraph.h"

#include <cstring>

#include "engine/core/MathWrappers.h"
#include "game2/stage/StageLineTests.h"

namespace {

constexpr uint32_t kLinkListEnd = 0xFFFFFFFFu;

uint32_t ReadBe32(const uint8_t* p)
{
    // Built byte by byte, so the image needs no alignment and the host's byte order does not
    // matter.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

float ReadBeFloat(const uint8_t* p)
{
    const uint32_t bits = ReadBe32(p);
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

// The node count of a well-formed image of size bytes, or -1: N in [0, kNavMaxNodes], the positions
// inside the image, every link inside [0, N) and all N terminators before its end. Bytes after the last
// terminator are not read.
int32_t CheckImage(const uint8_t* bytes, uint32_t size)
{
    if (size < 4)
        return -1;
    const int32_t n = int32_t(ReadBe32(bytes));
    if (n < 0 || n > kNavMaxNodes)
        return -1;
    // Cannot overflow: n is at most 4096 here, which gives 49156.
    uint32_t at = 4 + 12 * uint32_t(n);
    if (at > size)
        return -1;
    // Each pass reads one word, but only a terminator moves on to the next node. With N = 2 and
    // the words 1, end, end, the lists start at byte 28 and finish at 40.
    for (int32_t i = 0; i < n; at += 4) {
        // The offset never passes size, so this unsigned subtraction cannot wrap.
        if (size - at < 4)
            return -1;
        const uint32_t value = ReadBe32(bytes + at);
        if (value == kLinkListEnd)
            ++i;
        else if (value >= uint32_t(n))
            return -1;
    }
    return n;
}

float DistanceSq(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

} // namespace

bool IsSegmentBlocked(const Vec3& a, const Vec3& b)
{
    return TestLineAgainstStage(a, b, false, false, nullptr, 0.0f);
}

int32_t NavGraph::ImageNodeCount(const void* image, uint32_t size)
{
    return image != nullptr ? CheckImage(static_cast<const uint8_t*>(image), size) : -1;
}

bool NavGraph::Load(const void* image, uint32_t size)
{
    if (image == nullptr)
        return false;
    const uint8_t* bytes = static_cast<const uint8_t*>(image);
    const int32_t n = CheckImage(bytes, size);
    if (n < 0)
        return false;

    ReleaseSearchArrays();
    Clear();
    if (!nodes.Reserve(n, "SVGRN") || !links.Resize(n, "SVGRE")) {
        Clear();
        return false;
    }
    for (int32_t i = 0; i < n; ++i) {
        const uint8_t* at = bytes + 4 + 12 * i;
        NavNode node;
        node.id = i;
        node.position = {ReadBeFloat(at), ReadBeFloat(at + 4), ReadBeFloat(at + 8)};
        nodes.Append(std::move(node));
        // Must reach n before BuildDistanceTable runs, which takes its dimensions from nodeCount.
        ++nodeCount;
    }
    // The same walk as in CheckImage, without tests: it relies on that check for bounds and link
    // range.
    uint32_t at = 4 + 12 * uint32_t(n);
    for (int32_t i = 0; i < n; at += 4) {
        const uint32_t value = ReadBe32(bytes + at);
        if (value == kLinkListEnd)
            ++i;
        else
            links[i].push_back({i, int32_t(value), 1.0});
    }

    if (!totalCost.Resize(n, "SvASTR") || !costFromStart.Resize(n, "SvASTR") || !BuildDistanceTable()) {
        ReleaseSearchArrays();
        Clear();
        return false;
    }
    for (int32_t i = 0; i < n; ++i) {
        totalCost[i] = 0.0f;
        costFromStart[i] = 0.0f;
    }
    loaded = 1;
    return true;
}

bool NavGraph::BuildDistanceTable()
{
    if (!distances.Resize(nodeCount, "SvAsCt"))
        return false;
    // One row that fails frees the whole table, so a partly sized one is never left behind.
    for (TaggedArray<float>& row : distances)
        if (!row.Resize(nodeCount, "SvAsCt")) {
            distances.Free();
            return false;
        }
    for (int32_t i = 0; i < nodeCount; ++i)
        for (int32_t j = 0; j < nodeCount; ++j)
            distances[i][j] = SqrtF(DistanceSq(nodes[i].position, nodes[j].position));
    return true;
}

bool NavGraph::Sees(int32_t index, const Vec3& point) const
{
    // Tested from the node toward the point only; the path simplification tests both directions.
    return !IsSegmentBlocked(nodes[index].position, point);
}

int32_t NavGraph::GetNealestVisibleNode(const Vec3& point) const
{
    // Above the squared range of 10000, so the first visible node in range is always taken. A node
    // at exactly 100 units still counts.
    float best = 600000.0f;
    int32_t result = -1;
    for (int32_t i = 0; i < nodes.count; ++i) {
        const float distanceSq = DistanceSq(point, nodes[i].position);
        if (distanceSq > kNavVisibleRangeSq)
            continue;
        // The distance is compared first, so the stage line test runs only for nodes that would
        // beat the best so far.
        if (distanceSq < best && Sees(i, point)) {
            best = distanceSq;
            result = i;
        }
    }
    return result;
}

int32_t NavGraph::GetNearestNode(const Vec3& point) const
{
    float best = 1e21f;
    int32_t result = -1;
    for (int32_t i = 0; i < nodes.count; ++i) {
        const float distanceSq = DistanceSq(point, nodes[i].position);
        if (distanceSq < best) {
            best = distanceSq;
            result = i;
        }
    }
    return result;
}

bool NavGraph::SetNodeRole(int32_t index, int32_t role)
{
    if (!InGraph(index))
        return false;
    switch (role) {
    case kNavRoleStart:
        SetStartNode(index);
        break;
    case kNavRoleGoal:
        SetGoalNode(index);
        break;
    case kNavRoleEnable:
        // Restores the id that DisableNode overwrote; a node's id is its index.
        nodes[index].id = index;
        if (startNode == index)
            startNode = -1;
        if (goalNode == index)
            goalNode = -1;
        break;
    case kNavRoleDisable:
        DisableNode(index);
        break;
    default:
        break;
    }
    return true;
}

void NavGraph::SetStartNode(int32_t index)
{
    // Stored even when out of range; Search tests both end indexes before using them. The node's
    // id is untouched, so a disabled node stays disabled.
    startNode = index;
    if (InGraph(index))
        nodes[index].parent = index;
}

void NavGraph::SetGoalNode(int32_t index) { goalNode = index; }

void NavGraph::DisableNode(int32_t index)
{
    // A start or goal mark on the node stays in place.
    if (InGraph(index))
        nodes[index].id = -1;
}

void NavGraph::Clear()
{
    // The cost arrays and distances are left alone, so Load pairs this with ReleaseSearchArrays.
    nodes.Free();
    links.Free();
    nodeCount = 0;
    loaded = 0;
}

void NavGraph::ReleaseSearchArrays()
{
    costFromStart.Free();
    totalCost.Free();
    distances.Free();
}
