#include "game2/system/script/ProximityObjects.h"

#include "game2/system/script/ScriptWorldLink.h"

GcNode& ProximityObjectList()
{
    // Never destroyed: the head would delete the objects at process exit, after their owners.
    static GcNode* head = new GcNode;
    return *head;
}

void UpdateProximityObjects()
{
    ScriptWorldLink* world = GetScriptWorldLink();
    Vec3 player{};
    if (world == nullptr || !world->PlayerPosition(&player))
        return;
    for (GcNode* node = ProximityObjectList().Next(); node != nullptr;) {
        GcNode* next = node->Next();
        if (static_cast<ProximityObject*>(node)->Update(player))
            delete node;
        node = next;
    }
}
