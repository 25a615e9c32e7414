#pragma once
// The screen-capture fade: on request the next draw callback copies the current frame into a 640 x 480
// screen target, which is then drawn over the screen until it has faded out. Its owner either steps it
// itself (the mini-demo) or lets Init and Update run it as a timed fade. The callback runs at draw priority
// 224. Main thread only.
#include <cstdint>

struct GameTexture;

class ScreenCaptureFade {
public:
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kCaptureRequested = 1;
    static constexpr int32_t kShown = 2;
    static constexpr int32_t kFadingOut = 3;
    static constexpr int32_t kFinished = 4;

    static constexpr int32_t kDrawPriority = 224;
    static constexpr int32_t kWidth = 640;
    static constexpr int32_t kHeight = 480;

    ScreenCaptureFade() = default;
    ~ScreenCaptureFade();
    ScreenCaptureFade(const ScreenCaptureFade&) = delete;
    ScreenCaptureFade& operator=(const ScreenCaptureFade&) = delete;

    static constexpr uint32_t kTimedCopyFormat = 4;

    // The owner's set-up: the 640 x 480 screen target in the texture format of copyFormat; ready when made.
    bool CreateTarget(uint32_t copyFormat);
    // A timed fade of duration game-time units (6000 when not above 0): idle, opaque, visible, with its
    // screen target; ready when the target was made.
    bool Init(int32_t duration);
    // Once per frame: fading out lowers alpha by the step of one frame and finishes at 0; while requested,
    // shown or fading, the draw callback is queued.
    void Update();
    // State 1, alpha 255.
    void RequestCapture();
    // State 3, alpha 255.
    void StartFadeOut();
    // State 0 or 4.
    bool IsIdle() const { return state == kIdle || state == kFinished; }
    bool IsReady() const { return ready != 0; }
    // Releases the screen target; not ready.
    void Release();
    // The draw callback (context: the fade). A requested capture copies the frame into the target and shows
    // it; while shown or fading out, a visible fade draws the copy over the screen with its alpha.
    static void DrawCallback(void* context);

    uint8_t ready = 0;
    int32_t state = kIdle;
    float alpha = 255.0f;
    GameTexture* texture = nullptr;
    uint8_t visible = 1;
    float step = 255.0f / 6000.0f; // alpha lost per game-time unit while fading out
};
