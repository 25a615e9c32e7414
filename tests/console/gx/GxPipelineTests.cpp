// Pipeline key derivation and selection, the constant blocks and their commands, the pipeline cache file
// and the start-up order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <typeinfo>
#include <vector>

#include "GxTestFixture.h"
#include "console/gx/GxPipelineBinding.h"
#include "console/gx/GxPipelineCache.h"
#include "console/gx/GxPipelineSelection.h"
#include "console/gx/GxPixelState.h"
#include "console/gx/GxVertexState.h"
#include "engine/files/MemoryStream.h"
#include "support/engine/MemoryArchive.h"

namespace {

// Texts handed to FakeCompile, in call order, including empty ones that fail. The size tells the
// tests whether something was compiled or found again.
std::vector<std::string>& CompiledSources()
{
    static std::vector<std::string> compiled;
    return compiled;
}

// Empty text fails, as it does with the real compiler; any other text becomes its own code.
HRESULT FakeCompile(const void* source, size_t size, const char*, const D3D_SHADER_MACRO*, ID3DInclude*,
                    const char*, const char*, UINT, UINT, ID3DBlob** code, ID3DBlob** errors)
{
    CompiledSources().emplace_back(static_cast<const char*>(source), size);
    *code = nullptr;
    *errors = nullptr;
    if (size == 0)
        return E_FAIL;
    D3DCreateBlob(size, code);
    std::memcpy((*code)->GetBufferPointer(), source, size);
    return S_OK;
}

// Sources that depend on the key words the tests vary, so equal keys give equal text.
void GenerateVertex(GxStateBlock&, const GxVertexShaderKey& key, bool withGeometry, String& vertex, String& geometry)
{
    // Only the first modes, channel and generator words and the flags reach the text. Keys that
    // differ in one of these compile apart; keys that differ elsewhere, such as in the types, give
    // the same text and so the same code.
    vertex = String::Format("vs %08x %08x %08x %08x", key.modes[0], key.flags, key.channels[0], key.texGens[0]);
    geometry = withGeometry ? String::Format("gs %08x", key.flags) : String();
}

void GeneratePixel(GxStateBlock&, const GxPixelShaderKey& key, String& pixel)
{
    pixel = String::Format("ps %08x %08x", key.flags, key.swapTables);
}

// The type member stays empty: when the memory is handed out, no command has been constructed in
// it yet. CommandsOf tells the types apart later with dynamic_cast.
struct Posted {
    std::string type;
    RenderCommand* command;
};

std::vector<Posted>& PostedCommands()
{
    static std::vector<Posted> posted;
    return posted;
}

alignas(8) uint8_t g_commandStorage[4096];
uint32_t g_commandUsed = 0;

// Hands out the storage front to back, with sizes rounded up to 8 so the next command stays
// aligned: 12 bytes use 16. Casting the raw memory to RenderCommand relies on the caller
// constructing a command there before the entry is used.
void* RecordCommand(uint32_t size)
{
    void* payload = g_commandStorage + g_commandUsed;
    g_commandUsed += (size + 7) & ~7u;
    PostedCommands().push_back({"", static_cast<RenderCommand*>(payload)});
    return payload;
}

class GxPipelineTest : public GxFixture {
protected:
    // The compiler, generators and allocator are replaced before a test selects its first
    // pipeline, since that generates text, compiles it and posts commands. The three shader caches
    // also need the device to create shaders.
    void SetUp() override
    {
        GxFixture::SetUp();
        CompiledSources().clear();
        PostedCommands().clear();
        g_commandUsed = 0;
        GxShaderCache::SetCompiler(FakeCompile);
        GxSetShaderGenerators(GenerateVertex, GeneratePixel);
        GxSetCommandAllocator(RecordCommand);
        GxSetWarningSink([](const char*) {});
        for (GxShaderCache* cache : {&state->vertexShaders, &state->geometryShaders, &state->pixelShaders})
            cache->SetDevice(device);
        // Position F32 xyz and colour 0 RGBA8, direct, in format 0: a registered format.
        UseFormat({{9, 1, 1, 4, 0}, {11, 1, 1, 5, 0}});
        state->pixel.tevStageCount = 1;
    }
    // Commands are destroyed first, while the state block and device they may refer to still
    // exist; then the hooks go back to null before the base fixture ends.
    void TearDown() override
    {
        DestroyCommands();
        GxSetWarningSink(nullptr);
        GxSetCommandAllocator(nullptr);
        GxSetShaderGenerators(nullptr, nullptr);
        GxShaderCache::SetCompiler(nullptr);
        GxFixture::TearDown();
    }

