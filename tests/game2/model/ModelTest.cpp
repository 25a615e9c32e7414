// Model instances: one block, built at once or by the background loader, released 30 frames later.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Gm2Fixture.h"
#include "console/mtx/Mtx34.h"
#include "engine/app/DeferredCallQueue.h"
#include "game2/model/LightEntry.h"
#include "game2/model/ModelDebugView.h"
#include "game2/model/Model.h"
#include "game2/model/ModelLayout.h"
#include "game2/system/loader/BgLoader.h"
#include "support/game2/FakeBgLoaderWork.h"
#include "support/game2/FakeModelHooks.h"

namespace {

// Turns a node's record name into a string for comparisons. The field holds 8 bytes and a full
// name such as POLY0001 leaves no room for a terminator, so the length is capped at 8. A null node
// gives "(none)", so a failed lookup shows as a mismatch instead of a crash.
std::string NameOf(const ModelNode* node)
{
    return node != nullptr ? std::string(node->record->name, strnlen(node->record->name, 8)) : "(none)";
}

// A loader whose thread does not run: tests drain its queue with RunPass, which builds through Model::Build.
class ModelTest : public ::testing::Test {
protected:
    // The loader keeps a pointer to work, so work is declared before it and outlives it. The build
    // hook is set afterwards, which is early enough because nothing is built until a test runs a
    // pass.
    ModelTest() : loader(&work, [] {}) { work.onBuild = [](Model* model) { model->Build(); }; }

    // Builds the model on the calling thread and returns it finished, or null for an image that is
    // refused. The caller's image has to outlive the model.
    Model* BuildNow(Gm2Image& image, int32_t slots = 0, bool drawable = false)
    {
        return Model::CreateFromImage(image.data(), image.size(), slots, true, drawable, nullptr, 0);
    }

    DeferredCallQueue deferred;
    FakeBgLoaderWork work;
    BgLoader loader;
};

// Tests whether a range of bytes lies within the model's single allocation. The block starts at
// the Model object itself and is blockBytes long; a range may end exactly at the block's end.
bool Inside(const Model* model, const void* p, size_t bytes)
{
    const auto* begin = reinterpret_cast<const uint8_t*>(model);
    const auto* at = static_cast<const uint8_t*>(p);
    return at >= begin && at + bytes <= begin + model->blockBytes;
}

TEST_F(ModelTest, BuildCarvesEveryArrayFromOneBlock)
{
    Gm2Image image(RichModel().Build(false));
    // Two slots and the list of drawable nodes are asked for, so the optional arrays are carved as
    // well.
    Model* model = BuildNow(image, 2, true);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->state, kModelBuilt);
    EXPECT_TRUE(Model::IsLive(model));
    // The size worked out beforehand has to match what the build uses, or the carving would run
    // past the block or waste part of it.
    EXPECT_EQ(model->blockBytes, ModelBlockBytes(*image.data(), 2, true));
    EXPECT_EQ(model->nodesBuilt, 9u);
    EXPECT_EQ(model->GetNodeCount(), 9);
    EXPECT_EQ(model->meshesUsed, 3u);
    EXPECT_EQ(model->layersUsed, 3u);
    EXPECT_EQ(model->drawableCount, 2u);
    EXPECT_EQ(model->boneBindingsUsed, 2u);
    for (uint32_t i = 0; i < model->nodesBuilt; ++i) {
        const ModelNode& node = model->nodes[i];
        EXPECT_TRUE(Inside(model, &node, sizeof(node)));
        // Each node has one slot block per slot, here 2, and the run is checked as a whole.
        EXPECT_TRUE(Inside(model, node.slots, 2 * sizeof(NodeSlotBlock)));
        if (node.morph != nullptr) {
            // The second of a morph's two output buffers is checked, over its full length.
            EXPECT_TRUE(Inside(model, node.morph->output[1], node.morph->set->outputBytes));
        }
    }
    EXPECT_TRUE(Inside(model, model->boneBindings, 2 * sizeof(ModelBoneBinding)));
    EXPECT_TRUE(Inside(model, model->drawableNodes, 2 * sizeof(ModelNode*)));
    EXPECT_EQ(model->firstRoot->translation[0], 1.0f);
    // The last slot and second pose are looked at, so filling only the first ones would not pass.
    EXPECT_EQ(model->firstRoot->slots[1].pose[1].translation[0], 1.0f) << "every pose starts at the rest pose";
    Model::Release(model);
}

TEST_F(ModelTest, AModelWithoutSlotsHasNoPerSlotBlocks)
{
    Gm2Image image(RichModel().Build(false));
    Model* model = BuildNow(image, 0);
    ASSERT_NE(model, nullptr);
    // With 0 slots both pointers are null, so code that reads slots has to test for that first.
    EXPECT_EQ(model->slotBlocks, nullptr);
    EXPECT_EQ(model->firstRoot->slots, nullptr);
    Model::Release(model);
}

TEST_F(ModelTest, ABadImageIsRefusedNowAndMarkedWhenQueued)
{
    Gm2Writer writer = RichModel();
    // Only the version is changed, so the refusal cannot come from damaged contents.
    writer.version = 3;
    Gm2Image image(writer.Build(false));
    EXPECT_EQ(BuildNow(image), nullptr);

    // Queued creation returns a model before the image has been checked. The caller learns of a
    // bad image only from the state, once the loader has run.
    Model* queued = Model::Create(image.data(), image.size(), image.data()->firstRoot, 0, false, false, nullptr, 7);
    ASSERT_NE(queued, nullptr);
    EXPECT_EQ(queued->state, kModelQueued);
    loader.RunPass();
    EXPECT_EQ(queued->state, kModelBadImage);
    EXPECT_FALSE(Model::IsLive(queued));
    // A model marked bad still occupies its block and has to be released like a built one.
    EXPECT_TRUE(Model::Release(queued));

    Bytes junk(256, 0x5A);
    Gm2Image notModel(junk);
    EXPECT_EQ(BuildNow(notModel), nullptr);
}

