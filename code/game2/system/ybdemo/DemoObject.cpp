#include "game2/system/ybdemo/DemoObject.h"

#include <cstring>

GcNode& DemoObject::ObjectList()
{
    static GcNode head;
    return head;
}

DemoObject* DemoObject::First()
{
    return static_cast<DemoObject*>(ObjectList().Next());
}

DemoObject* DemoObject::NextObject() const
{
    return static_cast<DemoObject*>(Next());
}

DemoObject::DemoObject(const char* objectName, int32_t objectKind, int32_t priority) : kind(objectKind)
{
    if (objectName != nullptr)
        std::strncpy(name, objectName, sizeof name - 1);
    // The list's own insertion goes before equal priorities; starting the walk from the last node of this
    // priority or lower keeps equal priorities in creation order instead.
    GcNode* after = &ObjectList();
    while (after->Next() != nullptr && after->Next()->Priority() <= priority)
        after = after->Next();
    LinkSorted(after, priority);
}
