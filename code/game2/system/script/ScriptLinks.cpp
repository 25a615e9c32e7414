#include "game2/system/flow/ScreenTransition.h"
#include "game2/system/script/ScriptOwnedObjects.h"
#include "game2/system/script/ScriptWorldLink.h"

namespace {

ScriptWorldLink* g_world = nullptr;
ScriptOwnedObjects* g_owned = nullptr;

} // namespace

ScriptWorldLink* GetScriptWorldLink()
{
    return g_world;
}

void SetScriptWorldLink(ScriptWorldLink* link)
{
    g_world = link;
}

ScriptOwnedObjects* GetScriptOwnedObjects()
{
    return g_owned;
}

void SetScriptOwnedObjects(ScriptOwnedObjects* objects)
{
    g_owned = objects;
}

uint8_t IsBattleEventBit1Set()
{
    return g_world != nullptr ? uint8_t((g_world->BattleEventBits() >> 1) & 1) : 0;
}

bool TestEventActive(bool waitSwitch)
{
    if (IsScreenFadeInBusy(-1, waitSwitch))
        return true;
    return g_owned != nullptr && g_owned->WalkInCameraActive();
}