TEST_F(ModelTest, TheBuildQueueHolds256ModelsAndTheLoaderBuildsThemOldestFirst)
{
    Gm2Image image(RichModel().Build(true));
    // Create is given the root record directly, so the shared image is converted once before the
    // first of the 256 models is queued.
    ASSERT_TRUE(ModelData::Convert(image.data(), image.size()));
    std::vector<Model*> models;
    for (int i = 0; i < 256; ++i) {
        models.push_back(Model::Create(image.data(), image.size(), image.data()->firstRoot, 1, false, false, nullptr, i));
        ASSERT_NE(models.back(), nullptr) << i;
    }
    // The 257th request gets null straight away; it neither waits for room nor pushes out an older
    // one.
    EXPECT_EQ(Model::Create(image.data(), image.size(), image.data()->firstRoot, 1, false, false, nullptr, 256), nullptr);
    // One pass drains the whole queue.
    loader.RunPass();
    for (Model* model : models) {
        EXPECT_EQ(model->state, kModelBuilt);
        Model::Release(model);
    }
}

TEST_F(ModelTest, ReleaseFreesTheBlock30FramesLaterAndDropsItsWaitingBinds)
{
    Gm2Image image(RichModel().Build(false));
    Model* model = BuildNow(image, 1);
    Model* other = BuildNow(image, 1);
    ASSERT_NE(model, nullptr);
    ASSERT_NE(other, nullptr);
    MotionBindRequest mine{model, nullptr, nullptr, 0, 0.0f, 0};
    MotionBindRequest theirs{other, nullptr, nullptr, 0, 0.0f, 0};
    // The model's two requests stand on either side of the other model's. Dropping them has to
    // remove the first and last entries and keep the one between.
    ASSERT_TRUE(loader.QueueMotionBind(mine));
    ASSERT_TRUE(loader.QueueMotionBind(theirs));
    ASSERT_TRUE(loader.QueueMotionBind(mine));
    // Set by hand, since the requests were given straight to the loader and not made through the
    // model.
    model->bindState = 1;

    EXPECT_TRUE(Model::Release(model));
    // The model stops being live at once, although its memory stays for another 30 frames, so a
    // pointer still held can be tested with IsLive in that time.
    EXPECT_FALSE(Model::IsLive(model));
    EXPECT_EQ(loader.MotionBindCount(), 1u) << "only the other model's bind waits";
    EXPECT_EQ(deferred.Count(), 1u);
    // Runs 29 ticks, one short of the limit; the next tick frees the block.
    for (int frame = 1; frame < kModelReleaseFrames; ++frame)
        deferred.Tick();
    EXPECT_EQ(deferred.Count(), 1u) << "the block lives 30 frames";
    deferred.Tick();
    EXPECT_EQ(deferred.Count(), 0u);
    // The pass reaches the surviving request, which shows that the queue is still intact after the
    // removal.
    loader.RunPass();
    EXPECT_EQ(work.lastBind.model, other);
    Model::Release(other);
    // Runs what is still waiting, here the freeing of the other model's block, without ticking
    // through its 30 frames.
    deferred.RunAll();
}

TEST_F(ModelTest, ReleaseWaitsForAQueuedBuild)
{
    Gm2Image image(RichModel().Build(false));
    ASSERT_TRUE(ModelData::Convert(image.data(), image.size()));
    BgLoader running(&work, [] {});
    // This loader has a running thread, unlike the fixture's, so the build and the release can
    // overlap.
    ASSERT_TRUE(running.Start());
    Model* model = Model::Create(image.data(), image.size(), image.data()->firstRoot, 0, false, false, nullptr, 0);
    ASSERT_NE(model, nullptr);
    // Releasing a queued model must not free the block while the loader may still write to it, so
    // the call blocks until the build is over.
    EXPECT_TRUE(Model::Release(model)) << "returns once the loader thread has built it";
    // The fake work object logs a 'B' for a build, which shows that the build took place and was
    // not just cancelled.
    EXPECT_NE(work.Take().find('B'), std::string::npos);
    running.Stop();
}

TEST_F(ModelTest, ReleaseRunsCallbacksAndUndoesLinks)
{
    FakeModelHooks hooks;
    Gm2Image image(RichModel().Build(false));
    Model* owner = BuildNow(image, 2);
    Model* child = BuildNow(image);
    Model* attached = BuildNow(image);
    ASSERT_TRUE(owner && child && attached);
    // The links are written directly in both directions, so this tests the unlinking in Release
    // and nothing of AddChildModel.
    child->isChild = 1;
    child->owner = owner;
    owner->children[owner->childCount++] = child;
    ModelNode* bone = owner->FindNodeByName("BONE");
    bone->attachedModel = attached;
    attached->attachedTo = bone;
    // The callback is a plain function pointer and cannot capture, so the counter is static. It is
    // reset here in case the test runs more than once in a process.
    static int calls;
    calls = 0;
    int five = 5;
    // Slot 3 is filled while 0 to 2 stay empty. Release has to look past the empty slots, because
    // the callbacks need not be packed.
    owner->releaseCallbacks[3] = {[](void* argument) { calls += *static_cast<int*>(argument); }, &five};
    hooks.Take();

    Model::Release(child);
    EXPECT_EQ(owner->childCount, 0);
    // The freed entry is nulled as well as the count lowered, so no pointer to the released child
    // remains in the array.
    EXPECT_EQ(owner->children[0], nullptr);
    Model::Release(owner);
    EXPECT_EQ(calls, 5);
    // The node goes away with its model, so the attached model's back link is cleared. The
    // attached model itself lives on and needs its own release.
    EXPECT_EQ(attached->attachedTo, nullptr) << "the node no longer holds it";
    Model::Release(attached);
}

