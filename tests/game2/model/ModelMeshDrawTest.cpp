// The mesh draw against the render layer's caches and the graphics emulation's state: combiner stages per
// material kind, the state kept between meshes of one material, depth, alpha, blending, culling, texture
// maps, light masks, channel colours, deferred entries, skins and display lists.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "ModelDrawFixture.h"
#include "console/gx/GxContext.h"
#include "console/gx/GxPixelState.h"
#include "console/gx/GxTexObject.h"
#include "console/mtx/Mtx34.h"
#include "engine/app/DeferredCallQueue.h"
#include "game2/model/Lighting.h"
#include "game2/model/Model.h"
#include "game2/model/ModelDrawEntry.h"
#include "game2/model/ModelDrawState.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderFixture.h"
#include "support/CallTrace.h"
#include "support/game2/FakeActorWorld.h"
#include "support/game2/FakeGameLinks.h"
#include "support/engine/GxCallRecorder.h"
#include "support/game2/MatrixExpect.h"

namespace {

// Draws single meshes of models built in memory and compares the render layer's caches, the
// emulated graphics state and the recorded display-list calls with expected values. Small helpers
// pack those values the way the caches and the emulation hold them, so that a whole setting is
// compared as one number. ModelDraw remembers the last node, material and matrix, and that decides
// how much the next mesh sets again; tests that need a full setup start with this memory cleared.
// A derived fixture adds a model skinned to two bones, and the last test checks texture matrices
// without drawing anything.
constexpr uint32_t None = 255;
// Combiner inputs as the stages take them.
constexpr uint32_t CPrev = 0, APrevC = 1, C1 = 4, A1 = 5, TexC = 8, RasC = 10, One = 12, Konst = 14, ZeroC = 15;
// Alpha inputs are numbered apart from colour inputs, so one number means two things: 4 is C1 in a
// colour word but TexA in an alpha word.
constexpr uint32_t APrev = 0, A1a = 2, TexA = 4, RasA = 5, KonstA = 6, ZeroA = 7;
constexpr uint16_t kToon = 1, kUnlit = 4, kNoAlphaTest = 8, kReflection = 16, kSecondChannel = 32;
constexpr uint32_t kRampLayer = 1u << 6, kBit13 = 1u << 13, kBit14 = 1u << 14;

uint32_t In(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    // Packs a into the lowest byte and d into the highest: In(15, 15, 15, 8) is 0x080F0F0F. A
    // stage mixes a towards b by c and adds the result to d, so an input in d alone passes
    // through, b and c alone multiply, and One in c adds b to d.
    return a | b << 8 | c << 16 | d << 24;
}

// A stage order as the emulation keeps it (255 reads as the field's all-ones).
uint32_t Ord(uint32_t texCoord, uint32_t map, uint32_t channel)
{
    // Each field is cut to its width, so Ord(0, 0, None) is 0x3C0 and None throughout gives 0x3FF.
    // Map 7 and no map have the same three bits, so the order alone does not tell them apart.
    return (texCoord & 7) | (map & 7) << 3 | (channel & 15) << 6;
}

uint32_t OrderOf(int stage)
{
    return GxState().pixel.tevStages[stage][2] >> 4 & 0x3FF;
}

uint32_t AlphaKey(uint32_t compare0, uint32_t ref0, uint32_t compare1, uint32_t ref1)
{
    // Two comparisons of four bits each, then two references of a byte each: at least 12 joined
    // with always, AlphaKey(6, 12, 7, 0), is 0xC76.
    return compare0 | compare1 << 4 | ref0 << 8 | ref1 << 16;
}

uint32_t ControlMask(int record)
{
    // A channel's lights take the upper 16 bits of its control word; bit 8 below them says whether
    // the channel is lit.
    return GcCache.channels[record].control >> 16;
}

uint32_t OutputOf(int stage)
{
    // The cast comes first so that the shift brings in no sign bits. Output 0 is the previous
    // register, and output 2 is the one that later stages read as C1 and A1.
    return uint32_t(GcCache.stages[stage].colorCombine) >> 24;
}

Mtx34 Times(const Mtx34& a, const Mtx34& b)
{
    Mtx34 out;
    Mtx34Concat(&a, &b, &out);
    return out;
}

Mtx34 CallMatrix(const GxCallRecorder::Call& call)
{
    Mtx34 m;
    memcpy(m.m, call.matrix0, sizeof(m.m));
    return m;
}

class ModelMeshDrawTest : public ModelDrawFixture {};

TEST_F(ModelMeshDrawTest, OpaqueRigidLayerDrawsATextureStageThenAShadeStage)
{
    Model* model = Build(MeshModel({MaterialOf({TexturedLayer(0)})}));
    ModelMesh* mesh = Mesh(model);
    const GxCallRecorder::Call call = DrawFirst(mesh);

    // The first stage passes the texture on unchanged, since only its d is set, and the second
    // multiplies it by the lit colour of channel 4. A lone textured layer therefore takes two
    // stages.
    EXPECT_EQ(call.tevStageCount, 2u);
    EXPECT_EQ(GcCache.stages[0].colorInputs, int32_t(In(ZeroC, ZeroC, ZeroC, TexC)));
    EXPECT_EQ(GcCache.stages[0].alphaInputs, int32_t(In(ZeroA, ZeroA, ZeroA, TexA)));
    EXPECT_EQ(OrderOf(0), Ord(0, 0, None));
    EXPECT_EQ(GcCache.stages[1].colorInputs, int32_t(In(ZeroC, CPrev, RasC, ZeroC)));
    EXPECT_EQ(GcCache.stages[1].alphaInputs, int32_t(In(ZeroA, APrev, RasA, ZeroA)));
    EXPECT_EQ(OrderOf(1), Ord(None, None, 4));
    EXPECT_EQ(GcRender.tevPreset, kGcNoTevPreset) << "the stages are none of the presets";
    EXPECT_EQ(Bound(0), 100u);
    EXPECT_EQ(GcRender.blendPreset, 3) << "blend kind 0 mixes by alpha";
    EXPECT_TRUE(call.depthWrite);
    EXPECT_EQ(GcCache.texGenCount, 1u);
    EXPECT_EQ(GcCache.texGens[0], 0u | 1u << 4 | 4u << 8 | 60u << 16 | 125u << 24) << "set 0, no texture matrix";

    EXPECT_EQ(call.list, mesh->record->firstBlock + 32);
    EXPECT_EQ(call.size, 64u);
    EXPECT_FALSE(call.noCache) << "the node's positions do not change";
    const ModelNode& node = *mesh->node;
    EXPECT_TRUE(Mtx34Near(CallMatrix(call), Times(GcRender.view, node.world), 1e-5f));
    EXPECT_EQ(ModelDraw.lastNode, &node);
    EXPECT_EQ(ModelDraw.lastMaterial, mesh->material);
    EXPECT_EQ(ModelDraw.lastMatrix, &node.world);
}

// Sentinels written into the caches after the first mesh show what the next mesh sets again.
TEST_F(ModelMeshDrawTest, TheSameMaterialAgainSetsOnlyWhatItsNodeChanged)
{
    Gm2Writer::Node body = Gm2Node("BODY");
    body.meshes = {Gm2Writer::Mesh{}, Gm2Writer::Mesh{}};
    Gm2Writer writer = MeshModel({MaterialOf({TexturedLayer(0)})}, body);
    Gm2Writer::Node arm = Gm2Node("ARM");
    arm.translation[1] = 5.0f;
    arm.meshes = {Gm2Writer::Mesh{}};
    writer.roots[0].children.push_back(arm);
    Model* model = Build(writer);
    ModelMesh* first = Mesh(model);
    DrawFirst(first);

    constexpr int32_t kSentinel = 0x5A5A5A5A;
    GcCache.stages[0].colorInputs = kSentinel;
    GcCache.channels[0].control = kSentinel;
    GcCache.channels[0].ambient = kSentinel;
    GcCache.texGens[0] = kSentinel;
    GxCallRecorder recorder;
    // Node and material are the remembered ones, so nothing is loaded again: the marks survive and
    // the matrix in use is still the first mesh's.
    ModelMesh::Draw(Mesh(model, "BODY", 1), nullptr);
    ASSERT_EQ(recorder.calls.size(), 1u) << "only the display list";
    EXPECT_EQ(GcCache.stages[0].colorInputs, kSentinel);
    EXPECT_EQ(GcCache.channels[0].control, uint32_t(kSentinel));
    EXPECT_EQ(GcCache.texGens[0], uint32_t(kSentinel));
    EXPECT_TRUE(Mtx34Near(CallMatrix(recorder.calls[0]), Times(GcRender.view, first->node->world), 1e-5f));

    ModelMesh::Draw(Mesh(model, "ARM"), nullptr);
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(GcCache.stages[0].colorInputs, int32_t(In(ZeroC, ZeroC, ZeroC, TexC))) << "a new node sets its stages";
    EXPECT_NE(GcCache.channels[0].control, uint32_t(kSentinel));
    EXPECT_EQ(GcCache.channels[0].ambient, kSentinel) << "but not the material's colours";
    EXPECT_TRUE(Mtx34Near(CallMatrix(recorder.calls[1]),
                          Times(GcRender.view, model->FindNodeByName("ARM")->world), 1e-5f));
}

TEST_F(ModelMeshDrawTest, DepthCodesOffsetsAndTheNoWriteFlag)
{
    struct Case {
        const char* what;
        uint16_t code;
        float offset;
        bool noWriteFlag;
        int32_t biasDuring;
        bool writeDuring;
        int32_t biasAfter;
    };
    // The bias starts at 2e-6 (-33 units) so that an untouched bias shows.
    const Case cases[] = {
        {"code 0xFFFE", 0xFFFE, 0.0f, false, 16, true, 16},
        {"code 0xFFFF", 0xFFFF, 0.0f, false, -16, true, -16},
        {"other code", 7, 0.0f, false, -33, true, -33},
        {"node offset", 0xFFFE, 0.5f, false, -8388607, false, 0},
        {"no-write flag", 0, 0.0f, true, -33, false, -33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Gm2Writer::Node body = Gm2Node("BODY");
        body.meshes = {Gm2Writer::Mesh{}};
        body.meshes[0].depthCode = c.code;
        if (c.noWriteFlag)
            body.flags |= 1u << 31;
        Model* model = Build(MeshModel({MaterialOf({TexturedLayer(0)})}, body));
        // A node offset takes precedence over the depth code: this 0xFFFE node gets -8388607
        // instead of 16. The offset also stops depth writes while the mesh draws and is cleared to
        // 0 afterwards, whereas the bias from a code stays in place.
        model->FindNodeByName("BODY")->record->depthOffset = BigEndianBits(c.offset);
        // The bias is the offset times 16777215, cut to a whole number and negated: 0.000002 gives
        // -33 and 0.5 gives -8388607.
        GxSetDepthOffset(2.0e-6f);
        const GxCallRecorder::Call call = DrawFirst(Mesh(model));
        EXPECT_EQ(call.depthBias, c.biasDuring);
        EXPECT_EQ(call.depthWrite, c.writeDuring);
        EXPECT_EQ(GxCtx().depthBias, c.biasAfter);
        EXPECT_TRUE(GxGetDepthWrite()) << "writes are on again after the mesh";
    }
}

TEST_F(ModelMeshDrawTest, AlphaTestAndBlendingFollowTheAlphaMaterialAndFirstLayer)
{
    constexpr uint32_t GE = 6, LE = 3, Always = 7;
    // The first reference grows with the alpha: 100 is tested against 12, and 5 against 1 rather
    // than 0, since a reference of 0 would let fully clear texels pass. With alpha off the
    // reference is 32 and the node's alpha is replaced by 255. A cut-out tests against 128 in
    // spite of its alpha of 100 and switches blending off.
    struct Case {
        const char* what;
        uint8_t alphaEnable, alpha;
        uint16_t materialFlags;
        uint8_t drawOptions;
        uint32_t firstKind;
        uint32_t alphaKey;
        int32_t blend;
        uint32_t materialAlpha; // of alpha channel 0
    };
    const Case cases[] = {
        {"alpha 100", 1, 100, 0, 0, 0, AlphaKey(GE, 12, Always, 0), 3, 100},
        {"alpha 5 never tests 0", 1, 5, 0, 0, 0, AlphaKey(GE, 1, Always, 0), 3, 5},
        {"alpha off", 0, 100, 0, 0, 0, AlphaKey(GE, 32, Always, 0), 3, 255},
        {"no alpha test", 0, 255, kNoAlphaTest, 0, 0, AlphaKey(Always, 0, Always, 0), 3, 255},
        {"additive", 0, 255, 0, 0, 1, AlphaKey(GE, 32, Always, 0), 0, 255},
        {"subtractive", 0, 255, 0, 0, 2, AlphaKey(GE, 32, Always, 0), 1, 255},
        {"multiply", 0, 255, 0, 0, 3, AlphaKey(GE, 32, Always, 0), 2, 255},
        {"cut-out", 1, 100, 0, 1u << 2, 1, AlphaKey(GE, 128, LE, 255), 4, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Gm2Writer::Node body = Gm2Node("BODY");
        body.drawOptions = c.drawOptions;
        Model* model = Build(MeshModel({MaterialOf({TexturedLayer(0, c.firstKind)}, c.materialFlags)}, body));
        ModelNode* node = model->FindNodeByName("BODY");
        node->alphaEnable = c.alphaEnable;
        node->alpha = c.alpha;
        const GxCallRecorder::Call call = DrawFirst(Mesh(model));
        EXPECT_EQ(GcCache.alphaTestKey, c.alphaKey);
        EXPECT_EQ(GcRender.blendPreset, c.blend);
        EXPECT_EQ(GcCache.channels[2].material & 0xFF, c.materialAlpha);
        EXPECT_EQ(GcCache.konstColors[0] & 0xFF, c.materialAlpha);
        // This holds for the cut-out too: its blending is off, yet its additive first layer still
        // keeps it from writing depth.
        EXPECT_EQ(call.depthWrite, c.firstKind == 0) << "blended first layers write no depth";
    }
}

TEST_F(ModelMeshDrawTest, LaterLayersCombineByTheirBlendKind)
{
    struct Case {
        uint32_t kind;
        uint32_t colour, alpha, operation;
    };
    // Kind 0 mixes the previous colour towards the texture, kind 1 adds the two and kind 3
    // multiplies them. Kind 2 has the same inputs as kind 1, so only the operation byte tells them
    // apart: 1 takes the previous colour away from the texture.
    const Case cases[] = {
        {0, In(CPrev, TexC, 9, ZeroC), In(APrev, KonstA, TexA, ZeroA), 0},
        {1, In(ZeroC, CPrev, One, TexC), In(ZeroA, TexA, KonstA, APrev), 0},
        {2, In(ZeroC, CPrev, One, TexC), In(ZeroA, TexA, KonstA, APrev), 1},
        {3, In(ZeroC, CPrev, TexC, ZeroC), In(ZeroA, APrev, TexA, ZeroA), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Gm2Writer::Layer second = TexturedLayer(1, c.kind | 1u << 8);
        Model* model = Build(MeshModel({MaterialOf({TexturedLayer(0), second})}));
        const GxCallRecorder::Call call = DrawFirst(Mesh(model));
        EXPECT_EQ(call.tevStageCount, 3u);
        EXPECT_EQ(GcCache.stages[1].colorInputs, int32_t(c.colour));
        EXPECT_EQ(GcCache.stages[1].alphaInputs, int32_t(c.alpha));
        EXPECT_EQ(uint32_t(GcCache.stages[1].colorCombine) >> 8 & 0xFF, c.operation);
        EXPECT_EQ(uint32_t(GcCache.stages[1].alphaCombine) >> 8 & 0xFF, c.operation);
        EXPECT_EQ(OrderOf(1), Ord(1, 1, None)) << "layer 1 on map 1";
        EXPECT_EQ(Bound(1), 101u);
    }
}

TEST_F(ModelMeshDrawTest, CullingFollowsTheNodeFlagAndTheMirrorWinding)
{
    struct Case {
        bool cullFlag, mirror, mirrorDrawRuns;
        uint32_t mode;
    };
    // Without the flag culling is off, mirrored or not. With it the mode is 1, or 2 for a model
    // with mirrored winding, because mirroring turns the front faces around. While the lock is
    // held the mesh sets no mode and the 3 from before remains.
    const Case cases[] = {
        {false, false, false, 0}, {false, true, false, 0}, {true, false, false, 1},
        {true, true, false, 2},   {true, true, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cullFlag << c.mirror << c.mirrorDrawRuns);
        Gm2Writer::Node body = Gm2Node("BODY");
        if (c.cullFlag)
            body.flags |= 1u << 4;
        Model* model = Build(MeshModel({MaterialOf({TexturedLayer(0)})}, body));
        model->mirrorWinding = c.mirror ? 1 : 0;
        GcSetCullMode(3);
        GcModelCullLock = c.mirrorDrawRuns ? 1 : 0;
        DrawFirst(Mesh(model));
        EXPECT_EQ(GcCache.cullMode, c.mode) << "3: the mirror draw's own mode is left";
    }
}

TEST_F(ModelMeshDrawTest, LayersFeedTheMapsAndReflectionLayersMapSix)
{
    // This material is not toon, so its ramp layer is passed over and layer 2 takes map 1 instead
    // of map 2. Layers marked with bit 13 or bit 14 go to map 6 without being counted; of the two,
    // the later binding stays.
    Gm2Writer::Material material = MaterialOf({TexturedLayer(0), TexturedLayer(1, kRampLayer), TexturedLayer(2),
                                               TexturedLayer(3, kBit13), TexturedLayer(4, kBit14)});
    Model* model = Build(MeshModel({material}));
    GcTexture replacement;
    replacement.textureObject = objects[7].Get();
    model->textures[2].overrideEntry = &replacement;
    DrawFirst(Mesh(model));
    EXPECT_EQ(Bound(0), 100u);
    EXPECT_EQ(Bound(1), 107u) << "the second counted layer, through its texture's override";
    EXPECT_EQ(Bound(6), 104u) << "the bit-14 layer binds after the bit-13 layer";
    EXPECT_EQ(GcRender.boundTextures[1], &replacement);
    EXPECT_EQ(GcCache.tevStageCount, 3u) << "two counted layers and the shade stage";
}

// A costume or skin texture put in by name is the one the draw binds, until it is taken out again.
TEST_F(ModelMeshDrawTest, AReplacedTextureIsTheOneDrawn)
{
    Model* model = Build(MeshModel({MaterialOf({TexturedLayer(0)})}));
    GcTexture replacement;
    replacement.textureObject = objects[6].Get();
    // The name is matched without regard to case, as t0 here and T0 below both find the texture.
    // Passing null takes the replacement out.
    ASSERT_TRUE(model->ReplaceTexture("t0", &replacement));
    DrawFirst(Mesh(model));
    EXPECT_EQ(Bound(0), 106u);
    EXPECT_EQ(GcRender.boundTextures[0], &replacement);

    ASSERT_TRUE(model->ReplaceTexture("T0", nullptr));
    DrawFirst(Mesh(model));
    EXPECT_EQ(Bound(0), 100u) << "the texture's own object again";
}

TEST_F(ModelMeshDrawTest, ToonSecondChannelAndLightMapAddSevenStagesAfterTheLayers)
{
    // The plain layer makes stage 0. The light map adds one stage, the toon shading three and the
    // second channel three more, which makes eight. The ramp layer gets no stage among the
    // ordinary layers.
    Model* model = Build(MeshModel({MaterialOf({TexturedLayer(0), TexturedLayer(1, kRampLayer)}, kToon | kSecondChannel)}));
    GcTexture lightMap;
    lightMap.textureObject = objects[5].Get();
    model->textures[0].lightMapEntry = &lightMap;
    model->textures[0].lightMapBlend = 0.5f;
    Lighting::GetState().currentTint = 0x804020FF;
    const GxCallRecorder::Call call = DrawFirst(Mesh(model));

    EXPECT_EQ(call.tevStageCount, 8u);
    struct Stage {
        uint32_t order, colour, output;
    };
    // The order matters: each ramp is read into register 1 before the mix that blends the previous
    // colour towards it by its alpha. The second ramp overwrites the first there, so the toon mix
    // has to be done by then.
    const Stage stages[] = {
        {Ord(0, 0, None), In(ZeroC, ZeroC, ZeroC, TexC), 0},
        {Ord(0, 5, None), In(CPrev, TexC, Konst, ZeroC), 1},    // light map into register 0
        {Ord(1, 7, None), In(ZeroC, ZeroC, ZeroC, TexC), 2},    // toon ramp
        {Ord(None, None, None), In(CPrev, C1, A1, ZeroC), 0},   // toon mix
        {Ord(None, None, 4), In(ZeroC, CPrev, Konst, ZeroC), 0}, // toon shade
        {Ord(2, 6, None), In(ZeroC, ZeroC, ZeroC, TexC), 2},    // second ramp
        {Ord(2, 6, None), In(ZeroC, ZeroC, ZeroC, C1), 2},      // second mask: no bit-14 layer
        {Ord(None, None, None), In(CPrev, C1, A1, ZeroC), 0},   // second mix
    };
    for (int s = 0; s < 8; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(OrderOf(s), stages[s].order);
        EXPECT_EQ(GcCache.stages[s].colorInputs, int32_t(stages[s].colour));
        EXPECT_EQ(OutputOf(s), stages[s].output);
    }
    // The mask stage keeps the ramp's colour and multiplies its alpha by the alpha of map 6, so
    // the second mix is weaker where the mask is clear.
    EXPECT_EQ(GcCache.stages[6].alphaInputs, int32_t(In(ZeroA, A1a, TexA, ZeroA)));
    EXPECT_EQ(GcCache.stages[1].konstColorSel, 15);
    EXPECT_EQ(GcCache.stages[4].konstColorSel, 14);
    EXPECT_EQ(uint32_t(GcCache.stages[4].colorCombine) >> 16 & 0xFF, 16u + 4u) << "clamped, colour scale x2";
    // Three coordinates serve five texture reads: the layer and the light map share 0, the toon
    // ramp uses 1, and the second ramp and its mask share 2.
    EXPECT_EQ(GcCache.texGenCount, 3u);
    EXPECT_EQ(GcCache.texGens[1], 1u | 10u << 4 | 19u << 8 | 60u << 16 | 125u << 24);
    EXPECT_EQ(GcCache.texGens[2], 2u | 10u << 4 | 20u << 8 | 60u << 16 | 125u << 24);
    EXPECT_EQ(Bound(7), 101u) << "the ramp";
    EXPECT_EQ(Bound(5), 105u) << "the light map";
    EXPECT_EQ(GcCache.konstColors[3], 0x7F7F7F7F);
    // Each colour byte is 255 times the tint byte over 256, cut down: 0x80 gives 0x7F, 0x40 gives
    // 0x3F and 0x20 gives 0x1F. Alpha stays 0xFF.
    EXPECT_EQ(GcCache.konstColors[2], 0x7F3F1FFF) << "white node x current tint";
    EXPECT_EQ(GcCache.chanCount, 2u);
    EXPECT_EQ(ModelDraw.lastMaterial, Mesh(model)->material);

    GxCallRecorder again;
    // Node and material are the remembered ones here, so without a light map the draw would skip
    // the stages and this 0 would stay.
    GcCache.stages[1].colorInputs = 0;
    ModelMesh::Draw(Mesh(model), nullptr);
    EXPECT_EQ(GcCache.stages[1].colorInputs, int32_t(In(CPrev, TexC, Konst, ZeroC)))
        << "a light map sets the material up on every draw";
}

TEST_F(ModelMeshDrawTest, ReflectionAndPointLightStagesCloseTheMaterial)
{
    struct Case {
        const char* what;
        std::vector<Gm2Writer::Layer> layers;
        uint16_t flags;
        bool pointOn;
        uint32_t order, colour, count;
    };
    // The closing stage adds to the finished colour. With a bit-13 layer the reflection adds
    // channel 5 times one minus map 6, and without one it adds the channel as it is. The point
    // light adds the channel times the previous alpha. Both need this one stage, so with both on
    // the point light gets it.
    const Case cases[] = {
        {"reflection of a bit-13 layer", {TexturedLayer(0), TexturedLayer(3, kBit13)}, kReflection, false,
         Ord(1, 6, 5), In(RasC, ZeroC, TexC, CPrev), 3},
        {"reflection by colour", {TexturedLayer(0)}, kReflection, false, Ord(None, None, 5),
         In(ZeroC, One, CPrev, RasC), 3},
        {"point light", {TexturedLayer(0)}, 0, true, Ord(None, None, 5), In(ZeroC, RasC, APrevC, CPrev), 3},
        {"point light wins over reflection", {TexturedLayer(0)}, kReflection, true, Ord(None, None, 5),
         In(ZeroC, RasC, APrevC, CPrev), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model* model = Build(MeshModel({MaterialOf(c.layers, c.flags)}));
        Lighting::GetState().point.enabled = c.pointOn ? 1 : 0;
        const GxCallRecorder::Call call = DrawFirst(Mesh(model));
        const int last = int(c.count) - 1;
        EXPECT_EQ(call.tevStageCount, c.count);
        EXPECT_EQ(OrderOf(last), c.order);
        EXPECT_EQ(GcCache.stages[last].colorInputs, int32_t(c.colour));
        EXPECT_EQ(GcCache.stages[last].alphaInputs, int32_t(In(ZeroA, KonstA, APrev, ZeroA)));
        EXPECT_EQ(GcCache.chanCount, 2u);
        EXPECT_EQ(ControlMask(1), c.pointOn ? Lighting::kPointLightBit : 0u);
    }
}

TEST_F(ModelMeshDrawTest, LightMasksDropLightsByKindOwnerAndScene)
{
    // A stage material keeps the stage lights, 8 and 32, and a toon one just the character light,
    // 1. A cut-scene of kind 5 or a mini-demo in state 3 gives toon materials the stage lights
    // back; kind 13 and state 10 do not. Kind 9 leaves a stage material only light 8. Light 16 is
    // dropped in every case because it belongs to another model.
    struct Case {
        const char* what;
        int32_t demoKind; // -1: no cut-scene
        int32_t miniDemoState; // -1: none
        bool toon, unlit;
        uint32_t mask;
    };
    // Entry 0 a character light (bit 1), 1 and 3 stage lights (bits 8, 32), 2 a light of another model (16).
    const Case cases[] = {
        {"stage material", -1, -1, false, false, 8 | 32},
        {"toon material", -1, -1, true, false, 1},
        {"toon in a cut-scene", 5, -1, true, false, 1 | 8 | 32},
        {"toon in a shadow cut-scene", 13, -1, true, false, 1},
        {"toon in a mini-demo", -1, 3, true, false, 1 | 8 | 32},
        {"toon after a mini-demo", -1, 10, true, false, 1},
        {"stage material in the special scene", 9, -1, false, false, 8},
        {"unlit node", -1, -1, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model* model = Build(MeshModel({MaterialOf({TexturedLayer(0)}, c.toon ? kToon : 0)}));
        Model* other = Build(MeshModel({MaterialOf({TexturedLayer(0)})}));
        Lighting::State& lights = Lighting::GetState();
        const int32_t bits[4] = {1, 8, 16, 32};
        for (int32_t e = 0; e < 4; ++e) {
            lights.entries[e].lightId = e;
            lights.entries[e].lightBit = bits[e];
            lights.entries[e].characterLight = e == 0 ? 1 : 0;
            lights.entries[e].owner = e == 2 ? other : nullptr;
        }
        // This mask and the node's 0xFF below both admit all four lights, so a bit missing from
        // the result was dropped by the rules under test.
        lights.characterMask = 1 | 8 | 16 | 32;
        ModelNode* node = model->FindNodeByName("BODY");
        node->lightMask[0] = node->lightMask[1] = 0xFF;
        node->unlit = c.unlit ? 1 : 0;
        // A light's owner is compared with the model being drawn, which is why entry 2, owned by
        // the other model, falls out.
        ModelDraw.drawing = model;
        std::unique_ptr<FakeDemo> demo(c.demoKind >= 0 ? new FakeDemo(c.demoKind) : nullptr);
        CallTrace trace;
        FakeActorWorld world(trace);
        world.hasMiniDemo = c.miniDemoState >= 0;
        world.miniDemoState = c.miniDemoState;
        DrawFirst(Mesh(model));
        EXPECT_EQ(ControlMask(0), c.mask);
        EXPECT_EQ(GcCache.channels[0].control >> 8 & 1, c.mask != 0 ? 1u : 0u) << "lit only with lights";
    }
}

TEST_F(ModelMeshDrawTest, ChannelColoursAddTheAmbientAndTintTheSecondColour)
{
    Gm2Writer::Layer layer = TexturedLayer(0);
    const float first[4] = {0.2f, 0.4f, 0.6f, 0.8f}, second[4] = {1.0f, 0.5f, 0.25f, 0.5f},
                third[4] = {0.1f, 0.2f, 0.3f, 0.0f};
    memcpy(layer.colours[0], first, sizeof(first));
    memcpy(layer.colours[1], second, sizeof(second));
    memcpy(layer.colours[2], third, sizeof(third));
    Model* model = Build(MeshModel({MaterialOf({layer}, kReflection)}));
    ModelNode* node = model->FindNodeByName("BODY");
    const uint8_t colour[4] = {255, 128, 64, 255};
    memcpy(node->colour, colour, 4);
    node->alphaEnable = 1;
    node->alpha = 128;
    node->ambientBits = 2;
    const uint8_t ambient[4] = {250, 20, 30, 200};
    memcpy(Lighting::GetState().ambientTable[2], ambient, 4);
    const ModelLayerRecord& record = *model->materials[0].record->firstLayer;
    DrawFirst(Mesh(model));

    const uint8_t* c1 = record.colours[0].rgba;
    // Colour sums wrap instead of stopping at 255: 51 plus 250 gives 45. The alpha sum wraps in
    // the same way and is then scaled by the node's alpha, 128 of 255, so that 148 becomes 74.
    const uint32_t expectedAmbient = uint32_t((c1[0] + 250) & 255) << 24 | uint32_t((c1[1] + 20) & 255) << 16 |
                                     uint32_t((c1[2] + 30) & 255) << 8 | ((c1[3] + 200) & 255) * 128 / 255;
    EXPECT_EQ(GcCache.channels[0].ambient, int64_t(expectedAmbient)) << "8-bit wrap per component";
    const uint8_t* c2 = record.colours[1].rgba;
    const uint32_t tint[3] = {255, 128, 64};
    // Dividing by 256 while the tint ends at 255 costs even full colours a step: 255 times 255
    // gives 254. The alpha goes through floats instead and is divided by 255.
    const uint32_t expectedMaterial = c2[0] * tint[0] / 256 << 24 | c2[1] * tint[1] / 256 << 16 |
                                      c2[2] * tint[2] / 256 << 8 | uint32_t(c2[3] / 255.0f * (128 / 255.0f) * 255.0f);
    EXPECT_EQ(GcCache.channels[0].material, int64_t(expectedMaterial));
    const uint8_t* c3 = record.colours[2].rgba;
    // The third colour's alpha is 0 and the node's is 128, yet neither is used here.
    EXPECT_EQ(GcCache.channels[1].material, int64_t(uint32_t(c3[0]) << 24 | c3[1] << 16 | c3[2] << 8 | 255u))
        << "the reflection channel takes the third colour, opaque";
}

TEST_F(ModelMeshDrawTest, DeferredEntriesDrawWithTheirOwnStateAndLeaveNoMaterialBehind)
{
    Model* model = Build(MeshModel({MaterialOf({TexturedLayer(0)})}));
    ModelMesh* mesh = Mesh(model);
    ModelDrawEntry entry{};
    entry.mesh = mesh;
    entry.flags = ModelDrawEntryFlag::kAlphaEnabled;
    entry.alpha = 100;
    entry.drawMode = 1;
    memset(entry.colour, 255, 4);
    Mtx34MakeTranslation(&entry.matrix, 7.0f, 8.0f, 9.0f);

    GxCallRecorder recorder;
    ModelDrawEntry dropped = entry;
    dropped.flags |= ModelDrawEntryFlag::kDrop;
    ModelMesh::Draw(nullptr, &dropped);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(ModelDraw.lastNode, nullptr) << "a dropped entry returns at once";

    ModelMesh::Draw(nullptr, &entry);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(GcCache.alphaTestKey, AlphaKey(6, 12, 7, 0)) << "the entry's alpha, not the node's";
    EXPECT_TRUE(Mtx34Near(CallMatrix(recorder.calls[0]), Times(GcRender.view, entry.matrix), 1e-5f));
    // Colours and alpha came from the entry, so the material is forgotten and the next mesh sets
    // it up in full, even if it has the same one.
    EXPECT_EQ(ModelDraw.lastMaterial, nullptr);
    EXPECT_EQ(ModelDraw.lastNode, mesh->node);
    EXPECT_EQ(ModelDraw.lastMatrix, &entry.matrix);
}

TEST_F(ModelMeshDrawTest, FlaggedBlockSizesReachTheEmulationWithoutTheFlag)
{
    Gm2Writer::Node body = Gm2Node("BODY");
    body.meshes = {Gm2Writer::Mesh{}};
    // The top bit is a flag kept in the size word: 0x80000030 means 48 bytes. It has to come off
    // both for the call and for finding the next block.
    body.meshes[0].blocks = {0x80000000u | 48u, 16u};
    Model* model = Build(MeshModel({MaterialOf({TexturedLayer(0)})}, body));
    ModelMesh* mesh = Mesh(model);
    ModelDraw.ClearMeshMemory();
    GxCallRecorder recorder;
    ModelMesh::Draw(mesh, nullptr);
    ASSERT_EQ(recorder.calls.size(), 2u) << "every rigid block, however small";
    EXPECT_EQ(recorder.calls[0].size, 48u);
    // The second list starts after the first header, its 48 bytes and the second header, 112 bytes
    // from the first block.
    EXPECT_EQ(recorder.calls[1].list, mesh->record->firstBlock + 32 + 48 + 32);
    EXPECT_EQ(recorder.calls[1].size, 16u);
}

TEST_F(ModelMeshDrawTest, FogStaysOffForUnfoggedNodesAndBlendedLayersOnlyWhileTheyDraw)
{
    for (uint32_t kind : {0u, 1u}) {
        for (bool noFog : {false, true}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " no fog " << noFog);
            Gm2Writer::Node body = Gm2Node("BODY");
            if (noFog)
                body.flags |= 1u << 9;
            Model* model = Build(MeshModel({MaterialOf({TexturedLayer(0, kind)})}, body));
            GcEnableFog(true);
            GxCallRecorder recorder;
            bool fogDuring = true;
            // Fog is back on when Draw returns, so its state has to be sampled during the call.
            recorder.onCall = [&] { fogDuring = GcRender.fogOn != 0; };
            ModelDraw.ClearMeshMemory();
            ModelMesh::Draw(Mesh(model), nullptr);
            ASSERT_EQ(recorder.calls.size(), 1u);
            EXPECT_EQ(fogDuring, kind == 0 && !noFog);
            EXPECT_EQ(GcRender.fogOn, 1) << "back on after the mesh";
        }
    }
}

TEST_F(ModelMeshDrawTest, AMeshWithoutATextureDrawsNothingAndLeavesNoDepthState)
{
    // The no-fog flag and the depth offset set below would both change the state around a draw. A
    // mesh that draws nothing must still leave the bias at 0, depth writes on and fog on.
    Gm2Writer::Node body = Gm2Node("BODY");
    body.flags |= 1u << 9;
    Model* model = Build(MeshModel({MaterialOf({Gm2Writer::Layer{}})}, body));
    model->FindNodeByName("BODY")->record->depthOffset = BigEndianBits(0.25f);
    GcEnableFog(true);
    GcSetZMode(0x10301);
    DrawFirst(Mesh(model), 0);
    EXPECT_EQ(GxCtx().depthBias, 0);
    EXPECT_TRUE(GxGetDepthWrite());
    EXPECT_EQ(GcRender.fogOn, 1);
    // The mesh is not remembered, so a later one cannot skip a setup that never took place.
    EXPECT_EQ(ModelDraw.lastNode, nullptr);
}

// The receiver pass draws every mesh with its matrices anew and the projected texture's matrix beside them,
// leaving the shadow pass's own combiner stages alone.
TEST_F(ModelMeshDrawTest, TheReceiverPassLoadsTheLightViewTextureMatrixAndKeepsItsStages)
{
    Model* model = Build(MeshModel({MaterialOf({Gm2Writer::Layer{}})}));
    ModelMesh* mesh = Mesh(model);
    // In this pass a mesh needs no texture, the combiner stays as it was found, and a repeat of
    // the same mesh is drawn like the first.
    ModelDraw.receiverPass = 1;
    Mtx34MakeTranslation(&ModelDraw.lightView, 0.0f, -4.0f, 1.0f);
    constexpr int32_t kShadowStage = 0x0A0B0C0D;
    GcCache.stages[0].colorInputs = kShadowStage;
    GxCallRecorder recorder;
    ModelMesh::Draw(mesh, nullptr);
    ModelMesh::Draw(mesh, nullptr);
    ASSERT_EQ(recorder.calls.size(), 2u) << "drawn without a texture of its own";
    EXPECT_EQ(GcCache.stages[0].colorInputs, kShadowStage);
    EXPECT_EQ(GcCache.alphaTestKey, AlphaKey(6, 32, 7, 0));
    Mtx34 loaded;
    // Matrices lie here in rows of four floats, three rows to a matrix, so row 24 starts the
    // ninth. It holds the light view times the node's world matrix, without the camera's view.
    memcpy(loaded.m, GxState().vertex.matrices[24], sizeof(loaded.m));
    EXPECT_TRUE(Mtx34Near(loaded, Times(ModelDraw.lightView, mesh->node->world), 1e-5f));
}

// Supplies a model whose skin has two bone groups: the first weighs BONEA 0.25 and BONEB 0.75, the
// second follows BONEB alone. Its mesh has a 16-byte block, which the draw skips, before the
// 64-byte one.
class ModelSkinTest : public ModelMeshDrawTest {
protected:
    Model* SkinnedModel()
    {
        Gm2Writer::Node skin = Gm2Node("SKIN");
        skin.translation[1] = 1.0f;
        skin.bindings = {{{{"BONEA", 0.25f}, {"BONEB", 0.75f}}, {{"BONEB", 1.0f}}}};
        skin.meshes = {Gm2Writer::Mesh{}};
        skin.meshes[0].skinGroup = 0;
        skin.meshes[0].blocks = {16, 64};
        Gm2Writer::Node boneA = Gm2Node("BONEA");
        boneA.translation[0] = 2.0f;
        Gm2Writer::Node boneB = Gm2Node("BONEB");
        boneB.rotation[1] = 0.5f;
        Gm2Writer writer = MeshModel({MaterialOf({TexturedLayer(0)})}, skin);
        writer.roots[0].children.push_back(boneA);
        writer.roots[0].children.push_back(boneB);
        return Build(writer);
    }
};

TEST_F(ModelSkinTest, SkinMatricesSumWeightedBonesTimesTheBuildPose)
{
    Model* model = SkinnedModel();
    ModelNode* skin = model->FindNodeByName("SKIN");
    ModelNode* a = model->FindNodeByName("BONEA");
    ModelNode* b = model->FindNodeByName("BONEB");
    Mtx34MakeAxisRotation(&a->world, 'X', 0.3f);
    a->world.m[1][3] = 4.0f;
    Mtx34MakeTranslation(&b->world, 0.0f, 0.0f, -6.0f);
    model->UpdateSkinMatrices();

    // Each bone's world matrix is first multiplied by that bone's second matrix, and the weighted
    // sum is then multiplied once by the skin node's second matrix. Matrix products do not
    // commute, so this order counts.
    const Mtx34 wa = Times(a->world, a->second), wb = Times(b->world, b->second);
    Mtx34 sum;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            sum.m[r][c] = 0.25f * wa.m[r][c] + 0.75f * wb.m[r][c];
    ModelBinding& binding = skin->bindings[0];
    EXPECT_TRUE(Mtx34Near(binding.groups[0].skinMatrix, Times(sum, skin->second), 1e-5f));
    EXPECT_TRUE(Mtx34Near(binding.groups[1].skinMatrix, Times(wb, skin->second), 1e-5f));

    // A bone bound to another model's skeleton follows that model's node.
    Model* other = SkinnedModel();
    ModelNode* foreign = other->FindNodeByName("BONEA");
    Mtx34MakeTranslation(&foreign->world, 1.0f, 1.0f, 1.0f);
    // The one entry of group 1 has weight 1, so the outcome depends on the foreign bone alone,
    // including that bone's own second matrix.
    binding.groups[1].entries[0].boundBone = foreign;
    ModelNode::UpdateSkinMatrices(model->firstRoot);
    EXPECT_TRUE(Mtx34Near(binding.groups[1].skinMatrix,
                          Times(Times(foreign->world, foreign->second), skin->second), 1e-5f));
}

TEST_F(ModelSkinTest, SkinnedMeshesLoadEveryBoneAndSkipEmptyBlocks)
{
    Model* model = SkinnedModel();
    model->UpdateSkinMatrices();
    ModelMesh* mesh = Mesh(model, "SKIN");
    ASSERT_NE(mesh->skin, nullptr);
    const GxCallRecorder::Call call = DrawFirst(mesh);
    EXPECT_EQ(call.size, 64u) << "the 16-byte block is skipped";
    const ModelBinding& binding = *mesh->skin->binding;
    Mtx34 loaded;
    for (uint32_t bone = 0; bone < 2; ++bone) {
        // Bone matrices are three rows apart, so bone 1 starts at row 3. The view is already
        // multiplied into each.
        memcpy(loaded.m, GxState().vertex.matrices[3 * bone], sizeof(loaded.m));
        EXPECT_TRUE(Mtx34Near(loaded, Times(GcRender.view, binding.groups[bone].skinMatrix), 1e-5f)) << bone;
    }
    // No single matrix stands for a skinned mesh, so none is remembered that a following rigid
    // mesh could take for its own.
    EXPECT_EQ(ModelDraw.lastMatrix, nullptr);
    EXPECT_EQ(GxState().vertex.vertexDescriptor[0] & 3, 1u) << "matrix indices come with each vertex";

    // As a shadow mesh the model's projection goes between view and skin; without one nothing is drawn.
    ModelDrawEntry entry{};
    entry.mesh = mesh;
    entry.flags = ModelDrawEntryFlag::kShadow;
    model->SetShadowMeshFlag(true);
    model->shadowNormalMark = 1;
    model->shadowNormal[1] = 1.0f;
    Lighting::GetState().entries[0].direction = {0.0f, 1.0f, 0.0f};
    GxCallRecorder recorder;
    ModelMesh::Draw(nullptr, &entry);
    EXPECT_TRUE(recorder.calls.empty()) << "a light that points up makes no projection";
    Lighting::GetState().entries[0].direction = {0.3f, -1.0f, 0.1f};
    ModelMesh::Draw(nullptr, &entry);
    ASSERT_EQ(recorder.calls.size(), 1u);
    Mtx34 projection;
    // The expected projection comes from the model's own builder, so this checks where it is
    // applied and not its values: after the skin matrix and before the view.
    ASSERT_TRUE(model->BuildShadowMeshProjection(projection));
    memcpy(loaded.m, GxState().vertex.matrices[0], sizeof(loaded.m));
    EXPECT_TRUE(Mtx34Near(loaded, Times(GcRender.view, Times(projection, binding.groups[0].skinMatrix)), 1e-4f));
}

TEST_F(ModelMeshDrawTest, TurnedNodesFaceTheCameraAboutTheirOwnZAxis)
{
    Gm2Writer::Node body = Gm2Node("BODY");
    body.drawOptions = 1u << 3;
    Model* model = Build(MeshModel({MaterialOf({TexturedLayer(0)})}, body));
    ModelNode* node = model->FindNodeByName("BODY");
    // The node at (3, 0, -2), axes unturned; the eye straight up its +Y side.
    const Vec3 eye = {3.0f, 10.0f, 5.0f}, target = {3.0f, 0.0f, -2.0f};
    GcSetCamera(&eye, &target, nullptr);
    const GxCallRecorder::Call call = DrawFirst(Mesh(model));
    Mtx34 expected;
    // Seen from the node the eye lies at (0, 10, 7). Only the part in the node's own XY plane
    // counts, so the 7 along Z is ignored and the X axis makes a quarter turn, 1.5707963, to point
    // at +Y.
    Mtx34MakeAxisRotation(&expected, 'Z', 1.5707963f);
    expected.m[0][3] = node->world.m[0][3];
    expected.m[1][3] = node->world.m[1][3];
    expected.m[2][3] = node->world.m[2][3];
    EXPECT_TRUE(Mtx34Near(CallMatrix(call), Times(GcRender.view, expected), 1e-4f)) << "X turned onto +Y";
}

TEST(MaterialLayerTest, TextureMatricesScaleOffsetAndTurnOncePerBuild)
{
    MaterialLayer layer{};
    layer.uScale = layer.vScale = 1.0f;
    EXPECT_FALSE(layer.HasTextureMatrix());
    layer.uScale = 2.0f;
    layer.vOffset = 0.5f;
    EXPECT_TRUE(layer.HasTextureMatrix());
    Mtx34 m;
    layer.BuildTextureMatrix(m);
    // The first coordinate is doubled and the second shifted by 0.5. The tolerance of 0 demands
    // exact values as long as there is no turn.
    const Mtx34 plain = {{{2, 0, 0, 0}, {0, 1, 0, 0.5f}, {0, 0, 1, 0}}};
    EXPECT_TRUE(Mtx34Near(m, plain, 0.0f));

    layer.angle = 3.0f;
    layer.angleSpeed = 0.5f;
    // Building the matrix also moves the angle on by its speed: 3.0 plus 0.5 is 3.5, past pi, so a
    // full turn is taken off and about -2.783 remains. Another build would move it further, so
    // each call counts as one animation step.
    layer.BuildTextureMatrix(m);
    EXPECT_NEAR(layer.angle, 3.5f - 2.0f * 3.14159265f, 1e-5f) << "wraps once past pi";
    Mtx34 turn;
    Mtx34MakeAxisRotation(&turn, 'Z', layer.angle);
    EXPECT_TRUE(Mtx34Near(m, Times(plain, turn), 1e-6f));
}

} // namespace
