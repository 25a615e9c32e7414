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
#include "engine/input/FrameInput.h"
#include "engine/input/KeyStates.h"

struct ID3D11Device;
class InputManager;

class Settings;

class FramePresenter : public RefCounted, public SettingsPresentation {
public:
    static constexpr uint32_t kColourFormat = 87;
    static constexpr uint32_t kFxaaFormat = 28;

    FramePresenter(PresenterRenderer& renderer, PresenterGx& gx, PresenterHost& host, Settings& settings);
    ~FramePresenter() override;

    // Finds the largest sample count the device supports, attaches the first pad, keyboard and mouse of
    // the input manager (none without one), takes the movie player, builds the targets and calls the
    // game's init hook.
    void Init(ID3D11Device& device, InputManager* inputManager, PresenterMoviePlayer* moviePlayer);
    // Viewport, sample count, targets and virtual screen for the current output size and settings.
    void CreateRenderTargets();
    // One frame: binds the frame targets, resets the emulation's frame state, the game's frame-clear and
    // frame-begin hooks, the input step (which runs the game's tick through inputHost), then posts a
    // pending draw batch.
    void RunFrame(InputManager* inputManager, FrameInputSettings& inputSettings, FrameInputHost& inputHost);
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
    // The movie's per-frame update, then whether it plays.
    bool UpdateMovie();
    void SetMovieVolume(float volume);
    bool MoviePlaying();
    // The movie player taken at Init, or null.
    PresenterMoviePlayer* MoviePlayer() const { return moviePlayer.Get(); }

    // The input states the frame updates (pad, keyboard, mouse, mode and cursor flags).
    FrameInput& Input() { return input; }
    // Takes the keys and the mouse as the frame's input step left them, for the queries below.
    void TakeFrameInput();
    // Input as the queries read it; keys may be unattached (keyCount 0).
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
    void SetCursorOptions(bool keepInvisible, bool recentre) { input.SetCursorMode(keepInvisible, recentre); }
    bool KeyboardNavigation() const { return input.keyboardNavigationSeen; }
    void SetKeyboardNavigation(bool on) { input.keyboardNavigationSeen = on; }

    // The main loop's current output size.
    void OutputSize(int32_t* width, int32_t* height) { host.OutputSize(width, height); }
    // Draws the playing movie's video texture where the game asks; nothing without a movie player.
    void DrawMovieTexture(const PresenterRect& destination);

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
    FrameInput input;
    KeyStates keys;
    PresenterMouse mouse;
};

// Console values without a counterpart here: two read as 0, two as 1.0.
inline float PresenterConstantZeroA() { return 0.0f; }
inline float PresenterConstantZeroB() { return 0.0f; }
inline float PresenterConstantOneA() { return 1.0f; }
inline float PresenterConstantOneB() { return 1.0f; }

// The game's movie open: ".thp" in the console name becomes the movie extension.
PresenterMoviePlayer* OpenConsoleMovie(FramePresenter& presenter, const char* consoleName, const char* movieExtension);
