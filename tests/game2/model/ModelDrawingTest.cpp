// Model drawing and the deferred lists: the node walk's culling, hiding, fading and mesh choices, alpha
// scale, test-only walks, the mirrored pass; the lists' queues, depth buckets, sort order, limits and flush.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ModelDrawFixture.h"
#include "console/gx/GxPixelState.h"
#include "game2/model/ModelDrawList.h"
#include "game2/model/ViewFrustum.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "support/game2/MatrixExpect.h"

namespace {

// Builds small models, queues or draws their meshes and checks which nodes reach the recorded
// display-list calls, in what order and with what state. Each test starts with empty lists, a
// reset view frustum and a camera at the origin, so a node's z alone gives its depth. Some tests
// call Add and Flush on the lists themselves, others go through Model::Draw, whose walk draws a
// mesh at once or queues it. The lists are shared by the tests and are therefore emptied before
// and after each one.
class ModelDrawingTest : public ModelDrawFixture {
protected:
    void SetUp() override
    {
        ModelDrawFixture::SetUp();
        EmptyDrawLists();
        // The eye at the origin looking down -z: a node at z = -d lies d deep.
        const Vec3 eye = {0.0f, 0.0f, 0.0f}, target = {0.0f, 0.0f, -1.0f};
        GcSetCamera(&eye, &target, nullptr);
        ViewFrustum::Reset();
    }
    void TearDown() override
    {
        EmptyDrawLists();
        ModelDrawFixture::TearDown();
    }
};

TEST_F(ModelDrawingTest, DepthBucketsClampAtTheEyeAndAtTheFarEnd)
{
    // Depths are cut down to whole buckets, not rounded: 10.7 and 10.2 both give 10. Below zero
    // the bucket stays 0, and from 4096 on it stays 4095, the last one.
    const struct {
        float depth;
        int32_t bucket;
    } cases[] = {{10.7f, 10}, {10.2f, 10}, {0.0f, 0}, {-3.0f, 0}, {4095.9f, 4095}, {4096.0f, 4095}, {5000.0f, 4095}};
    for (const auto& c : cases)
        EXPECT_EQ(ModelDrawList::BucketOfDepth(c.depth), c.bucket) << c.depth;
}

TEST_F(ModelDrawingTest, ListOneDrawsSortedEntriesThenBucketsFarToNearLaterFirst)
{
    // A and B share bucket 10, FAR is clamped to bucket 4095 and BEHIND to bucket 0. The K nodes
    // are named after their sort keys; by depth alone they would come out as K2, K1, K3.
    Model* model = Nodes({MeshNode("A", 0, 0, -10.7f), MeshNode("B", 0, 0, -10.2f), MeshNode("FAR", 0, 0, -5000.0f),
                          MeshNode("BEHIND", 0, 0, 5.0f), MeshNode("K3", 0, 0, -1.0f), MeshNode("K1", 0, 0, -2.0f),
                          MeshNode("K2", 0, 0, -3.0f)});
    for (const char* name : {"A", "B", "FAR", "BEHIND"})
        ModelDrawList::Add(Mesh(model, name), false, 0, false);
    // A sort key other than 0 puts the mesh into the sort array instead of a depth bucket; the
    // count covers both kinds.
    ModelDrawList::Add(Mesh(model, "K3"), false, 3, false);
    ModelDrawList::Add(Mesh(model, "K1"), false, 1, false);
    ModelDrawList::Add(Mesh(model, "K2"), false, 2, false);
    EXPECT_EQ(ModelDrawList::List1().count, 7);
    EXPECT_EQ(ModelDrawList::List1().buckets[10]->mesh, Mesh(model, "B")) << "the later entry heads its bucket";
    EXPECT_EQ(ModelDrawList::List1().buckets[4095]->mesh, Mesh(model, "FAR"));
    EXPECT_EQ(ModelDrawList::List1().buckets[0]->mesh, Mesh(model, "BEHIND"));

    GxCallRecorder recorder;
    // Sorted entries come first by rising key, then the buckets from 4095 down to 0. B precedes A
    // although A lies deeper, because depth inside a bucket is not compared.
    ModelDrawList::Flush(ModelDrawList::kList1, false, false);
    EXPECT_EQ(DrawnNodes(recorder, model), (std::vector<std::string>{"K1", "K2", "K3", "FAR", "B", "A", "BEHIND"}));
    EXPECT_EQ(ModelDrawList::List1().count, 0);
    EXPECT_EQ(ModelDrawList::SortCount(), 0);
    EXPECT_EQ(ModelDrawList::List1().buckets[10], nullptr);
}

TEST_F(ModelDrawingTest, SortByKeyOrdersEqualAndMixedKeys)
{
    Model* model = Nodes({MeshNode("N", 0, 0, -1.0f)});
    // The keys 1, 3 and 5 occur twice, so a sort that mishandles equal keys fails here.
    const std::vector<int32_t> keys = {5, 3, 9, 3, 1, 7, 5, 2, 8, 1};
    for (int32_t key : keys)
        ModelDrawList::Add(Mesh(model, "N"), false, key, false);
    // Both bounds are inclusive, hence the count less one.
    ModelDrawList::SortByKey(0, ModelDrawList::SortCount() - 1);
    std::vector<int32_t> sorted;
    for (int32_t i = 0; i < ModelDrawList::SortCount(); ++i)
        sorted.push_back(ModelDrawList::SortArray()[i]->sortKey);
    EXPECT_EQ(sorted, (std::vector<int32_t>{1, 1, 2, 3, 3, 5, 5, 7, 8, 9}));
}

TEST_F(ModelDrawingTest, OneBlendedLayerGoesToTheAdditiveListDrawnFarFirst)
{
    // The second argument of TexturedLayer gives blend kind 1, additive. A single layer of that
    // kind sends the mesh to list 2.
    Model* model = Nodes({MeshNode("NEAR", 0, 0, -2.0f), MeshNode("FAR", 0, 0, -20.0f)},
                         MaterialOf({TexturedLayer(0, 1)}));
    ModelDrawList::Add(Mesh(model, "NEAR"), false, 0, false);
    ModelDrawList::Add(Mesh(model, "FAR"), false, 0, false);
    EXPECT_EQ(ModelDrawList::List2().count, 2);
    EXPECT_EQ(ModelDrawList::List1().count, 0);
    EXPECT_NE(ModelDrawList::List2().buckets[20]->flags & ModelDrawEntryFlag::kSecondList, 0);
    GxCallRecorder recorder;
    std::vector<int32_t> blend;
    // The preset is read during the display-list call, because the flush has set it to 4 by the
    // time it returns.
    recorder.onCall = [&] { blend.push_back(GcRender.blendPreset); };
    ModelDrawList::Flush(ModelDrawList::kList1 | ModelDrawList::kList2, false, true);
    EXPECT_EQ(DrawnNodes(recorder, model), (std::vector<std::string>{"FAR", "NEAR"}));
    EXPECT_EQ(blend, (std::vector<int32_t>{0, 0})) << "additive";
    EXPECT_EQ(GcRender.blendPreset, 4) << "blending off afterwards";
}

TEST_F(ModelDrawingTest, AFullListDropsFurtherMeshesAndShowsItInItsCount)
{
    Model* model = Nodes({MeshNode("N", 0, 0, -1.0f)});
    // Five adds too many raise the count just one past the limit, and the flush must still draw
    // only as many entries as the limit allows.
    for (int32_t i = 0; i < ModelDrawList::kList1Limit + 5; ++i)
        ModelDrawList::Add(Mesh(model, "N"), false, 0, false);
    EXPECT_EQ(ModelDrawList::List1().count, ModelDrawList::kList1Limit + 1);
    GxCallRecorder recorder;
    ModelDrawList::Flush(ModelDrawList::kList1, false, false);
    EXPECT_EQ(recorder.calls.size(), size_t(ModelDrawList::kList1Limit));
}

TEST_F(ModelDrawingTest, AnEmptyFlushTouchesNoLightOrFog)
{
    Model* model = Nodes({MeshNode("N", 0, 0, -1.0f)});
    // Fog off and mode 7 are marks that would change if an empty flush set up its drawing state.
    // The mesh queued afterwards shows that a flush with work does change the fog.
    GcRender.fogOn = 0;
    Lighting::GetState().loadedMode = 7;
    ModelDrawList::Flush(ModelDrawList::kList1 | ModelDrawList::kList2, false, false);
    EXPECT_EQ(GcRender.fogOn, 0);
    EXPECT_EQ(Lighting::GetState().loadedMode, 7);

    ModelDrawList::Add(Mesh(model, "N"), false, 0, false);
    ModelDrawList::Flush(ModelDrawList::kList1, false, false);
    EXPECT_EQ(GcRender.fogOn, 1) << "a flush that draws ends with fog on";
}

TEST_F(ModelDrawingTest, ShadowEntriesCarryTheProjectedMatrixOrADropMark)
{
    // The node stands 3 high and the shadow plane lies at height 1. With the light pointing
    // straight down only the height changes: y goes from 3 to 1 and x stays 2.
    Model* model = Nodes({MeshNode("N", 2.0f, 3.0f, -4.0f)});
    model->SetShadowMeshFlag(true);
    model->SetShadowPlane(1.0f, true);
    Lighting::GetState().entries[0].direction = {0.0f, -1.0f, 0.0f};
    ModelDrawList::Add(Mesh(model, "N"), true, 0, false);
    ASSERT_EQ(ModelDrawList::ShadowQueue().count, 1);
    const ModelDrawEntry* entry = ModelDrawList::ShadowQueue().buckets[4];
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->flags & (ModelDrawEntryFlag::kShadow | ModelDrawEntryFlag::kDrop), ModelDrawEntryFlag::kShadow);
    EXPECT_NEAR(entry->matrix.m[1][3], 1.0f, 1e-5f) << "flattened onto the shadow plane";
    EXPECT_NEAR(entry->matrix.m[0][3], 2.0f, 1e-5f);

