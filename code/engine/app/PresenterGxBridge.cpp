/*
 * Lets the frame presenter use the graphics emulation before and after its start. One flag decides
 * whether the context is read and the batch flushed, or fixed defaults and no action are given
 * instead. The start hook raises that flag and installs CopyFrame, which passes the emulation's
 * frame copies back to the presenter. Flag and presenter pointer are shared by the whole process,
 * not held per bridge object.
 */
#include "engine/app/PresenterGxBridge.h"

#include <atomic>

#include "console/gx/GxContext.h"
#include "console/gx/GxCopy.h"
#include "console/gx/GxPipelineSelection.h"
#include "console/gx/GxPrimitive.h"
#include "console/gx/GxRenderState.h"
#include "console/gx/GxScreen.h"
#include "console/gx/GxStateBlock.h"
#include "console/gx/GxTexCache.h"
#include "console/gx/GxTexObject.h"
#include "engine/app/App.h"
#include "engine/app/FramePresenter.h"
#include "engine/app/PresenterRenderTargets.h"

namespace {

std::atomic<bool> emulationStarted{false};
// Not owned: InstallFrameCopier(nullptr) has to run before the presenter is destroyed.
FramePresenter* copyPresenter = nullptr;

// A texture object's render-target view as the presenter's copy destination; the presenter reads the view
// while writing its commands, so the destination need not outlive the copy call.
class CopyDestination final : public PresenterTexture {
public:
    explicit CopyDestination(ID3D11RenderTargetView* view) : view(view) {}
    ID3D11RenderTargetView* TargetView() override { return view; }

private:
    ID3D11RenderTargetView* view;
};

void CopyFrame(const uint32_t rect[4], ID3D11RenderTargetView* view, GxTexObject*, uint32_t format, uint32_t source)
{
    if (copyPresenter == nullptr)
        return;
    const PresenterViewport from = {int32_t(rect[0]), int32_t(rect[1]), int32_t(rect[2]), int32_t(rect[3])};
    CopyDestination destination(view);
    copyPresenter->CopyToTexture(from, &destination, int32_t(format), int32_t(source));
}

// The graphics start-up's last step in the program.
void EmulationStarted()
{
    GxCreateTextureCache();
    // Raised after the texture cache exists, since from here on the bridge's methods reach into
    // the emulation.
    PresenterGxBridge::SetEmulationStarted(true);
    App* app = App::Instance();
    // Takes the App's presenter as it is at this moment; one made later needs its own
    // InstallFrameCopier call.
    PresenterGxBridge::InstallFrameCopier(app != nullptr ? app->Presenter() : nullptr);
}

} // namespace

void PresenterGxBridge::CopyClear(float colour[4], float* depth)
{
    if (emulationStarted.load()) {
        const GxContext& context = GxCtx();
        for (int i = 0; i < 4; ++i)
            colour[i] = context.copyClearColor[i];
        *depth = context.copyClearDepth;
        return;
    }
    colour[0] = 0.0f;
    colour[1] = 0.0f;
    colour[2] = 0.0f;
    colour[3] = 1.0f;
    *depth = 0.0f;
}

int32_t PresenterGxBridge::PixelFormat()
{
    return emulationStarted.load() ? int32_t(GxCtx().pixelFormat) : kGxPixelFormatColour;
}

void PresenterGxBridge::SetEmulationStarted(bool started) { emulationStarted.store(started); }

void PresenterGxBridge::InstallFrameCopier(FramePresenter* presenter)
{
    // Stored before the hook changes, so an installed CopyFrame finds its presenter; on removal,
    // its null test covers a copy arriving between these two steps.
    copyPresenter = presenter;
    GxSetFrameCopier(presenter != nullptr ? CopyFrame : nullptr);
}

void PresenterGxBridge::FollowEmulationStart() { GxSetStartHook(EmulationStarted); }

void PresenterGxBridge::FlushBatch()
{
    if (emulationStarted.load())
        GxFlush();
}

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
    // A negative size would wrap when made unsigned, -1 becoming 4294967295, so it is stored as 0.
    metrics.windowWidth = width > 0 ? uint32_t(width) : 0;
    metrics.windowHeight = height > 0 ? uint32_t(height) : 0;
    metrics.virtualScreenWidth = uint32_t(virtualWidth);
    metrics.viewAspectFactor = horizontalScale;
    GxSetScreenMetrics(metrics);
}
