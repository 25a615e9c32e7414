/*
 * Checks how pending graphics state becomes D3D11 state, both when it is posted and when it is
 * translated. The fixture tests change state through the setters, build a command from the
 * difference to what was last posted, execute it, and read what the fake context and fake device
 * recorded. Each post updates the last-posted copy, so the steps within a test depend on their
 * order. The remaining tests need no fixture: they exercise the state caches directly and feed
 * packed state words to the static description functions.
 */
#include <cfloat>
#include <cstring>
#include <limits>
#include <new>

#include "GxTestFixture.h"
#include "console/gx/GxPixelState.h"
#include "console/gx/GxRenderState.h"
#include "console/gx/GxVertexState.h"

namespace {

// Holds one command at a time in raw storage. Each Build must be followed by Run before the next
// Build, because building again overwrites a command whose references have not been released.
class GxRenderStatePost : public GxFixture {
protected:
    // Builds a command as the post does, runs it on the recording context and destroys it.
    GxRenderStateCommand& Build()
    {
        gx->BuildRenderState(storage);
        // The storage is declared as bytes, so the cast alone would not yield a valid pointer to
        // the object constructed there; std::launder does.
        command = std::launder(reinterpret_cast<GxRenderStateCommand*>(storage));
        return *command;
    }
    void Run()
    {
        EXPECT_EQ(command->Execute(), sizeof(GxRenderStateCommand));
        // Nothing else destroys an object placed in raw bytes. This call drops the view references
        // the command took, which the reference counts in the tests rely on.
        command->~GxRenderStateCommand();
    }
    // Forgets the context's recorded calls only. The device's creation records and the last-posted
    // state survive, so a later Build still sends just the differences.
    void Clear() { context->Forget(); }

