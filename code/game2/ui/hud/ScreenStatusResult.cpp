// The heads-up display's hold on its mission result: made, placed and started here, ended and asked about
// through the display.
#include <cmath>
#include <new>

#include "game2/ui/hud/HudWorld.h"
#include "game2/ui/hud/ScreenStatus.h"
#include "game2/ui/screens/MissionResult.h"

bool ScreenStatus::StartMissionResult(int32_t a, int16_t b, int16_t c, int32_t d, uint8_t e, int32_t type,
                                      int16_t f, int16_t g)
{
    if (missionResult != nullptr)
        return false;
    auto* result = new MissionResult();
    if (result == nullptr)
        return false;
    // A new result is usable only if its constructor left it in phase 1; otherwise it is killed
    // before the display takes hold of it.
    if (result->phase != 1) {
        result->Kill();
        return false;
    }
    const Vec3 at = CurrentHudWorld().PlayerPosition();
    constexpr float kDegrees = 3.14159265f / 180.0f;
    for (int32_t i = 0; i < MissionResult::kPoints; ++i) {
        // The points lie 30 degrees apart on a circle of radius 30, raised by 40: i = 0 gives (x,
        // y + 40, z + 30) and i = 3 gives (x + 30, y + 40, z).
        const float angle = 30.0f * float(i) * kDegrees;
        result->cameraPoints[i] = {at.x + 30.0f * std::sin(angle), at.y + 40.0f, at.z + 30.0f * std::cos(angle)};
        result->cameraTargets[i] = at;
    }
    result->scale = 1.0f;
    result->phase = 2;
    result->owner = this;
    missionResult = result;
    missionResultHandle = TaskHandle(result);
    // Start comes last, so the points, phase, owner and the display's handle are already in place
    // when it runs.
    result->Start(a, b, c, d, e, type, f, g);
    return true;
}

bool ScreenStatus::EndMissionResult()
{
    if (missionResult == nullptr || !missionResultHandle.IsValid())
        return false;
    // While End refuses, the result stays held and the caller can ask again later.
    if (!missionResult->End())
        return false;
    missionResult = nullptr;
    return true;
}

MissionResult* ScreenStatus::HeldMissionResult() const
{
    // The pointer can outlast its task, so the handle is checked before the pointer is given out;
    // the queries below rely on this.
    return missionResult != nullptr && missionResultHandle.IsValid() ? missionResult : nullptr;
}

bool ScreenStatus::IsMissionResultRunning() const
{
    return HeldMissionResult() != nullptr;
}

int32_t ScreenStatus::GetMissionResultState() const
{
    const MissionResult* result = HeldMissionResult();
    return result != nullptr ? result->state : -1;
}

int32_t ScreenStatus::GetMissionResultPhase() const
{
    const MissionResult* result = HeldMissionResult();
    return result != nullptr ? result->phase : 0;
}
