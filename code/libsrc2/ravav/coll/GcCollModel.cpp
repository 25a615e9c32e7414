/*
 * Turns a collision file image into a tree of nodes with shape objects, and keeps those shapes in
 * step with the node matrices. Load fixes up the image, builds the nodes depth first and runs
 * Update; Attach then puts the objects into a world's cell tree. Update recomputes dirty nodes
 * together with their descendants. The matrix stack carries each parent's matrix down the
 * recursion, so pushes and pops must stay paired. Nodes own their children and objects.
 */
#include "libsrc2/ravav/coll/GcCollModel.h"

#include "console/mtx/GcMatrixStack.h"
#include "console/mtx/Mtx34.h"
#include "libsrc2/ravav/coll/GcCollBox.h"
#include "libsrc2/ravav/coll/GcCollCapsule.h"
#include "libsrc2/ravav/coll/GcCollMesh.h"
#include "libsrc2/ravav/coll/GcCollSphere.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/coll/GclfFixup.h"
#include "libsrc2/ravav/geom/VecOps.h"

using namespace geom;

GcNode GcCollModelList;

namespace {

constexpr int32_t kListPriority = 256;
constexpr int32_t kLowestState = -4;

// The object kind each file node type makes.
constexpr int32_t kKindOfType[] = {kGcCollSphere, kGcCollBox, kGcCollCapsule, kGcCollMesh};

// Each node of a chain and its descendants, depth first.
template <typename F>
void EachNode(GcCollNode* node, const F& f)
{
    for (; node != nullptr; node = node->next) {
        f(*node);
        EachNode(node->firstChild, f);
    }
}

template <typename Data>
const Data& ShapeOf(const GcCollNode& node)
{
    return *static_cast<const Data*>(node.fileNode->shape);
}

Vec3 Column(const Mtx34& m, int k)
{
    return {m.m[0][k], m.m[1][k], m.m[2][k]};
}

// The local axes in world space as rows: the transposed rotation.
void AxesOf(const Mtx34& world, OrientedBox& box)
{
    Mtx34 axes;
    Mtx34Transpose(&world, &axes);
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 4; ++i)
            box.axes[k][i] = axes.m[k][i];
}

// current = current x T(translation) x Rz x Ry x Rx, kept as the node's world matrix with its inverse.
void ComposeWorld(GcCollNode& node)
{
    // These calls multiply the current matrix and leave it equal to the node's world matrix, which
    // the children then build on. The caller pushes before and pops after the children.
    GcMtxTranslate(node.translation.x, node.translation.y, node.translation.z);
    GcMtxRotateXYZ(node.rotation.x, node.rotation.y, node.rotation.z);
    GcMtxGet(&node.world);
    Mtx34Inverse(&node.world, &node.inverse);
}

// The object's shape from the file data that does not move with the node.
GcCollObject* MakeObject(GcCollNode& node)
{
    switch (node.fileNode->type) {
    case kGclfSphere: {
        GcCollSphere* sphere = new GcCollSphere;
        sphere->sphere.radius = ShapeOf<GclfSphereData>(node).radius;
        return sphere;
    }
    case kGclfBox: {
        GcCollBox* box = new GcCollBox;
        for (int k = 0; k < 3; ++k)
            box->box.halfExtents[k] = ShapeOf<GclfBoxData>(node).halfExtents[k];
        return box;
    }
    case kGclfCapsule: {
        GcCollCapsule* capsule = new GcCollCapsule;
        capsule->capsule.halfLength = ShapeOf<GclfCapsuleData>(node).halfLength;
        capsule->capsule.radius = ShapeOf<GclfCapsuleData>(node).radius;
        return capsule;
    }
    case kGclfMesh: {
        GcCollMesh* mesh = new GcCollMesh;
        const Vec3& half = ShapeOf<GclfMeshData>(node).boxHalfExtents;
        mesh->box.halfExtents[0] = half.x;
        mesh->box.halfExtents[1] = half.y;
        mesh->box.halfExtents[2] = half.z;
        // The mesh reads the node's matrices and enabled flag through this pointer during its
        // tests, so the node must outlive it.
        mesh->node = &node;
        return mesh;
    }
    default:
        return nullptr;
    }
}