// A name becomes a 64-bit key that can be compared in one step. Each character takes one byte, the
// first in the lowest, and only eight fit: LongerName and LONGERNA give the same key. An empty
// name gives 0.
TEST(ModelNodeName, PacksUpperCasedFirstEightCharacters)
{
    EXPECT_EQ(PackNodeName("waist"), PackNodeName("WAIST"));
    EXPECT_EQ(PackNodeName("LongerName"), PackNodeName("LONGERNA"));
    EXPECT_EQ(PackNodeName(""), 0u);
    EXPECT_EQ(PackNodeName("a_1"), uint64_t('A') | uint64_t('_') << 8 | uint64_t('1') << 16);
}

TEST_F(ModelTest, NodeLookupsFollowTheTree)
{
    Gm2Image image(RichModel().Build(false));
    Model* model = BuildNow(image);
    ASSERT_NE(model, nullptr);
    ModelNode* bone = model->FindNodeByName("bone");
    ASSERT_NE(bone, nullptr);
    // The search has to come back up from one sibling's subtree and go on with the next to find
    // this node.
    EXPECT_EQ(NameOf(model->FindNodeByName("poly0001")), "POLY0001") << "inside a later sibling's subtree";
    EXPECT_EQ(NameOf(model->FindNodeByName("POLY0002")), "POLY0002") << "a second root";
    EXPECT_EQ(model->FindNodeByName("NONE"), nullptr);
    // A null start node searches from the model's first root.
    EXPECT_EQ(model->FindNode(nullptr, PackNodeName("SKIN")), model->FindNodeByName("SKIN"));
    EXPECT_EQ(NameOf(model->GetParentNode(bone)), "ROOT");
    EXPECT_EQ(std::string(model->GetParentNodeName(bone)), "ROOT");
    // Counting starts at the parent: from BONE's child, 1 is BONE and 2 is ROOT.
    EXPECT_EQ(model->GetNthParentNode(bone->firstChild, 2), model->firstRoot);
    EXPECT_EQ(model->CountChildren(model->firstRoot), 6);
    EXPECT_EQ(std::string(model->GetNodeName(bone)), "BONE");
    float param = 0.0f;
    // A parameter that was not set in the data is reported by the return value, so the caller can
    // tell it from a stored 0.
    EXPECT_FALSE(model->GetNodeParam(bone, 0, param)) << "unset";
    // Index 8 is refused with false in the same way.
    EXPECT_FALSE(model->GetNodeParam(bone, 8, param));
    Model::Release(model);
}

TEST_F(ModelTest, NodeParametersAndMatricesInTheGameLayout)
{
    Gm2Writer writer;
    writer.materials = {Gm2Material("M")};
    Gm2Writer::Node root = Gm2Node("ROOT");
    root.translation[1] = 2.0f;
    root.params[2] = 7.5f;
    // The box centre and half size get different axes, so mixing the two up would give 0 below.
    root.boxCentre[0] = 3.0f;
    root.boxHalf[2] = 4.0f;
    writer.roots = {root};
    Gm2Image image(writer.Build(true));
    Model* model = BuildNow(image);
    ASSERT_NE(model, nullptr);
    float param = 0.0f;
    EXPECT_TRUE(model->GetNodeParam(model->firstRoot, 2, param));
    EXPECT_EQ(param, 7.5f);
    Vec4 v;
    model->GetNodePosition(v, model->firstRoot);
    // The game layout negates positions: y 2 reads as -2. The box centre is negated too, but the
    // extents are sizes and keep their sign.
    EXPECT_EQ(v.y, -2.0f) << "minus the world translation";
    model->GetNodeOffset(v, model->firstRoot);
    EXPECT_EQ(v.x, -3.0f);
    model->GetNodeExtents(v, model->firstRoot);
    EXPECT_EQ(v.z, 4.0f);
    EXPECT_EQ(v.w, 0.0f);

    Matrix44 m;
    // A turn about y makes the matrix unsymmetric, so a missing transposition would show.
    model->rotation.y = 0.5f;
    model->position = {1.0f, 2.0f, 3.0f, 1.0f};
    // Position and rotation were written directly, so the root matrix has to be marked stale;
    // UpdateMatrices would otherwise keep the old one.
    model->rootValid = 0;
    model->UpdateMatrices(nullptr, false);
    model->GetMatrix44(m);
    const Mtx34& root34 = model->GetRootMatrix();
    // The game layout holds the root matrix transposed: row 0 is column 0 with its sign kept. The
    // checks on rows 1 and 2 find the sign turned, and row 3 holds the negated translation.
    EXPECT_EQ(m.m[0][2], root34.m[2][0]);
    EXPECT_EQ(m.m[1][1], -root34.m[1][1]);
    EXPECT_EQ(m.m[2][0], -root34.m[0][2]);
    EXPECT_EQ(m.m[3][2], -3.0f);
    Vec4 z;
    model->GetAxisZ(z);
    // The z axis is row 2 of the same layout, with the same sign.
    EXPECT_EQ(z.x, m.m[2][0]);

    // A matrix set in the game layout reads back as it was written.
    Matrix44 set = m;
    set.m[3][0] = 9.0f;
    model->SetNodeMatrix44(model->firstRoot, set);
    Matrix44 back;
    model->GetNodeMatrix44(back, model->firstRoot, false);
    // Swapping places and signs loses no bits, so the round trip is compared byte for byte.
    EXPECT_EQ(memcmp(&back, &set, sizeof(back)), 0);
    model->MultiplyScale(2.0f);
    model->MultiplyScale(3.0f);
    // The factor builds up over calls, 1 x 2 x 3 = 6, instead of being replaced by the last one.
    EXPECT_EQ(model->scaleFactor, 6.0f);
    Model::Release(model);
}

