/*
 * Connects a table type number to the maker function registered for it and offers the result to
 * the controller sets as their body dynamics. InstallDynamics registers the makers and then
 * installs the single factory, whose MakeController looks the maker up on each call.
 */
#include "game2/dynamics/DynamicsFactory.h"

#include <iterator>

#include "engine/core/ServiceCensus.h"
#include "game2/dynamics/DynBodyKinds.h"
#include "game2/system/util/TypedMakers.h"

namespace {

using Makers = TypedMakers<DynObjectMaker, kDynObjectTypes, int32_t(std::size(kDynObjectTypes))>;

// One census line per object kind, so that each kind's owner shows as installed once it registers.
const CensusEntry g_censusKinds[] = {
    {"DynamicsKind.1", Makers::Installed<0>},   {"DynamicsKind.2", Makers::Installed<1>},
    {"DynamicsKind.3", Makers::Installed<2>},   {"DynamicsKind.4", Makers::Installed<3>},
    {"DynamicsKind.6", Makers::Installed<4>},   {"DynamicsKind.8", Makers::Installed<5>},
    {"DynamicsKind.100", Makers::Installed<6>}, {"DynamicsKind.101", Makers::Installed<7>},
};
// Installed takes a position in kDynObjectTypes, not a type number: type 6 is position 4. A type
// added there needs its census line at the same position.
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
    return Makers::Set(type, maker);
}

DynObjectMaker GetDynObjectMaker(int32_t type)
{
    return Makers::Get(type);
}

BodyDynamics& ProgramBodyDynamics()
{
    // Built on the first call and the same object afterwards, so its address can be handed out.
    static Factory factory;
    return factory;
}

void InstallDynamics()
{
    RegisterDynBodyKinds();
    SetBodyDynamics(&ProgramBodyDynamics());
}
