/*
 * Follows base links from one record until it meets the target or null.
 */
#include "mw/ut/RuntimeTypeInfo.h"

namespace mw::ut {

bool RuntimeTypeIsDerived(const RuntimeTypeInfo* type, const RuntimeTypeInfo* target)
{
    for (; type != nullptr; type = type->base)
        if (type == target)
            return true;
    return false;
}

} // namespace mw::ut
