#include "SampleCamera.h"

#include "support/CameraTableWriter.h"

void AddSampleCameraTables(GdPackWriter& pack)
{
    using namespace CameraTableWriter;
    Bytes manager, common, normal, lockOn;
    AddManagerRecord(manager, -1000, -1000, -1000, 0, 0, 0);
    // The eye kDistance out and pitched down (a negative offset) far enough that the whole figure, feet and
    // all, stands in the picture below the horizon; the lock-on camera a little farther out.
    constexpr float kPitchDown = -0.3f, kDistance = 44.0f;
    AddFloatRecord(common, {0, 0, 0, 0, 0, kPitchDown, 0, kDistance}, 6);
    AddFloatRecord(normal, {0});
    AddFloatRecord(lockOn, {0, 0, 0, 0, 0, 0, 1, -1, kDistance + 10, kDistance});
    pack.Add("cameraModeManagerData_Qe.gd", manager)
        .Add("cameraModeCommonData_Qe.gd", common)
        .Add("cameraNormalModeData_Qe.gd", normal)
        .Add("cameraLockOnModeData_Qe.gd", lockOn);
}