// The object's shape from the node's world matrix. An object game code swapped for one of another kind is
// left alone.
void PlaceObject(GcCollNode& node)
{
    GcCollObject* object = node.object;
    const int32_t type = node.fileNode->type;
    // The range test guards the table index, and the kind match makes the static casts below
    // valid.
    if (object == nullptr || type < kGclfSphere || type > kGclfMesh || object->kind != kKindOfType[type])
        return;
    const Mtx34& world = node.world;
    switch (type) {
    case kGclfSphere:
        static_cast<GcCollSphere*>(object)->sphere.centre = Column(world, 3);
        break;
    case kGclfBox: {
        OrientedBox& box = static_cast<GcCollBox*>(object)->box;
        AxesOf(world, box);
        box.centre = Column(world, 3);
        break;
    }
    case kGclfCapsule: {
        Capsule& capsule = static_cast<GcCollCapsule*>(object)->capsule;
        capsule.centre = Column(world, 3);
        capsule.direction = Column(world, 1);
        break;
    }
    case kGclfMesh: {
        OrientedBox& box = static_cast<GcCollMesh*>(object)->box;
        AxesOf(world, box);
        const Vec3 centre = ShapeOf<GclfMeshData>(node).boxCentre;
        // The file's box centre need not be the node's origin, so it goes through the whole
        // matrix.
        Mtx34MultVec(&world, &centre, &box.centre);
        break;
    }
    }
}

// The tests scale the tree planes' unit normals by each triangle's twice-area.
void ScaleTriangles(const GclfMeshData& mesh)
{
    for (uint32_t i = 0; i < mesh.triangleCount; ++i) {
        GclfTriangle& t = mesh.triangles[i];
        const Vec3& a = t.vertices.v[0];
        // The cross product of two edges is twice the area long: legs of 3 and 4 at a right angle
        // give 12 for an area of 6. Segment and ray tests on the mesh read this scale, so it must
        // be set before them.
        t.scale = SqrtF(LengthSq(Cross(Sub(t.vertices.v[1], a), Sub(t.vertices.v[2], a))));
    }
}

void UpdateNode(GcCollNode& node, bool parentMoved)
{
    const bool recompute = parentMoved || (node.flags & kGclfDirty) != 0;
    if (recompute) {
        GcMtxPush();
        // After a moved parent the caller has left the parent's world matrix current. Otherwise it
        // is loaded here: the parent's stored matrix, or the model's root matrix for a top node.
        if (!parentMoved)
            GcMtxLoad(node.parent != nullptr  ? &node.parent->world
                      : node.model != nullptr ? &node.model->rootMatrix
                                              : nullptr);
        ComposeWorld(node);
        PlaceObject(node);
        if (node.object != nullptr && node.object->cell != nullptr)
            GcCollCell::Reinsert(node.object->cell, node.object);
        node.flags &= ~kGclfDirty;
    }
    // Clean nodes are descended too, because a child can be dirty on its own. The pop waits for
    // the children, which compose on this node's matrix.
    for (GcCollNode* child = node.firstChild; child != nullptr; child = child->next)
        UpdateNode(*child, recompute);
    if (recompute)
        GcMtxPop();
}

// An object may sit in no tree or in another world's, so the cell's tree is compared before
// anything is removed.
bool InWorld(const GcCollObject* object, const GcCollWorld* world)
{
    return object != nullptr && world != nullptr && object->cell != nullptr && object->cell->tree == &world->tree;
}

} // namespace

// Packs up to eight characters, the first in the lowest byte, with a to z raised to capitals:
// "arm" and "ARM" both give 0x4D5241. Longer text is cut, empty text gives 0 and null gives all
// ones.
uint64_t GcPackName8(const char* text)
{
    if (text == nullptr)
        return ~uint64_t(0);
    uint64_t key = 0;
    for (int i = 0; i < 8 && text[i] != '\0'; ++i) {
        uint8_t c = uint8_t(text[i]);
        if (c >= 'a' && c <= 'z')
            c = uint8_t(c - 'a' + 'A');
        key |= uint64_t(c) << (8 * i);
    }
    return key;
}