TEST_F(ModelTest, TheWorldPositionQueryAnswersWhereTheNodeStandsAndThe4x4QueryItsNegation)
{
    Gm2Writer writer;
    Gm2Writer::Node hand = Gm2Node("HAND");
    hand.translation[0] = 3.0f;
    hand.translation[1] = 4.0f;
    hand.translation[2] = -6.0f;
    Gm2Writer::Node tip = Gm2Node("TIP");
    tip.translation[2] = 5.0f;
    // TIP hangs from HAND: z is -6 + 5 = -1 in the model's axes, while x and y are HAND's 3 and 4.
    hand.children = {tip};
    writer.roots = {hand};
    Gm2Image image(writer.Build(false));
    Model* model = BuildNow(image);
    ASSERT_NE(model, nullptr);
    struct Case {
        Vec3 at;
        float yaw;
        const char* node;
        Vec3 local; // the node's offset from the model's origin, in the model's own axes
    };
    // The cases go from no offset to a moved model, then to a node below another, and last to a
    // turned model, where a query that ignored rotation would fail.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, 0.0f, "HAND", {3.0f, 4.0f, -6.0f}},
        {{10.0f, -5.0f, 20.0f}, 0.0f, "HAND", {3.0f, 4.0f, -6.0f}},
        {{-40.0f, 2.0f, 7.0f}, 0.0f, "TIP", {3.0f, 4.0f, -1.0f}}, // through its parent
        {{10.0f, -5.0f, 20.0f}, 1.2f, "TIP", {3.0f, 4.0f, -1.0f}},
    };
    for (const Case& c : cases) {
        model->position = {c.at.x, c.at.y, c.at.z, 1.0f};
        model->rotation.y = c.yaw;
        // Needed on every pass, because position and yaw are written past the model's own setters.
        model->rootValid = 0;
        model->UpdateMatrices(nullptr, true);
        // Where the root matrix carries the node's offset.
        const Mtx34& root = model->GetRootMatrix();
        const float local[3] = {c.local.x, c.local.y, c.local.z};
        float expected[3];
        // Each row is the dot product with the local offset plus the translation in column 3.
        for (int row = 0; row < 3; ++row)
            expected[row] = root.m[row][0] * local[0] + root.m[row][1] * local[1] + root.m[row][2] * local[2] +
                            root.m[row][3];
        // Without yaw the expected value is checked against plain addition, such as 10 + 3 = 13 in
        // x, so an error in the root matrix cannot pass on both sides.
        if (c.yaw == 0.0f) {
            EXPECT_FLOAT_EQ(expected[0], c.at.x + c.local.x);
            EXPECT_FLOAT_EQ(expected[2], c.at.z + c.local.z);
        }
        Vec3 world{};
        ASSERT_TRUE(model->GetNodeWorldPositionByName(world, c.node));
        EXPECT_NEAR(world.x, expected[0], 1e-4f) << c.node << " at " << c.at.x << " yaw " << c.yaw;
        EXPECT_NEAR(world.y, expected[1], 1e-4f) << c.node << " at " << c.at.x << " yaw " << c.yaw;
        EXPECT_NEAR(world.z, expected[2], 1e-4f) << c.node << " at " << c.at.x << " yaw " << c.yaw;
        Vec4 negated{};
        // The same point comes back with all three signs turned, so the two queries must not be
        // mixed in one calculation.
        ASSERT_TRUE(model->GetNodePositionByName(negated, c.node));
        EXPECT_NEAR(negated.x, -expected[0], 1e-4f) << c.node;
        EXPECT_NEAR(negated.y, -expected[1], 1e-4f) << c.node;
        EXPECT_NEAR(negated.z, -expected[2], 1e-4f) << c.node;
    }
    // Recognisable values, to show that a failed lookup leaves the output alone.
    Vec3 untouched{1.0f, 2.0f, 3.0f};
    EXPECT_FALSE(model->GetNodeWorldPositionByName(untouched, "NONE"));
    EXPECT_EQ(untouched.x, 1.0f);
    EXPECT_EQ(untouched.y, 2.0f);
    EXPECT_EQ(untouched.z, 3.0f);
    Model::Release(model);
}

TEST_F(ModelTest, NodeWritesStayInTheParentsFrameAndRefreshDownToTheStopNode)
{
    // ROOT - A - B - C, and B2 beside B; each child one unit further along y.
    Gm2Writer writer;
    writer.materials = {Gm2Material("M")};
    // Along y this puts A at 1, B and B2 at 2 and C at 3.
    Gm2Writer::Node a = Gm2Node("A", {Gm2Node("B", {Gm2Node("C")}), Gm2Node("B2")});
    a.translation[1] = 1.0f;
    a.children[0].children[0].translation[1] = 1.0f;
    a.children[0].translation[1] = 1.0f;
    a.children[1].translation[1] = 1.0f;
    writer.roots = {Gm2Node("ROOT", {a})};
    Gm2Image image(writer.Build(false));
    Model* model = BuildNow(image);
    ASSERT_NE(model, nullptr);
    ModelNode* nodeA = model->FindNodeByName("A");
    ModelNode* nodeB = model->FindNodeByName("B");
    ModelNode* nodeC = model->FindNodeByName("C");
    ModelNode* nodeB2 = model->FindNodeByName("B2");

    // Before anything writes it, a node's local matrix is its pose, not a stand-in identity.
    Matrix44 local;
    model->GetNodeMatrix44(local, nodeB, false);
    EXPECT_EQ(local.m[3][1], -1.0f) << "the pose's translation, negated into the game's frame";

    // A written with B as the stop node: A stays under ROOT, B and B2 follow, C (below B) does not.
    nodeC->world.m[0][3] = 42.0f;
    Matrix44 moved = kMatrix44Identity;
    // Given in the game's layout, so the signs are turned: -5 and -1 mean x 5 and y 1 in the
    // world.
    moved.SetRow(3, {-5.0f, -1.0f, 0.0f, 1.0f});
    model->SetNodeMatrix44Relative(nodeA, moved, nodeB);
    EXPECT_EQ(nodeA->world.m[0][3], 5.0f);
    EXPECT_EQ(nodeA->world.m[1][3], 1.0f) << "in ROOT's frame, not in B's";
    EXPECT_EQ(nodeB->world.m[0][3], 5.0f);
    // A's y of 1 plus B's own 1. The stop node itself is still recomputed; only what hangs below
    // it is left.
    EXPECT_EQ(nodeB->world.m[1][3], 2.0f);
    // B2 is a sibling of the stop node and not below it, so it follows A.
    EXPECT_EQ(nodeB2->world.m[0][3], 5.0f);
    EXPECT_EQ(nodeC->world.m[0][3], 42.0f) << "nothing below the stop node is recomputed";
    // Reading A back gives the value written, relative to ROOT.
    model->GetNodeMatrix44(local, nodeA, false);
    EXPECT_EQ(local.m[3][0], -5.0f);

    // Without a stop node the whole subtree follows; a node may stop at itself.
    model->SetNodeMatrix44(nodeA, moved);
    // C's marker of 42 is overwritten now that the update runs through the whole subtree.
    EXPECT_EQ(nodeC->world.m[0][3], 5.0f);
    moved.m[3][0] = -7.0f;
    // With A as its own stop node only A moves to 7, and B keeps the 5 it had from the last full
    // update.
    model->SetNodeMatrix44Relative(nodeA, moved, nodeA);
    EXPECT_EQ(nodeA->world.m[0][3], 7.0f);
    EXPECT_EQ(nodeB->world.m[0][3], 5.0f);
    Model::Release(model);
}

