/*
 * Keeps the pointers through which script code reaches four services set from outside, and runs
 * the trigger pass over areas, cameras and objects. The pointers start out null and the setters
 * only store what they are given, without deleting the previous object, so callers of the getters
 * must expect null.
 */
#include "engine/core/ServiceCensus.h"
#include "game2/system/flow/ScreenTransition.h"
#include "game2/system/script/EventAreaCircle.h"
#include "game2/system/script/EventCamera.h"
#include "game2/system/script/EventWorld.h"
#include "game2/system/script/ProximityObjects.h"
#include "game2/system/script/ScriptCameraWorld.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptOwnedObjects.h"
#include "game2/system/script/ScriptWorldLink.h"

namespace {

ScriptWorldLink* g_world = nullptr;
ScriptOwnedObjects* g_owned = nullptr;
EventWorld* g_events = nullptr;
ScriptCameraWorld* g_camera = nullptr;
// The lambdas read the pointers when they are called, so an entry follows later changes by the
// setters.
const CensusEntry g_census[] = {
    {"ScriptWorldLink", [] { return g_world != nullptr; }},
    {"ScriptOwnedObjects", [] { return g_owned != nullptr; }},
    {"EventWorld", [] { return g_events != nullptr; }},
    {"ScriptCameraWorld", [] { return g_camera != nullptr; }},
};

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

bool NoDorvinMode = false;

ScriptCameraWorld* GetScriptCameraWorld()
{
    return g_camera;
}

void SetScriptCameraWorld(ScriptCameraWorld* world)
{
    g_camera = world;
}

EventWorld* GetEventWorld()
{
    return g_events;
}

void SetEventWorld(EventWorld* world)
{
    g_events = world;
}

bool TestEventActive(bool waitSwitch)
{
    // The walk-in camera is asked only when no fade-in is busy.
    return IsScreenFadeInBusy(-1, waitSwitch) || WalkInEventCameraActive();
}

void RunScriptTriggerPass(bool objectsOnly)
{
    if (!objectsOnly) {
        UpdateEventAreaCircles();
        UpdateEventCameras();
        UpdateEventGmfCameras();
        UpdateProximityObjects();
    }
    // Owned objects step in both modes, and in a full pass after the areas, cameras and proximity
    // objects have been updated.
    if (g_owned != nullptr)
        g_owned->StepObjects();
}
