// The shadow pass: the shadow colour, the projected-shadow set-up and its sharers, the light-view texture
// render (which models count, the view's extents, the camera along the light) and the composition
// (receivers, shadow meshes, the destination alpha they write).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include <cmath>
#include <cstring>

#include "ModelDrawFixture.h"
#include "console/gx/GxContext.h"
#include "console/gx/GxScreen.h"
#include "console/gx/GxStateBlock.h"
#include "game2/model/ModelShadowPass.h"
#include "game2/model/ViewFrustum.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "support/game2/FakeGameLinks.h"

namespace {

// Sets a fixed scene for the shadow pass and clears the state that outlives a test. The pass works
// in two steps: DrawStage renders a caster's shadow texture from the light, and Draw later
// composes the queued receivers and shadow meshes. Receiver list, draw lists, lights and camera
// are shared by the whole process, so each test starts from empty lists, an eye at the origin and
// light 0 pointing down.
class ModelShadowPassTest : public ModelDrawFixture {
protected:
    void SetUp() override
    {
        ModelDrawFixture::SetUp();
        EmptyDrawLists();
        // The list links models through their own fields, so a head left from an earlier test
        // could point at a released model.
        ModelShadowPass::Receivers() = nullptr;
        // The eye at the origin looking down -z; the stage light straight down.
        const Vec3 eye = {0.0f, 0.0f, 0.0f}, target = {0.0f, 0.0f, -1.0f};
        GcSetCamera(&eye, &target, nullptr);
        // The frustum is derived from the render camera, so it has to be built after the camera is
        // set; culling would otherwise use the previous view.
        ViewFrustum::BuildFromRenderCamera();
        Light(0, {0.0f, -1.0f, 0.0f});
    }
    void TearDown() override
    {
        // The lists are emptied before the base fixture tears down, so no list head outlives the
        // models it points at.
        EmptyDrawLists();
        ModelShadowPass::Receivers() = nullptr;
        ModelDrawFixture::TearDown();
    }
    // The direction is where the light travels: {0, -1, 0} shines straight down. Index 0 is used
    // as the stage light and index 3 as the cut-scene light.
    static void Light(int index, Vec3 direction, bool on = true)
    {
        LightEntry& entry = Lighting::GetState().entries[index];
        entry.enabled = on ? 1 : 0;
        entry.direction = direction;
    }
    // A model whose one mesh node "N" at (x, y, z) is its shadow root, with a shadow radius. The node is
    // large enough to have no distance limit: the texture's camera stands 1000 away.
    Model* Caster(float x, float y, float z, float radius)
    {
        Gm2Writer::Node node = MeshNode("N", x, y, z);
        for (float& half : node.boxHalf)
            half = 10.0f;
        Model* model = Nodes({node});
        model->shadowRadius = radius;
        // Set directly, so the model has a shadow root before SetupProjectedShadow or
        // AddShadowSharer is called; either call can put another root in its place.
        model->projectedShadow.rootNode = model->FindNodeByName("N");
        return model;
    }
    static ModelNode* Root(Model* model) { return model->FindNodeByName("N"); }
};

TEST_F(ModelShadowPassTest, TheShadowColourTakesLowBytesAndKeepsItsValueWithoutAWholeKey)
{
    // Numbers outside a byte keep their low 8 bits: 256 gives 0, -1 gives 255, 511 gives 255 and
    // 260 gives 4. The other rows must leave the colour as it was.
    const struct {
        const char* text;
        uint8_t colour[4];
    } cases[] = {
        {"#SHADOW_COLOR 10 20 30 128 #EOF", {10, 20, 30, 128}},
        {"#A 1 #SHADOW_COLOR 256 -1 511 260 #EOF", {0, 255, 255, 4}},
        {"#SHADOW_COLOR 1 2 3 #EOF", {9, 9, 9, 9}},          // three numbers: unchanged
        {"#OTHER 1 2 3 4 #EOF", {9, 9, 9, 9}},                // no key
        {"#SHADOW_COLOR 1 2 3 4", {9, 9, 9, 9}},              // no end marker: not a text
        {"#EOF #SHADOW_COLOR 1 2 3 4 #EOF", {9, 9, 9, 9}},   // past the end
    };
    for (const auto& c : cases) {
        // Every byte is set to 9 beforehand, so a partly written colour would show up in the
        // unchanged rows.
        SetShadowColorRgba(0x09090909u);
        // The size is the text's length without its terminating zero, so the end marker has to be
        // found within it.
        ReadShadowColorParams(c.text, int32_t(std::string_view(c.text).size()));
        EXPECT_EQ(std::vector<uint8_t>(ModelDraw.shadowColour, ModelDraw.shadowColour + 4),
                  std::vector<uint8_t>(c.colour, c.colour + 4))
            << c.text;
    }
    // The packed form runs from the top byte down: 0x11 is the first component and 0x44, the last,
    // is the shadow's strength.
    SetShadowColorRgba(0x11223344u);
    EXPECT_EQ(ModelDraw.shadowColour[0], 0x11);
    EXPECT_EQ(ModelDraw.shadowColour[3], 0x44);
}

TEST_F(ModelShadowPassTest, TheSetUpTakesExtentsAndSizeOnceAndAlwaysTheReceiverAndRoot)
{
    Model* model = Caster(0, 0, -10, 1);
    Model* receiver = Caster(0, -1, -10, 1);
    Model* other = Caster(0, -2, -10, 1);
    model->SetupProjectedShadow(5.0f, receiver, Root(model), 0.0f, -1, 300);
    // A reference to the live struct, so the checks after the second call see what that call
    // changed.
    const ModelProjectedShadow& s = model->projectedShadow;
    EXPECT_EQ(s.ready, 1);
    EXPECT_EQ(s.textureWidth, 480) << "a negative size means 480";
    EXPECT_EQ(s.textureHeight, 300);
    ASSERT_NE(s.texture.image, nullptr) << "a render target was made";
    EXPECT_EQ(s.texture.width, 480);
    EXPECT_EQ(s.texture.copyFormat, 3u);
    const GcTextureImage* image = s.texture.image;

    // Every argument differs from the first call. Receiver and root follow the new values, while
    // extents, size and texture stay, so calling again does not allocate a second render target.
    model->SetupProjectedShadow(9.0f, other, Root(other), 9.0f, 64, 64);
    EXPECT_EQ(s.receiver, other);
    EXPECT_EQ(s.rootNode, Root(other));
    EXPECT_EQ(s.fixedHalfWidth, 5.0f) << "extents and size are the first call's";
    EXPECT_EQ(s.fixedHalfHeight, 0.0f);
    EXPECT_EQ(s.textureHeight, 300);
    EXPECT_EQ(s.texture.image, image) << "no second texture";

    Model* flat = Caster(0, 0, -10, 1);
    // A width of 0 is taken as given, unlike a negative one. The set-up still counts as done, so
    // code using the texture has to expect a null image.
    flat->SetupProjectedShadow(0.0f, receiver, nullptr, 0.0f, 0, 100);
    EXPECT_EQ(flat->projectedShadow.texture.image, nullptr) << "width 0 makes no texture";
    EXPECT_EQ(flat->projectedShadow.ready, 1) << "but the set-up is done";
    EXPECT_EQ(flat->GetShadowRootNode(), flat->firstRoot) << "no root node: the first root";
}

TEST_F(ModelShadowPassTest, SharersMoveBetweenOwnersUpToSixteenAndLeaveEveryListOnRelease)
{
    Model* owner = Caster(0, 0, -10, 1);
    Model* second = Caster(0, 0, -10, 1);
    std::vector<Model*> sharers;
    // One more than an owner can hold, to reach the refusal.
    for (int i = 0; i < 17; ++i)
        sharers.push_back(Caster(0, 0, -10, 1));
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(owner->AddShadowSharer(sharers[i], Root(sharers[i])));
    EXPECT_FALSE(owner->AddShadowSharer(sharers[16], nullptr)) << "the 17th is refused";
    EXPECT_EQ(sharers[16]->shadowOwner, nullptr);
    EXPECT_FALSE(owner->AddShadowSharer(nullptr, nullptr));
    EXPECT_EQ(sharers[3]->shadowOwner, owner);
    EXPECT_EQ(sharers[3]->GetShadowRootNode(), Root(sharers[3]));

    // A model has at most one shadow owner, so adding it to the second takes it off the first
    // one's list.
    EXPECT_TRUE(second->AddShadowSharer(sharers[1], nullptr)) << "taken from the first owner";
    owner->RemoveShadowSharer(sharers[2]);
    // 16 sharers, less the one that moved and the one removed, leaves 14.
    ASSERT_EQ(owner->shadowSharerCount, 14);
    EXPECT_EQ(owner->shadowSharers[0], sharers[0]);
    // With sharers 1 and 2 gone the list closes up, and sharer 3 moves from index 3 to index 1.
    EXPECT_EQ(owner->shadowSharers[1], sharers[3]) << "the others keep their order";
    EXPECT_EQ(sharers[2]->shadowOwner, nullptr);
    EXPECT_EQ(sharers[1]->shadowOwner, second);

    sharers[5]->projectedShadow.receiver = owner;
    // Puts sharer 5 on the frame's receiver list too, so its release has two lists to leave. A
    // pointer left in either would be followed in a later pass.
    sharers[5]->QueueShadowReceiver();
    Model::Release(sharers[5]);
    // It is released already, so it leaves the fixture's own list of models as well.
    models.erase(std::find(models.begin(), models.end(), sharers[5]));
    EXPECT_EQ(owner->shadowSharerCount, 13) << "a released sharer leaves its owner's list";
    EXPECT_EQ(ModelShadowPass::Receivers(), nullptr) << "and the frame's receiver list";
    // Sharer 0 becomes an owner while still a sharer itself, taking sharer 4 from the first owner.
    EXPECT_TRUE(sharers[0]->AddShadowSharer(sharers[4], nullptr));
    // Adding it again frees its own sharers, so ownership stays one level deep: sharer 4 ends up
    // with no owner.
    EXPECT_TRUE(owner->AddShadowSharer(sharers[0], nullptr)) << "re-added, its own sharers are let go";
    EXPECT_EQ(sharers[0]->shadowSharerCount, 0);
    EXPECT_EQ(sharers[4]->shadowOwner, nullptr);
    // Null removes every sharer at once and clears their owner links.
    owner->RemoveShadowSharer(nullptr);
    EXPECT_EQ(owner->shadowSharerCount, 0);
    EXPECT_EQ(sharers[0]->shadowOwner, nullptr);
}

TEST_F(ModelShadowPassTest, ShadowsFollowTheCutSceneLightOrTheStageLight)
{
    // Without a cut-scene light 0 decides. In a cut-scene of kind 5 light 3 does, and kind 13 goes
    // back to light 0. Each situation is tried with either light on, so reading the wrong one
    // fails.
    const struct {
        int demoKind; // -1: no cut-scene
        bool light0, light3, enabled;
    } cases[] = {{-1, true, false, true}, {-1, false, true, false}, {5, true, false, false},
                 {5, false, true, true},  {13, true, false, true},  {13, false, true, false}};
    for (const auto& c : cases) {
        // The fake cut-scene lasts for one pass of the loop, so a row with -1 runs with none
        // active.
        std::unique_ptr<FakeDemo> demo = c.demoKind >= 0 ? std::make_unique<FakeDemo>(c.demoKind) : nullptr;
        Light(0, {0, -1, 0}, c.light0);
        Light(3, {0, -1, 0}, c.light3);
        EXPECT_EQ(ModelShadowPass::ShadowsEnabled(), c.enabled) << c.demoKind << " " << c.light0;
    }
}

TEST_F(ModelShadowPassTest, TheTextureViewSpansTheVisibleModelsUnlessItsExtentsAreFixed)
{
    // Light straight down: light-space x is world z and y is world x.
    Model* model = Caster(0, 0, -10, 2);
    // near lies 4 to the side in view. The next two stand behind the eye, which looks down -z, so
    // they are culled.
    Model* near = Caster(4, 0, -10, 1);
    Model* behind = Caster(0, 0, 50, 1);
    Model* farBehind = Caster(0, 0, 60, 1);
    // Extents of 0 ask for the view to be computed from the visible models on every DrawStage.
    model->SetupProjectedShadow(0.0f, nullptr, Root(model), 0.0f, 64, 64);
    const ModelProjectedShadow& s = model->projectedShadow;

    model->AddShadowSharer(behind, Root(behind));
    model->AddShadowSharer(farBehind, Root(farBehind));
    {
        GxCallRecorder recorder;
        ModelShadowPass::DrawStage(model);
        EXPECT_EQ(recorder.calls.size(), 1u) << "only the model in view is drawn";
    }
    EXPECT_EQ(s.textureReady, 1);
    // The radius of 2 alone sets the extent. Had the models at z 50 and 60 counted, both the
    // extents and the target would have moved far off.
    EXPECT_FLOAT_EQ(s.viewRight, 2.0f) << "sharers out of view count for nothing";
    EXPECT_FLOAT_EQ(s.viewTop, 2.0f);
    EXPECT_FLOAT_EQ(s.lightTarget.z, -10.0f);
    // The eye is the target minus 1000 times the light's direction: 0 - 1000 x -1 = 1000 in y.
    EXPECT_FLOAT_EQ(s.lightEye.y, 1000.0f) << "1000 back along the light";
    EXPECT_EQ(ModelDraw.shadowTextureRender, 0);
    EXPECT_EQ(GcRender.cameraEye.z, 0.0f) << "the camera is restored";

    model->AddShadowSharer(near, Root(near));
    ModelShadowPass::DrawStage(model);
    // Centre x 2: the model spans 2 +- 2 across x, the sharer 2 +- 1; both 0 +- 2 and 0 +- 1 along z.
    EXPECT_FLOAT_EQ(s.viewRight, 2.0f);
    // The view is symmetric about its target, so each side takes the larger reach.
    EXPECT_FLOAT_EQ(s.viewLeft, -2.0f);
    // The target x is 2, halfway between the models at 0 and 4. The model reaches 2 + 2 = 4 from
    // there and the sharer 2 + 1 = 3, so the half height is 4.
    EXPECT_FLOAT_EQ(s.viewTop, 4.0f);
    EXPECT_FLOAT_EQ(s.viewBottom, -4.0f);
    EXPECT_FLOAT_EQ(s.lightTarget.x, 2.0f);

    // Written straight into the set-up, because a second SetupProjectedShadow would keep the first
    // extents.
    model->projectedShadow.fixedHalfWidth = 7.0f;
    ModelShadowPass::DrawStage(model);
    EXPECT_FLOAT_EQ(s.viewRight, 7.0f);
    EXPECT_FLOAT_EQ(s.viewTop, 4.0f) << "with only the width fixed the height is computed";
    model->projectedShadow.fixedHalfHeight = 3.0f;
    ModelShadowPass::DrawStage(model);
    EXPECT_FLOAT_EQ(s.viewRight, 7.0f);
    EXPECT_FLOAT_EQ(s.viewTop, 3.0f) << "both fixed: kept whatever the models";

    // The earlier renders left the flag at 1, so it is cleared by hand to show that DrawStage does
    // not set it again.
    model->projectedShadow.textureReady = 0;
    Light(0, {0, -1, 0}, false);
    ModelShadowPass::DrawStage(model);
    EXPECT_EQ(s.textureReady, 0) << "no texture while the light is off";
}

// The texture is rendered into a scratch area of the frame and copied from it: at any window size the copy
// takes the pixels the area's viewport drew into, no fewer and no others.
TEST_F(ModelShadowPassTest, TheTextureCopyTakesThePixelsItsViewportDrewIntoAtAnyWindowSize)
{
    // The metrics are shared by the process, so they are kept and put back after the loop.
    const GxScreenMetrics kept = GxGetScreenMetrics();
    const struct {
        uint32_t windowWidth, windowHeight;
        int32_t side;
    } cases[] = {{854, 480, 480}, {1280, 960, 480}, {640, 480, 480}, {1920, 1080, 64}, {1280, 960, 64}};
    for (const auto& c : cases) {
        GxScreenMetrics metrics = kept;
        metrics.windowWidth = c.windowWidth;
        metrics.windowHeight = c.windowHeight;
        GxSetScreenMetrics(metrics);
        Model* model = Caster(0, 0, -10, 1);
        model->SetupProjectedShadow(0.0f, nullptr, Root(model), 0.0f, c.side, c.side);
        // The texture's object, which sizes a copy of -1 (there is no texture cache here to make it).
        RefPtr<GxTexObject> object(new GxTexObject());
        // The object's size matches the texture's side, because a copy size of -1 is taken from
        // it.
        object->width = object->height = uint16_t(c.side);
        model->projectedShadow.texture.textureObject = object.Get();
        float drawn[6] = {};
        {
            GxCallRecorder recorder;
            // The viewport is read during the draw call, since DrawStage puts the camera back
            // before it returns.
            recorder.onCall = [&] { std::memcpy(drawn, GxCtx().windowViewport, sizeof(drawn)); };
            ModelShadowPass::DrawStage(model);
            ASSERT_EQ(recorder.calls.size(), 1u);
        }
        // The copy comes after the draw, and its source rectangle can still be read from the
        // context here.
        const uint32_t* copied = GxCtx().textureCopySource;
        const std::string where = std::to_string(c.windowWidth) + " x " + std::to_string(c.windowHeight) + ", side " +
            std::to_string(c.side);
        EXPECT_EQ(drawn[0], 0.0f) << where;
        EXPECT_EQ(drawn[1], 0.0f) << where;
        EXPECT_EQ(copied[0], 0u) << where;
        EXPECT_EQ(copied[1], 0u) << where;
        // The copy uses whole pixels and the viewport uses floats, so the sizes may differ by up
        // to one pixel.
        EXPECT_NEAR(float(copied[2]), drawn[2], 1.0f) << where;
        EXPECT_NEAR(float(copied[3]), drawn[3], 1.0f) << where;
    }
    GxSetScreenMetrics(kept);
}

TEST_F(ModelShadowPassTest, ACutSceneLightNearLevelIsSteepenedForTheTextureCamera)
{
    // With a cut-scene running the direction comes from light 3, which the loop sets for each
    // case.
    FakeDemo demo(1);
    Model* model = Caster(0, 0, -10, 1);
    model->SetupProjectedShadow(0.0f, nullptr, Root(model), 0.0f, 64, 64);
    const struct {
        Vec3 light, direction;
    } cases[] = {
        // k = 0.9 - 0.5 taken half from x, half from z; y becomes 0.9, then normalised.
        {{0.3f, 0.5f, 0.3f}, {0.1f / 0.9110434f, 0.9f / 0.9110434f, 0.1f / 0.9110434f}},
        {{0.3f, -0.95f, 0.3f}, {0.3f / 1.0404326f, -0.95f / 1.0404326f, 0.3f / 1.0404326f}},
    };
    // The first light has a y of 0.5 and is steepened: x and z each drop by 0.2 to 0.1, y rises to
    // 0.9, and the length is 0.9110434. The second has |y| = 0.95, so it is only normalised.
    for (const auto& c : cases) {
        Light(3, c.light);
        ModelShadowPass::DrawStage(model);
        const ModelProjectedShadow& s = model->projectedShadow;
        EXPECT_NEAR(s.lightEye.x, -1000.0f * c.direction.x, 1e-2f) << c.light.y;
        EXPECT_NEAR(s.lightEye.y, -1000.0f * c.direction.y, 1e-2f) << c.light.y;
        // The model stands at z -10, so the eye's z starts from there; x and y start from 0.
        EXPECT_NEAR(s.lightEye.z, -10.0f - 1000.0f * c.direction.z, 1e-2f) << c.light.y;
    }
}

TEST_F(ModelShadowPassTest, ReceiversDrawOnlyWithAReadyTextureAtTheShadowDepthBias)
{
    SetShadowColorRgba(0x20304080u);
    Model* caster = Caster(0, 0, -10, 1);
    Model* receiver = Caster(0, -1, -10, 1);
    Model* unready = Caster(0, 0, -12, 1);
    Model* unreadyReceiver = Caster(0, -1, -12, 1);
    caster->SetupProjectedShadow(0.0f, receiver, Root(caster), 0.0f, 64, 64);
    unready->SetupProjectedShadow(0.0f, unreadyReceiver, Root(unready), 0.0f, 64, 64);
    // Only this caster gets a texture. The other pair is set up and queued the same way, so a
    // missing texture is the one reason to skip it.
    ModelShadowPass::DrawStage(caster);
    ASSERT_EQ(caster->projectedShadow.textureReady, 1);
    caster->QueueShadowReceiver();
    caster->QueueShadowReceiver(); // twice in a frame must not link the model to itself
    unready->QueueShadowReceiver();
    // New entries go to the front: the list runs from unready to caster and then ends.
    EXPECT_EQ(ModelShadowPass::Receivers(), unready);
    EXPECT_EQ(unready->projectedShadow.nextReceiver, caster);
    EXPECT_EQ(caster->projectedShadow.nextReceiver, nullptr);

    GxCallRecorder recorder;
    uint32_t dstAlpha = 0;
    // Destination alpha is sampled inside the call, because the pass changes the state again
    // afterwards.
    recorder.onCall = [&] { dstAlpha = GxState().pixel.dstAlpha; };
    ModelShadowPass::Draw();
    ASSERT_EQ(recorder.calls.size(), 1u) << "the receiver without a ready texture is skipped";
    EXPECT_EQ(DrawnNodes(recorder, receiver), std::vector<std::string>{"N"});
    EXPECT_EQ(recorder.calls[0].depthBias, 1677);
    EXPECT_FALSE(recorder.calls[0].depthWrite);
    // 0x80 is the last byte of 0x20304080.
    EXPECT_EQ(dstAlpha, 0x80u) << "the shadow strength goes into destination alpha";
    EXPECT_EQ(GxCtx().depthBias, 0);
    // The texture serves for one composition. Without a new DrawStage the next frame would skip
    // this receiver.
    EXPECT_EQ(caster->projectedShadow.textureReady, 0) << "used";
    EXPECT_EQ(ModelShadowPass::Receivers(), nullptr);
    EXPECT_EQ(ModelDraw.receiverPass, 0);
}

TEST_F(ModelShadowPassTest, ShadowMeshesWriteTheShadowAlphaFarToNearAndEmptyTheQueue)
{
    SetShadowColorRgba(0x40608000u); // alpha 0: the final blend leaves the picture as it is
    Model* model = Nodes({MeshNode("NEAR", 0, 0, -5), MeshNode("FAR", 0, 0, -50)});
    // The flag has to be set before the meshes are added, since that is when they are sent to the
    // shadow queue.
    model->SetShadowMeshFlag(true);
    // The near mesh is queued first, so the far-to-near order found below comes from the queue and
    // not from the order of adding.
    ModelDrawList::Add(Mesh(model, "NEAR"), true, 0, false);
    ModelDrawList::Add(Mesh(model, "FAR"), true, 0, false);
    GxCallRecorder recorder;
    std::vector<uint32_t> dstAlpha;
    recorder.onCall = [&] { dstAlpha.push_back(GxState().pixel.dstAlpha); };
    ModelShadowPass::Draw();
    EXPECT_EQ(DrawnNodes(recorder, model), (std::vector<std::string>{"FAR", "NEAR"}));
    // Both meshes write 0, the last byte of the shadow colour.
    EXPECT_EQ(dstAlpha, (std::vector<uint32_t>{0, 0}));
    for (const GxCallRecorder::Call& call : recorder.calls)
        EXPECT_EQ(call.depthBias, 1677);
    EXPECT_EQ(ModelDrawList::ShadowQueue().count, 0);
    // The buckets are cleared along with the count; a leftover head would draw the mesh again in a
    // later frame.
    EXPECT_EQ(ModelDrawList::ShadowQueue().buckets[50], nullptr);
    EXPECT_EQ(GxCtx().depthBias, 0);

    // Nothing queued: only the count is reset, no state is touched.
    ModelDrawList::ShadowQueue().count = 0;
    // 77 is a marker: it survives only if Draw returns before setting destination alpha.
    GxSetDstAlpha(false, 77);
    ModelShadowPass::Draw();
    EXPECT_EQ(GxState().pixel.dstAlpha, 77u);
}

} // namespace
