#pragma once
// The camera commands' other world in play. The running mini-demo takes its camera bytes and end fade. The
// game camera keeps no saved view of its own, so the moving-vehicle camera's saved-view mode keeps the
// fixed view it has. The fighting grunts get their out-of-view death requests. The player-status display
// and the enemy cars have no owner in the program yet: their requests reach nothing until those are built.
// Main thread only.
#include "game2/system/script/ScriptCameraWorld.h"

class PlayScriptCameraWorld final : public ScriptCameraWorld {
public:
    void SetMiniDemoCameraStay() override;
    void SetMiniDemoCameraValid(bool on) override;
    // The mini-demo's end fade of that kind, as "SetMiniDemoEndPauseFade" sets it, keeping the camera where
    // the scene leaves it.
    void SetMiniDemoEndPauseFade(int32_t value) override;
    void SetHudVehicleCamera(bool) override {}
    bool SetCountDownCameraPoint(int32_t, const Vec3&, const Vec3&) override { return false; }
    bool SavedView(Vec3*, Vec3*) override { return false; }
    void RequestFightingGruntsDieOutOfView() override;
    void RequestDeleteOutOfView(ManagedActor&) override {}
};

void InstallScriptCameraWorldOfPlay();