TEST_F(ModelTest, RootMatrixIsAPureTranslationUntilTheModelTurnsOrScales)
{
    Gm2Writer writer;
    writer.materials = {Gm2Material("M")};
    Gm2Writer::Node root = Gm2Node("ROOT", {Gm2Node("ARM")});
    root.translation[0] = 1.0f;
    root.children[0].translation[1] = 2.0f;
    writer.roots = {root};
    Gm2Image image(writer.Build(false));
    Model* model = BuildNow(image);
    ASSERT_NE(model, nullptr);
    model->position = {10.0f, 0.0f, 0.0f, 1.0f};
    // Writing position alone changes nothing until this is cleared.
    model->rootValid = 0;
    model->UpdateMatrices(nullptr, false);
    // With no turn and no scale the model takes the short path, where a node's world matrix is
    // found by adding translations.
    EXPECT_EQ(model->translationOnly, 1);
    ModelNode* arm = model->FindNodeByName("ARM");
    EXPECT_EQ(arm->translationDepth, 1);
    // The model's 10, ROOT's 1 and ARM's 0 add up to 11.
    EXPECT_EQ(arm->world.m[0][3], 11.0f) << "translations add without a product";
    EXPECT_EQ(arm->world.m[1][3], 2.0f);

    // Nothing changes and nothing is rebuilt while the transform stays.
    arm->world.m[2][3] = 42.0f;
    model->UpdateMatrices(nullptr, false);
    // rootValid was not cleared, so the second update leaves the world matrices alone and the
    // marker stays.
    EXPECT_EQ(arm->world.m[2][3], 42.0f);

    model->rotation = {0.0f, 0.5f, 0.0f, 0.0f};
    model->rootValid = 0;
    model->UpdateMatrices(nullptr, false);
    // One turn is enough to leave the short path, since adding translations would be wrong from
    // here on.
    EXPECT_EQ(model->translationOnly, 0);
    Mtx34 expected, turn;
    Mtx34MakeAxisRotation(&turn, 'Y', 0.5f);
    Mtx34MakeTranslation(&expected, 10.0f, 0.0f, 0.0f);
    // The translation stands on the left, so a point is turned first and moved afterwards. The
    // other order would swing the model around the world's origin.
    Mtx34Concat(&expected, &turn, &expected);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(model->rootMatrix.m[r][c], expected.m[r][c], 1e-6f) << r << c;
    // ROOT's offset of 1 along x turns with the model and adds cos 0.5; ARM's 2 along y is on the
    // turning axis and does not change x.
    EXPECT_NEAR(arm->world.m[0][3], 10.0f + cosf(0.5f), 1e-5f);
    Model::Release(model);
}

TEST_F(ModelTest, DestructionLevelsShowOneLevelAtATime)
{
    FakeModelHooks hooks;
    Gm2Writer writer;
    writer.materials = {Gm2Material("M")};
    // Each level has a child, so hiding a level can be seen to reach below the level node. B_CORE
    // belongs to no level.
    writer.roots = {Gm2Node("BASE", {Gm2Node("B_LEVEL0", {Gm2Node("L0")}), Gm2Node("B_LEVEL1", {Gm2Node("L1")}),
                                     Gm2Node("B_LEVEL2", {Gm2Node("L2")}), Gm2Node("B_CORE")})};
    Gm2Image image(writer.Build(false));
    Model* model = BuildNow(image);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->levelCount, 3);
    EXPECT_EQ(model->currentLevel, 0);
    EXPECT_EQ(NameOf(model->levelNode), "B_LEVEL0");
    // This is the node under the last level, L2, although level 0 is the one shown.
    EXPECT_EQ(NameOf(model->GetLevelRootNode()), "L2");
    EXPECT_EQ(std::string(model->GetLevelRootNodeName()), "L2");
    auto visible = [&](const char* name) { return model->FindNodeByName(name)->visible != 0; };
    EXPECT_TRUE(visible("L0"));
    EXPECT_FALSE(visible("B_LEVEL1"));
    EXPECT_FALSE(visible("L2"));
    // With 3 levels the valid range is 0 to 2; either side of it is refused.
    EXPECT_FALSE(model->SetDestructionLevel(3));
    EXPECT_FALSE(model->SetDestructionLevel(-1));
    // Choosing the level already shown counts as success.
    EXPECT_TRUE(model->SetDestructionLevel(0));
    // Given non-zero values by hand so that the reset by the level change can be seen.
    model->builtCacheKinds = model->updatedCacheKinds = 2;
    EXPECT_TRUE(model->SetDestructionLevel(2));
    EXPECT_EQ(model->builtCacheKinds, 0) << "the new level builds its own caches";
    EXPECT_EQ(model->updatedCacheKinds, 0);
    EXPECT_FALSE(visible("L0"));
    EXPECT_TRUE(visible("L2"));
    EXPECT_EQ(NameOf(model->FindCoreNode()), "B_CORE");
    Model::Release(model);

    Gm2Writer plain;
    plain.materials = {Gm2Material("M")};
    plain.roots = {Gm2Node("BASE", {Gm2Node("ARM")})};
    Gm2Image plainImage(plain.Build(false));
    Model* other = BuildNow(plainImage);
    // A model without level nodes reports one level, yet refuses even level 0, because there is no
    // level node to show. Its level root is the first root.
    EXPECT_EQ(other->levelCount, 1);
    EXPECT_EQ(other->GetLevelRootNode(), other->firstRoot);
    EXPECT_FALSE(other->SetDestructionLevel(0));
    EXPECT_EQ(other->FindCoreNode(), nullptr);
    Model::Release(other);
}