// Deleting a node unlinks it from its siblings and its parent or model. That moves firstChild
// here, and firstNode in DestroyNodes, on to the next node and so ends both loops.
GcCollNode::~GcCollNode()
{
    while (firstChild != nullptr)
        delete firstChild;
    if (prev != nullptr)
        prev->next = next;
    else if (parent != nullptr)
        parent->firstChild = next;
    else if (model != nullptr && model->firstNode == this)
        model->firstNode = next;
    if (next != nullptr)
        next->prev = prev;
    // The object leaves the world before it is deleted, so the cell tree keeps no pointer to it.
    if (object != nullptr && model != nullptr && InWorld(object, model->world))
        model->world->Remove(object);
    delete object;
}

GcCollModel::GcCollModel()
{
    LinkSorted(&GcCollModelList, kListPriority);
    GcCollModel::Initialize();
}

GcCollModel::~GcCollModel()
{
    DestroyNodes();
}

void GcCollModel::DestroyNodes()
{
    while (firstNode != nullptr)
        delete firstNode;
}

bool GcCollModel::Initialize()
{
    // Nodes go while world is still set, because their destructors need it to take objects out of
    // the cell tree. Unload keeps the same order.
    DestroyNodes();
    state = kEmpty;
    flags = 0;
    file = nullptr;
    world = nullptr;
    translation = {};
    rotation = {};
    Mtx34SetIdentity(&rootMatrix);
    return true;
}

bool GcCollModel::Load(void* image, uint32_t size)
{
    if (state == kLoaded || state == kReleasing)
        return false;
    file = nullptr;
    if (image == nullptr)
        return false;
    // The image is used in place, not copied: file and each node's fileNode point into it. A
    // failure code becomes the state, and the existing nodes are kept.
    const int32_t result = GclfFixup(static_cast<uint8_t*>(image), size);
    if (result != kGclfOk) {
        state = result;
        return false;
    }
    DestroyNodes();
    file = static_cast<GclfHeader*>(image);
    state = kLoaded;
    GcMtxPush();
    // The nodes are first composed without rootMatrix. Build marks each one dirty, so the Update
    // below recomputes them all under it.
    GcMtxLoad(nullptr);
    GcCollNode* previous = nullptr;
    for (GclfNode* top = file->firstNode; top != nullptr; top = top->next) {
        previous = Build(nullptr, previous, top);
        if (firstNode == nullptr)
            firstNode = previous;
    }
    GcMtxPop();
    Update();
    return true;
}

GcCollNode* GcCollModel::Build(GcCollNode* parent, GcCollNode* previous, GclfNode* fileNode)
{
    GcCollNode* node = new GcCollNode;
    node->model = this;
    node->fileNode = fileNode;
    node->parent = parent;
    if (fileNode->type == kGclfMesh)
        ScaleTriangles(*static_cast<const GclfMeshData*>(fileNode->shape));
    node->name[0] = fileNode->name[0];
    node->name[1] = fileNode->name[1];
    node->flags = fileNode->flags | kGclfDirty;
    node->prev = previous;
    if (previous != nullptr)
        previous->next = node;
    node->translation = fileNode->translation;
    node->rotation = fileNode->rotation;

    GcMtxPush();
    ComposeWorld(*node);
    node->object = MakeObject(*node);
    PlaceObject(*node);
    GcCollNode* child = nullptr;
    for (GclfNode* c = fileNode->firstChild; c != nullptr; c = c->next) {
        child = Build(node, child, c);
        if (node->firstChild == nullptr)
            node->firstChild = child;
    }
    GcMtxPop();
    return node;
}

bool GcCollModel::Attach(GcCollWorld* target)
{
    if (target == nullptr)
        return false;
    // Attaching again to the same world succeeds and changes nothing; another world is refused
    // until Detach.
    if (world != nullptr)
        return world == target;
    world = target;
    EachNode(firstNode, [target](GcCollNode& node) {
        if (node.object == nullptr)
            return;
        // The tag marks owner as a GcCollNode, which HitOwner checks before its cast.
        node.object->ownerTag = kGclfMagic;
        node.object->owner = &node;
        if (target->tree.root != nullptr && node.object->cell == nullptr)
            GcCollCell::Insert(target->tree.root, node.object);
    });
    return true;
}

bool GcCollModel::Detach()
{
    // InWorld needs world, so it is cleared only after the walk. Tag and owner stay set, so
    // HitOwner still finds the node afterwards.
    EachNode(firstNode, [this](GcCollNode& node) {
        if (InWorld(node.object, world))
            GcCollCell::Remove(node.object->cell, node.object);
    });
    world = nullptr;
    return true;
}

