#pragma once
// The deferred model draw lists: meshes that must not be drawn in tree order (translucent, additive,
// explicitly ordered) and the shadow meshes are copied into entries filed by view depth, and drawn later in
// the same draw pass from the entries, far to near. Three queues share one pool of entries that lives for
// the whole run: the shadow-mesh queue (1000 entries, drawn by the shadow pass), list 1 (1200, with a sort
// array for meshes that ask for an order) and list 2 (600, drawn additively). A full queue drops further
// meshes of the frame and shows it in its count (limit + 1). Main thread only.
#include <cstdint>

#include "game2/model/ModelDrawEntry.h"

struct ModelMesh;

namespace ModelDrawList {

constexpr int32_t kShadowLimit = 1000;
constexpr int32_t kList1Limit = 1200;
constexpr int32_t kList2Limit = 600;
constexpr int32_t kBuckets = 4096;
constexpr int32_t kSortLimit = 1024;

// Which lists Flush draws.
constexpr uint32_t kList1 = 1, kList2 = 2;

// Queues the mesh: the shadow-mesh queue with shadow; else list 2 when asked, or when its material has
// exactly one layer and that layer blends; else list 1 (by sort key when it is 1 or more).
void Add(ModelMesh* mesh, bool shadow, int32_t sortKey, bool secondList);
// Draws and empties the chosen lists: list 1's sorted entries, then its buckets far to near, then list 2
// additively. Without keepState the lists set up and end the lighting themselves; in screen mode they draw
// with the screen camera and the screen's orthographic projection.
void Flush(uint32_t lists, bool screenMode, bool keepState);
// Empties the three queues and the sort array without drawing.
void EmptyAll();
// Sorts entries first..last of list 1's sort array by ascending key.
void SortByKey(int32_t first, int32_t last);

// The queues as the shadow pass and tests see them.
struct Queue {
    int32_t count;
    ModelDrawEntry* buckets[kBuckets];
};
Queue& ShadowQueue();
Queue& List1();
Queue& List2();
ModelDrawEntry** SortArray();
int32_t& SortCount();
// Draws the queue's buckets far to near, each from its head, and empties the queue.
void DrawAndEmpty(Queue& queue);
// The bucket of a view depth: 0 at or behind the eye, 4095 from 4096 on.
int32_t BucketOfDepth(float depth);

} // namespace ModelDrawList

// The screen camera and the orthographic projection of a screen-mode model draw: top 240, bottom -240,
// left and right at half the current screen width, near 0, far 10000.
void SetModelScreenProjection();
