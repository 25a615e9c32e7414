// A character's draw each frame (Model::Draw, then the deferred lists flushed) over the render layer
// started as the game's init starts it on the null video mode: a 64-node skeleton (four chains of sixteen)
// with one textured mesh on every node, in front of the camera. The figure is the model's own side of the
// draw: the node walk and its culling, the matrix loads, the material and texture state, the deferred
// lists, up to each display list handed to the emulation. Without a device no display-list drawer is
// started, so the emulation's conversion of the lists into its batch is not in it (the graphics
// emulation's own benchmarks time that side). lists_per_draw counts the display lists handed over in one
// draw (from the emulation's call observer, outside the timed frames), so a draw that culled everything
// cannot pass for a fast one. The budget beside it: one character's share of a 16.7 ms frame, and a cast
// of 16 characters' share.
//
// CharacterModelDrawConverted adds the emulation's side: every node's mesh holds a triangle strip of
// kStripVertices indexed vertices, and a display-list drawer is installed whose pipeline side is the
// emulation's own (the pipeline key, the vertex layout and its big-endian converters, the state block's
// arrays), so each list is parsed and its vertices converted into the drawer's ring as an uncached call
// does every frame (a skinned or morphing mesh, or any list the cache does not hold). Only what needs a
// device is left out: the posts of the draws are counted, not sent, and the vertex program, which has no
// input layout without a device, is taken as drawable.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "common/FrameBudget.h"
#include "common/ThreadClock.h"
#include "engine/GxBenchShaders.h"
#include "console/gx/GxContext.h"
#include "console/gx/GxDisplayList.h"
#include "console/gx/GxPipeline.h"
#include "console/gx/GxShaderCache.h"
#include "console/gx/GxStateBlock.h"
#include "console/gx/GxPipelineSelection.h"
#include "console/gx/GxTexObject.h"
#include "engine/app/DeferredCallQueue.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Lighting.h"
#include "game2/model/Model.h"
#include "game2/model/ModelDrawList.h"
#include "game2/model/ModelDrawState.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "libsrc2/ravav/render/GcStateCache.h"
#include "support/engine/GxCallRecorder.h"
#include "support/engine/MemoryArchive.h"

namespace {

constexpr int kCharacterChains = 4;
constexpr int kCharacterChainLength = 16;
constexpr uint16_t kStripVertices = 48;
// A rigid mesh's console vertex: position index (16-bit), normal (3 bytes), one texture coordinate pair.
constexpr uint32_t kConsoleVertexBytes = 9;

// A node's positions (a zig-zag ribbon) and the block that draws them as one triangle strip, in the
// model's block form: a no-operation byte, the command (strip, the model's vertex format 1), the count,
// the vertices.
void AddStrip(Gm2Writer::Node& node)
{
    for (uint16_t v = 0; v < kStripVertices; ++v) {
        node.positions.push_back(float(v % 2));
        node.positions.push_back(float(v / 2) * 0.05f);
        node.positions.push_back(0.0f);
    }
    Bytes payload = {0, uint8_t(kGxTriangleStrip | 1), uint8_t(kStripVertices >> 8), uint8_t(kStripVertices)};
    for (uint16_t v = 0; v < kStripVertices; ++v) {
        const uint8_t vertex[kConsoleVertexBytes] = {uint8_t(v >> 8), uint8_t(v), 0, 64, 0,
                                                     0, uint8_t(v % 2 * 4), 0, uint8_t(v / 2)};
        payload.insert(payload.end(), vertex, vertex + kConsoleVertexBytes);
    }
    payload.resize((payload.size() + 31) / 32 * 32, 0);
    Gm2Writer::Mesh& mesh = node.meshes.front();
    mesh.positionCount = kStripVertices;
    mesh.blocks = {uint32_t(payload.size())};
    mesh.payloads = {payload};
}

Gm2Writer CharacterWriter(bool strips)
{
    Gm2Writer writer;
    writer.textures.push_back({"SKIN"});
    writer.textures.back().format = 4;
    Gm2Writer::Material material = Gm2Material("MAT");
    Gm2Writer::Layer layer;
    layer.texture = 0;
    material.layers = {layer};
    writer.materials = {material};
    std::vector<Gm2Writer::Node> chains;
    for (int c = 0; c < kCharacterChains; ++c) {
        Gm2Writer::Node node;
        for (int link = kCharacterChainLength - 1; link >= 0; --link) {
            const std::string name = std::string("C") + char('A' + c) + char('0' + link / 10) + char('0' + link % 10);
            Gm2Writer::Node parent =
                link == kCharacterChainLength - 1 ? Gm2Node(name.c_str()) : Gm2Node(name.c_str(), {node});
            parent.translation[0] = link == 0 ? float(c) * 2.0f - 3.0f : 0.0f;
            parent.translation[1] = link == 0 ? 0.0f : 1.0f;
            parent.meshes = {Gm2Writer::Mesh{}};
            if (strips)
                AddStrip(parent);
            node = parent;
        }
        chains.push_back(node);
    }
    writer.roots = {Gm2Node("ROOT", chains)};
    return writer;
}

class DrawnCharacter {
public:
    explicit DrawnCharacter(bool strips = false) : image(CharacterWriter(strips).Build(false))
    {
        BuildSinTable();
        archive = MemoryArchive::MountNew();
        GcCache = GcStateCache{};
        GcRenderInit(nullptr);
        // As the game runs once the model lighting has cleared the start-up's forcing.
        GcCache.force = 0;
        Lighting::Init();
        ModelDraw = ModelDrawState{};
        texture = RefPtr<GxTexObject>(new GxTexObject());
        texture->identity = 100;
        const Vec3 eye = {0.0f, 8.0f, 40.0f}, target = {0.0f, 8.0f, 0.0f};
        GcSetCamera(&eye, &target, nullptr);
        model = Model::CreateFromImage(image.data(), image.size(), 0, true, false, nullptr, 0);
        if (model == nullptr)
            return;
        for (uint32_t t = 0; t < model->textureCount; ++t)
            model->textures[t].entry.textureObject = texture.Get();
        model->UpdateMatrices(nullptr, true);
    }
    ~DrawnCharacter()
    {
        Model::Release(model);
        ModelDraw = ModelDrawState{};
        GxShutdownEmulation();
        FileSystem::Shutdown();
    }
    bool Built() const
    {
        return model != nullptr && model->nodesBuilt == uint32_t(kCharacterChains * kCharacterChainLength + 1);
    }