    model->shadowNormalMark = 1;
    model->shadowNormal[1] = 1.0f;
    // A light that points up along an upward normal yields no projection. The entry is queued all
    // the same with kDrop set, and ModelMesh::Draw returns at once for such an entry.
    Lighting::GetState().entries[0].direction = {0.0f, 1.0f, 0.0f};
    ModelDrawList::Add(Mesh(model, "N"), true, 0, false);
    EXPECT_EQ(ModelDrawList::ShadowQueue().count, 2) << "still queued";
    EXPECT_NE(ModelDrawList::ShadowQueue().buckets[4]->flags & ModelDrawEntryFlag::kDrop, 0);
}

TEST_F(ModelDrawingTest, InvisibleNodesHideTheirSubtreeAndAttachedModel)
{
    Gm2Writer::Node body = MeshNode("BODY", 0, 0, -5.0f);
    body.children = {MeshNode("CHILD", 0, 0, -1.0f)};
    Model* model = Nodes({body});
    Model* attached = Nodes({MeshNode("GUN", 0, 0, -1.0f)});
    ModelNode::AttachModel(model->FindNodeByName("BODY"), attached);
    model->FindNodeByName("BODY")->visible = 0;
    GxCallRecorder recorder;
    // Draw tells whether any mesh passed the walk. The hidden node takes its child and the
    // attached model with it, so nothing passes.
    EXPECT_FALSE(model->Draw(false, false, nullptr));
    EXPECT_TRUE(recorder.calls.empty());

    model->FindNodeByName("BODY")->visible = 1;
    EXPECT_TRUE(model->Draw(false, false, nullptr));
    EXPECT_EQ(recorder.calls.size(), 3u) << "body, child and the attached model's mesh";
}

