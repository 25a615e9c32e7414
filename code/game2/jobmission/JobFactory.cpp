/*
 * Keeps a table of one maker per job type and builds jobs from it. A type's maker has to be set
 * before MakeJob can build that type, except for the bare job, which is built here directly.
 */
#include "game2/jobmission/JobFactory.h"

#include <iterator>
#include <new>

#include "engine/core/ServiceCensus.h"
#include "game2/jobmission/JobGame.h"
#include "game2/system/util/TypedMakers.h"

namespace {

using Makers = TypedMakers<JobMaker, kJobTypes, int32_t(std::size(kJobTypes))>;

// One census line per job type, so that each mini-game shows as installed once it registers.
const CensusEntry g_censusKinds[] = {
    {"JobMaker.1", Makers::Installed<0>}, {"JobMaker.2", Makers::Installed<1>}, {"JobMaker.3", Makers::Installed<2>},
    {"JobMaker.4", Makers::Installed<3>}, {"JobMaker.5", Makers::Installed<4>}, {"JobMaker.6", Makers::Installed<5>},
    {"JobMaker.7", Makers::Installed<6>}, {"JobMaker.8", Makers::Installed<7>}, {"JobMaker.9", Makers::Installed<8>},
};
// A type added to kJobTypes without its census line stops the build here.
static_assert(std::size(g_censusKinds) == std::size(kJobTypes));

} // namespace

bool SetJobMaker(int32_t type, JobMaker maker)
{
    return Makers::Set(type, maker);
}

JobMaker GetJobMaker(int32_t type)
{
    return Makers::Get(type);
}

JobGame* MakeJob(int32_t type)
{
    // Type 90 is not in kJobTypes, so it is handled before the lookup.
    if (type == kBareJobType)
        return new (std::nothrow) BareJob();
    const JobMaker maker = GetJobMaker(type);
    return maker != nullptr ? maker() : nullptr;
}
