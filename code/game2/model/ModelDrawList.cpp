/*
 * Files a mesh as a snapshot entry and later draws it from that entry alone. Add takes a slot from
 * a static pool, copies the node's draw state and matrix, then links the slot into a depth bucket
 * or the sort array. Flush sorts and draws lists 1 and 2 but leaves the shadow queue alone, which
 * is drained through DrawAndEmpty or cleared by EmptyAll. Slots are never freed singly: resetting
 * a queue's count makes its whole range reusable, so its bucket heads must be cleared along with
 * it.
 */
#include "game2/model/ModelDrawList.h"

#include <cmath>
#include <utility>

#include "console/gx/GxPixelState.h"
#include "console/gx/GxVertexState.h"
#include "console/mtx/Mtx34.h"
#include "console/mtx/Mtx44.h"
#include "game2/model/Lighting.h"
#include "game2/model/Model.h"
#include "game2/model/ShadowProjection.h"
#include "game2/system/util/GameScalar.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "libsrc2/ravav/render/GcStateCache.h"

namespace ModelDrawList {
namespace {

constexpr int32_t kBlendAdditive = 0, kBlendOff = 4;

struct Lists {
    // Split into fixed ranges: shadow 0 to 999, list 1 1000 to 2199, list 2 2200 to 2799. Take's
    // callers pass the matching start, so one queue cannot run into another's slots.
    ModelDrawEntry pool[kShadowLimit + kList1Limit + kList2Limit];
    Queue shadow, list1, list2;
    // Points at entries that occupy list 1 slots, so these pointers go stale once list 1's count
    // is reset.
    ModelDrawEntry* sorted[kSortLimit];
    int32_t sortCount;
};

Lists& State()
{
    static Lists lists{};
    return lists;
}

// The queue's next entry, or null (with the overflow shown in the count) when it is full.
ModelDrawEntry* Take(Queue& queue, int32_t first, int32_t limit)
{
    if (queue.count >= limit) {
        // Stays at limit + 1 however many more meshes arrive, so a count of exactly the limit
        // means full with nothing dropped.
        queue.count = limit + 1;
        return nullptr;
    }
    return &State().pool[first + queue.count++];
}

// The newest entry becomes the head, so meshes sharing a bucket are drawn in the reverse of the
// order they were queued.
void PushFront(ModelDrawEntry*& head, ModelDrawEntry* entry)
{
    entry->previous = nullptr;
    entry->next = head;
    if (head != nullptr)
        head->previous = entry;
    head = entry;
}

// View depth of the node's own world position along the camera's unit view direction.
float ViewDepth(const ModelNode& node)
{
    const Vec3& eye = GcRender.cameraEye;
    const Vec3 back = GcRender.viewVector; // eye minus target
    const float length = std::sqrt(back.x * back.x + back.y * back.y + back.z * back.z);
    // Eye and target coincide, so there is no view direction; depth 0 avoids the division and
    // files the mesh in the nearest bucket.
    if (length == 0.0f)
        return 0.0f;
    const float px = node.world.m[0][3] - eye.x, py = node.world.m[1][3] - eye.y, pz = node.world.m[2][3] - eye.z;
    // The view vector points backward, hence the minus sign. With the eye at the origin, a vector
    // of (0, 0, 2) and a node at z = -10, this gives -(-20) / 2 = 10 in front of the eye.
    return -(px * back.x + py * back.y + pz * back.z) / length;
}

// The shadow projection of an ordinary (not skinned, not turned) node's shadow entry; false when none.
bool EntryProjection(const ModelNode& node, const ModelNode& source, Mtx34& out)
{
    const Model& own = *node.model;
    const Vec3 normal = {own.shadowNormal[0], own.shadowNormal[1], own.shadowNormal[2]};
    const Vec3* plane = own.shadowNormalMark != 0 ? &normal : nullptr;
    // A shadow-mesh node is projected at its source's own world position with strength 1; the
    // model's plane height and strength are not consulted.
    if ((node.record->flags & ModelNodeFlag::kShadowMesh) != 0) {
        const Mtx34& w = source.world;
        return ShadowProjection::Build(out, plane, w.m[1][3], w.m[0][3], w.m[2][3], 1.0f, nullptr);
    }
    const Model* attachedTo = own.attachedTo != nullptr ? own.attachedTo->model : nullptr;
    // Height and strength come from the bound node's model first, then the model attached to, then
    // its own. The x and z below skip the bound node, so they can come from a different model.
    const Model& shadow = node.boundNode != nullptr ? *node.boundNode->model
                          : attachedTo != nullptr   ? *attachedTo
                                                    : own;
    const Model& reference = attachedTo != nullptr ? *attachedTo : own;
    const float height = shadow.shadowPlaneMark != 0 ? shadow.shadowPlaneHeight : shadow.position.y;
    return ShadowProjection::Build(out, plane, height, reference.position.x, reference.position.z,
                                   shadow.shadowStrength, nullptr);
}

void DrawChain(ModelDrawEntry*& head)
{
    for (ModelDrawEntry* entry = head; entry != nullptr; entry = entry->next)
        ModelMesh::Draw(nullptr, entry);
    head = nullptr;
}

} // namespace

void DrawAndEmpty(Queue& queue)
{
    for (int32_t b = kBuckets - 1; b >= 0; --b)
        DrawChain(queue.buckets[b]);
    // Also clears the overflow mark; until then a full queue refuses every new entry.
    queue.count = 0;
}

void EmptyAll()
{
    Lists& lists = State();
    for (Queue* queue : {&lists.shadow, &lists.list1, &lists.list2})
        *queue = Queue{};
    lists.sortCount = 0;
}

Queue& ShadowQueue() { return State().shadow; }
Queue& List1() { return State().list1; }
Queue& List2() { return State().list2; }
ModelDrawEntry** SortArray() { return State().sorted; }
int32_t& SortCount() { return State().sortCount; }

int32_t BucketOfDepth(float depth)
{
    // Written as a negated test so that a NaN depth also lands in bucket 0 and never reaches the
    // conversion to an integer.
    if (!(depth > 0.0f))
        return 0;
    if (depth >= 4096.0f)
        return kBuckets - 1;
    return TruncToInt32(depth);
}

void Add(ModelMesh* mesh, bool shadow, int32_t sortKey, bool secondList)
{
    Lists& lists = State();
    const ModelMaterial& material = *mesh->material;
    // A shadow request overrides secondList. The layer count is tested first, so layer 0 is read
    // only when it is the sole layer.
    const bool toList2 = !shadow && (secondList || (material.layerCount == 1 &&
                                                    (material.layers[0].record->flags & ModelLayerFlag::kBlendMask) != 0));
    ModelDrawEntry* entry = shadow    ? Take(lists.shadow, 0, kShadowLimit)
                            : toList2 ? Take(lists.list2, kShadowLimit + kList1Limit, kList2Limit)
                                      : Take(lists.list1, kShadowLimit, kList1Limit);
    if (entry == nullptr)
        return;
    const ModelNode& node = *mesh->node;
    // Depth uses the node's own position even when the matrix below comes from its bound node.
    const int32_t bucket = BucketOfDepth(ViewDepth(node));
    const uint8_t options = node.record->drawOptions[0];
    entry->mesh = mesh;
    // Plain assignment, because a reused slot still holds the flags of its last use; the later
    // steps only add bits.
    entry->flags = uint8_t((node.alphaEnable != 0 ? ModelDrawEntryFlag::kAlphaEnabled : 0) |
                           ((node.record->flags & ModelNodeFlag::kBillboard) != 0 ? ModelDrawEntryFlag::kBillboard : 0) |
                           ((options & ModelDrawOption::kCameraHeading) != 0 ? ModelDrawEntryFlag::kCameraHeading : 0) |
                           (toList2 ? ModelDrawEntryFlag::kSecondList : 0));
    entry->alpha = node.alpha;
    entry->drawMode = node.blendMode;
    for (int c = 0; c < 4; ++c)
        entry->colour[c] = node.colour[c];
    entry->turn = (options & ModelDrawOption::kFaceCamera) != 0 ? 1 : 0;
    entry->sortKey = sortKey;

    const ModelNode& source = node.boundNode != nullptr ? *node.boundNode : node;
    if (mesh->skin != nullptr) {
        // Skinned meshes take this branch before the shadow test, so their shadow entries are not
        // projected here either.
        Mtx34SetIdentity(&entry->matrix);
    } else if (!shadow || (node.record->flags & ModelNodeFlag::kBillboard) != 0 ||
               (options & (ModelDrawOption::kFaceCamera | ModelDrawOption::kCameraHeading)) != 0) {
        // Billboards and nodes that turn toward the camera keep the unflattened world matrix, even
        // as shadow entries.
        entry->matrix = source.world;
    } else {
        Mtx34 projection;
        if (EntryProjection(node, source, projection))
            Mtx34Concat(&projection, &source.world, &entry->matrix);
        else
            entry->flags |= ModelDrawEntryFlag::kDrop;
    }
    entry->flags |= uint8_t((shadow ? ModelDrawEntryFlag::kShadow : 0) |
                            ((node.record->flags & ModelNodeFlag::kShadowMesh) != 0 ? ModelDrawEntryFlag::kShadowNode : 0));
    entry->previous = nullptr;

    if (shadow) {
        PushFront(lists.shadow.buckets[bucket], entry);
    } else if (toList2) {
        // List 2 is tested before the sort key, so a key has no effect on a mesh that goes there.
        PushFront(lists.list2.buckets[bucket], entry);
    } else if (sortKey >= 1) {
        entry->next = nullptr;
        // Past 1024 keyed meshes the entry is not linked anywhere and is not drawn, though its
        // list 1 slot stays taken.
        if (lists.sortCount < kSortLimit)
            lists.sorted[lists.sortCount++] = entry;
    } else {
        PushFront(lists.list1.buckets[bucket], entry);
    }
}

// Quicksort with the first key as pivot: it recurses into the left part and loops on the right.
// Keys 3, 1, 2 become 2, 1, 3 after the first pass, then 1, 2, 3. Equal keys may change their
// relative order.
void SortByKey(int32_t a, int32_t b)
{
    ModelDrawEntry** e = State().sorted;
    while (a < b) {
        const int32_t pivot = e[a]->sortKey;
        int32_t i = a + 1, j = b;
        for (;;) {
            while (i <= b && e[i]->sortKey < pivot)
                ++i;
            while (j >= a && e[j]->sortKey > pivot)
                --j;
            if (i >= j) {
                std::swap(e[a], e[i - 1]);
                break;
            }
            std::swap(e[i], e[j]);
            ++i;
            --j;
            if (i > j)
                break;
        }
        if (a < i - 1)
            SortByKey(a, i - 1);
        a = i;
    }
}

void Flush(uint32_t lists, bool screenMode, bool keepState)
{
    Lists& s = State();
    // Sorted entries count here too, since they take list 1 slots, so a list holding nothing but
    // keyed meshes is still drawn.
    if ((lists & kList1) != 0 && s.list1.count <= 0) {
        s.list1.count = 0;
        lists &= ~kList1;
    }
    if ((lists & kList2) != 0 && s.list2.count <= 0) {
        s.list2.count = 0;
        lists &= ~kList2;
    }
    // Returning before any state call leaves lighting, projection and blending untouched when
    // there is nothing to draw.
    if (lists == 0)
        return;
    if (!keepState) {
        Lighting::ApplyPointLightOnly();
        Lighting::ApplyLightSet();
    }
    if (screenMode)
        SetModelScreenProjection();
    // With lighting off, these channels pass on their material colour, set to opaque white below.
    GcSetChanCtrl(1, false, 0, 0, 0, 0, 2);
    GcSetChanCtrl(3, false, 0, 0, 0, 0, 2);
    GcSetChanAmbColor(1, 0x000000FFu);
    GcSetChanMatColor(1, 0xFFFFFFFFu);
    if ((lists & kList1) != 0) {
        if (s.sortCount > 0)
            SortByKey(0, s.sortCount - 1);
        for (int32_t i = 0; i < s.sortCount; ++i)
            ModelMesh::Draw(nullptr, s.sorted[i]);
        // Must be reset together with list 1, whose slots the sorted pointers refer to.
        s.sortCount = 0;
        DrawAndEmpty(s.list1);
    }
    if ((lists & kList2) != 0) {
        // The preset is checked again for list 2 because drawing list 1 may have changed it.
        if (GcRender.blendPreset != kBlendAdditive)
            GcSetBlendPreset(kBlendAdditive);
        DrawAndEmpty(s.list2);
        if (GcRender.blendPreset != kBlendOff)
            GcSetBlendPreset(kBlendOff);
    }
    if (!keepState) {
        Lighting::Disable();
        // Fog is switched back on and reloaded from the render state's saved values, whatever the
        // draws left behind.
        GcRender.fogOn = 1;
        GxSetFog(GcRender.fogType, GcRender.fogStart, GcRender.fogEnd, GcRender.nearZ, GcRender.farZ,
                 {GcRender.fogColor[0], GcRender.fogColor[1], GcRender.fogColor[2], GcRender.fogColor[3]});
    }
}

} // namespace ModelDrawList

void SetModelScreenProjection()
{
    GcSetScreenCamera();
    // Dividing as a float keeps the half unit of an odd width; a width of 640 gives -320 to 320.
    const float half = float(GcCurrentAspect().screenWidth2D) / 2.0f;
    Mtx44 projection;
    Mtx44MakeOrtho(&projection, 240.0f, -240.0f, -half, half, 0.0f, 10000.0f);
    GxSetProjection(projection, 1);
}