    void Frame()
    {
        model->Draw(false, false, nullptr);
        ModelDrawList::Flush(ModelDrawList::kList1 | ModelDrawList::kList2, false, false);
    }
    // The display lists one frame hands the emulation.
    size_t ListsPerFrame()
    {
        GxCallRecorder recorder;
        Frame();
        return recorder.calls.size();
    }

private:
    DeferredCallQueue deferred;
    Gm2Image image;
    RefPtr<MemoryArchive> archive;
    RefPtr<GxTexObject> texture;
    Model* model = nullptr;
};

void CharacterModelDraw(benchmark::State& state)
{
    DrawnCharacter character;
    if (!character.Built()) {
        state.SkipWithError("the character did not build");
        return;
    }
    const size_t lists = character.ListsPerFrame();
    if (lists < size_t(kCharacterChains * kCharacterChainLength)) {
        state.SkipWithError("the draw did not hand every node's mesh to the emulation");
        return;
    }
    bench::ThreadTimer timer;
    for (auto _ : state)
        timer.Time([&] { character.Frame(); });
    const double perFrame = timer.Seconds() / double(state.iterations());
    state.counters["lists_per_draw"] = double(lists);
    state.counters["us_per_draw"] = perFrame * 1e6;
    state.counters["share_of_frame"] = perFrame / bench::kFrameSeconds;
    state.counters["share_of_frame_16"] = 16.0 * perFrame / bench::kFrameSeconds;
}
BENCHMARK(CharacterModelDraw)->Unit(benchmark::kMicrosecond);

// The emulation's pipeline side with a ring of its own and counted posts (see the file's comment).
class ConvertingDrawer final : public GxDisplayListPipelineDrawer {
public:
    ConvertingDrawer() : ring(1 << 20) {}
    void FlushBatch() override {}
    void PostRenderStateIfChanged() override {}
    const GxVertexLayout* CurrentLayout() override
    {
        const GxPipeline& current = GxState().current;
        return current.vertex && current.vertex->layout.HasConverters() ? &current.vertex->layout : nullptr;
    }
    uint8_t* ReserveRing(uint32_t size, uint32_t) override { return size <= ring.size() ? ring.data() : nullptr; }
    void PostCachedDraw(GxDisplayList* list, uint32_t) override
    {
        list->busy.store(0);
        ++cachedDraws;
    }
    void PostUncachedDraw(const uint8_t* block, const GxDisplayListParse& parse, uint32_t) override
    {
        benchmark::DoNotOptimize(block);
        ++draws;
        vertices += parse.vertexCount;
        indices += parse.indexCount;
    }

    std::vector<uint8_t> ring;
    uint64_t draws = 0, cachedDraws = 0, vertices = 0, indices = 0;
};

void CharacterModelDrawConverted(benchmark::State& state)
{
    GxShaderCache::SetCompiler(CopyCompile);
    GxSetShaderGenerators(Generate, GeneratePixel);
    ConvertingDrawer drawer;
    {
        DrawnCharacter character(true);
        GxSetDisplayListDrawer(&drawer);
        if (!character.Built()) {
            state.SkipWithError("the character did not build");
        } else {
            character.Frame();
            const uint64_t drawsPerFrame = drawer.draws;
            const uint64_t verticesPerFrame = drawer.vertices;
            // Every node's strip parsed and converted: one draw of 48 vertices (46 triangles) per mesh.
            if (drawsPerFrame != uint64_t(kCharacterChains * kCharacterChainLength) ||
                verticesPerFrame != drawsPerFrame * kStripVertices || drawer.indices != drawsPerFrame * 3 * (kStripVertices - 2)) {
                state.SkipWithError("the draw did not convert every node's strip");
            } else {
                bench::ThreadTimer timer;
                for (auto _ : state)
                    timer.Time([&] { character.Frame(); });
                const double perFrame = timer.Seconds() / double(state.iterations());
                state.counters["draws_per_frame"] = double(drawsPerFrame);
                state.counters["vertices_per_frame"] = double(verticesPerFrame);
                state.counters["us_per_draw"] = perFrame * 1e6;
                state.counters["share_of_frame"] = perFrame / bench::kFrameSeconds;
                state.counters["share_of_frame_16"] = 16.0 * perFrame / bench::kFrameSeconds;
            }
        }
        GxSetDisplayListDrawer(nullptr);
    }
    GxSetShaderGenerators(nullptr, nullptr);
    GxShaderCache::SetCompiler(nullptr);
}
BENCHMARK(CharacterModelDrawConverted)->Unit(benchmark::kMicrosecond);

} // namespace