TEST_F(ModelTest, NumberedObjectsAndTypeCodes)
{
    // OBJ0123 and OBJ0999 count as numbered, OBJ1131 does not, and a letter among the digits, as
    // in OBJ12A4, rules a name out.
    for (const auto& [name, numbered] : {std::pair{"OBJ0123", true}, std::pair{"OBJ1131", false},
                                         std::pair{"OBJ0999", true}, std::pair{"OBJ12A4", false},
                                         std::pair{"ROOT", false}}) {
        Gm2Writer writer;
        writer.materials = {Gm2Material("M")};
        writer.roots = {Gm2Node(name)};
        Gm2Image image(writer.Build(false));
        Model* model = BuildNow(image);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->numberedObject != 0, numbered) << name;
        Model::Release(model);
    }
    // Near misses matter here: JBJ05 gives 30 but JBJ07 gives 0, and OBJ1199 gives 1001 but
    // OBJ1198 gives 0. A name without a code gives 0.
    const std::pair<const char*, int32_t> codes[] = {
        {"JBJ05", 30}, {"JBJ11", 31}, {"JBJ12", 32}, {"JBJ07", 0}, {"SHG00", 44}, {"SHG01", 0},
        {"NOM1", 44},  {"MDU", 44},   {"OBJ1199", 1001}, {"OBJ1198", 0}, {"BREAK_A", 1000},
        {"XEAAX", 3},  {"EAC1", 5},   {"XEAC", 0},   {"GLB10", 35}, {"POPSKE", 18}, {"LEZ", 28}};
    for (const auto& [name, code] : codes)
        EXPECT_EQ(Model::ModelTypeCode(name), code) << name;

    FakeModelHooks hooks;
    Gm2Image image(RichModel().Build(false));
    Model* model = BuildNow(image);
    // Empties the hooks' log, so the building of the model does not show up in the checks below.
    hooks.Take();
    model->SetModelType("JBJ15");
    EXPECT_EQ(model->GetTypeCode(), 30);
    EXPECT_STREQ(model->GetTypeName(), "JBJ15");
    EXPECT_EQ(hooks.Take(), "bones");
    int manager = 0;
    // From here the hook returns a non-null manager, so the model has something to give back when
    // it is typed again.
    hooks.boneEffects = reinterpret_cast<BoneEffectManager*>(&manager);
    model->SetModelType("JBJ15");
    model->SetModelType("JBJ12");
    // The first of these two calls finds no manager to give back and logs only "bones". The second
    // destroys the one it received before it asks for another.
    EXPECT_EQ(hooks.Take(), "bones bones-destroy bones") << "typed again, the model gives its old manager back";
    Model::Release(model);
}

TEST_F(ModelTest, LightNodesGetTheirEntriesInTableOrder)
{
    FakeModelHooks hooks;
    Gm2Writer writer;
    writer.materials = {Gm2Material("M")};
    // The nodes stand in a different order from the table below, so handing out entries in tree
    // order would fail.
    writer.roots = {Gm2Node("ROOT", {Gm2Node("AMB_LG00"), Gm2Node("CHR_LG01"), Gm2Node("DIR_LG02"),
                                     Gm2Node("LG"), Gm2Node("PNT_LG00"), Gm2Node("SPC_LG00"), Gm2Node("SPT_LG03")})};
    Gm2Image image(writer.Build(true));
    Model* model = BuildNow(image);
    ASSERT_NE(model, nullptr);
    // Entries are handed out in the order CHR_, AMB_, DIR_, SPC_, PNT_, SPT_.
    const char* const order[] = {"CHR_LG01", "AMB_LG00", "DIR_LG02", "SPC_LG00", "PNT_LG00", "SPT_LG03"};
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_EQ(model->FindNodeByName(order[i])->light, &model->lights[i]) << order[i];
    EXPECT_EQ(model->FindNodeByName("AMB_LG00")->light->enabled, 1) << "filled from the visible node";
    EXPECT_EQ(model->hasLightNodes, 1);
    ModelNode* chr = model->FindNodeByName("CHR_LG01");
    // The digits of the name are the index in the table for its kind: CHR_LG01 is at 1, although
    // it is the only CHR_ node.
    EXPECT_EQ(model->lightTables[int(ModelLightKind::Chr)][1], chr);
    ASSERT_NE(chr->light, nullptr);
    EXPECT_EQ(chr->light->characterLight, 1);
    // lightKind follows a numbering of its own: AMB_ takes the second entry but has kind 5, and
    // SPT_ takes the last but has kind 2.
    EXPECT_EQ(model->FindNodeByName("AMB_LG00")->lightKind, 5);
    EXPECT_EQ(model->FindNodeByName("SPT_LG03")->lightKind, 2);
    EXPECT_EQ(model->defaultLights[0], model->FindNodeByName("LG"));
    EXPECT_EQ(model->FindNodeByName("LG")->light, nullptr) << "default lights take no entry";
    // Seven light nodes but six entries, because LG takes none.
    EXPECT_EQ(model->lightsUsed, 6u);
    Model::Release(model);
}

