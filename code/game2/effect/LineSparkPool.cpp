#include "game2/effect/LineSparkPool.h"

#include "engine/core/ServiceCensus.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

class NoLineSparkPools final : public LineSparkPools {
public:
    Task* Create(int32_t) override { return nullptr; }
    void Emit(Task*, float, const Vec3&, const Vec3&) override {}
};

constinit ServiceSlot<LineSparkPools, NoLineSparkPools> g_pools;
const CensusEntry g_census[] = {{"LineSparkPools", [] { return g_pools.Installed(); }}};

} // namespace

LineSparkPools& GetLineSparkPools()
{
    return g_pools.Get();
}

void SetLineSparkPools(LineSparkPools* pools)
{
    g_pools.Set(pools);
}
