#include "game2/jobmission/JobFactory.h"

#include <iterator>
#include <new>

#include "engine/core/ServiceCensus.h"
#include "game2/jobmission/JobGame.h"

namespace {

constexpr int32_t kTypeCount = int32_t(std::size(kJobTypes));

JobMaker g_makers[kTypeCount] = {};

int32_t IndexOfType(int32_t type)
{
    for (int32_t i = 0; i < kTypeCount; ++i)
        if (kJobTypes[i] == type)
            return i;
    return -1;
}

template <int32_t Index>
bool MakerInstalled()
{
    return g_makers[Index] != nullptr;
}

// One census line per job type, so that each mini-game shows as installed once it registers.
const CensusEntry g_censusKinds[] = {
    {"JobMaker.1", MakerInstalled<0>}, {"JobMaker.2", MakerInstalled<1>}, {"JobMaker.3", MakerInstalled<2>},
    {"JobMaker.4", MakerInstalled<3>}, {"JobMaker.5", MakerInstalled<4>}, {"JobMaker.6", MakerInstalled<5>},
    {"JobMaker.7", MakerInstalled<6>}, {"JobMaker.8", MakerInstalled<7>}, {"JobMaker.9", MakerInstalled<8>},
};
static_assert(std::size(g_censusKinds) == std::size(kJobTypes));

} // namespace

bool SetJobMaker(int32_t type, JobMaker maker)
{
    const int32_t index = IndexOfType(type);
    if (index < 0)
        return false;
    g_makers[index] = maker;
    return true;
}

JobMaker GetJobMaker(int32_t type)
{
    const int32_t index = IndexOfType(type);
    return index >= 0 ? g_makers[index] : nullptr;
}

JobGame* MakeJob(int32_t type)
{
    if (type == kBareJobType)
        return new (std::nothrow) BareJob();
    const JobMaker maker = GetJobMaker(type);
    return maker != nullptr ? maker() : nullptr;
}
