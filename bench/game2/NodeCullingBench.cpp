// Frustum culling of model nodes, which the draw pass runs for every node of every model each frame:
// 2,000 nodes with bounds (half small ones tested as spheres with a distance limit, half large ones as
// boxes) spread around a camera that turns a little each frame. Static nodes keep their bounds from one
// frame to the next; moved ones (every node's matrix changed each frame) rebuild them first. of_frame is
// the pass's share of a 16.7 ms frame in thread CPU time (under the emulator the figure is several times
// what a player's machine takes).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/FrameBudget.h"
#include "common/ThreadClock.h"
#include "engine/app/DeferredCallQueue.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Lighting.h"
#include "game2/model/Model.h"
#include "game2/model/ViewFrustum.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

constexpr int kNodes = 2000;

Gm2Writer Field()
{
    std::vector<Gm2Writer::Node> nodes;
    for (int i = 0; i < kNodes; ++i) {
        char name[8];
        snprintf(name, sizeof name, "N%04d", i);
        Gm2Writer::Node node = Gm2Node(name);
        const float size = i % 2 == 0 ? 2.0f : 30.0f; // spheres below a half diagonal of 10, boxes above
        node.boxHalf[0] = node.boxHalf[1] = node.boxHalf[2] = size;
        const float angle = float(i) * 2.399963f; // spread all round the camera
        const float distance = 20.0f + float(i % 50) * 20.0f;
        node.translation[0] = std::sin(angle) * distance;
        node.translation[1] = float(i % 7) * 3.0f;
        node.translation[2] = std::cos(angle) * distance;
        node.meshes = {Gm2Writer::Mesh{}};
        nodes.push_back(node);
    }
    Gm2Writer w;
    w.materials = {Gm2Material("M")};
    w.roots = {Gm2Node("ROOT", nodes)};
    return w;
}

void NodeCulling(benchmark::State& state)
{
    const bool moving = state.range(0) != 0;
    DeferredCallQueue deferred;
    Lighting::Init();
    Gm2Image image(Field().Build(false));
    Model* model = Model::CreateFromImage(image.data(), image.size(), 0, true, false, nullptr, 0);
    if (model == nullptr || model->nodesBuilt != uint32_t(kNodes + 1)) {
        state.SkipWithError("the model did not build");
        return;
    }
    model->UpdateMatrices(nullptr, true);
    GcRender.cameraEye = {0.0f, 0.0f, 0.0f};
    bench::ThreadTimer pass;
    int64_t culled = 0;
    float turn = 0.0f;
    for (auto _ : state) {
        turn += 0.01f;
        const float c = std::cos(turn), s = std::sin(turn);
        const Matrix44 view = {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
        ViewFrustum::Build(ViewFrustum::Current(), 1.0f, 4.0f / 3.0f, view, 1.0f, 1000.0f);
        if (moving)
            for (uint32_t i = 1; i < model->nodesBuilt; ++i)
                model->nodes[i].world.m[1][3] += 0.001f;
        pass.Time([&] {
            for (uint32_t i = 1; i < model->nodesBuilt; ++i)
                culled += ModelNode::TestVisible(&model->nodes[i]) ? 1 : 0;
        });
    }
    Model::Release(model);
    ViewFrustum::Reset();
    state.counters["culled_share"] = double(culled) / (double(state.iterations()) * kNodes);
    state.counters["pass_us"] = pass.Seconds() * 1e6 / double(state.iterations());
    state.counters["of_frame"] = pass.Seconds() / double(state.iterations()) / bench::kFrameSeconds;
}
BENCHMARK(NodeCulling)->Arg(0)->Arg(1)->ArgName("moving")->Unit(benchmark::kMicrosecond);

} // namespace
