#pragma once
// The frame presenter turns what the emulated console draws into what the window shows. It owns the
// off-screen targets the graphics emulation draws into ("color_msaa", "depth_msaa", the resolve target
// "color" with 2 or more samples, and "fxaa"), places the picture in the window (pillar- or letter-box for
// a 4:3 or 16:9 picture), chooses the anti-aliasing (multisampling, FXAA or none), presents each frame
// and emulates the console's frame-buffer copies, with an optional separable Gaussian blur. It also
// answers the game's queries of the pointer, keys and movie state.
//
// Main thread only: every drawing operation is written as render commands through PresenterRenderer.
#include <cstdint>
#include <string>

#include "engine/app/FramePresenterLayout.h"
#include "engine/app/FramePresenterSeams.h"
#include "engine/app/SettingsHost.h"
#include "engine/core/RefCounted.h"
#include "engine/input/KeyStates.h"

class Settings;

class FramePresenter : public RefCounted, public SettingsPresentation {
public:
    static constexpr uint32_t kColourFormat = 87;
    static constexpr uint32_t kFxaaFormat = 28;

    FramePresenter(PresenterRenderer& renderer, PresenterGx& gx, PresenterHost& host, Settings& settings);
    ~FramePresenter() override;

    // Finds the largest sample count the device supports, takes the movie player, builds the targets and
    // calls the game's init hook.
    void Init(SampleSupportQuery& device, PresenterMoviePlayer* moviePlayer);
    // Viewport, sample count, targets and virtual screen for the current output size and settings.
    void CreateRenderTargets();
    // The final pass into the back buffer, then the clear for the next frame.
    void Present();
    // FXAA over the frame, when the sample count in use is 1.
    void ApplyFxaa();
    // The console's frame-buffer copy of rect into destination, by conversion kind, optionally blurred.
    void CopyToTexture(const PresenterViewport& rect, PresenterTexture* destination, int32_t kind, int32_t blurLevel);
    bool PrepareBlur(int32_t level) { return PrepareBlurTaps(level, blur); }
    // Sizes the virtual screen for a viewport of w x h.
    void SetVirtualScreenSize(int32_t width, int32_t height);

    // Rebuilds the targets after a change of the forced aspect.
    void RequestPresentationUpdate() override { CreateRenderTargets(); }

    // Movies. OpenMovie gives the player, or null when the file cannot be opened.
    PresenterMoviePlayer* OpenMovie(const String& path);
    void DrawMovieFrame();
    void RequestMovieStop();
    void StopMovie();
    bool MoviePlaying();

    // Input as the frame leaves it; keys may be unattached (keyCount 0).
    void SetInput(const KeyStates& keys, const PresenterMouse& mouse)
    {
        this->keys = keys;
        this->mouse = mouse;
    }
    // The pointer is usable in mouse mode (the settings' pad-in-use flag clear) while the App is active.
    bool PointerUsable();
    // The pointer in virtual-screen units, when usable and (forced or keyboard navigation off).
    bool PointerPosition(bool force, float* x, float* y);
    bool PointerInRect(float centreX, float centreY, float halfWidth, float halfHeight, uint32_t alignment);
    // The mouse buttons (1 held; 0 and 1 pressed this frame), wheel and movement; null unless usable.
    const PresenterMouse* Mouse() { return PointerUsable() ? &mouse : nullptr; }
    uint32_t KeyboardPadBitsIfActive();
    bool PageUpHeld();
    bool PageDownHeld();
    void SetCursorOptions(bool keepInvisible, bool recentre)
    {
        keepCursorInvisible = keepInvisible;
        recentreMouse = recentre;
    }
    bool KeyboardNavigation() const { return keyboardNavigation != 0; }
    void SetKeyboardNavigation(bool on) { keyboardNavigation = on; }

    uint32_t MaxSampleCount() const { return maxSampleCount; }
    uint32_t SampleCount() const { return sampleCount; }
    const PresenterViewport& Viewport() const { return viewport; }
    int32_t VirtualWidth() const { return virtualWidth; }
    const BlurState& Blur() const { return blur; }
    PresenterTarget* ColorMsaa() const { return colorMsaa.Get(); }
    PresenterTarget* Fxaa() const { return fxaa.Get(); }
    PresenterTarget* Color() const { return color.Get(); }
    PresenterTarget* DepthMsaa() const { return depthMsaa.Get(); }

private:
    void EndPass();

    PresenterRenderer& renderer;
    PresenterGx& gx;
    PresenterHost& host;
    Settings& settings;
    uint32_t maxSampleCount = 8;
    uint32_t sampleCount = 0;
    PresenterViewport viewport = {0, 0, 0, 0};
    int32_t outputWidth = 0;
    int32_t outputHeight = 0;
    RefPtr<PresenterTarget> colorMsaa;
    RefPtr<PresenterTarget> fxaa;
    RefPtr<PresenterTarget> color;
    RefPtr<PresenterTarget> depthMsaa;
    BlurState blur;
    int32_t virtualWidth = kMinimumVirtualWidth;
    RefPtr<PresenterMoviePlayer> moviePlayer;
    KeyStates keys;
    PresenterMouse mouse;
    uint8_t cursorInvisible = 0;
    uint8_t keepCursorInvisible = 0;
    uint8_t recentreMouse = 0;
    uint8_t keyboardNavigation = 0;
};

// The game's movie open: ".thp" in the console name becomes the movie extension.
PresenterMoviePlayer* OpenConsoleMovie(FramePresenter& presenter, const char* consoleName, const char* movieExtension);
