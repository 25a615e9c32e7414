// The player's lock-on search, which runs every frame the lock button is held: one pass over a crowded
// actor list (1000 grunts spread around the player, no stage walls) choosing a target and marking.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"
#include "support/game2/RecordingActor.h"

namespace {

void BM_LockOnSearchOverAThousandGrunts(benchmark::State& state)
{
    auto manager = std::make_unique<ActorManager>();
    ActorManager::Install(manager.get());
    {
        Player player;
        manager->player = &player;
        player.controlOn = 1;
        player.PlaceAimDummy();
        std::vector<std::unique_ptr<RecordingActor>> grunts;
        for (int32_t i = 0; i < 1000; ++i) {
            grunts.push_back(std::make_unique<RecordingActor>("ZAK", 3));
            grunts.back()->position = {float(i % 40) * 10.0f - 200.0f, 0.0f, float(i / 40) * 16.0f - 200.0f};
            grunts.back()->life = 1.0f;
        }
        for (auto _ : state) {
            player.lockTarget = nullptr;
            player.SearchLockOnTarget(true);
            benchmark::DoNotOptimize(player.lockTarget);
        }
        state.SetItemsProcessed(int64_t(state.iterations()) * 1000);
        manager->player = nullptr;
    }
    ActorManager::Install(nullptr);
}
BENCHMARK(BM_LockOnSearchOverAThousandGrunts);

} // namespace