    alignas(8) unsigned char storage[sizeof(GxRenderStateCommand)];
    GxRenderStateCommand* command = nullptr;
};

TEST_F(GxRenderStatePost, FirstPostCarriesEverythingAndSecondIsNotNeeded)
{
    FakeShaderView* view = new FakeShaderView(nullptr, {});
    gx->SetTexture(2, 77, view);
    Build();
    EXPECT_NE(command->blendState, nullptr);
    EXPECT_NE(command->depthStencilState, nullptr);
    EXPECT_NE(command->rasterizerState, nullptr);
    // One bit per slot, so 0xFF marks all eight as changed.
    EXPECT_EQ(command->samplerMask, 0xFF);
    EXPECT_EQ(command->textureMask, 0xFF);
    EXPECT_TRUE(command->viewportChanged && command->scissorChanged);
    // The slot, the last-posted copy and the command each hold a reference.
    EXPECT_EQ(view->refs.load(), 4u);
    Run();
    // The fourth reference above is the test's own, from new. Destroying the command leaves three:
    // the test, the slot and the last-posted copy.
    EXPECT_EQ(view->refs.load(), 3u);
    ASSERT_EQ(context->viewCalls.size(), 1u);
    EXPECT_EQ(context->viewCalls[0].first, 0u);
    // A single call covers slots 0 to 7, and slots without a texture are bound as null.
    ASSERT_EQ(context->viewCalls[0].items.size(), 8u);
    EXPECT_EQ(context->viewCalls[0].items[2], view);
    EXPECT_EQ(context->viewCalls[0].items[0], nullptr);
    ASSERT_EQ(context->samplerCalls.size(), 1u);
    EXPECT_EQ(context->samplerCalls[0].items.size(), 8u);
    ASSERT_EQ(context->viewports.size(), 1u);
    EXPECT_EQ(context->viewports[0].Width, 1920.0f);
    ASSERT_EQ(context->scissors.size(), 1u);
    EXPECT_EQ(context->scissors[0].bottom, 800);
    EXPECT_EQ(context->blendFactor, (std::vector<FLOAT>{1, 1, 1, 1}));
    EXPECT_EQ(context->sampleMask, 0xFFFFFFFFu);
    // Eight equal sampler words make one state.
    EXPECT_EQ(device->samplerDescs.size(), 1u);
    EXPECT_FALSE(gx->RenderStateChanged());
    view->Release();
}

TEST_F(GxRenderStatePost, OnlyTheChangedSlotsAreBoundOverTheirRange)
{
    FakeShaderView* views[4];
    for (FakeShaderView*& v : views)
        v = new FakeShaderView(nullptr, {});
    for (uint32_t slot = 0; slot < 4; ++slot)
        gx->SetTexture(slot, 10 + slot, views[slot]);
    Build();
    Run();

    Clear();
    gx->SetSamplerWord(5, 0x261);
    Build();
    // Slot 5 gives 1 << 5 = 0x20, and the bind below starts at slot 5 with one item.
    EXPECT_EQ(command->samplerMask, 0x20);
    EXPECT_EQ(command->textureMask, 0);
    // A null state pointer means "leave the bound state alone": executing the command then makes
    // no call for it.
    EXPECT_EQ(command->blendState, nullptr);
    EXPECT_EQ(command->depthStencilState, nullptr);
    EXPECT_EQ(command->rasterizerState, nullptr);
    Run();
    ASSERT_EQ(context->samplerCalls.size(), 1u);
    EXPECT_EQ(context->samplerCalls[0].first, 5u);
    EXPECT_EQ(context->samplerCalls[0].items.size(), 1u);
    EXPECT_TRUE(context->viewCalls.empty());
    EXPECT_TRUE(context->blends.empty() && context->depths.empty() && context->rasterizers.empty());
    EXPECT_TRUE(context->viewports.empty() && context->scissors.empty());

    Clear();
    FakeShaderView* replacement0 = new FakeShaderView(nullptr, {});
    FakeShaderView* replacement3 = new FakeShaderView(nullptr, {});
    gx->SetTexture(0, 20, replacement0);
    gx->SetTexture(3, 23, replacement3);
    // Another object with the identity already posted is not rebound.
    FakeShaderView* sameIdentity = new FakeShaderView(nullptr, {});
    gx->SetTexture(1, 11, sameIdentity);
    Build();
    // Bits 0 and 3 give 0x09. Slot 1 received identity 11, the one already posted, so its bit
    // stays clear although the object differs.
    EXPECT_EQ(command->textureMask, 0x09);
    Run();
    ASSERT_EQ(context->viewCalls.size(), 1u);
    EXPECT_EQ(context->viewCalls[0].first, 0u);
    // One call spans the lowest to the highest changed slot, so the unchanged slots 1 and 2 are
    // bound again with it. Slot 1 gets views[1], the view posted earlier, and not the object now
    // in the slot.
    EXPECT_EQ(context->viewCalls[0].items,
              (std::vector<void*>{replacement0, views[1], views[2], replacement3}));
    // The command released what it took; the slot and the last-posted copy keep theirs.
    EXPECT_EQ(replacement0->refs.load(), 3u);
    // The two left are the test's own reference and the last-posted copy's.
    EXPECT_EQ(views[1]->refs.load(), 2u); // its slot now holds the other object
    EXPECT_EQ(views[0]->refs.load(), 1u);

    for (FakeShaderView* v : views)
        v->Release();
    replacement0->Release();
    replacement3->Release();
    sameIdentity->Release();
}

TEST_F(GxRenderStatePost, FrameResetResendsTheWholeState)
{
    Build();
    Run();
    ASSERT_FALSE(gx->RenderStateChanged());
    // After the reset everything counts as changed, even though no setter ran.
    GxResetFrameState();
    ASSERT_TRUE(gx->RenderStateChanged());
    // Baseline of creations over all four kinds of state, compared after the second post to show
    // that resending creates no new objects.
    const size_t created = device->blendDescs.size() + device->samplerDescs.size() + device->depthDescs.size()
                           + device->rasterizerDescs.size();
    Clear();
    Build();
    EXPECT_NE(command->blendState, nullptr);
    EXPECT_NE(command->depthStencilState, nullptr);
    EXPECT_NE(command->rasterizerState, nullptr);
    EXPECT_EQ(command->samplerMask, 0xFF);
    EXPECT_EQ(command->textureMask, 0xFF);
    EXPECT_TRUE(command->viewportChanged && command->scissorChanged);
    Run();
    EXPECT_EQ(context->viewCalls.size(), 1u);
    EXPECT_EQ(context->samplerCalls[0].items.size(), 8u);
    // Everything came from the caches.
    EXPECT_EQ(device->blendDescs.size() + device->samplerDescs.size() + device->depthDescs.size()
                  + device->rasterizerDescs.size(),
              created);
}

TEST_F(GxRenderStatePost, ViewportWithNaNAlwaysCountsAsChanged)
{
    Build();
    Run();
    // NaN compares unequal even to itself, so this state differs from its own posted copy and
    // stays changed after every post.
    gx->windowViewport[4] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(gx->RenderStateChanged());
    Build();
    EXPECT_EQ(command->viewportChanged, 1);
    Run();
    EXPECT_TRUE(gx->RenderStateChanged());
}

TEST_F(GxRenderStatePost, FailedCreationIsCachedAsNull)
{
    device->failCreation = true;
    GxSetBlendEquation(1, 4, 5, 0);
    Build();
    EXPECT_EQ(command->blendState, nullptr);
    Run();
    EXPECT_TRUE(context->blends.empty());
    const size_t attempts = device->blendDescs.size();
    // Creation still fails here, so this word is cached as null too. The device records failed
    // attempts as well, which is why the count below rises by one.
    GxSetBlendEquation(0, 0, 0, 0);
    Build();
    Run();
    GxSetBlendEquation(1, 4, 5, 0);
    // Creation could succeed from here on, so a null state in the next command can only come from
    // the cached entry.
    device->failCreation = false;
    Build();
    EXPECT_EQ(command->blendState, nullptr);
    Run();
    EXPECT_EQ(device->blendDescs.size(), attempts + 1) << "only the type-0 word was new";
    EXPECT_EQ(gx->blendCache.Count(), 2u);

    // The depth-stencil table keeps a failed word as null the same way: going back to it after another
    // word creates nothing and leaves the bound state alone.
    device->failCreation = true;
    GxSetZMode(true, 3, true);
    Build();
    EXPECT_EQ(command->depthStencilState, nullptr);
    Run();
    const size_t depthAttempts = device->depthDescs.size();
    device->failCreation = false;
    GxSetZMode(true, 1, false);
    Build();
    EXPECT_NE(command->depthStencilState, nullptr);
    Run();
    GxSetZMode(true, 3, true);
    // Drops the bind recorded for the word that succeeded, so that the empty check below covers
    // the last post alone.
    Clear();
    Build();
    EXPECT_EQ(command->depthStencilState, nullptr);
    Run();
    EXPECT_TRUE(context->depths.empty());
    EXPECT_EQ(device->depthDescs.size(), depthAttempts + 1) << "only the new word was created";
}

TEST(GxStateCaches, BucketsAndNewestFirst)
{
    // The key is multiplied modulo 2^32 and its top bits pick the bucket: a shift by 27 leaves 5
    // bits, or 32 buckets, and a shift by 25 leaves 7 bits, or 128. Key 1 lands in bucket 19.
    EXPECT_EQ(GxBlendCache::Bucket(1), 0x9E3779B9u >> 27);
    EXPECT_EQ(GxSamplerCache::Bucket(0x260), (0x260u * 0x9E3779B9u) >> 25);
    // A negative bias is hashed as its unsigned bit pattern: -1 gives the product 0x61C88647,
    // which is bucket 12.
    EXPECT_EQ(GxRasterizerCache::Bucket(-1), (0xFFFFFFFFu * 0x9E3779B9u) >> 27);
    // Find two blend words in one bucket: both stay findable, the newer first.
    uint32_t a = 1, b = 2;
    // Stops at b = 22, the first key after 1 that also falls in bucket 19.
    while (GxBlendCache::Bucket(b) != GxBlendCache::Bucket(a))
        ++b;
    GxBlendCache cache;
    // The states are null on purpose: Find returns the entry, not the state, so a cached null can
    // be told apart from a missing word.
    cache.Insert(a, nullptr);
    cache.Insert(b, nullptr);
    EXPECT_EQ(cache.Head(GxBlendCache::Bucket(a))->key, b);
    ASSERT_NE(cache.Find(a), nullptr);
    EXPECT_EQ(cache.Find(a)->key, a);
    EXPECT_EQ(cache.Find(b + 1000), nullptr);
    EXPECT_EQ(cache.Count(), 2u);

    GxRasterizerCache raster;
    // The bucket depends on the bias alone, so 5 with flags 4 searches the same bucket and must be
    // rejected by comparing the flags.
    raster.Insert(5, 2, nullptr);
    EXPECT_EQ(raster.Find(5, 4), nullptr);
    EXPECT_NE(raster.Find(5, 2), nullptr);
}

TEST(GxStateDescriptions, DepthComparisonsAreMirrored)
{
    // Indexed by the word's function field. Less and greater trade places against D3D11's own
    // order, as do their or-equal forms; never, equal, not equal and always stay put.
    const D3D11_COMPARISON_FUNC expected[8] = {
        D3D11_COMPARISON_NEVER, D3D11_COMPARISON_GREATER,    D3D11_COMPARISON_EQUAL,      D3D11_COMPARISON_GREATER_EQUAL,
        D3D11_COMPARISON_LESS,  D3D11_COMPARISON_NOT_EQUAL, D3D11_COMPARISON_LESS_EQUAL, D3D11_COMPARISON_ALWAYS,
    };
    // Bit 0 enables the test and bits 1 to 3 hold the function, so f = 3 gives the word 7.
    for (uint32_t f = 0; f < 8; ++f)
        EXPECT_EQ(GxContext::DepthStencilDesc(1 | f << 1).DepthFunc, expected[f]) << f;
    // Test off with writes on (0x1E): tested against "always" so depth is still written.
    const D3D11_DEPTH_STENCIL_DESC write = GxContext::DepthStencilDesc(0x1E);
    // D3D11 writes no depth while DepthEnable is false, so a write-only word has to keep it on.
    EXPECT_TRUE(write.DepthEnable);
    EXPECT_EQ(write.DepthWriteMask, D3D11_DEPTH_WRITE_MASK_ALL);
    EXPECT_EQ(write.DepthFunc, D3D11_COMPARISON_ALWAYS);
    // The same word without the write bit 0x10: with nothing to test or write, depth is switched
    // off.
    const D3D11_DEPTH_STENCIL_DESC off = GxContext::DepthStencilDesc(0x0E);
    EXPECT_FALSE(off.DepthEnable);
    EXPECT_EQ(off.DepthWriteMask, D3D11_DEPTH_WRITE_MASK_ZERO);
    EXPECT_FALSE(off.StencilEnable);
    EXPECT_EQ(off.FrontFace.StencilFunc, D3D11_COMPARISON_ALWAYS);
    EXPECT_EQ(off.StencilReadMask, 0xFF);
}

TEST(GxStateDescriptions, RasterizerCullAndClip)
{
    // Bit 0 turns depth clipping off. The bits 2 and 4 select front and back culling, and with
    // both set the back faces are culled.
    const struct {
        uint32_t flags;
        D3D11_CULL_MODE cull;
        BOOL clip;
    } cases[] = {
        {0, D3D11_CULL_NONE, TRUE},
        {2, D3D11_CULL_FRONT, TRUE},
        {4, D3D11_CULL_BACK, TRUE},
        {6 | 1, D3D11_CULL_BACK, FALSE},
    };
    for (const auto& c : cases) {
        const D3D11_RASTERIZER_DESC d = GxContext::RasterizerDesc(-42, c.flags);
        EXPECT_EQ(d.CullMode, c.cull) << c.flags;
        EXPECT_EQ(d.DepthClipEnable, c.clip) << c.flags;
        EXPECT_EQ(d.DepthBias, -42);
        EXPECT_TRUE(d.ScissorEnable && d.MultisampleEnable);
        EXPECT_FALSE(d.FrontCounterClockwise || d.AntialiasedLineEnable);
        EXPECT_EQ(d.FillMode, D3D11_FILL_SOLID);
    }
}

TEST(GxStateDescriptions, SamplerFilterAddressAndAnisotropy)
{
    // Bits 0-1 and 2-3 hold the U and V address modes: 1 wraps, 2 mirrors, and 0 clamps, as does 3
    // for U. Bits 4-5 choose anisotropy: 1 gives 8, 2 gives 16, and either forces the anisotropic
    // filter. With 0 there, the magnification field at bit 6 and the minification field at bit 9
    // pick the filter; 5 << 9 | 3 is linear minification and mips with point magnification. The 4
    // expected in those rows has no effect, since D3D11 reads MaxAnisotropy only for anisotropic
    // filters.
    const struct {
        uint32_t word;
        D3D11_FILTER filter;
        D3D11_TEXTURE_ADDRESS_MODE u, v;
        UINT anisotropy;
    } cases[] = {
        {0x260, D3D11_FILTER_ANISOTROPIC, D3D11_TEXTURE_ADDRESS_CLAMP, D3D11_TEXTURE_ADDRESS_CLAMP, 16},
        {0x010 | 1 | 2 << 2, D3D11_FILTER_ANISOTROPIC, D3D11_TEXTURE_ADDRESS_WRAP, D3D11_TEXTURE_ADDRESS_MIRROR, 8},
        {0x040 | 1 << 9, D3D11_FILTER_MIN_MAG_LINEAR_MIP_POINT, D3D11_TEXTURE_ADDRESS_CLAMP, D3D11_TEXTURE_ADDRESS_CLAMP, 4},
        {5 << 9 | 3, D3D11_FILTER_MIN_LINEAR_MAG_POINT_MIP_LINEAR, D3D11_TEXTURE_ADDRESS_CLAMP, D3D11_TEXTURE_ADDRESS_CLAMP, 4},
        {4 << 9 | 0x040, D3D11_FILTER_MIN_POINT_MAG_MIP_LINEAR, D3D11_TEXTURE_ADDRESS_CLAMP, D3D11_TEXTURE_ADDRESS_CLAMP, 4},
        {2 << 9 | 2 << 6, D3D11_FILTER_MIN_MAG_MIP_POINT, D3D11_TEXTURE_ADDRESS_CLAMP, D3D11_TEXTURE_ADDRESS_CLAMP, 4},
    };
    for (const auto& c : cases) {
        const D3D11_SAMPLER_DESC d = GxContext::SamplerDesc(c.word);
        EXPECT_EQ(d.Filter, c.filter) << std::hex << c.word;
        EXPECT_EQ(d.AddressU, c.u) << std::hex << c.word;
        EXPECT_EQ(d.AddressV, c.v) << std::hex << c.word;
        // The word has address fields for U and V only, so W is fixed.
        EXPECT_EQ(d.AddressW, D3D11_TEXTURE_ADDRESS_CLAMP);
        EXPECT_EQ(d.MaxAnisotropy, c.anisotropy) << std::hex << c.word;
        EXPECT_EQ(d.MinLOD, -FLT_MAX);
        EXPECT_EQ(d.BorderColor[3], 1.0f);
    }
}

TEST(GxStateDescriptions, BlendTypesAndFactors)
{
    // Type 0 turns blending off and replaces the factor fields with one and zero. Bit 13 alone
    // allows the colour channels, mask 7; bit 14 adds alpha, as the mask of 15 below shows.
    const D3D11_RENDER_TARGET_BLEND_DESC none = GxContext::BlendDesc(0x240 | 1 << 13).RenderTarget[7];
    EXPECT_FALSE(none.BlendEnable);
    EXPECT_EQ(none.SrcBlend, D3D11_BLEND_ONE);
    EXPECT_EQ(none.DestBlend, D3D11_BLEND_ZERO);
    EXPECT_EQ(none.RenderTargetWriteMask, 7);

    // Type 3 computes destination minus source. The factor fields 4 and 5 are ignored, and both
    // factors become one.
    const D3D11_RENDER_TARGET_BLEND_DESC sub = GxContext::BlendDesc(3 | 4 << 3 | 5 << 6 | 3 << 13).RenderTarget[0];
    EXPECT_TRUE(sub.BlendEnable);
    EXPECT_EQ(sub.BlendOp, D3D11_BLEND_OP_REV_SUBTRACT);
    EXPECT_EQ(sub.BlendOpAlpha, D3D11_BLEND_OP_REV_SUBTRACT);
    EXPECT_EQ(sub.SrcBlend, D3D11_BLEND_ONE);
    EXPECT_EQ(sub.DestBlend, D3D11_BLEND_ONE);
    EXPECT_EQ(sub.RenderTargetWriteMask, 15);

    // Type 2 does not enable blending either, but unlike type 0 it leaves the source factor at 0.
    EXPECT_FALSE(GxContext::BlendDesc(2 | 4 << 3).RenderTarget[0].BlendEnable);
    EXPECT_EQ(GxContext::BlendDesc(2 | 4 << 3).RenderTarget[0].SrcBlend, 0);

    // {source, destination, extra bits} -> colour and alpha factors, without and with the F flag.
    constexpr uint32_t kF = 0xC000;
    // Alpha has its own columns because D3D11 rejects colour factors there: destination 2 is
    // SRC_COLOR for colour but SRC_ALPHA for alpha. The flag needs both bits of 0xC000; the last
    // row sets only 0x8000 and keeps the ordinary factors. With the flag, the pair 4, 5 takes its
    // colour factors from the shader's second output, while alpha uses one and zero and so stores
    // the first output's alpha unchanged.
    const struct {
        uint32_t src, dst, extra;
        D3D11_BLEND colorSrc, alphaSrc, colorDst, alphaDst;
    } cases[] = {
        {4, 5, 0, D3D11_BLEND_SRC_ALPHA, D3D11_BLEND_SRC_ALPHA, D3D11_BLEND_INV_SRC_ALPHA, D3D11_BLEND_INV_SRC_ALPHA},
        {4, 5, kF, D3D11_BLEND_SRC1_ALPHA, D3D11_BLEND_ONE, D3D11_BLEND_INV_SRC1_ALPHA, D3D11_BLEND_ZERO},
        {0, 1, kF, D3D11_BLEND_ZERO, D3D11_BLEND_ONE, D3D11_BLEND_ONE, D3D11_BLEND_ZERO},
        {1, 2, 0, D3D11_BLEND_ONE, D3D11_BLEND_ONE, D3D11_BLEND_SRC_COLOR, D3D11_BLEND_SRC_ALPHA},
        {5, 3, kF, D3D11_BLEND_INV_SRC1_ALPHA, D3D11_BLEND_ZERO, D3D11_BLEND_INV_SRC_COLOR, D3D11_BLEND_INV_SRC1_ALPHA},
        {5, 3, 0x2000, D3D11_BLEND_INV_SRC_ALPHA, D3D11_BLEND_INV_SRC_ALPHA, D3D11_BLEND_INV_SRC1_COLOR,
         D3D11_BLEND_INV_SRC_ALPHA},
        {6, 7, kF, D3D11_BLEND_DEST_ALPHA, D3D11_BLEND_ONE, D3D11_BLEND_INV_DEST_ALPHA, D3D11_BLEND_ZERO},
        {7, 6, 0x8000, D3D11_BLEND_INV_DEST_ALPHA, D3D11_BLEND_INV_DEST_ALPHA, D3D11_BLEND_DEST_ALPHA,
         D3D11_BLEND_DEST_ALPHA},
    };
    for (const auto& c : cases) {
        // Type 1 in the low bits, source at bit 3, destination at bit 6: the pair 4, 5 gives
        // 0x161, and 0xC161 with the flag.
        const uint32_t word = 1 | c.src << 3 | c.dst << 6 | c.extra;
        const D3D11_BLEND_DESC desc = GxContext::BlendDesc(word);
        // With IndependentBlendEnable off D3D11 uses entry 0 for every target; reading entry 3
        // shows that the others are filled in as well.
        const D3D11_RENDER_TARGET_BLEND_DESC& rt = desc.RenderTarget[3];
        EXPECT_TRUE(rt.BlendEnable);
        EXPECT_EQ(rt.BlendOp, D3D11_BLEND_OP_ADD);
        EXPECT_EQ(rt.SrcBlend, c.colorSrc) << std::hex << word;
        EXPECT_EQ(rt.SrcBlendAlpha, c.alphaSrc) << std::hex << word;
        EXPECT_EQ(rt.DestBlend, c.colorDst) << std::hex << word;
        EXPECT_EQ(rt.DestBlendAlpha, c.alphaDst) << std::hex << word;
        EXPECT_FALSE(desc.AlphaToCoverageEnable || desc.IndependentBlendEnable);
    }
}

} // namespace