void GcCollModel::SetEnabled(bool on)
{
    EachNode(firstNode, [on](GcCollNode& node) {
        node.flags = on ? node.flags | kGclfEnabled : node.flags & ~kGclfEnabled;
        if (node.object != nullptr)
            node.object->flags = on ? node.object->flags | GcCollObject::kEnabled
                                    : node.object->flags & ~GcCollObject::kEnabled;
    });
}

void GcCollModel::SetGroupMask(uint32_t mask)
{
    EachNode(firstNode, [mask](GcCollNode& node) {
        if (node.object != nullptr)
            node.object->groupMask = mask;
    });
}

bool GcCollModel::Unload()
{
    DestroyNodes();
    world = nullptr;
    file = nullptr;
    state = kEmpty;
    return true;
}

bool GcCollModel::Update()
{
    if (state < kLowestState || state > kReleasing)
        return false;
    // The file is forgotten one tick after the release request; the nodes stay.
    if (state == kLoaded && (flags & kReleaseRequested) != 0) {
        // Release takes two calls: this one enters kReleasing, the next clears file. FindGroup
        // already gives null after the first.
        state = kReleasing;
        flags &= ~kReleaseRequested;
    } else if (state == kReleasing) {
        file = nullptr;
        state = kEmpty;
    }
    const bool moved = (flags & kMoved) != 0;
    // The new root matrix stays current during the node walk, because UpdateNode multiplies onto
    // it without loading when moved is true. Hence the pop after the loop.
    if (moved) {
        GcMtxPush();
        GcMtxLoad(nullptr);
        GcMtxTranslate(translation.x, translation.y, translation.z);
        GcMtxRotateXYZ(rotation.x, rotation.y, rotation.z);
        GcMtxGet(&rootMatrix);
        flags &= ~kMoved;
    }
    for (GcCollNode* node = firstNode; node != nullptr; node = node->next)
        UpdateNode(*node, moved);
    if (moved)
        GcMtxPop();
    return true;
}

void GcCollModel::UpdateAll()
{
    for (GcNode* node = GcCollModelList.Next(); node != nullptr; node = node->Next())
        static_cast<GcCollModel*>(node)->Update();
}

GcCollNode* GcCollModel::FindNode(const char* name) const
{
    return FindNodeByName(GcPackName8(name));
}

GcCollNode* GcCollModel::FindNodeByName(uint64_t packed) const
{
    // EachNode cannot stop early, so the null test keeps the first match in depth-first order when
    // names repeat.
    GcCollNode* found = nullptr;
    EachNode(firstNode, [&found, packed](GcCollNode& node) {
        if (found == nullptr && node.Name() == packed)
            found = &node;
    });
    return found;
}

GcCollGroup* GcCollModel::FindGroup(uint64_t packed) const
{
    // Groups live in the file image, so they are found only while the state is kLoaded.
    if (state != kLoaded || file == nullptr || file->groups == nullptr)
        return nullptr;
    for (uint32_t i = 0; i < file->groupCount; ++i)
        if (GclfNameKey(file->groups[i].name) == packed)
            return &file->groups[i];
    return nullptr;
}

int32_t GcCollModel::GetGroupFlag(uint64_t packed) const
{
    const GcCollGroup* group = FindGroup(packed);
    // -1 tells a missing group from one that is switched off, which gives 0.
    if (group == nullptr)
        return -1;
    return (group->flags & kGclfEnabled) != 0 ? 1 : 0;
}

bool GcCollModel::SetGroupFlag(uint64_t packed, bool on)
{
    GcCollGroup* group = FindGroup(packed);
    if (group == nullptr)
        return false;
    // No Update is needed, since the mesh walk reads this bit from a triangle's group at test
    // time.
    group->flags = on ? group->flags | kGclfEnabled : group->flags & ~kGclfEnabled;
    return true;
}

GcCollNode* GcCollModel::HitOwner(const GcHitRecord* record)
{
    if (record == nullptr || record->object == nullptr || record->object->ownerTag != kGclfMagic)
        return nullptr;
    return static_cast<GcCollNode*>(record->object->owner);
}
