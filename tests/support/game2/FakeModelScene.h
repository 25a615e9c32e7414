/*
 * Writes each call into a trace supplied by the test, so its order can be checked against other
 * recorders sharing that trace. BuildView also keeps its arguments, where a later call overwrites
 * an earlier one.
 */
#pragma once
// The model scene, recording into a trace: "lights-reset", "deferred-empty", "view", "main-light".
#include "game2/camera/CameraLookAt.h"
#include "game2/system/main/ModelScenePort.h"
#include "support/CallTrace.h"

class FakeModelScene final : public ModelScenePort {
public:
    explicit FakeModelScene(CallTrace& trace) : trace(trace) {}

    void ResetLighting() override { trace.Add("lights-reset"); }
    void EmptyDeferredLists() override { trace.Add("deferred-empty"); }
    void BuildView(const CameraLookAt& camera, float fieldOfView, float aspect, float nearZ, float farZ) override
    {
        trace.Add("view");
        // Only the eye is kept from the camera.
        viewEye = camera.eye;
        viewFov = fieldOfView;
        viewAspect = aspect;
        viewNear = nearZ;
        viewFar = farZ;
    }
    Vec3 MainLightDirection() override
    {
        trace.Add("main-light");
        return mainLight;
    }

    // Held by reference, so the trace must outlive this object.
    CallTrace& trace;
    Vec3 mainLight = {0, -1, 0};
    Vec4 viewEye = {};
    float viewFov = 0, viewAspect = 0, viewNear = 0, viewFar = 0;
};