    struct Attr {
        uint32_t n, mode, count, type, fraction;
    };
    // Clears the whole descriptor but just one format's row, then packs the fields by attribute
    // number: 2 bits each for mode and count, 3 for type, 4 for fraction. For {9, 1, 1, 4, 0} the
    // mode goes to bit 18, the type to bit 27 and the fraction to bit 36.
    void UseFormat(const std::vector<Attr>& attrs, uint32_t format = 0)
    {
        GxVertexConstants& v = state->vertex;
        std::memset(v.vertexDescriptor, 0, sizeof(v.vertexDescriptor));
        std::memset(v.formatCounts[format], 0, sizeof(v.formatCounts[format]));
        std::memset(v.formatTypes[format], 0, sizeof(v.formatTypes[format]));
        std::memset(v.formatFractions[format], 0, sizeof(v.formatFractions[format]));
        for (const Attr& a : attrs) {
            GxPutBits(v.vertexDescriptor, 2 * a.n, 2, a.mode);
            GxPutBits(v.formatCounts[format], 2 * a.n, 2, a.count);
            GxPutBits(v.formatTypes[format], 3 * a.n, 3, a.type);
            GxPutBits(v.formatFractions[format], 4 * a.n, 4, a.fraction);
        }
    }
    // A primitive's selection and application, as the primitive begin does it.
    bool Primitive(uint32_t primitive = 0x90, uint32_t format = 0)
    {
        const bool apply = GxUpdatePipelineKey(format, primitive);
        if (apply)
            GxApplyPipeline();
        return apply;
    }
    // A test that looks for the effect of one change first clears the marks left by earlier ones.
    void ClearKeyFlags()
    {
        state->vertexKey.dirty = 0;
        state->pixelKey.dirty = 0;
    }
    template <typename T>
    std::vector<T*> CommandsOf()
    {
        std::vector<T*> found;
        for (const Posted& p : PostedCommands())
            if (T* t = dynamic_cast<T*>(p.command))
                found.push_back(t);
        return found;
    }
    // Also rewinds the storage, so pointers got from CommandsOf are dead afterwards and new
    // commands overwrite the old bytes.
    void DestroyCommands()
    {
        for (const Posted& p : PostedCommands())
            p.command->~RenderCommand();
        PostedCommands().clear();
        g_commandUsed = 0;
    }
};

TEST_F(GxPipelineTest, KeyDerivationNormalisesSettingsWithoutEffect)
{
    GxVertexConstants& v = state->vertex;
    GxPixelConstants& p = state->pixel;

    // Fractions only for position, normal and coordinates, and never for floats.
    UseFormat({{0, 1, 0, 0, 3}, {9, 1, 1, 3, 5}, {11, 1, 1, 5, 4}, {13, 1, 1, 4, 7}, {14, 1, 1, 3, 2}});
    GxUpdatePipelineKey(0, 0x90);
    const GxVertexShaderKey& key = state->vertexKey;
    // Attribute 0 loses its fraction 3, position 9 keeps 5, colour 11 loses 4, the float
    // coordinate 13 loses 7 and the non-float coordinate 14 keeps 2.
    EXPECT_EQ(GxGetBits(key.fractions, 0, 4), 0u);
    EXPECT_EQ(GxGetBits(key.fractions, 4 * 9, 4), 5u);
    EXPECT_EQ(GxGetBits(key.fractions, 4 * 11, 4), 0u);
    EXPECT_EQ(GxGetBits(key.fractions, 4 * 13, 4), 0u);
    EXPECT_EQ(GxGetBits(key.fractions, 4 * 14, 4), 2u);
    EXPECT_EQ(GxGetBits(key.types, 3 * 13, 3), 4u);
    EXPECT_EQ(key.flags & 1u, 0u);
    EXPECT_EQ((key.flags >> 14) & 0xFF, 0x90u);

    // Normal from the normal-binormal-tangent attribute: its mode, count, type and fraction in the normal's slots.
    UseFormat({{9, 1, 1, 4, 0}, {25, 3, 1, 1, 6}});
    GxUpdatePipelineKey(0, 0x90);
    // Bit 0 is set now that the normal comes from attribute 25; its fields move to slot 10 and its
    // own slot reads mode 0.
    EXPECT_EQ(key.flags & 1u, 1u);
    EXPECT_EQ(GxGetBits(key.modes, 2 * 10, 2), 3u);
    EXPECT_EQ(GxGetBits(key.counts, 2 * 10, 2), 1u);
    EXPECT_EQ(GxGetBits(key.types, 3 * 10, 3), 1u);
    EXPECT_EQ(GxGetBits(key.fractions, 4 * 10, 4), 6u);
    EXPECT_EQ(GxGetBits(key.modes, 2 * 25, 2), 0u);
    UseFormat({{9, 1, 1, 4, 0}, {11, 1, 1, 5, 0}});

    // Generator words beyond the count, channel bits without lighting and swap tables no stage selects.
    GxSetNumChans(1);
    v.texGenCount = 1;
    v.texGens[0] = 0x1234;
    v.channelControls[0] = 0x0002 | 0xFF << 3; // lighting off, light mask all
    // One byte per table, table 0 lowest: 0x33, 0x22, 0x11, 0x00. The stage selects tables 1 and
    // 2, which keep 0x22 and 0x11; tables 0 and 3 become 0xE4, whose 2-bit fields read 0, 1, 2, 3.
    // That gives 0xE41122E4.
    p.swapTables = 0x00112233;
    p.tevStages[0][2] = 1 | 2 << 2; // rasterised colour through table 1, texture through table 2
    GxUpdatePipelineKey(0, 0x90);
    EXPECT_EQ(key.channels[0], 0u);
    EXPECT_EQ(key.texGens[0], 0x1234u);
    EXPECT_EQ(state->pixelKey.swapTables, 0xE41122E4u);
    const uint32_t pipelines = state->pipelines.Count();
    ClearKeyFlags();

    struct Change {
        const char* what;
        void (*apply)(GxStateBlock&);
        bool changesKey;
    };
    // The changes add up, since each one is applied to the state the previous one left. The third
    // alters the top byte, table 3, which no stage selects; the sixth alters table 1 from 0x22 to
    // 0x99 and so the key.
    const Change changes[] = {
        {"generator word past the count", [](GxStateBlock& s) { s.vertex.texGens[1] = 99; }, false},
        {"light mask with lighting off", [](GxStateBlock& s) { s.vertex.channelControls[0] = 0x0002 | 0x0F << 3; }, false},
        {"unselected swap table", [](GxStateBlock& s) { s.pixel.swapTables = 0x77112233; }, false},
        {"stage past the count", [](GxStateBlock& s) { s.pixel.tevStages[2][0] = 5; }, false},
        {"lighting on", [](GxStateBlock& s) { s.vertex.channelControls[0] |= 1; }, true},
        {"selected swap table", [](GxStateBlock& s) { s.pixel.swapTables = 0x77119933; }, true},
        {"generator word inside the count", [](GxStateBlock& s) { s.vertex.texGens[0] = 0x4321; }, true},
    };
    for (const Change& c : changes) {
        ClearKeyFlags();
        const uint32_t before = state->pipelines.Count();
        c.apply(*state);
        GxUpdatePipelineKey(0, 0x90);
        EXPECT_EQ(state->vertexKey.dirty || state->pixelKey.dirty, c.changesKey) << c.what;
        EXPECT_EQ(state->pipelines.Count() - before, c.changesKey ? 1u : 0u) << c.what;
    }
    EXPECT_GE(state->pipelines.Count(), pipelines);
}

TEST_F(GxPipelineTest, HashEqualityAndTheFileBytesIgnoreWordsBeyondTheCounts)
{
    GxPipelineKey a = {};
    GxResetVertexKey(a.vertex);
    GxResetPixelKey(a.pixel);
    // Two stages, counted from bit 3, so stage words 0 and 1 belong to the key and stage 2 does
    // not. Generators and indirect stages have a count of zero here.
    a.pixel.flags = 2 << 3;
    a.pixel.tevStages[0][0] = 0x11;
    a.pixel.tevStages[1][1] = 0x22;
    a.vertex.flags = 1 << 12; // one colour channel
    a.vertex.channels[0] = 0x0005;
    GxPipelineKey b = a;
    b.pixel.tevStages[2][0] = 0x33;
    b.vertex.channels[1] = 0x99;
    b.vertex.texGens[7] = 0x77;
    b.pixel.indirectStages[3] = 0x55;
    EXPECT_TRUE(GxPipelineKeysEqual(a, b));
    EXPECT_EQ(GxHashPipelineKey(a), GxHashPipelineKey(b));
    uint8_t bytesA[kGxKeyFileBytes], bytesB[kGxKeyFileBytes];
    GxWriteKeyBytes(a, bytesA);
    // The second key still carries its extra words here; they do not reach the bytes, so equal
    // keys give equal bytes.
    GxWriteKeyBytes(b, bytesB);
    EXPECT_EQ(std::memcmp(bytesA, bytesB, kGxKeyFileBytes), 0) << "one key, one line of a key list";
    GxPipelineKey back;
    GxReadKeyBytes(bytesB, back);
    EXPECT_TRUE(GxPipelineKeysEqual(back, b));
    b.pixel.tevStages[1][2] = 0x44;
    EXPECT_FALSE(GxPipelineKeysEqual(a, b));

    const uint32_t hash = GxHashPipelineKey(a);
    // The hash is the exclusive or of the words that count: the reset swap tables, the reset alpha
    // compare of 63, both flags words, the two stage words and the channel word.
    EXPECT_EQ(hash, 0xE4E4E4E4u ^ 63u ^ (2u << 3) ^ 0x11u ^ 0x22u ^ (1u << 12) ^ 0x0005u);
    // Shifting right by 22 keeps the top 10 bits of the product, so buckets run from 0 to 1023.
    EXPECT_EQ(GxPipelineTable::Bucket(hash), (hash * 0x9E3779B9u) >> 22);
}

TEST_F(GxPipelineTest, SameStateBuildsOnePipelineAndPointsGetAGeometryStage)
{
    // The primitive of each key the selection tells it built.
    static std::vector<uint32_t> told;
    // The vector is static so the captureless hook can reach it, and therefore has to be emptied
    // for a repeated run.
    told.clear();
    GxSetNewPipelineHook([](const GxPipelineKey& key) { told.push_back(key.vertex.flags >> 14 & 0xFF); });
    EXPECT_TRUE(Primitive());
    ASSERT_TRUE(state->current.vertex);
    EXPECT_EQ(state->pipelines.Count(), 1u);
    // The second call finds the state unchanged, so it neither builds a pipeline nor asks for an
    // apply.
    EXPECT_FALSE(Primitive());
    EXPECT_EQ(state->pipelines.Count(), 1u);
    EXPECT_EQ(state->current.vertex->geometryIndex, GxShaderCache::kNoEntry);
    EXPECT_TRUE(state->current.CanDraw());
    EXPECT_EQ(device->inputLayoutsMade, 1);

    EXPECT_TRUE(Primitive(kGxPoints));
    EXPECT_EQ(state->pipelines.Count(), 2u);
    ASSERT_NE(state->geometryShaders.Entry(state->current.vertex->geometryIndex), nullptr);
    EXPECT_NE(state->geometryShaders.Entry(state->current.vertex->geometryIndex)->shader, nullptr);

    // Back to triangles: found in the table, nothing compiled.
    const size_t compiles = CompiledSources().size();
    EXPECT_TRUE(Primitive());
    EXPECT_EQ(state->pipelines.Count(), 2u);
    EXPECT_EQ(CompiledSources().size(), compiles);

    // After a reset there is no current pipeline; the same state selects its pipeline again.
    GxVertexProgram* before = state->current.vertex.Get();
    GxResetPipelineState();
    EXPECT_FALSE(state->current.vertex);
    // The format and stage count are set again so that the state after the reset makes the same
    // key as before. The same program address below shows that the reset drops the current
    // pipeline but not the table.
    UseFormat({{9, 1, 1, 4, 0}, {11, 1, 1, 5, 0}});
    state->pixel.tevStageCount = 1;
    EXPECT_TRUE(Primitive());
    EXPECT_EQ(state->current.vertex.Get(), before);
    EXPECT_EQ(state->pipelines.Count(), 2u);
    GxSetNewPipelineHook(nullptr);
    EXPECT_EQ(told, (std::vector<uint32_t>{0x90, kGxPoints})) << "told of the two it built, not the finds";
}

TEST_F(GxPipelineTest, PipelinesWithoutConverterOrVertexCodeCannotDraw)
{
    struct Case {
        const char* what;
        std::vector<Attr> attrs;
        bool generate;
        bool canDraw;
    };
    // CanDraw needs both a vertex converter for the format and a vertex shader with code. The
    // first case has both, the second lacks the converter, the third gets no vertex text and so no
    // code.
    const Case cases[] = {
        {"registered format with code", {{9, 1, 1, 4, 0}, {11, 1, 1, 5, 0}}, true, true},
        {"format without converter", {{9, 1, 1, 4, 0}}, true, false},
        // Another registered format, so the table has no pipeline with code for its key.
        {"vertex shader without code", {{9, 1, 1, 4, 0}, {13, 1, 1, 4, 0}}, false, false},
    };
    for (const Case& c : cases) {
        GxResetPipelineState();
        state->pixel.tevStageCount = 1;
        GxSetShaderGenerators(c.generate ? GenerateVertex : nullptr, GeneratePixel);
        UseFormat(c.attrs);
        Primitive();
        ASSERT_TRUE(state->current.vertex) << c.what;
        EXPECT_EQ(state->current.CanDraw(), c.canDraw) << c.what;
        EXPECT_EQ(state->current.vertex->inputLayout != nullptr, c.generate) << c.what;
    }
}

TEST_F(GxPipelineTest, VertexBlockLayout)
{
    GxVertexConstants& v = state->vertex;
    for (uint32_t i = 0; i < 16; ++i)
        v.projection[i] = static_cast<float>(i + 1);
    v.matrices[0][0] = 7.0f;
    v.normalMatrices[29][3] = 8.0f;
    for (uint32_t r = 0; r < kGxPostRows; ++r)
        v.postMatrices[r][0] = static_cast<float>(100 + r);
    v.ambient[1] = GxColor{255, 0, 51, 255};
    for (uint32_t i = 0; i < 8; ++i)
        v.lights[i].position[0] = static_cast<float>(i + 1);
    gx->consoleViewport[2] = 640.0f;
    gx->consoleViewport[3] = 480.0f;

    GxVertexShaderKey key = {};
    key.flags = 2u << 1; // two generators
    // The post matrix identifier sits from bit 17 up, and identifier 64 is row 0: 70 means rows 6
    // to 8, 80 means rows 16 to 18. Identifier 66 lies beyond the count, so rows 3 and 4 stay
    // unwritten.
    key.texGens[0] = 70u << 17;
    key.texGens[1] = 80u << 17;
    key.texGens[2] = 66u << 17; // beyond the count
    // The low half is the colour control, the high half alpha; bit 0 turns lighting on and the
    // light mask starts at bit 3. Mask 0x05 names lights 0 and 2, mask 0x80 names light 7.
    key.channels[0] = (1u | 0x05u << 3) | (1u | 0x80u << 3) << 16;

    struct Case {
        uint32_t projectionType;
        float aspect;
        float row0col0, row0col2, row1col1, row1col2;
    };
    // For projection type 0 a factor below 1 scales row 0, so 3 becomes 2.25, and a factor above 1
    // divides row 1, so 6 becomes 4. Type 1 is copied without correction.
    const Case cases[] = {
        {0, 0.75f, 1.0f * 0.75f, 3.0f * 0.75f, 6.0f, 7.0f},
        {0, 1.5f, 1.0f, 3.0f, 6.0f / 1.5f, 7.0f / 1.5f},
        {1, 0.75f, 1.0f, 3.0f, 6.0f, 7.0f},
    };
    for (const Case& c : cases) {
        v.projectionType = c.projectionType;
        GxScreenMetrics screen = GxGetScreenMetrics();
        screen.viewAspectFactor = c.aspect;
        GxSetScreenMetrics(screen);
        // Filled with 0xAB so that parts the packing skips can be told from parts it writes.
        std::vector<uint8_t> block(kGxVertexConstantBytes, 0xAB);
        GxPackVertexConstants(block.data(), v, key);
        // Offsets are in bytes: projection at 0, matrices at 64, normal rows at 1072, post rows at
        // 1552, ambient colours at 2512, lights at 2576 in steps of 80. The eight lights end at
        // 2576 + 8 * 80 = 3216, where the viewport values begin.
        auto f = [&](uint32_t offset) {
            float value;
            std::memcpy(&value, &block[offset], 4);
            return value;
        };
        EXPECT_EQ(f(0), c.row0col0);
        EXPECT_EQ(f(8), c.row0col2);
        EXPECT_EQ(f(20), c.row1col1);
        EXPECT_EQ(f(24), c.row1col2);
        EXPECT_EQ(f(60), 16.0f);
        EXPECT_EQ(v.projection[0], 1.0f) << "the stored projection is not corrected";
        EXPECT_EQ(f(64), 7.0f);
        EXPECT_EQ(f(1072 + 29 * 16 + 12), 8.0f);
        // Rows of matrix 64 always; then rows 6 to 18 (identifiers 70 to 80 + 2); nothing else.
        for (uint32_t r = 0; r < kGxPostRows; ++r) {
            // The copied rows form one range from the lowest to the highest identifier in use, so
            // rows 9 to 15 go along although no generator names them.
            const bool copied = r <= 2 || (r >= 6 && r <= 18);
            if (copied)
                EXPECT_EQ(f(1552 + 16 * r), static_cast<float>(100 + r)) << r;
            else
                EXPECT_EQ(block[1552 + 16 * r], 0xAB) << r;
        }
        EXPECT_EQ(f(2512 + 16), 1.0f);
        EXPECT_EQ(f(2512 + 24), 0.2f);
        // Lights 0, 2 (colour mask) and 7 (alpha mask) only.
        for (uint32_t i = 0; i < 8; ++i) {
            if (i == 0 || i == 2 || i == 7)
                EXPECT_EQ(f(2576 + 80 * i + 16), static_cast<float>(i + 1)) << i;
            else
                EXPECT_EQ(block[2576 + 80 * i + 16], 0xAB) << i;
        }
        const uint32_t kBits = 0x3DAAAAA8u;
        float k;
        std::memcpy(&k, &kBits, 4);
        EXPECT_EQ(f(3216), 2.0f / 640.0f * k);
        EXPECT_EQ(f(3220), 2.0f / 480.0f * k);
        EXPECT_EQ(f(3224), 1.0f);
        uint32_t bits;
        std::memcpy(&bits, &block[3228], 4);
        EXPECT_EQ(bits, 0xB3FF8CF1u);
    }
}

TEST_F(GxPipelineTest, PixelAndGeometryBlocks)
{
    GxPixelConstants& p = state->pixel;
    p.tevRegisters[3][3] = -0.5f;
    p.konstColors[2] = GxColor{0, 255, 0, 0};
    p.dstAlpha = 51;
    p.alphaRefs[1] = 255;
    p.indirectMatrices[1] = {{{1, 2, 3}, {4, 5, 6}}, -3};
    p.indirectMatrices[3] = {{{0, 0, 0}, {0, 0, 9}}, 5};
    const float fog[4] = {10, 30, 1, 101};
    std::memcpy(p.fogRange, fog, sizeof(fog));
    p.fogColor[2] = 0.25f;
    std::vector<uint8_t> block(kGxPixelConstantBytes, 0);
    GxPackPixelConstants(block.data(), p);
    std::vector<float> f(kGxPixelConstantBytes / 4);
    std::memcpy(f.data(), block.data(), block.size());
    // Indices count floats: 3 * 4 + 3 = 15 is the last component of register 3. Constant colour 2
    // starts at 16 + 2 * 4 = 24, with its green at 25.
    EXPECT_EQ(f[15], -0.5f);
    EXPECT_EQ(f[16 + 2 * 4 + 1], 1.0f);
    EXPECT_EQ(f[32], 0.2f);
    EXPECT_EQ(f[34], 1.0f);
    // Matrix 1 is packed at the first place: first rows begin at 36 with two to the power of the
    // exponent as fourth float, second rows at 48 with 0 there. Exponent -3 gives 0.125; matrix 3,
    // two places further on, has exponent 5 and gives 32.
    EXPECT_EQ((std::vector<float>(&f[36], &f[40])), (std::vector<float>{1, 2, 3, 0.125f}));
    EXPECT_EQ(f[36 + 8 + 3], 32.0f);
    EXPECT_EQ((std::vector<float>(&f[48], &f[52])), (std::vector<float>{4, 5, 6, 0}));
    EXPECT_EQ(f[48 + 8 + 2], 9.0f);
    // The second and fourth fog values are stored as distances from the first and third: 30 - 10 =
    // 20 and 101 - 1 = 100.
    EXPECT_EQ((std::vector<float>(&f[60], &f[64])), (std::vector<float>{10, 20, 1, 100}));
    EXPECT_EQ(f[66], 0.25f);

    GxVertexConstants& v = state->vertex;
    v.pointSize = 12;
    v.pointTexOffsetMode = 6;
    v.lineWidth = 3;
    v.lineTexOffsetMode = 2;
    struct Case {
        uint32_t primitive;
        float size, scale;
    };
    // Sizes come out divided by 6: point size 12 gives 2 and line width 3 gives 0.5. Offset mode 6
    // gives scale 0 and mode 2 gives 0.125. Lines and line strips share the line settings.
    for (const Case& c : {Case{kGxPoints, 2.0f, 0.0f}, Case{kGxLines, 0.5f, 0.125f}, Case{kGxLineStrip, 0.5f, 0.125f}}) {
        float g[4];
        GxPackGeometryConstants(reinterpret_cast<uint8_t*>(g), v, c.primitive);
        EXPECT_EQ(g[0], 1152.0f);
        EXPECT_EQ(g[1], 480.0f);
        EXPECT_EQ(g[2], c.size);
        EXPECT_EQ(g[3], c.scale);
    }
}

TEST_F(GxPipelineTest, ApplyPostsOnlyWhatChangedAndKeepsLineWidthForTheNextLine)
{
    // The first use applies everything: both programs and both constant blocks. Triangles have no
    // geometry stage, so no geometry constants are posted.
    Primitive();
    EXPECT_EQ(CommandsOf<GxBindVertexProgramCommand>().size(), 1u);
    EXPECT_EQ(CommandsOf<GxVertexConstantsCommand>().size(), 1u);
    EXPECT_EQ(CommandsOf<GxBindPixelProgramCommand>().size(), 1u);
    EXPECT_EQ(CommandsOf<GxPixelConstantsCommand>().size(), 1u);
    EXPECT_EQ(CommandsOf<GxGeometryConstantsCommand>().size(), 0u);
    const GxVertexConstantsCommand* constants = CommandsOf<GxVertexConstantsCommand>()[0];
    // The command points into the vertex ring instead of holding the block; the block starts at a
    // multiple of 32 bytes from the ring's start.
    EXPECT_GE(constants->data, gx->vertexRing.get());
    EXPECT_EQ((constants->data - gx->vertexRing.get()) % 32, 0);
    // A vtable pointer plus one more pointer fill 8 bytes only where pointers take 4, so these
    // sizes hold for a 32-bit target.
    EXPECT_EQ(sizeof(GxBindVertexProgramCommand), 8u);
    EXPECT_EQ(sizeof(GxVertexConstantsCommand), 12u);
    DestroyCommands();

    // A line width set while drawing triangles waits for a line primitive.
    GxSetPrimitiveSize(9, 0);
    // Triangles do not use the line width, so nothing is due yet; the change stays recorded until
    // the line primitive below, where 9 / 6 = 1.5 arrives.
    EXPECT_FALSE(Primitive());
    EXPECT_TRUE(PostedCommands().empty());
    EXPECT_TRUE(Primitive(kGxLines));
    ASSERT_EQ(CommandsOf<GxGeometryConstantsCommand>().size(), 1u);
    float g[4];
    std::memcpy(g, CommandsOf<GxGeometryConstantsCommand>()[0]->data, 16);
    EXPECT_EQ(g[2], 1.5f);
    EXPECT_EQ(CommandsOf<GxVertexConstantsCommand>().size(), 0u);
    // The primitive is part of the vertex key, so lines bind a different program, while the vertex
    // constants are unchanged and not sent again.
    EXPECT_EQ(CommandsOf<GxBindVertexProgramCommand>().size(), 1u);
}

class GxPipelineCacheTest : public GxPipelineTest {
protected:
    // Builds three pipelines (triangles, points, another format) and writes the file.
    std::vector<uint8_t> BuildFile(bool bigEndian)
    {
        // A second call finds its three pipelines already in the table, so files written by two
        // calls differ in byte order alone.
        UseFormat({{9, 1, 1, 4, 0}, {11, 1, 1, 5, 0}});
        Primitive();
        Primitive(kGxPoints);
        UseFormat({{9, 1, 1, 4, 0}, {13, 1, 1, 4, 0}});
        Primitive();
        MemoryStream out(4096);
        out.byteSwap = bigEndian ? 1 : 0;
        EXPECT_TRUE(GxWritePipelineCache(*state, out));
        return std::vector<uint8_t>(out.buffer, out.buffer + out.length);
    }
    // Replays bytes into a fresh state block.
    bool Replay(const std::vector<uint8_t>& bytes, bool bigEndian, GxStateBlock& target)
    {
        for (GxShaderCache* cache : {&target.vertexShaders, &target.geometryShaders, &target.pixelShaders})
            cache->SetDevice(device);
        MemoryStream in(bytes.empty() ? 1 : static_cast<uint32_t>(bytes.size()));
        in.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        // Writing leaves the position at the end, so the stream is rewound; the swap setting
        // concerns the reading that follows.
        in.Seek(0, SeekStart);
        in.byteSwap = bigEndian ? 1 : 0;
        return GxReadPipelineCache(target, in);
    }
};

TEST_F(GxPipelineCacheTest, WriteThenReadRestoresTheTableInEitherByteOrder)
{
    const std::vector<uint8_t> little = BuildFile(false);
    const std::vector<uint8_t> big = BuildFile(true);
    ASSERT_EQ(little.size(), big.size());
    for (bool bigEndian : {false, true}) {
        auto fresh = std::make_unique<GxStateBlock>();
        fresh->ResetPipelineState();
        ASSERT_TRUE(Replay(bigEndian ? big : little, bigEndian, *fresh));
        EXPECT_EQ(fresh->pipelines.Count(), 3u);
        EXPECT_FALSE(fresh->current.vertex);
        // Walks the original table bucket by bucket and looks up each key in the new one. The
        // indices must match too, since the records name their shaders by index.
        for (uint32_t bucket = 0; bucket < GxPipelineTable::kBuckets; ++bucket) {
            for (auto* e = state->pipelines.Head(bucket); e != nullptr; e = e->next) {
                const GxPipelineTable::Entry* found = fresh->pipelines.Find(e->key);
                ASSERT_NE(found, nullptr);
                EXPECT_EQ(found->pipeline.vertex->vertexIndex, e->pipeline.vertex->vertexIndex);
                EXPECT_EQ(found->pipeline.vertex->geometryIndex, e->pipeline.vertex->geometryIndex);
                EXPECT_EQ(found->pipeline.pixel->pixelIndex, e->pipeline.pixel->pixelIndex);
                EXPECT_EQ(found->pipeline.CanDraw(), e->pipeline.CanDraw());
            }
        }
        // Code is found by the hash of the text that made it: nothing compiles again.
        const size_t compiles = CompiledSources().size();
        String text;
        String geometry;
        GenerateVertex(*fresh, state->vertexKey, false, text, geometry);
        // Compile returns an entry index; equal indices and an unchanged compile count show a hit
        // in both caches.
        EXPECT_EQ(fresh->vertexShaders.Compile(text), state->vertexShaders.Compile(text));
        EXPECT_EQ(CompiledSources().size(), compiles);
    }

    // Counts, sizes, hashes and indices are swapped; key bytes are not.
    uint32_t first;
    std::memcpy(&first, little.data(), 4);
    EXPECT_EQ(first, state->vertexShaders.Count());
    std::memcpy(&first, big.data(), 4);
    EXPECT_EQ(first, __builtin_bswap32(state->vertexShaders.Count()));
    // The three pipeline records end the file; each is the key bytes followed by the vertex,
    // geometry and pixel index, 4 bytes each.
    const size_t keyStart = little.size() - 3 * kGxPipelineRecordBytes;
    for (uint32_t r = 0; r < 3; ++r) {
        const size_t at = keyStart + r * kGxPipelineRecordBytes;
        EXPECT_EQ(std::memcmp(&little[at], &big[at], kGxKeyFileBytes), 0);
        for (uint32_t i = 0; i < 3; ++i) {
            uint32_t l, b;
            std::memcpy(&l, &little[at + kGxKeyFileBytes + 4 * i], 4);
            std::memcpy(&b, &big[at + kGxKeyFileBytes + 4 * i], 4);
            EXPECT_EQ(l, __builtin_bswap32(b));
        }
    }
}

TEST_F(GxPipelineCacheTest, EmptyFileAndNoGeometryStageReplay)
{
    auto fresh = std::make_unique<GxStateBlock>();
    fresh->ResetPipelineState();
    EXPECT_TRUE(Replay(std::vector<uint8_t>(16, 0), false, *fresh));
    EXPECT_EQ(fresh->pipelines.Count(), 0u);

    // Only the triangle pipeline: geometry index -1 in the file.
    Primitive();
    MemoryStream out(4096);
    ASSERT_TRUE(GxWritePipelineCache(*state, out));
    std::vector<uint8_t> bytes(out.buffer, out.buffer + out.length);
    int32_t geometry;
    // The last 12 bytes hold the vertex, geometry and pixel index, so the geometry index starts 8
    // bytes before the end.
    std::memcpy(&geometry, &bytes[bytes.size() - 8], 4);
    EXPECT_EQ(geometry, -1);
    ASSERT_TRUE(Replay(bytes, false, *fresh));
    ASSERT_EQ(fresh->pipelines.Count(), 1u);
    const GxPipelineTable::Entry* entry = fresh->pipelines.Find({state->vertexKey, state->pixelKey});
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->pipeline.vertex->geometryCache, nullptr);
    EXPECT_TRUE(entry->pipeline.CanDraw());
}

