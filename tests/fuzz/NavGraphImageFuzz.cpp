// Fuzz target of the navigation graph image reader: any bytes as a "PATHFIND" item. The reader stays
// inside the item and never changes it; a graph it takes has at most the capped number of nodes, every
// link inside the graph, and a search over it from the first node to the last that ends with a path
// handed out within the shared scratch.
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzInput.h"
#include "game2/enemy/NavGraph.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    FuzzCopy image(data, size);
    if (image.bytes() == nullptr)
        return 0;
    NavGraph graph;
    graph.smooth = uint8_t(size & 1);
    graph.heightLimit = uint8_t(size >> 1 & 1);
    const bool loaded = graph.Load(image.bytes(), image.size());
    if ((size != 0 && memcmp(image.bytes(), data, size) != 0) || loaded != (graph.IsLoaded() == 1))
        __builtin_trap();
    if (!loaded)
        return 0;
    if (graph.nodeCount < 0 || graph.nodeCount > kNavMaxNodes || graph.links.count != graph.nodeCount)
        __builtin_trap();
    for (int32_t i = 0; i < graph.nodeCount; ++i)
        for (const NavLink& link : graph.links[i])
            if (link.from != i || link.to < 0 || link.to >= graph.nodeCount)
                __builtin_trap();
    if (graph.nodeCount == 0)
        return 0;

    graph.GetNearestNode({0, 0, 0});
    graph.GetNealestVisibleNode(graph.nodes[0].position);
    graph.SetNodeRole(0, kNavRoleStart);
    graph.SetNodeRole(graph.nodeCount - 1, kNavRoleGoal);
    if (graph.Search()) {
        Vec3* points = nullptr;
        int32_t last = -1;
        if (graph.GetPath(&points, &last) && (points != PathScratch || last < 0 || last >= kPathScratchPoints))
            __builtin_trap();
    }
    return 0;
}
