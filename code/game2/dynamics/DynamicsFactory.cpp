#include "game2/dynamics/DynamicsFactory.h"

#include <iterator>

#include "engine/core/ServiceCensus.h"
#include "game2/dynamics/DynBodyKinds.h"

namespace {

constexpr int32_t kTypeCount = int32_t(std::size(kDynObjectTypes));

DynObjectMaker g_makers[kTypeCount] = {};

int32_t IndexOfType(int32_t type)
{
    for (int32_t i = 0; i < kTypeCount; ++i)
        if (kDynObjectTypes[i] == type)
            return i;
    return -1;
}

template <int32_t Index>
bool MakerInstalled()
{
    return g_makers[Index] != nullptr;
}

// One census line per object kind, so that each kind's owner shows as installed once it registers.
const CensusEntry g_censusKinds[] = {
    {"DynamicsKind.1", MakerInstalled<0>},   {"DynamicsKind.2", MakerInstalled<1>},
    {"DynamicsKind.3", MakerInstalled<2>},   {"DynamicsKind.4", MakerInstalled<3>},
    {"DynamicsKind.6", MakerInstalled<4>},   {"DynamicsKind.8", MakerInstalled<5>},
    {"DynamicsKind.100", MakerInstalled<6>}, {"DynamicsKind.101", MakerInstalled<7>},
};
static_assert(std::size(g_censusKinds) == std::size(kDynObjectTypes));

class Factory final : public BodyDynamics {
public:
    DynObject* MakeController(int32_t kind) override
    {
        const DynObjectMaker maker = GetDynObjectMaker(kind);
        return maker != nullptr ? maker() : nullptr;
    }
};

} // namespace

bool SetDynObjectMaker(int32_t type, DynObjectMaker maker)
{
    const int32_t index = IndexOfType(type);
    if (index < 0)
        return false;
    g_makers[index] = maker;
    return true;
}

DynObjectMaker GetDynObjectMaker(int32_t type)
{
    const int32_t index = IndexOfType(type);
    return index >= 0 ? g_makers[index] : nullptr;
}

BodyDynamics& ProgramBodyDynamics()
{
    static Factory factory;
    return factory;
}

void InstallDynamics()
{
    RegisterDynBodyKinds();
    SetBodyDynamics(&ProgramBodyDynamics());
}
