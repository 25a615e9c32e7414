/*
 * Freezes a picture of the screen and fades it away over whatever is drawn next. Update advances
 * the fade and queues the draw callback for the states that need it; the copying and drawing
 * happen only in that callback, which also turns a requested capture into a shown one. The
 * callback gets a plain pointer to the fade, so the object must outlive each queued call.
 */
#include "game2/system/ui/ScreenCaptureFade.h"

#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/task/TaskManager.h"

ScreenCaptureFade::~ScreenCaptureFade()
{
    Release();
}

bool ScreenCaptureFade::CreateTarget(uint32_t copyFormat)
{
    // Lets go of an earlier target first, so that calling this again doesn't lose hold of it.
    Release();
    GameDraw2D* draw = GameDraw();
    texture = draw != nullptr ? draw->CreateScreenTarget(kWidth, kHeight, copyFormat) : nullptr;
    ready = texture != nullptr ? 1 : 0;
    return texture != nullptr;
}

bool ScreenCaptureFade::Init(int32_t duration)
{
    const int32_t length = duration > 0 ? duration : 6000;
    state = kIdle;
    alpha = 255.0f;
    // For 6000 units the step is 0.0425, which Update turns into 4.25 per frame: about 60 frames
    // from 255 to 0.
    step = 255.0f / float(length);
    visible = 1;
    return CreateTarget(kTimedCopyFormat);
}

void ScreenCaptureFade::Update()
{
    if (state == kFadingOut) {
        // One frame is 100 game-time units.
        alpha -= step * 100.0f;
        if (alpha <= 0.0f) {
            alpha = 0.0f;
            state = kFinished;
        }
    }
    if (state == kCaptureRequested || state == kShown || state == kFadingOut)
        TaskManager::QueueDrawCallback(kDrawPriority, &ScreenCaptureFade::DrawCallback, this);
}

void ScreenCaptureFade::RequestCapture()
{
    state = kCaptureRequested;
    alpha = 255.0f;
}

void ScreenCaptureFade::StartFadeOut()
{
    state = kFadingOut;
    alpha = 255.0f;
}

void ScreenCaptureFade::Release()
{
    if (texture != nullptr) {
        if (GameDraw2D* draw = GameDraw())
            draw->ReleaseTexture(texture);
    }
    texture = nullptr;
    ready = 0;
}

void ScreenCaptureFade::DrawCallback(void* context)
{
    ScreenCaptureFade& fade = *static_cast<ScreenCaptureFade*>(context);
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr)
        return;
    // The copy comes before the drawing below, so the capture doesn't contain itself, and it is
    // shown in the same callback.
    if (fade.state == kCaptureRequested) {
        if (fade.texture != nullptr)
            draw->CopyScreen(fade.texture);
        fade.state = kShown;
    }
    if ((fade.state == kShown || fade.state == kFadingOut) && fade.visible != 0 && fade.texture != nullptr) {
        // 2D with alpha blending and the textured colour combiner: the copy fades with its alpha.
        draw->SetDrawState(1, 3, 1, 0, 1);
        // The owner's fade may step past either end: the colour's alpha byte stays within 0 to 255.
        const float a = fade.alpha > 0.0f ? (fade.alpha < 255.0f ? fade.alpha : 255.0f) : 0.0f;
        const uint32_t alpha = uint32_t(int32_t(a));
        draw->DrawSprite2DUV(fade.texture, 0xFFFFFF00u | alpha, 0.0f, 0.0f, float(fade.texture->width),
                             float(fade.texture->height), 0.0f, 0.0f, 1.0f, 1.0f);
    }
}
