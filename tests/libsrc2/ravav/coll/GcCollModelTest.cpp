/*
 * Builds small collision files in memory, loads them into models and checks the outcome against
 * positions, flags and counts worked out by hand. Load converts an image in place and builds a
 * tree of nodes with their collision objects; Attach puts those objects into a world's cell tree,
 * and Update carries out the moves and releases requested through flags. The image is shared
 * state: a loaded model points into it, and further models can load the same converted bytes.
 * Several tests compare the depth of the global matrix stack before and after a call, because a
 * load or update has to leave it balanced.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <utility>

#include "GclfTestScenes.h"
#include "console/mtx/GcMatrixStack.h"
#include "console/mtx/Mtx34.h"
#include "libsrc2/ravav/coll/GcCollBox.h"
#include "libsrc2/ravav/coll/GcCollCapsule.h"
#include "libsrc2/ravav/coll/GcCollMesh.h"
#include "libsrc2/ravav/coll/GcCollSphere.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/coll/GclfFixup.h"
#include "support/ravav/GclfExercise.h"

namespace {

using gclftest::Image;
using gclftest::Scene;

// An absolute tolerance. Near 3000, where one test moves the scene, neighbouring floats lie about
// 0.00024 apart, so there it amounts to an exact match.
constexpr float kModelTol = 1e-4f;

// The checks don't stop the test, so a single run shows every component that is off, labelled with
// the text passed in.
void ExpectNear(const Vec3& v, const Vec3& want, const char* what)
{
    EXPECT_NEAR(v.x, want.x, kModelTol) << what;
    EXPECT_NEAR(v.y, want.y, kModelTol) << what;
    EXPECT_NEAR(v.z, want.z, kModelTol) << what;
}

// The matrix has three rows of four, with the translation in the fourth column.
Vec3 Translation(const Mtx34& m)
{
    return {m.m[0][3], m.m[1][3], m.m[2][3]};
}

// A world with its root cube, as the game makes it.
struct World {
    // Leaves ample room around the scene: the farthest a test moves a model is 3000 along x and
    // -3000 along z.
    World() { world.tree.CreateRoot({0, 0, 0}, {10000, 10000, 10000}); }
    GcCollWorld world;
};

// Counts a whole subtree, the cell's own linked list first and then each child by recursion.
// Called on the root, it tells how many objects a world holds, whichever cells they were placed
// in.
int ObjectsIn(const GcCollCell* cell)
{
    // A child slot without a cell is null and counts as zero, which also ends the recursion.
    if (cell == nullptr)
        return 0;
    int n = 0;
    for (const GcCollObject* o = cell->objects; o != nullptr; o = o->next)
        ++n;
    for (const GcCollCell* child : cell->children)
        n += ObjectsIn(child);
    return n;
}

TEST(GcCollModel, LoadsEitherHeaderOrderAndRefusesBadMagicAndVersion)
{
    // An empty patch leaves the built bytes alone. The magic settles the byte order and the
    // version has to agree with it, so a version stored in the opposite order is refused. In the
    // 27-byte case magic and version are still intact, and the length alone makes the file
    // malformed.
    struct Case {
        const char* name;
        bool hostHeader;
        std::function<void(Bytes&)> patch;
        int32_t state;
    } cases[] = {
        {"big-endian header", false, nullptr, GcCollModel::kLoaded},
        {"header in host order", true, nullptr, GcCollModel::kLoaded},
        {"other magic", false, [](Bytes& b) { b[0] = 'X'; }, kGclfBadMagic},
        {"magic with one byte swapped", true, [](Bytes& b) { std::swap(b[0], b[1]); }, kGclfBadMagic},
        {"other version", false, [](Bytes& b) { PutU32(b, 4, 0x01000001, true); }, kGclfBadVersion},
        {"version in the other order", false, [](Bytes& b) { PutU32(b, 4, 0x01000000, false); }, kGclfBadVersion},
        {"header cut short", false, [](Bytes& b) { b.resize(27); }, kGclfMalformed},
    };
    for (const Case& c : cases) {
        Bytes bytes = Scene().Build(c.hostHeader);
        if (c.patch)
            c.patch(bytes);
        // Load works on the image's own copy, so bytes stays as it was and serves as the reference
        // for the comparison below.
        Image image(bytes);
        GcCollModel model;
        EXPECT_EQ(model.Load(image.data(), image.size), c.state == GcCollModel::kLoaded) << c.name;
        EXPECT_EQ(model.state, c.state) << c.name;
        if (c.state != GcCollModel::kLoaded) {
            // A refused load must leave the model with no pointer into the image, since the caller
            // may discard those bytes right away.
            EXPECT_EQ(model.file, nullptr) << c.name;
            EXPECT_EQ(model.firstNode, nullptr) << c.name;
            EXPECT_TRUE(image.Same(bytes)) << c.name << ": a refused file keeps every byte";
            continue;
        }
        // Whichever order the header came in, a loaded image holds the magic as the bytes G, C, L,
        // F and the version as a number the host can read.
        EXPECT_EQ(memcmp(image.data(), "GCLF", 4), 0) << c.name;
        EXPECT_EQ(model.file->version, kGclfVersion) << c.name;
        // The mark is kept in the image and not in the model, so another model given the same
        // bytes can tell that they are already converted.
        EXPECT_TRUE(model.file->flags[0] & kGclfConverted) << c.name;
        ASSERT_NE(model.FindNode("GROUND"), nullptr) << c.name;
        EXPECT_EQ(model.FindNode("GROUND")->object->kind, kGcCollMesh) << c.name;
    }

    GcCollModel model;
    int32_t dummy = 0;
    // A null image is turned down without recording an error, so the state is still kEmpty
    // whatever size is passed.
    EXPECT_FALSE(model.Load(nullptr, 100));
    EXPECT_EQ(model.state, GcCollModel::kEmpty);
    model.state = kGclfBadMagic; // a model may be tried again after an error
    // Four bytes can't hold a header. The zero in dummy is no valid magic either, yet the answer
    // is kGclfMalformed, so the length is judged before the magic.
    EXPECT_FALSE(model.Load(&dummy, 4));
    EXPECT_EQ(model.state, kGclfMalformed);
    Image image(Scene().Build());
    EXPECT_TRUE(model.Load(image.data(), image.size));
}

TEST(GcCollModel, ReleaseRunsThroughItsStatesAndLoadWaitsForIt)
{
    Image image(Scene().Build());
    GcCollModel model;
    ASSERT_TRUE(model.Load(image.data(), image.size));
    // Kept to show that neither the refused load nor the first step of the release replaces the
    // file pointer.
    GclfHeader* file = model.file;
    EXPECT_FALSE(model.Load(image.data(), image.size)) << "refused while loaded";
    EXPECT_EQ(model.file, file);

    // A release takes two updates. The first consumes the request flag and enters kReleasing with
    // the file still in place; the second lets go of the file and reaches kEmpty. Load refuses
    // until that second step is done, so the image must stay valid until then.
    model.flags |= GcCollModel::kReleaseRequested;
    EXPECT_TRUE(model.Update());
    EXPECT_EQ(model.state, GcCollModel::kReleasing);
    EXPECT_EQ(model.flags & GcCollModel::kReleaseRequested, 0u);
    EXPECT_EQ(model.file, file);
    EXPECT_FALSE(model.Load(image.data(), image.size)) << "refused while releasing";

    EXPECT_TRUE(model.Update());
    EXPECT_EQ(model.state, GcCollModel::kEmpty);
    EXPECT_EQ(model.file, nullptr);
    // Nodes and their objects are the model's own and outlast the file, while the groups live in
    // the image and can't be reached once the file pointer is gone.
    EXPECT_NE(model.FindNodeByName(GcPackName8("BALL")), nullptr) << "the nodes stay";
    EXPECT_EQ(model.GetGroupFlag(GcPackName8("FLOOR")), -1) << "groups answer only while loaded";

    // Updating an empty model succeeds and changes nothing.
    EXPECT_TRUE(model.Update());
    EXPECT_EQ(model.state, GcCollModel::kEmpty);

    // Update answers false for values that are no state of the model, here 3 and -5. A load error
    // such as kGclfMalformed is a proper resting state and passes.
    model.state = 3;
    EXPECT_FALSE(model.Update());
    model.state = -5;
    EXPECT_FALSE(model.Update());
    model.state = kGclfMalformed;
    EXPECT_TRUE(model.Update());
}

TEST(GcCollModel, AnImageIsConvertedOnceForEveryModelAndSharedGroupsSwappedOnce)
{
    GclfWriter w;
    // Both groups need converting, though the three capsules below refer to group 0 and nothing
    // refers to group 1.
    w.groups = {{"RAIL", true}, {"SPARE", false}};
    for (const char* name : {"A", "B", "C"}) {
        GclfWriter::Node capsule;
        capsule.name = name;
        capsule.type = kGclfCapsule;
        capsule.group = 0;
        capsule.halfLength = 1;
        capsule.radius = 1;
        w.nodes.push_back(capsule);
    }
    Image image(w.Build());
    GcCollModel first;
    ASSERT_TRUE(first.Load(image.data(), image.size));
    // Swapping a word twice would bring back the file order, so each group carries its own
    // converted mark. It sits beside the enabled bit: RAIL ends with both bits, SPARE with the
    // mark alone.
    EXPECT_EQ(first.file->groups[0].flags, kGclfEnabled | kGclfGroupConverted);
    EXPECT_EQ(first.file->groups[1].flags, kGclfGroupConverted) << "a group no shape uses is converted too";
    // After the load the shape's group is a real pointer into the image's group array, no longer a
    // file offset, and the three capsules must share one address.
    const GcCollGroup* shared = static_cast<GclfCapsuleData*>(first.file->firstNode->shape)->group;
    EXPECT_EQ(shared, &first.file->groups[0]);
    for (GclfNode* n = first.file->firstNode; n != nullptr; n = n->next)
        EXPECT_EQ(static_cast<GclfCapsuleData*>(n->shape)->group, shared);

    // A snapshot taken after the first load, so that any byte the second load swaps again would
    // show.
    const Bytes converted(image.data(), image.data() + image.size);
    GcCollModel second;
    ASSERT_TRUE(second.Load(image.data(), image.size));
    EXPECT_TRUE(image.Same(converted)) << "the second load only builds";
    // Both models refer to the same file node but own separate objects, which lets each be placed,
    // moved and attached by itself.
    EXPECT_EQ(second.firstNode->fileNode, first.firstNode->fileNode);
    EXPECT_NE(second.firstNode->object, first.firstNode->object);
    EXPECT_EQ(second.GetGroupFlag(GcPackName8("RAIL")), 1);
    EXPECT_EQ(second.GetGroupFlag(GcPackName8("SPARE")), 0);
}

// The file with one field changed, given where the parts of the scene lie.
struct Patch {
    // apply receives the byte offsets at which the writer put each node, shape, tree node and
    // triangle, so a patch can hit one exact field.
    const char* name;
    std::function<void(Bytes&, const GclfWriter::Layout&)> apply;
};

TEST(GcCollModel, MalformedFilesAreRefusedWithEveryByteKept)
{
    // Writes big-endian, the order of the files that Build(false) makes.
    auto put = [](Bytes& b, size_t at, uint32_t v) { PutU32(b, at, v, true); };
    using L = GclfWriter::Layout;
    // The cases cover records outside the file, overlapping or misaligned records, cycles and
    // unusable floats. A cycle would keep a walk from ending, and a shared record would be
    // converted twice. A count of 0x10000000 triangles, each over 20 bytes, needs more than 5 GB,
    // so count times size doesn't fit in 32 bits. Among the floats, 0x7FC00000 is a NaN,
    // 0xFF800000 is minus infinity and 0x4F000000 is 2 to the 31st, about 2.1 billion.
    const Patch patches[] = {
        {"first node past the end", [&](Bytes& b, const L&) { put(b, gclf::kHeaderFirstNode, uint32_t(b.size())); }},
        {"last node cut short", [&](Bytes& b, const L& l) { b.resize(l.nodes[3] + 40); }},
        {"file cut inside a triangle", [&](Bytes& b, const L& l) { b.resize(l.triangles[3] + 20); }},
        {"node off its boundary", [&](Bytes& b, const L& l) { put(b, gclf::kHeaderFirstNode, l.nodes[0] + 2); }},
        {"shape data past the end", [&](Bytes& b, const L& l) { put(b, l.nodes[0] + gclf::kNodeShape, 0x7FFFFFF0); }},
        {"shape without data", [&](Bytes& b, const L& l) { put(b, l.nodes[1] + gclf::kNodeShape, 0); }},
        {"sibling cycle", [&](Bytes& b, const L& l) { put(b, l.nodes[3] + gclf::kNodeNext, l.nodes[0]); }},
        {"sibling to itself", [&](Bytes& b, const L& l) { put(b, l.nodes[2] + gclf::kNodeNext, l.nodes[2]); }},
        {"child cycle", [&](Bytes& b, const L& l) { put(b, l.nodes[2] + gclf::kNodeChild, l.nodes[0]); }},
        {"two nodes sharing shape data",
         [&](Bytes& b, const L& l) { put(b, l.nodes[2] + gclf::kNodeShape, l.shapes[1]); }},
        {"group overlapping a node", [&](Bytes& b, const L& l) { put(b, l.shapes[0], l.nodes[0] + 4); }},
        {"group past the end", [&](Bytes& b, const L&) { put(b, gclf::kHeaderGroups, uint32_t(b.size()) - 16); }},
        {"plane tree cycle", [&](Bytes& b, const L& l) { put(b, l.treeNodes[1] + gclf::kTreeBack, l.treeNodes[0]); }},
        {"triangle chain cycle",
         [&](Bytes& b, const L& l) { put(b, l.triangles[1] + gclf::kTriangleNext, l.triangles[0]); }},
        {"triangle in two chains",
         [&](Bytes& b, const L& l) { put(b, l.treeNodes[1] + gclf::kTreeFirst, l.triangles[1]); }},
        {"triangle between records",
         [&](Bytes& b, const L& l) { put(b, l.treeNodes[1] + gclf::kTreeFirst, l.triangles[2] + 4); }},
        {"triangle outside its array", [&](Bytes& b, const L& l) { put(b, l.treeNodes[1] + gclf::kTreeFirst, l.nodes[0]); }},
        {"triangle without group", [&](Bytes& b, const L& l) { put(b, l.triangles[2] + gclf::kTriangleGroup, 0); }},
        {"triangle count past the end", [&](Bytes& b, const L& l) { put(b, l.shapes[3] + 12, 0x10000000); }},
        {"triangles counted without array", [&](Bytes& b, const L& l) { put(b, l.shapes[3] + 4, 0); }},
        {"a NaN triangle corner",
         [&](Bytes& b, const L& l) { put(b, l.triangles[1] + gclf::kTriangleVertices + 4, 0x7FC00000); }},
        {"a plane normal of 1e27", [&](Bytes& b, const L& l) { put(b, l.treeNodes[0] + gclf::kTreePlane, 0x6C4ECB8F); }},
        {"an infinite node placement",
         [&](Bytes& b, const L& l) { put(b, l.nodes[2] + gclf::kNodeTranslation, 0xFF800000); }},
        {"a sphere radius past a billion", [&](Bytes& b, const L& l) { put(b, l.shapes[0] + 4, 0x4F000000); }},
    };
    for (const Patch& p : patches) {
        GclfWriter::Layout layout;
        // A fresh file for each patch, so every case has exactly one thing wrong with it.
        Bytes bytes = Scene().Build(false, &layout);
        // The patches index up to nodes[3], so the scene has to lay out four nodes, children
        // included.
        ASSERT_EQ(layout.nodes.size(), 4u);
        p.apply(bytes, layout);
        Image image(bytes);
        GcCollModel model;
        EXPECT_FALSE(model.Load(image.data(), image.size)) << p.name;
        EXPECT_EQ(model.state, kGclfMalformed) << p.name;
        EXPECT_EQ(model.file, nullptr) << p.name;
        EXPECT_EQ(model.firstNode, nullptr) << p.name;
        // The fault may sit in the last record, so the whole file has to be checked before the
        // first byte is converted.
        EXPECT_TRUE(image.Same(bytes)) << p.name;
    }
}

TEST(GcCollModel, RefusesNestingDeeperThanTheMatrixStackHolds)
{
    // The greatest depth that fits and the first that doesn't, to pin the limit from both sides.
    for (int depth : {kGclfMaxNodeDepth, kGclfMaxNodeDepth + 1}) {
        GclfWriter w;
        GclfWriter::Node chain;
        chain.type = kGclfSphere;
        chain.radius = 1;
        // Wraps the chain from the inside out. A depth of 3 runs the loop twice and gives a node
        // in a node in a node.
        for (int i = 1; i < depth; ++i) {
            GclfWriter::Node parent = chain;
            // The copy above brought along the children of chain; this replaces them, so each
            // level has exactly one child.
            parent.children = {chain};
            chain = parent;
        }
        w.nodes = {chain};
        Image image(w.Build());
        GcCollModel model;
        // The stack is global and outlives the model, so a push left over from either outcome
        // would leave less room for later loads.
        const int16_t stackDepth = GcMatrices().depth;
        EXPECT_EQ(model.Load(image.data(), image.size), depth <= kGclfMaxNodeDepth) << depth;
        EXPECT_EQ(GcMatrices().depth, stackDepth);
    }
}

TEST(GcCollModel, BuildsEveryObjectAtItsNodesWorldPlace)
{
    GclfWriter w = Scene();
    GclfWriter::Node odd;
    odd.name = "ODD";
    // Type 7 has no shape of its own. The node must still take its place in the tree, because its
    // child's position depends on it.
    odd.type = 7;
    odd.translation = {0, 100, 0};
    GclfWriter::Node under;
    under.name = "UNDER";
    under.type = kGclfSphere;
    under.translation = {0, 1, 0};
    under.radius = 2;
    odd.children = {under};
    w.nodes.push_back(odd);
    Image image(w.Build());
    GcCollModel model;
    const int16_t stackDepth = GcMatrices().depth;
    ASSERT_TRUE(model.Load(image.data(), image.size));
    EXPECT_EQ(GcMatrices().depth, stackDepth);

    GcCollNode* ball = model.FindNode("BALL");
    ASSERT_NE(ball, nullptr);
    // The first node in the file comes first in the model, and top-level nodes have no parent.
    EXPECT_EQ(model.firstNode, ball);
    EXPECT_EQ(ball->model, &model);
    EXPECT_EQ(ball->parent, nullptr);
    EXPECT_EQ(ball->flags, kGclfEnabled) << "built dirty, cleaned by the first update";
    const GcCollSphere* sphere = static_cast<GcCollSphere*>(ball->object);
    ExpectNear(sphere->sphere.centre, {0, 5, 0}, "ball centre");
    EXPECT_EQ(sphere->sphere.radius, 1.0f);
    EXPECT_EQ(sphere->groupMask, 1u);
    EXPECT_TRUE(sphere->Enabled());

    // Asked for in lower case although other tests ask for CRATE: the lookup ignores case.
    GcCollNode* crate = model.FindNode("crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->parent, ball);
    EXPECT_EQ(ball->firstChild, crate);
    const OrientedBox& box = static_cast<GcCollBox*>(crate->object)->box;
    // The crate's own offset is added to its parent's place: the ball stands at (0, 5, 0), so the
    // crate ends up at (10, 5, 0).
    ExpectNear(box.centre, {10, 5, 0}, "crate centre");
    // a quarter turn about y: the local x axis points along -z, the local z axis along +x
    ExpectNear(box.Axis(0), {0, 0, -1}, "crate x axis");
    ExpectNear(box.Axis(1), {0, 1, 0}, "crate y axis");
    ExpectNear(box.Axis(2), {1, 0, 0}, "crate z axis");
    EXPECT_EQ(box.halfExtents[2], 3.0f);

    GcCollNode* pole = model.FindNode("POLE");
    ASSERT_NE(pole, nullptr);
    // Siblings are linked both ways, in the order of the file.
    EXPECT_EQ(crate->next, pole);
    EXPECT_EQ(pole->prev, crate);
    const Capsule& capsule = static_cast<GcCollCapsule*>(pole->object)->capsule;
    // Also a child of the ball, so its height of 5 comes from the parent.
    ExpectNear(capsule.centre, {0, 5, 10}, "pole centre");
    ExpectNear(capsule.direction, {0, 1, 0}, "pole axis");
    EXPECT_EQ(capsule.halfLength, 2.0f);
    EXPECT_EQ(capsule.radius, 0.5f);

    GcCollNode* ground = model.FindNode("GROUND");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ball->next, ground);
    const GcCollMesh* mesh = static_cast<GcCollMesh*>(ground->object);
    // The mesh keeps a pointer back to its node, unlike a bare shape; whether it can be hit
    // depends on that node's enabled flag.
    EXPECT_EQ(mesh->node, ground);
    ExpectNear(mesh->box.centre, {0, 5, 0}, "mesh box centre");
    // Centred at y 5, the box reaches from -0.5 to 10.5.
    EXPECT_EQ(mesh->box.halfExtents[1], 5.5f);
    const GclfMeshData& data = *static_cast<GclfMeshData*>(ground->fileNode->shape);
    // The expected scale is the length of the cross product of two edges, which is twice the
    // triangle's area. A right triangle with legs of 20 and 20, for example, gives 400.
    const float twiceArea[] = {400, 400, 200, 200};
    ASSERT_EQ(data.triangleCount, 4u);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_NEAR(data.triangles[i].scale, twiceArea[i], kModelTol) << "triangle " << i;

    GcCollNode* odd_ = model.FindNode("ODD");
    ASSERT_NE(odd_, nullptr);
    // Code that walks the nodes therefore has to allow for a null object.
    EXPECT_EQ(odd_->object, nullptr) << "an unknown type makes no object";
    GcCollNode* under_ = model.FindNode("UNDER");
    ASSERT_NE(under_, nullptr);
    // The offsets 100 and 1 add up to 101, so the unknown parent still passes on its matrix.
    ExpectNear(static_cast<GcCollSphere*>(under_->object)->sphere.centre, {0, 101, 0}, "child of an unknown type");

    // the inverse undoes the world matrix
    Mtx34 product;
    // The crate is both turned and moved, so its inverse has to undo a rotation as well as a
    // translation. The product should be the identity, with zeros in the fourth column.
    Mtx34Concat(&crate->world, &crate->inverse, &product);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(product.m[r][c], r == c ? 1.0f : 0.0f, kModelTol);
}

TEST(GcCollModel, AttachInsertsTaggedObjectsAndDetachTakesThemOut)
{
    Image image(Scene().Build());
    GcCollModel model;
    ASSERT_TRUE(model.Load(image.data(), image.size));
    World one, two;
    EXPECT_FALSE(model.Attach(nullptr));
    EXPECT_TRUE(model.Attach(&one.world));
    EXPECT_EQ(model.world, &one.world);
    EXPECT_EQ(ObjectsIn(one.world.tree.root), 4);
    for (const char* name : {"BALL", "CRATE", "POLE", "GROUND"}) {
        GcCollNode* node = model.FindNode(name);
        // The tag says that owner points to a model's node. HitOwner relies on it, since other
        // code may put its own kind of pointer into owner.
        EXPECT_EQ(node->object->ownerTag, kGclfMagic) << name;
        EXPECT_EQ(node->object->owner, node) << name;
        EXPECT_EQ(node->object->cell->tree, &one.world.tree) << name;
    }
    // Accepted without inserting anything again; a second insertion would raise the count past 4.
    EXPECT_TRUE(model.Attach(&one.world)) << "the same world again";
    EXPECT_EQ(ObjectsIn(one.world.tree.root), 4);
    // A model belongs to one world at a time and has to be detached before it can change.
    EXPECT_FALSE(model.Attach(&two.world)) << "another world while attached";
    EXPECT_EQ(model.world, &one.world);
    EXPECT_EQ(ObjectsIn(two.world.tree.root), 0);

    // queries find the model's objects, and their records lead back to the nodes
    GcHitResult r;
    // Starts at y 7 and runs down 1.5 to y 5.5. The ball has its top at y 6, so it is met after 1
    // unit, and the segment ends well above the ground.
    const GcCollSegment down{{0, 7, 0}, {0, -1, 0}, 1.5f};
    EXPECT_TRUE(one.world.TestSegment(down, 0, &r));
    EXPECT_EQ(GcCollModel::HitOwner(r.GetRecord(0)), model.FindNode("BALL"));
    // A plain object carries no tag, so HitOwner gives null for it instead of taking owner for a
    // node.
    GcCollSphere stranger;
    GcHitRecord foreign{};
    foreign.object = &stranger;
    EXPECT_EQ(GcCollModel::HitOwner(&foreign), nullptr);
    EXPECT_EQ(GcCollModel::HitOwner(nullptr), nullptr);

    EXPECT_TRUE(model.Detach());
    EXPECT_EQ(model.world, nullptr);
    EXPECT_EQ(ObjectsIn(one.world.tree.root), 0);
    // Detaching empties the cell pointer but keeps the object, which is why the model can go
    // straight into another world.
    EXPECT_EQ(model.FindNode("BALL")->object->cell, nullptr);
    EXPECT_TRUE(model.Attach(&two.world));
    EXPECT_EQ(ObjectsIn(two.world.tree.root), 4);
}

TEST(GcCollModel, MovingReplacesObjectsAtTheNextUpdate)
{
    Image image(Scene().Build());
    GcCollModel model;
    ASSERT_TRUE(model.Load(image.data(), image.size));
    World w;
    ASSERT_TRUE(model.Attach(&w.world));
    GcCollNode* ball = model.FindNode("BALL");
    GcCollNode* crate = model.FindNode("CRATE");
    GcCollNode* ground = model.FindNode("GROUND");
    // Remembered to show later that the move took the ball to a different cell.
    const GcCollCell* ballCell = ball->object->cell;

    // Changing the placement has no effect by itself; kMoved asks the next update to rebuild the
    // matrices and place the objects again.
    model.translation = {3000, 0, -3000};
    model.rotation = {0, 0, 0};
    model.flags |= GcCollModel::kMoved;
    ExpectNear(static_cast<GcCollSphere*>(ball->object)->sphere.centre, {0, 5, 0}, "not before the update");
    const int16_t stackDepth = GcMatrices().depth;
    EXPECT_TRUE(model.Update());
    EXPECT_EQ(GcMatrices().depth, stackDepth);
    EXPECT_EQ(model.flags & GcCollModel::kMoved, 0u);
    ExpectNear(Translation(model.rootMatrix), {3000, 0, -3000}, "root matrix");
    ExpectNear(static_cast<GcCollSphere*>(ball->object)->sphere.centre, {3000, 5, -3000}, "ball");
    // The crate's 10 along x is added to the model's 3000.
    ExpectNear(static_cast<GcCollBox*>(crate->object)->box.centre, {3010, 5, -3000}, "crate");
    ExpectNear(static_cast<GcCollMesh*>(ground->object)->box.centre, {3000, 5, -3000}, "mesh");
    for (const char* name : {"BALL", "CRATE", "POLE", "GROUND"}) {
        // An object left in its old cell would be missed by queries near its new place, so its
        // current cell must enclose it.
        const GcCollObject* object = model.FindNode(name)->object;
        ASSERT_NE(object->cell, nullptr) << name;
        EXPECT_TRUE(object->IsInsideBox(object->cell->Box())) << name << " was placed again";
    }
    EXPECT_NE(ball->object->cell, ballCell);
    EXPECT_EQ(ObjectsIn(w.world.tree.root), 4);

    // a dirty node is rebuilt from its parent's matrix, and its children with it; others stay
    const Vec3 groundBefore = static_cast<GcCollMesh*>(ground->object)->box.centre;
    // Marks the ball alone. The crate keeps its own offset, yet has to follow its parent from
    // height 5 to 50.
    ball->translation = {0, 50, 0};
    ball->flags |= kGclfDirty;
    EXPECT_TRUE(model.Update());
    EXPECT_EQ(GcMatrices().depth, stackDepth);
    EXPECT_EQ(ball->flags & kGclfDirty, 0u);
    ExpectNear(static_cast<GcCollSphere*>(ball->object)->sphere.centre, {3000, 50, -3000}, "dirty ball");
    ExpectNear(static_cast<GcCollBox*>(crate->object)->box.centre, {3010, 50, -3000}, "its child");
    // The ground hangs directly under the root and not under the ball, so the dirty flag doesn't
    // reach it.
    ExpectNear(static_cast<GcCollMesh*>(ground->object)->box.centre, groundBefore, "clean sibling");
}

TEST(GcCollModel, FileNodesWithoutTheEnabledBitStartDisabledWithEnabledObjects)
{
    GclfWriter w = Scene();
    // nodes holds the top level of the scene, so these two are BALL and GROUND. The crate and pole
    // keep their flags.
    w.nodes[0].flags = 0;
    w.nodes[1].flags = 0;
    Image image(w.Build());
    GcCollModel model;
    ASSERT_TRUE(model.Load(image.data(), image.size));
    GcCollNode* ball = model.FindNode("BALL");
    GcCollNode* ground = model.FindNode("GROUND");
    EXPECT_FALSE(ball->Enabled());
    // Node and object each have an enabled flag. The file's bit goes to the node, while the object
    // starts enabled regardless.
    EXPECT_TRUE(ball->object->Enabled());
    EXPECT_TRUE(model.FindNode("CRATE")->Enabled());
    // Runs from y 5 down to y 0, and its end there is enough for a hit once the node is enabled.
    const GcCollSegment down{{-3, 5, -3}, {0, -1, 0}, 5};
    // Called on the object directly, with no world in between, so the refusal comes from the mesh
    // itself.
    EXPECT_FALSE(ground->object->HitSegment(down, nullptr)) << "a mesh of a disabled node is never hit";

    // Sets the flag on nodes and objects alike, children included, so it also overrides what the
    // file said for each node.
    model.SetEnabled(true);
    EXPECT_TRUE(ball->Enabled());
    EXPECT_TRUE(ground->object->HitSegment(down, nullptr));
    model.SetEnabled(false);
    for (const char* name : {"BALL", "CRATE", "POLE", "GROUND"}) {
        EXPECT_FALSE(model.FindNode(name)->Enabled()) << name;
        EXPECT_FALSE(model.FindNode(name)->object->Enabled()) << name;
    }
    // Replaces the whole mask instead of adding to it: the default of 1 is gone and 0x40 remains.
    model.SetGroupMask(0x40);
    EXPECT_EQ(model.FindNode("POLE")->object->groupMask, 0x40u);
    EXPECT_EQ(ground->object->groupMask, 0x40u);
}

TEST(GcCollModel, LooksUpNodesAndGroupsByPackedName)
{
    // The first character goes into the lowest byte, the next into the one above, all in upper
    // case. For "a1_" that gives 0x5F3141.
    const uint64_t floor = uint64_t('F') | uint64_t('L') << 8 | uint64_t('O') << 16 | uint64_t('O') << 24 |
                           uint64_t('R') << 32;
    EXPECT_EQ(GcPackName8("floor"), floor);
    EXPECT_EQ(GcPackName8("FlOoR"), floor);
    // Eight characters fill the key and the rest is dropped, so names that agree in their first
    // eight can't be told apart.
    EXPECT_EQ(GcPackName8("ABCDEFGHIJ"), GcPackName8("abcdefgh"));
    EXPECT_EQ(GcPackName8("a1_"), uint64_t('A') | uint64_t('1') << 8 | uint64_t('_') << 16);
    EXPECT_EQ(GcPackName8(""), 0u);
    // Null gets a key of all ones, which keeps it distinct from the zero of the empty name.
    EXPECT_EQ(GcPackName8(nullptr), ~uint64_t(0));

    Image image(Scene().Build());
    GcCollModel model;
    EXPECT_EQ(model.FindNode("BALL"), nullptr);
    // The answer has three values: -1 for a group that can't be found, 0 for one switched off and
    // 1 for one switched on.
    EXPECT_EQ(model.GetGroupFlag(floor), -1);
    EXPECT_FALSE(model.SetGroupFlag(floor, false)) << "nothing to switch before the load";
    ASSERT_TRUE(model.Load(image.data(), image.size));
    EXPECT_EQ(model.FindNode("pole"), model.FindNode("BALL")->firstChild->next);
    // The whole key has to match, so a longer name doesn't find the shorter one it starts with.
    EXPECT_EQ(model.FindNode("POLES"), nullptr);
    EXPECT_EQ(model.FindNode(nullptr), nullptr);
    EXPECT_EQ(model.FindGroup(floor), &model.file->groups[0]);
    EXPECT_EQ(model.FindGroup(GcPackName8("wall")), &model.file->groups[1]);
    EXPECT_EQ(model.FindGroup(GcPackName8("roof")), nullptr);

    EXPECT_EQ(model.GetGroupFlag(floor), 1);
    EXPECT_TRUE(model.SetGroupFlag(floor, false));
    EXPECT_EQ(model.GetGroupFlag(floor), 0);
    // Switching off clears the enabled bit in the image and nothing else. Losing the converted
    // mark would let a later load swap the group a second time.
    EXPECT_EQ(model.file->groups[0].flags, kGclfGroupConverted);
    EXPECT_TRUE(model.SetGroupFlag(floor, true));
    EXPECT_EQ(model.GetGroupFlag(floor), 1);
    EXPECT_FALSE(model.SetGroupFlag(GcPackName8("roof"), true));
    EXPECT_EQ(model.GetGroupFlag(GcPackName8("roof")), -1);
}

TEST(GcCollModel, ModelsNeverLeaveTheirObjectsBehindInTheWorld)
{
    Image image(Scene().Build());
    // Declared outside the inner scope, so its cells can still be counted after the model has been
    // destroyed.
    World w;
    {
        GcCollModel model;
        ASSERT_TRUE(model.Load(image.data(), image.size));
        ASSERT_TRUE(model.Attach(&w.world));
        // Unlike a requested release, this works at once and also drops the nodes and the world.
        EXPECT_TRUE(model.Unload());
        EXPECT_EQ(model.state, GcCollModel::kEmpty);
        EXPECT_EQ(model.firstNode, nullptr);
        EXPECT_EQ(model.world, nullptr);
        EXPECT_EQ(model.file, nullptr);
        EXPECT_EQ(ObjectsIn(w.world.tree.root), 0);
        for (const GcCollCell* child : w.world.tree.root->children)
            EXPECT_EQ(child, nullptr) << "emptied cells are pruned";

        // reloading after a release replaces the nodes the release kept
        ASSERT_TRUE(model.Load(image.data(), image.size));
        ASSERT_TRUE(model.Attach(&w.world));
        model.flags |= GcCollModel::kReleaseRequested;
        // The two updates that a release needs, one for each step.
        model.Update();
        model.Update();
        ASSERT_EQ(model.state, GcCollModel::kEmpty);
        // A release gives up the file alone; the kept nodes still have their objects in the world,
        // where queries can find them.
        EXPECT_EQ(ObjectsIn(w.world.tree.root), 4);
        ASSERT_TRUE(model.Load(image.data(), image.size));
        EXPECT_EQ(ObjectsIn(w.world.tree.root), 0) << "the old nodes' objects left the world with them";
        // Load doesn't insert the new objects by itself. Attaching again to a world the model
        // already has adds nothing, so it is detached first.
        ASSERT_TRUE(model.Detach() && model.Attach(&w.world));
        EXPECT_EQ(ObjectsIn(w.world.tree.root), 4);
    }
    EXPECT_EQ(ObjectsIn(w.world.tree.root), 0) << "a destroyed model takes its objects with it";
}

TEST(GcCollModel, ModelsLiveInTheGlobalListAndUpdateTogether)
{
    Image image(Scene().Build());
    GcCollModel a, b;
    EXPECT_EQ(a.Priority(), 256);
    int listed = 0;
    // The list is global and may hold other models, so the loop counts just these two. A model
    // listed twice would push the sum past 2.
    for (GcNode* n = GcCollModelList.Next(); n != nullptr; n = n->Next())
        listed += n == &a || n == &b;
    EXPECT_EQ(listed, 2);
    ASSERT_TRUE(a.Load(image.data(), image.size));
    ASSERT_TRUE(b.Load(image.data(), image.size));
    a.flags |= GcCollModel::kReleaseRequested;
    b.translation = {0, 10, 0};
    b.flags |= GcCollModel::kMoved;
    // Gives each model one update: a takes the first step of its release, while b is moved from
    // height 5 to 15.
    GcCollModel::UpdateAll();
    EXPECT_EQ(a.state, GcCollModel::kReleasing);
    ExpectNear(static_cast<GcCollSphere*>(b.FindNode("BALL")->object)->sphere.centre, {0, 15, 0}, "moved model");

    a.translation = {1, 2, 3};
    // Works from the middle of a release, dropping file and nodes at once and putting the
    // placement back to its defaults.
    a.Initialize();
    EXPECT_EQ(a.state, GcCollModel::kEmpty);
    EXPECT_EQ(a.firstNode, nullptr);
    EXPECT_EQ(a.file, nullptr);
    ExpectNear(a.translation, {0, 0, 0}, "reset");
    EXPECT_EQ(a.rootMatrix.m[0][0], 1.0f);
}

TEST(GcCollModel, SurvivesTruncationAndMutation)
{
    for (bool host : {false, true}) {
        const Bytes good = Scene().Build(host);
        // Fixed seeds, one for each header order, so that a failing round comes up again in the
        // next run.
        std::mt19937 random(host ? 11 : 7);
        int accepted = 0;
        for (int round = 0; round < 2500; ++round) {
            const Bytes bytes = DamagedImage(good, round, random);
            Image image(bytes);
            GcCollModel model;
            const int16_t stackDepth = GcMatrices().depth;
            if (!model.Load(image.data(), image.size)) {
                // Errors are negative states, so this holds for whichever check turned the file
                // down.
                ASSERT_LT(model.state, 0);
                ASSERT_TRUE(image.Same(bytes)) << "round " << round;
                continue;
            }
            ++accepted;
            // Passing the checks isn't enough: whatever Load accepts also has to stand up to use.
            EXPECT_TRUE(ExerciseCollisionModel(model)) << "every hit finite, round " << round;
            // Loads the image that model has just converted, so the checks must also accept the
            // converted form of each damaged file they let through.
            GcCollModel again;
            ASSERT_TRUE(again.Load(image.data(), image.size)) << "a converted file loads again, round " << round;
            ASSERT_EQ(GcMatrices().depth, stackDepth);
        }
        // Guards against a loop that proves little: if nearly every file were refused, the
        // accepted path would hardly run. More than 300 of the 2500 rounds have to get through.
        EXPECT_GT(accepted, 300) << "the mutations should leave many files whole";
    }
}

} // namespace
