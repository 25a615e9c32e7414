/*
 * Records camera script requests in its own list of lines instead of a shared trace, so their
 * order against other fakes' calls is not kept. The vehicle camera switch goes only to a field,
 * and the two calls that can fail are steered by countDown and hasSavedView.
 */
#pragma once
// The camera commands' other world, recorded as lines of text; the count-down display and the saved view
// answer from fields. Installs itself while it lives.
#include <string>
#include <vector>

#include "game2/system/script/ScriptCameraWorld.h"
#include "game2/system/actors/ManagedActor.h"

class FakeScriptCameraWorld final : public ScriptCameraWorld {
public:
    FakeScriptCameraWorld() { SetScriptCameraWorld(this); }
    ~FakeScriptCameraWorld() { SetScriptCameraWorld(nullptr); }
    // A copy would uninstall the fake at the end of its own life.
    FakeScriptCameraWorld(const FakeScriptCameraWorld&) = delete;
    FakeScriptCameraWorld& operator=(const FakeScriptCameraWorld&) = delete;

    void SetMiniDemoCameraStay() override { calls.push_back("mini-demo stay"); }
    void SetMiniDemoCameraValid(bool on) override { calls.push_back(on ? "mini-demo valid 1" : "mini-demo valid 0"); }
    void SetMiniDemoEndPauseFade(int32_t value) override { calls.push_back("mini-demo end " + std::to_string(value)); }
    void SetHudVehicleCamera(bool on) override { vehicleCamera = on; }
    bool SetCountDownCameraPoint(int32_t point, const Vec3& first, const Vec3& second) override
    {
        // A refused point leaves no line in calls.
        if (!countDown)
            return false;
        // Only the first point's x and the second's z are kept, cut toward zero: point 2 with 10.9
        // and -3.5 gives "count-down 2 10 -3".
        calls.push_back("count-down " + std::to_string(point) + " " + std::to_string(int(first.x)) + " " +
                        std::to_string(int(second.z)));
        return true;
    }
    bool SavedView(Vec3* eye, Vec3* target) override
    {
        // Without a saved view both outputs stay untouched, so a caller must check the result
        // before using them.
        if (hasSavedView) {
            *eye = savedEye;
            *target = savedTarget;
        }
        return hasSavedView;
    }
    void RequestFightingGruntsDieOutOfView() override { calls.push_back("grunts die out of view"); }
    void RequestDeleteOutOfView(ManagedActor& actor) override
    {
        calls.push_back("delete out of view " + std::to_string(actor.CmnObjIndex()));
    }

    std::vector<std::string> calls;
    bool vehicleCamera = false;
    bool countDown = false;
    bool hasSavedView = false;
    Vec3 savedEye{};
    Vec3 savedTarget{};
};