TEST_F(ModelTest, MeshesLinkToMaterialsSkinsAndKeepState)
{
    Gm2Image image(RichModel().Build(false));
    Model* model = BuildNow(image);
    ASSERT_NE(model, nullptr);
    ModelNode* body = model->FindNodeByName("POLY0000");
    ASSERT_EQ(body->meshCount, 2u);
    EXPECT_EQ(body->meshes[0].material, &model->materials[0]);
    EXPECT_EQ(body->meshes[1].material, &model->materials[1]);
    // The count is per mesh, not per node.
    EXPECT_EQ(model->materials[0].useCount, 2u) << "the body's first mesh and the skin's";
    EXPECT_EQ(body->meshes[0].keepState, 0) << "different materials";
    ModelNode* skin = model->FindNodeByName("SKIN");
    ASSERT_EQ(skin->bindingCount, 1u);
    ModelBindingGroup& group = skin->bindings[0].groups[0];
    EXPECT_EQ(skin->meshes[0].skin, &group);
    ASSERT_EQ(group.entryCount, 2u);
    // The entries are in the order of the skin data, not of the tree: BONE comes before ROOT, its
    // ancestor.
    EXPECT_EQ(group.entries[0].bone, model->FindNodeByName("BONE"));
    EXPECT_EQ(group.entries[1].bone, model->firstRoot);
    EXPECT_EQ(group.entries[0].record->weight, 0.75f);
    EXPECT_EQ(model->firstBoundNode, skin);
    // The field second has two meanings, so read it only after checking whether the node is bound.
    EXPECT_EQ(memcmp(&skin->second, &skin->world, sizeof(Mtx34)), 0) << "a bound node keeps its build-time world";
    // An unbound node stores the inverse of its build-time world: BONE stands at x 1, so the
    // inverse holds -1.
    EXPECT_EQ(model->FindNodeByName("BONE")->second.m[0][3], -1.0f) << "others keep its inverse";

    // Two rigid meshes in a row with the same material state: the first keeps its state for the second.
    Gm2Writer same;
    same.materials = {Gm2Material("M"), Gm2Material("N")};
    Gm2Writer::Node node = Gm2Node("N");
    node.meshes.resize(3);
    // The third mesh uses N, which differs from M in name only, so the comparison has to be on the
    // draw state.
    node.meshes[2].material = 1;
    // The third mesh has no skin group, to keep it rigid like its neighbours.
    node.meshes[2].skinGroup = -1;
    same.roots = {node};
    Gm2Image sameImage(same.Build(false));
    Model* other = BuildNow(sameImage);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->firstRoot->meshes[0].keepState, 1);
    EXPECT_EQ(other->firstRoot->meshes[1].keepState, 1) << "material N draws alike";
    EXPECT_EQ(other->firstRoot->meshes[2].keepState, 0) << "the last mesh has none after it";
    Model::Release(other);
    Model::Release(model);
}

TEST_F(ModelTest, TexturesTakeWrapModesFromTheirLastLayerAndTheirSizeFromTheImage)
{
    Gm2Writer writer;
    writer.textures = {{"T0"}, {"T1", 4}, {"T2", 5}, {"T3"}};
    writer.textures[1].format = 5;
    writer.textures[1].width = 6;
    writer.textures[2].image = false;
    writer.textures[3].format = 4;
    writer.textures[3].imageFlags = 1;
    writer.textures[3].maxLod = 3.0f;
    Gm2Writer::Material m;
    m.name = "M";
    m.layers.resize(4);
    // The layers refer to T0, T1, T0 and T1, so each of the two textures is named twice with
    // different wrap flags.
    m.layers[0] = {ModelLayerFlag::kMirrorS | ModelLayerFlag::kClampT, 0};
    m.layers[1] = {ModelLayerFlag::kClampS, 1};
    m.layers[2] = {ModelLayerFlag::kClampBoth, 0}; // T0 again: the last layer wins
    m.layers[3] = {ModelLayerFlag::kMirrorT, 1};
    writer.materials = {m};
    writer.roots = {Gm2Node("ROOT")};
    Gm2Image image(writer.Build(true));
    Model* model = BuildNow(image);
    ASSERT_NE(model, nullptr);
    const GcTexture& t0 = model->textures[0].entry;
    // Layer 0 asked for mirror in S, but layer 2 replaces its flags altogether and they are not
    // merged.
    EXPECT_EQ(t0.wrapMode, 0u) << "clamp both";
    EXPECT_EQ(t0.width, 8);
    EXPECT_EQ(t0.hasAlpha, 1) << "format 6";
    // 8 x 8 texels at 4 bytes each, 256 bytes.
    EXPECT_EQ(t0.dataSize, 8u * 8u * 4u);
    EXPECT_EQ(t0.filter, 1u) << "flag bits clear: linear";
    const GcTexture& t1 = model->textures[1].entry;
    // The clamp in S from layer 1 is gone, as layer 3 sets only a mirror in T.
    EXPECT_EQ(t1.wrapMode, 1u) << "repeat in S (layer 3)";
    EXPECT_EQ(t1.filter, 0u) << "flag bit 2: nearest";
    EXPECT_EQ(t1.width, 6);
    // 6 x 8 texels at 2 bytes each, 96 bytes.
    EXPECT_EQ(t1.dataSize, 6u * 8u * 2u);
    // A texture without an image does not fail the build, so drawing code has to expect a null
    // image.
    EXPECT_EQ(model->textures[2].entry.image, nullptr) << "no image: the entry stays empty";
    EXPECT_EQ(model->textures[2].entry.filter, 0u);
    EXPECT_EQ(model->textures[3].entry.hasAlpha, 0);
    EXPECT_EQ(model->layers[1].texture, &model->textures[1]);
    EXPECT_EQ(model->textures[0].entry.textureObject, nullptr) << "no texture cache in this process";
    Model::Release(model);

    // A second instance of the converted image finds its texture headers converted already.
    Model* again = BuildNow(image);
    ASSERT_NE(again, nullptr);
    // The width is 6 again, so the shared header was not converted a second time.
    EXPECT_EQ(again->textures[1].entry.width, 6);
    Model::Release(again);
}

