// A character's skin matrices each frame (Model::UpdateSkinMatrices): a 64-bone skeleton (four chains of
// sixteen) and one skin node whose binding has a group per bone, each group weighted over the bone and
// its parent (0.7 and 0.3), as a body's skin blends across its joints. Beside it in the same iterations,
// both in thread CPU time: the node matrices of the same model (UpdateMatrices), which every character
// pays whether skinned or not; skin_of_matrices is the skinning's cost as a share of those.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/FrameBudget.h"
#include "common/ThreadClock.h"
#include "engine/app/DeferredCallQueue.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "libsrc2/ravav/geom/SinTable.h"

namespace {

constexpr int kSkinChains = 4;
constexpr int kSkinChainLength = 16;

std::string BoneName(int chain, int link)
{
    return std::string("B") + char('A' + chain) + char('0' + link / 10) + char('0' + link % 10);
}

Gm2Writer SkinnedCharacter()
{
    Gm2Writer writer;
    std::vector<Gm2Writer::Node> roots;
    for (int c = 0; c < kSkinChains; ++c) {
        Gm2Writer::Node node;
        for (int link = kSkinChainLength - 1; link >= 0; --link) {
            Gm2Writer::Node parent = link == kSkinChainLength - 1 ? Gm2Node(BoneName(c, link).c_str())
                                                                  : Gm2Node(BoneName(c, link).c_str(), {node});
            parent.translation[1] = 1.0f;
            parent.rotation[2] = 0.05f * float(link);
            node = parent;
        }
        roots.push_back(node);
    }
    Gm2Writer::Node skin = Gm2Node("SKIN");
    std::vector<std::vector<Gm2Writer::Bone>> groups;
    for (int c = 0; c < kSkinChains; ++c)
        for (int link = 0; link < kSkinChainLength; ++link)
            groups.push_back({{BoneName(c, link), 0.7f}, {BoneName(c, link == 0 ? 0 : link - 1), 0.3f}});
    skin.bindings = {groups};
    roots.push_back(skin);
    writer.roots = roots;
    return writer;
}

void CharacterSkinMatrices(benchmark::State& state)
{
    BuildSinTable();
    DeferredCallQueue deferred;
    Gm2Image image(SkinnedCharacter().Build(false));
    Model* model = Model::CreateFromImage(image.data(), image.size(), 4, true, false, nullptr, 0);
    ModelNode* skin = model != nullptr ? model->FindNodeByName("SKIN") : nullptr;
    bool bound = skin != nullptr && skin->bindingCount == 1 && model->firstBoundNode != nullptr &&
                 skin->bindings[0].groupCount == uint32_t(kSkinChains * kSkinChainLength);
    for (uint32_t g = 0; bound && g < skin->bindings[0].groupCount; ++g) {
        const ModelBindingGroup& group = skin->bindings[0].groups[g];
        bound = group.entryCount == 2 && group.entries[0].bone != nullptr && group.entries[1].bone != nullptr;
    }
    if (!bound) {
        Model::Release(model);
        state.SkipWithError("the skin did not bind to the skeleton");
        return;
    }
    bench::ThreadTimer matrices, skinning;
    for (auto _ : state) {
        matrices.Time([&] { model->UpdateMatrices(nullptr, true); });
        skinning.Time([&] { model->UpdateSkinMatrices(); });
        benchmark::DoNotOptimize(skin->bindings[0].groups[0].skinMatrix);
    }
    Model::Release(model);
    const double perFrame = skinning.Seconds() / double(state.iterations());
    state.counters["groups"] = kSkinChains * kSkinChainLength;
    state.counters["skin_us"] = perFrame * 1e6;
    state.counters["matrices_us"] = matrices.Seconds() * 1e6 / double(state.iterations());
    state.counters["skin_of_matrices"] = skinning.Seconds() / matrices.Seconds();
    state.counters["share_of_frame_16"] = 16.0 * perFrame / bench::kFrameSeconds;
}
BENCHMARK(CharacterSkinMatrices)->Unit(benchmark::kMicrosecond);

} // namespace