TEST_F(ModelDrawingTest, AlphaScaleSetsTheModelAlphaBeforeDrawing)
{
    // A scale of 0.5 gives 127.5, cut to 127, with alpha on; 1.5 is held at 255 and turns alpha
    // off. A negative scale leaves the 40 set below as it is, and 0 also leaves it but draws
    // nothing.
    const struct {
        float scale;
        bool drawn;
        uint8_t alphaEnable, alpha;
    } cases[] = {{0.5f, true, 1, 127}, {1.5f, true, 0, 255}, {-1.0f, true, 1, 40}, {0.0f, false, 1, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        Model* model = Nodes({MeshNode("N", 0, 0, -5.0f)});
        model->SetAlpha(true, 40, 3);
        model->alphaScale = c.scale;
        EXPECT_EQ(model->Draw(false, false, nullptr), c.drawn);
        EXPECT_EQ(model->alphaEnable, c.alphaEnable);
        EXPECT_EQ(model->alpha, c.alpha);
    }
}

TEST_F(ModelDrawingTest, NodesFadeLinearlyWithinTheirFadeDistance)
{
    // Alpha is depth over fade distance times 255, cut to a whole number: 5 of 10 gives 127 and 1
    // of 10 gives 25. From the fade distance outwards it stays 255, with alpha still switched on.
    const struct {
        float distance;
        uint8_t alpha;
    } cases[] = {{5.0f, 127}, {10.0f, 255}, {12.0f, 255}, {1.0f, 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        Model* model = Nodes({MeshNode("N", 0, 0, -c.distance)});
        ModelNode* node = model->FindNodeByName("N");
        // The record keeps its numbers in big-endian order, so the value is converted before it is
        // stored.
        node->record->fadeDistance = BigEndianBits(10.0f);
        model->Draw(false, false, nullptr);
        EXPECT_EQ(node->alpha, c.alpha);
        EXPECT_EQ(node->alphaEnable, 1);
    }
}

TEST_F(ModelDrawingTest, TestOnlyWalksWriteCulledMarksAndDrawNothing)
{
    Model* model = Nodes({MeshNode("AHEAD", 0, 0, -5.0f), MeshNode("BEHIND", 0, 0, 50.0f)});
    // At depth 5 of 100 a drawing walk would fade this node, so alpha left off proves that the
    // test-only walk skips fading.
    model->FindNodeByName("AHEAD")->record->fadeDistance = BigEndianBits(100.0f);
    ViewFrustum::BuildFromRenderCamera();
    GxCallRecorder recorder;
    EXPECT_TRUE(model->Draw(false, true, nullptr));
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(ModelDrawList::List1().count, 0);
    EXPECT_EQ(model->FindNodeByName("AHEAD")->alphaEnable, 0) << "no fading";
    EXPECT_EQ(model->FindNodeByName("AHEAD")->culled, 0);
    EXPECT_EQ(model->FindNodeByName("BEHIND")->culled, 1);

    model->SetNodeDrawFlag(true);
    EXPECT_FALSE(model->Draw(false, true, nullptr)) << "the hidden mark culls every node";
}

TEST_F(ModelDrawingTest, MeshesGoNowOrDeferredByTheirNodeAndMaterial)
{
    struct Case {
        const char* what;
        uint32_t nodeFlags;
        uint8_t drawOptions;
        uint16_t translucent;
        uint32_t firstKind;
        int layers;
        int list; // 0 drawn at once
    };
    // Bit 3 of the node flags or a translucent mesh defers to list 1, and draw option bit 7 to
    // list 2. A lone additive layer goes to list 2, but option bit 2 or a second layer has the
    // mesh drawn at once.
    const Case cases[] = {
        {"opaque", 1, 0, 0, 0, 1, 0},
        {"deferred node", 1 | 1u << 3, 0, 0, 0, 1, 1},
        {"translucent mesh", 1, 0, 1, 0, 1, 1},
        {"second list option", 1, 1u << 7, 0, 0, 1, 2},
        {"cut-out additive layer", 1, 1u << 2, 0, 1, 1, 0},
        {"two layers", 1, 0, 0, 1, 2, 0},
        {"additive layer", 1, 0, 0, 1, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The queued mesh of the former case is never flushed, so it would be counted again here.
        EmptyDrawLists();
        Gm2Writer::Node node = MeshNode("N", 0, 0, -5.0f);
        node.flags = c.nodeFlags;
        node.drawOptions = c.drawOptions;
        node.meshes[0].translucent = c.translucent;
        std::vector<Gm2Writer::Layer> layers = {TexturedLayer(0, c.firstKind)};
        if (c.layers == 2)
            layers.push_back(TexturedLayer(1));
        Model* model = Nodes({node}, MaterialOf(layers));
        GxCallRecorder recorder;
        EXPECT_TRUE(model->Draw(false, false, nullptr));
        EXPECT_EQ(recorder.calls.size(), c.list == 0 ? 1u : 0u);
        EXPECT_EQ(ModelDrawList::List1().count + ModelDrawList::SortCount(), c.list == 1 ? 1 : 0);
        EXPECT_EQ(ModelDrawList::List2().count, c.list == 2 ? 1 : 0);
    }
}

TEST_F(ModelDrawingTest, TheMirrorFlagDrawsTwiceFlippedAndLeavesBackCulling)
{
    Model* model = Nodes({MeshNode("N", 0, 2.0f, -5.0f)});
    model->UpdateMatrices(nullptr, true);
    model->SetMirrorDraw(true);
    GxCallRecorder recorder;
    EXPECT_TRUE(model->Draw(false, false, nullptr));
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_NEAR(recorder.calls[0].matrix0[1][3] - GcRender.view.m[1][3], 2.0f, 1e-4f);
    EXPECT_NEAR(recorder.calls[1].matrix0[1][3] - GcRender.view.m[1][3], -2.0f, 1e-4f) << "y mirrored";
    EXPECT_EQ(GxCtx().rasterFlags >> 1 & 7, 2u) << "back culling stays";
    EXPECT_EQ(model->mirrorDraw, 1);
    // The mirror pass holds this lock so that meshes leave its cull mode alone; it must be free
    // again afterwards, while the model's mirror flag stays set.
    EXPECT_EQ(GcModelCullLock, 0);
    EXPECT_NEAR(model->FindNodeByName("N")->world.m[1][3], 2.0f, 1e-5f) << "matrices restored";
}

} // namespace
