#include "game2/system/ui/InterfaceLayout.h"

namespace {

InterfaceLayout* installed = nullptr;

} // namespace

InterfaceLayout* GetInterfaceLayout()
{
    return installed;
}

void SetInterfaceLayout(InterfaceLayout* layout)
{
    installed = layout;
}
