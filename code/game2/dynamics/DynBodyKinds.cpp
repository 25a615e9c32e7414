/*
 * Gives the dynamics factory one maker function for each body class listed here, under the number
 * the class carries as kKind. The makers are all instances of one template, so a class needs a
 * default constructor and DynObject as a base to be registered this way.
 */
#include "game2/dynamics/DynBodyKinds.h"

#include <new>

#include "game2/dynamics/DynAimBody.h"
#include "game2/dynamics/DynControllerKinds.h"
#include "game2/dynamics/DynLimbIkBody.h"
#include "game2/dynamics/DynLookAtBody.h"
#include "game2/dynamics/DynSwayManager.h"
#include "game2/dynamics/DynTiltBody.h"
#include "game2/dynamics/DynTurnBody.h"
#include "game2/dynamics/DynamicsFactory.h"

namespace {

template <typename Body>
DynObject* Make()
{
    // Yields null instead of throwing when memory runs out.
    return new (std::nothrow) Body();
}

} // namespace

void RegisterDynBodyKinds()
{
    SetDynObjectMaker(DynLimbIkBody::kKind, Make<DynLimbIkBody>);
    SetDynObjectMaker(DynLookAtBody::kKind, Make<DynLookAtBody>);
    SetDynObjectMaker(DynTurnBody::kKind, Make<DynTurnBody>);
    SetDynObjectMaker(DynTiltBody::kKind, Make<DynTiltBody>);
    SetDynObjectMaker(DynAimBody::kKind, Make<DynAimBody>);
    SetDynObjectMaker(DynSwayManager::kKind, Make<DynSwayManager>);
    SetDynObjectMaker(DynControllerChain::kKind, Make<DynControllerChain>);
    SetDynObjectMaker(DynControllerSheet::kKind, Make<DynControllerSheet>);
}
