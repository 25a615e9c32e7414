#pragma once
// The frame presenter's view of the graphics emulation: its open draw batch, copy-clear values, per-frame
// state reset and the screen measures it scales console pixels by. The emulation's context and state exist
// only once the game's graphics start-up has made them, which tells the bridge so (SetEmulationStarted);
// until then there is no batch to flush, no frame state to reset, copies read colour and the copy-clear is
// opaque black at depth 0 (cleared to 1). Screen-sized render targets follow the presenter's sizes from
// the start.
//
// In the program the bridge follows the start by itself (FollowEmulationStart): whoever runs the graphics
// start-up (the game's render set-up), its last step tells the bridge and hands the emulation's frame
// copies to the global App's presenter.
#include "engine/app/FramePresenterSeams.h"

class FramePresenter;

class PresenterGxBridge final : public PresenterGx {
public:
    void CopyClear(float colour[4], float* depth) override;
    int32_t PixelFormat() override;
    void FlushBatch() override;
    void ResetFrameState() override;
    void ResizeScreenTargets(int32_t baseWidth, int32_t baseHeight, int32_t width, int32_t height) override;
    // The emulation's screen measures: the viewport size, the virtual width and the aspect factor.
    void StoreVirtualScreen(int32_t width, int32_t height, int32_t virtualWidth, float horizontalScale) override;

    // Called by the graphics start-up once the emulation's state block and context exist.
    static void SetEmulationStarted(bool started);
    // Hands the emulation's frame-buffer copies into texture objects to presenter (null stops them): the
    // copy rectangle, the object's render-target view, the copy format as the conversion kind and the
    // source selector as the blur level, unchanged.
    static void InstallFrameCopier(FramePresenter* presenter);
    // Makes the graphics start-up's last step (after the texture cache it makes anyway) mark the emulation
    // started and install the frame copier for the presenter of the global App (none without an App).
    static void FollowEmulationStart();
};
