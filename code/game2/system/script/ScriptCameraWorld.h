#pragma once
// What the camera commands steer besides the game camera, the player camera and the actor manager: the
// running mini-demo's camera flags, the heads-up display's vehicle-camera byte and count-down camera points,
// the camera module's saved view, and the enemies' out-of-view requests. Their owners install it; without
// one each operation does nothing (and the queries answer false). Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class ManagedActor;

class ScriptCameraWorld {
public:
    // --- the running mini-demo (each does nothing while none runs) ---
    virtual void SetMiniDemoCameraStay() = 0;
    virtual void SetMiniDemoCameraValid(bool on) = 0;
    // Its two end-pause bytes and its fade byte set, and its end value.
    virtual void SetMiniDemoEndPauseFade(int32_t value) = 0;

    // --- the heads-up display ---
    virtual void SetHudVehicleCamera(bool on) = 0;
    // Point 0 to 3 of the count-down display's camera takes its two vectors; false while no count-down
    // display lives.
    virtual bool SetCountDownCameraPoint(int32_t point, const Vec3& first, const Vec3& second) = 0;

    // --- the camera module's saved view record; false without one ---
    virtual bool SavedView(Vec3* eye, Vec3* target) = 0;

    // --- enemies ---
    // Every fighting grunt of the active actor list is to die once out of view.
    virtual void RequestFightingGruntsDieOutOfView() = 0;
    // The actor (an enemy car) is to be deleted once out of view.
    virtual void RequestDeleteOutOfView(ManagedActor& actor) = 0;

protected:
    ~ScriptCameraWorld() = default;
};

ScriptCameraWorld* GetScriptCameraWorld();
void SetScriptCameraWorld(ScriptCameraWorld* world);
