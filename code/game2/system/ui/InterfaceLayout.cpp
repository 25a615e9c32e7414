/*
 * Keeps one pointer to the interface code's layout object; it doesn't own the object, and callers
 * must handle null.
 */
#include "game2/system/ui/InterfaceLayout.h"

#include "engine/core/ServiceCensus.h"

namespace {

InterfaceLayout* installed = nullptr;
const CensusEntry g_census("InterfaceLayout", [] { return installed != nullptr; });

} // namespace

InterfaceLayout* GetInterfaceLayout()
{
    return installed;
}

void SetInterfaceLayout(InterfaceLayout* layout)
{
    installed = layout;
}
