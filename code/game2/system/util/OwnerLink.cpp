#include "game2/system/util/OwnerLink.h"

namespace {

// The list head: never linked itself, so its priority stays negative.
GcNode& Head()
{
    static GcNode head;
    return head;
}

} // namespace

OwnerLink::OwnerLink(void* ownerObject) : owner(ownerObject)
{
    LinkSorted(&Head(), kPriority);
}

void OwnerLink::DestroyAll()
{
    while (GcNode* first = Head().Next())
        delete first;
}

bool OwnerLink::FindByOwner(const void* ownerObject)
{
    for (GcNode* node = Head().Next(); node != nullptr; node = node->Next())
        if (static_cast<OwnerLink*>(node)->owner == ownerObject)
            return true;
    return false;
}