TEST_F(GxPipelineCacheTest, TruncatedOrHostileFilesStopWithAnEmptyTable)
{
    const std::vector<uint8_t> good = BuildFile(false);
    // Every truncation fails cleanly.
    for (size_t n = 0; n < good.size(); n += (n < 64 ? 1 : 37)) {
        auto fresh = std::make_unique<GxStateBlock>();
        fresh->ResetPipelineState();
        EXPECT_FALSE(Replay(std::vector<uint8_t>(good.begin(), good.begin() + n), false, *fresh)) << n;
        EXPECT_EQ(fresh->pipelines.Count(), 0u) << n;
    }
    struct Hostile {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Overwrites one 32-bit word in a copy of the good file, so each case has a single wrong
    // value.
    auto patched = [&](size_t at, uint32_t value) {
        std::vector<uint8_t> bytes = good;
        std::memcpy(&bytes[at], &value, 4);
        return bytes;
    };
    const size_t record = good.size() - kGxPipelineRecordBytes;
    // Three of the changes hit the last record. The two records before it are intact, yet the
    // table must end up empty, so a failed read keeps none of its pipelines. An index of -1 is
    // accepted for the geometry shader but not for the pixel shader.
    const Hostile cases[] = {
        {"huge entry count", patched(0, 0x7FFFFFFF)},
        {"code size past the end", patched(12, 0x10000000)},
        {"huge pipeline count", patched(good.size() - 3 * kGxPipelineRecordBytes - 4, 0x00FFFFFF)},
        {"vertex index out of range", patched(record + kGxKeyFileBytes, 77)},
        {"negative pixel index", patched(record + kGxKeyFileBytes + 8, 0xFFFFFFFF)},
        {"geometry index out of range", patched(record + kGxKeyFileBytes + 4, 5)},
    };
    for (const Hostile& h : cases) {
        auto fresh = std::make_unique<GxStateBlock>();
        fresh->ResetPipelineState();
        EXPECT_FALSE(Replay(h.bytes, false, *fresh)) << h.what;
        EXPECT_EQ(fresh->pipelines.Count(), 0u) << h.what;
        EXPECT_FALSE(fresh->current.vertex) << h.what;
    }
}

// Runs without the fixture, because it starts and shuts down the emulation itself.
TEST(GxStartEmulation, StartsInOrderAndReplaysTheCacheFile)
{
    static std::vector<std::string> events;
    events.clear();
    RefPtr<MemoryArchive> archive = MemoryArchive::MountNew();
    archive->Add("Shaders/VertexShaderTemplate.hlsl", "v");
    // Three empty shader sections and no pipelines.
    archive->Add("Shaders\\pipeline.win32.cache", std::vector<uint8_t>(16, 0));
    // Runs once during start-up. By then the dirty marks checked here are set and the vertex
    // template is loaded, so a hook may rely on both.
    GxSetStartHook([] {
        events.push_back("hook");
        EXPECT_TRUE(GxState().vertexKey.dirty && GxState().pixelKey.dirty && GxState().vertex.dirty
                    && GxState().vertex.primitiveSizeDirty && GxState().pixel.dirty);
        EXPECT_NE(GxState().templates[GxStageVertex], nullptr);
    });
    GxStartEmulation();
    GxSetStartHook(nullptr);
    EXPECT_EQ(events, std::vector<std::string>{"hook"});
    const std::vector<std::string> opened = archive->Opened();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "Shaders/VertexShaderTemplate.hlsl");
    EXPECT_EQ(opened[1], "Shaders\\pipeline.win32.cache");
    EXPECT_EQ(GxCtx().vertexRingSize, kGxVertexRingBytes);
    EXPECT_EQ(GxState().pipelines.Count(), 0u);
    EXPECT_EQ(GxState().pixelKey.alphaCompare, 63u);
    GxShutdownEmulation();
    FileSystem::Shutdown();
}

} // namespace
