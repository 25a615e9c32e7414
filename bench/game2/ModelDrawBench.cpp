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
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "common/ThreadClock.h"
#include "console/gx/GxContext.h"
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

constexpr int kChains = 4;
constexpr int kChainLength = 16;
constexpr double kFrameSeconds = 1.0 / 60.0;

Gm2Writer CharacterWriter()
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
    for (int c = 0; c < kChains; ++c) {
        Gm2Writer::Node node;
        for (int link = kChainLength - 1; link >= 0; --link) {
            const std::string name = std::string("C") + char('A' + c) + char('0' + link / 10) + char('0' + link % 10);
            Gm2Writer::Node parent = link == kChainLength - 1 ? Gm2Node(name.c_str()) : Gm2Node(name.c_str(), {node});
            parent.translation[0] = link == 0 ? float(c) * 2.0f - 3.0f : 0.0f;
            parent.translation[1] = link == 0 ? 0.0f : 1.0f;
            parent.meshes = {Gm2Writer::Mesh{}};
            node = parent;
        }
        chains.push_back(node);
    }
    writer.roots = {Gm2Node("ROOT", chains)};
    return writer;
}

class DrawnCharacter {
public:
    DrawnCharacter() : image(CharacterWriter().Build(false))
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
    bool Built() const { return model != nullptr && model->nodesBuilt == uint32_t(kChains * kChainLength + 1); }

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
    if (lists < size_t(kChains * kChainLength)) {
        state.SkipWithError("the draw did not hand every node's mesh to the emulation");
        return;
    }
    bench::ThreadTimer timer;
    for (auto _ : state)
        timer.Time([&] { character.Frame(); });
    const double perFrame = timer.Seconds() / double(state.iterations());
    state.counters["lists_per_draw"] = double(lists);
    state.counters["us_per_draw"] = perFrame * 1e6;
    state.counters["share_of_frame"] = perFrame / kFrameSeconds;
    state.counters["share_of_frame_16"] = 16.0 * perFrame / kFrameSeconds;
}
BENCHMARK(CharacterModelDraw)->Unit(benchmark::kMicrosecond);

} // namespace
