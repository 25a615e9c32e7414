#pragma once
// Puts the render layer's screen in 3D mode on one aspect entry for a test's life, and gives the process
// back the mode, entry and correction it had: the render start-up leaves the wide entry on, other tests
// leave 2D mode on, and a layout measured in a test must not depend on which test of the same process ran
// before. The mode is set in place, not switched, as a switch applies the scissor to a graphics context
// the test may not have.
#include <cstdint>

#include "libsrc2/ravav/render/GcRenderState.h"

class ScopedScreenMode {
public:
    explicit ScopedScreenMode(int32_t aspectIndex = 0, uint8_t aspectCorrection = 0)
    {
        GcRender.projectionMode = 0;
        GcRender.aspectIndex = aspectIndex;
        GcRender.aspectCorrection = aspectCorrection;
    }
    ~ScopedScreenMode()
    {
        GcRender.projectionMode = savedMode;
        GcRender.aspectIndex = savedIndex;
        GcRender.aspectCorrection = savedCorrection;
    }
    ScopedScreenMode(const ScopedScreenMode&) = delete;
    ScopedScreenMode& operator=(const ScopedScreenMode&) = delete;

private:
    const int32_t savedMode = GcRender.projectionMode;
    const int32_t savedIndex = GcRender.aspectIndex;
    const uint8_t savedCorrection = GcRender.aspectCorrection;
};
