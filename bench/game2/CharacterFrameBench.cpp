// A character's per-frame model work: the motion step (UpdateMotion) and the node matrices
// (UpdateMatrices) of a 64-node skeleton playing one motion, or two in two slots whose layer weights total
// 2.0, which is the case the node mixing reports on twice per node per frame. The report cost is measured
// beside: the same frame with a log observer set (every report formatted, as before reports were skipped
// without one) against none, both halves in thread CPU time in the same iterations.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/ThreadClock.h"
#include "console/os/OsReport.h"
#include "engine/app/DeferredCallQueue.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "support/game2/LoadedMotion.h"

namespace {

constexpr int kSkeletonChains = 4;
constexpr int kSkeletonChainLength = 16; // 4 x 16 = 64 nodes

std::string NodeName(int chain, int link)
{
    return std::string("C") + char('A' + chain) + char('0' + link / 10) + char('0' + link % 10);
}

template <typename T>
std::vector<T> ByKey(std::vector<T> items)
{
    std::sort(items.begin(), items.end(),
              [](const T& a, const T& b) { return PackNodeName(a.name.c_str()) < PackNodeName(b.name.c_str()); });
    return items;
}

// Four chains of sixteen nodes under the model root, like a body's spine and limbs.
Gm2Writer Skeleton()
{
    std::vector<Gm2Writer::Node> chains;
    for (int c = 0; c < kSkeletonChains; ++c) {
        Gm2Writer::Node node = Gm2Node(NodeName(c, kSkeletonChainLength - 1).c_str());
        for (int link = kSkeletonChainLength - 2; link >= 0; --link) {
            Gm2Writer::Node parent = Gm2Node(NodeName(c, link).c_str(), {node});
            parent.translation[1] = 1.0f;
            node = parent;
        }
        chains.push_back(node);
    }
    Gm2Writer w;
    w.roots = ByKey(chains);
    return w;
}

Ga2Writer::List Ramp(uint16_t channel, float from, float to, float length)
{
    return Ga2Writer::List{channel, {KeyBlock(kKeyLinear, 0, 2, {from, length, to, length})}};
}

// Every node keyed: a translation and three rotations ramping over a looping second.
Ga2Writer SkeletonMotion(float phase)
{
    std::vector<Ga2Writer::Track> chains;
    for (int c = 0; c < kSkeletonChains; ++c) {
        Ga2Writer::Track track;
        for (int link = kSkeletonChainLength - 1; link >= 0; --link) {
            Ga2Writer::Track parent =
                KeyedTrack(NodeName(c, link), {Ramp(1, 1.0f, 1.0f + phase, 60), Ramp(3, 0, 0.5f + phase, 60),
                                               Ramp(4, phase, 0.3f, 60), Ramp(5, 0.1f, phase, 60)},
                           6000);
            parent.table.flags = 1; // loops
            if (link != kSkeletonChainLength - 1)
                parent.children = {track};
            track = parent;
        }
        chains.push_back(track);
    }
    Ga2Writer w;
    w.roots = ByKey(chains);
    return w;
}

class Character {
public:
    explicit Character(int slots) : image(Skeleton().Build(false))
    {
        BuildSinTable();
        model = Model::CreateFromImage(image.data(), image.size(), 4, true, false, nullptr, 0);
        for (int k = 0; model != nullptr && k < slots; ++k) {
            motions.push_back(std::make_unique<LoadedMotion>(SkeletonMotion(0.25f * float(k))));
            bound = model->PlayMotion(1.0f, motions.back()->motion, k, true) && model->SetMotionFrame(k, 0.0f, false) &&
                    bound;
        }
        this->slots = slots;
    }
    ~Character() { Model::Release(model); }

    // Built, and every node posed by every playing slot.
    bool Valid() const
    {
        if (model == nullptr || !bound || model->nodesBuilt != uint32_t(kSkeletonChains * kSkeletonChainLength))
            return false;
        for (int32_t k = 0; k < slots; ++k)
            if (!model->IsMotionPlaying(k))
                return false;
        for (uint32_t i = 0; i < model->nodesBuilt; ++i)
            if (model->nodes[i].activeSlotCount != slots)
                return false;
        return true;
    }
    void Frame()
    {
        model->UpdateMotion(-1.0f, nullptr);
        model->UpdateMatrices(nullptr, false);
        benchmark::DoNotOptimize(model->nodes);
    }

private:
    DeferredCallQueue deferred;
    Gm2Image image;
    std::vector<std::unique_ptr<LoadedMotion>> motions;
    Model* model = nullptr;
    bool bound = true;
    int32_t slots = 0;
};

void CharacterMotionAndMatrices(benchmark::State& state)
{
    Character character(int(state.range(0)));
    if (!character.Valid()) {
        state.SkipWithError("the character did not build");
        return;
    }
    for (auto _ : state)
        character.Frame();
    state.counters["nodes"] = kSkeletonChains * kSkeletonChainLength;
}
BENCHMARK(CharacterMotionAndMatrices)->Arg(1)->Arg(2)->ArgName("slots")->Unit(benchmark::kMicrosecond);

// Two slots: the frame with reports formatted for an observer (the old cost) against the frame without
// one. after_of_before is the share of the old frame time the frame takes now.
void CharacterFrameReportCost(benchmark::State& state)
{
    Character character(2);
    if (!character.Valid()) {
        state.SkipWithError("the character did not build");
        return;
    }
    static uint32_t reports;
    bench::ThreadTimer before, after;
    for (auto _ : state) {
        reports = 0;
        OsSetLogObserver([](const char*) { ++reports; });
        before.Time([&] { character.Frame(); });
        OsSetLogObserver(nullptr);
        after.Time([&] { character.Frame(); });
    }
    state.counters["reports_per_frame"] = double(reports);
    state.counters["before_us"] = before.Seconds() * 1e6 / double(state.iterations());
    state.counters["after_us"] = after.Seconds() * 1e6 / double(state.iterations());
    state.counters["after_of_before"] = after.Seconds() / before.Seconds();
}
BENCHMARK(CharacterFrameReportCost)->Unit(benchmark::kMicrosecond);

} // namespace
