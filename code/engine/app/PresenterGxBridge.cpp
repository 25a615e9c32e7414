#include "engine/app/PresenterGxBridge.h"

#include <atomic>

#include "console/gx/GxRenderState.h"
#include "console/gx/GxScreen.h"
#include "console/gx/GxTexObject.h"

void PresenterGxBridge::CopyClear(float colour[4], float* depth)
{
    colour[0] = 0.0f;
    colour[1] = 0.0f;
    colour[2] = 0.0f;
    colour[3] = 1.0f;
    *depth = 0.0f;
}

namespace {

std::atomic<bool> emulationStarted{false};

} // namespace

void PresenterGxBridge::SetEmulationStarted(bool started) { emulationStarted.store(started); }

void PresenterGxBridge::InvalidateRenderState() { ResetFrameState(); }

void PresenterGxBridge::ResetFrameState()
{
    if (emulationStarted.load())
        GxResetFrameState();
}

void PresenterGxBridge::ResizeScreenTargets(int32_t baseWidth, int32_t baseHeight, int32_t width, int32_t height)
{
    GxResizeScreenTargets(baseWidth, baseHeight, width, height);
}

void PresenterGxBridge::StoreVirtualScreen(int32_t width, int32_t height, int32_t virtualWidth, float horizontalScale)
{
    GxScreenMetrics metrics;
    metrics.windowWidth = width > 0 ? uint32_t(width) : 0;
    metrics.windowHeight = height > 0 ? uint32_t(height) : 0;
    metrics.virtualScreenWidth = uint32_t(virtualWidth);
    metrics.viewAspectFactor = horizontalScale;
    GxSetScreenMetrics(metrics);
}