TEST_F(ModelTest, ShapesBlendIntoAlternateBuffersByTargetAndLayerWeight)
{
    Gm2Image image(RichModel().Build(true));
    // Two slots, because a target's weights are kept per slot and multiplied by that slot's layer
    // weight.
    Model* model = BuildNow(image, 2);
    ASSERT_NE(model, nullptr);
    ModelNode* body = model->FindNodeByName("POLY0000");
    ASSERT_NE(body->morph, nullptr);
    ModelMorphState& morph = *body->morph;
    model->slots[0].layerWeight = 1.0f;
    model->slots[1].layerWeight = 0.5f;
    // Target 0 counts with 1.0 x 0.5 and target 1 with 0.5 x 1.0, so both end at 0.5 by different
    // routes.
    morph.targets[0].weights[0] = 0.5f;
    morph.targets[1].weights[1] = 1.0f;
    const uint32_t before = morph.toggle;
    ModelNode::BlendMorph(body);
    // Every blend writes to the other buffer, so the previous result stays whole for a draw that
    // may still be reading it.
    EXPECT_NE(morph.toggle, before);
    auto read = [&](int i) {
        uint32_t bits;
        memcpy(&bits, morph.output[morph.toggle] + 4 * i, 4);
        // The output keeps the data's big-endian order, so the bytes are swapped before they are
        // read as a float.
        bits = __builtin_bswap32(bits);
        float f;
        memcpy(&f, &bits, 4);
        return f;
    };
    // base (0,0,0),(1,1,1); target 0 (1,2,3),(4,5,6) x 0.5; target 1 (0,0,0),(-1,-1,-1) x 0.5
    const float expected[6] = {0.5f, 1.0f, 1.5f, 1.0f + 2.0f - 0.5f, 1.0f + 2.5f - 0.5f, 1.0f + 3.0f - 0.5f};
    // The fourth value traced: 1 + 4 x 0.5 - 1 x 0.5 = 2.5.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(read(i), expected[i]) << i;
    Model::Release(model);

    // 16-bit positions: trunc(value + ((trunc(g x 2048) x delta) >> 11) x s).
    Gm2Writer writer;
    writer.materials = {Gm2Material("M")};
    Gm2Writer::Node fixed = Gm2Node("FIXED");
    fixed.positionFormat = 4;
    fixed.positions = {100, -100, 7};
    fixed.morphs = {{{-31, 64, 1000}}};
    writer.roots = {fixed};
    Gm2Image fixedImage(writer.Build(false));
    Model* shaped = BuildNow(fixedImage, 1);
    ASSERT_NE(shaped, nullptr);
    shaped->slots[0].layerWeight = 0.5f;
    shaped->firstRoot->morph->targets[0].weights[0] = 0.25f; // d = 512
    ModelNode::BlendMorph(shaped->firstRoot);
    const uint8_t* out = shaped->firstRoot->morph->output[shaped->firstRoot->morph->toggle];
    // Puts the high byte first and then narrows to a signed 16-bit value, so negative positions
    // come out right.
    auto half = [&](int i) { return int16_t(uint16_t(out[2 * i] << 8 | out[2 * i + 1])); };
    EXPECT_EQ(half(0), 100 + int(((512 * -31) >> 11) * 0.5f)); // (-15872 >> 11) = -8 -> 96
    // 512 x 64 is 32768, shifted by 11 gives 16, and half of that is 8: the result is -92.
    EXPECT_EQ(half(1), -100 + 8);
    // 512 x 1000 is 512000, shifted by 11 gives 250, and half of that is 125: the result is 132.
    EXPECT_EQ(half(2), 7 + 125);
    Model::Release(shaped);
}

TEST_F(ModelTest, ShadowRadiusIsTheFarthestBoxCorner)
{
    Gm2Writer writer;
    writer.materials = {Gm2Material("M")};
    Gm2Writer::Node root = Gm2Node("ROOT", {Gm2Node("FAR")});
    root.children[0].translation[0] = 10.0f;
    // The box reaches 2 along x and has no size in y and z, so its far corner lies on the axis at
    // 10 + 2 = 12.
    root.children[0].boxHalf[0] = 2.0f;
    root.children[0].boxHalf[1] = 0.0f;
    root.children[0].boxHalf[2] = 0.0f;
    writer.roots = {root};
    Gm2Image image(writer.Build(false));
    Model* model = BuildNow(image);
    ASSERT_NE(model, nullptr);
    EXPECT_FLOAT_EQ(model->shadowRadius, 12.0f);
    Model::Release(model);
}

TEST_F(ModelTest, SlotQueriesAnswerNothingWithoutAMotion)
{
    Gm2Image image(RichModel().Build(false));
    Model* model = BuildNow(image, 1);
    ASSERT_NE(model, nullptr);
    // An empty slot gives -1 here but 0 for the end frame, so the two answers cannot be tested
    // alike.
    EXPECT_EQ(model->GetFrameInfoFloat(), -1.0f);
    EXPECT_EQ(model->GetSlotEndFrame(0), 0.0f);
    EXPECT_FALSE(model->HasSlotMotion());
    // The slot stores hundredths of a frame: 250 reads as 2.5.
    model->slots[0].frame = 250.0f;
    EXPECT_EQ(model->GetSlotFrame(0), 2.5f);
    Model::Release(model);
}

} // namespace

namespace {

TEST_F(ModelTest, DebugWalksSeeTheModelsNodes)
{
    Gm2Image image(RichModel().Build(false));
    Model* model = BuildNow(image);
    ASSERT_NE(model, nullptr);
    ModelDebugView view(*model);
    EXPECT_EQ(view.GetNodeCount(), 9);
    // Valid indexes run from 0 to 8, and one past the end gives null.
    EXPECT_EQ(view.GetNodeAt(9), nullptr);
    EXPECT_EQ(GetAncestorNode(view, "POLY0001", 1), model->FindNodeByName("BONE"));
    // Asking for more steps than there are ancestors gives the root and not null.
    EXPECT_EQ(GetAncestorNode(view, "POLY0001", 5), model->firstRoot) << "stops at the root";
    Model::Release(model);
}

} // namespace
