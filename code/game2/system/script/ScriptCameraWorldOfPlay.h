#pragma once
// The camera commands' other world in play. The running mini-demo takes its camera bytes and end fade. The
// game camera keeps no saved view of its own, so the moving-vehicle camera's saved-view mode keeps the
// fixed view it has. The fighting grunts get their out-of-view death requests and the enemy delivery cars
// their out-of-view deletion. The count-down camera points go to the mission result the player-status
// display holds; the display keeps no vehicle-camera byte, which nothing would read. Main thread only.
#include "game2/system/script/ScriptCameraWorld.h"

class PlayScriptCameraWorld final : public ScriptCameraWorld {
public:
    void SetMiniDemoCameraStay() override;
    void SetMiniDemoCameraValid(bool on) override;
    // The mini-demo's end fade of that kind, as "SetMiniDemoEndPauseFade" sets it, keeping the camera where
    // the scene leaves it.
    void SetMiniDemoEndPauseFade(int32_t value) override;
    void SetHudVehicleCamera(bool) override {}
    // The presentation point pair of the mission result the actor manager's display holds; false while it
    // holds none.
    bool SetCountDownCameraPoint(int32_t point, const Vec3& first, const Vec3& second) override;
    bool SavedView(Vec3*, Vec3*) override { return false; }
    void RequestFightingGruntsDieOutOfView() override;
    // Only the enemy delivery car carries the out-of-view deletion; other actors are left alone.
    void RequestDeleteOutOfView(ManagedActor& actor) override;
};

void InstallScriptCameraWorldOfPlay();
