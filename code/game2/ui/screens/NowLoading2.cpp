/*
 * Steps a scene change through numbered states, in one of two orders chosen by style. Style 1
 * freezes the old frame, fades the copy in, then starts the black plane; after Finish the plane
 * alone clears. Any other style starts the plane first; with style 0, Finish then captures a
 * frame, clears the plane and fades the copy out. Update owns the state and level, while Draw
 * makes the copy and reports it through captured, so a capture state needs a Draw before Update
 * can leave it. The capture target is shared by successive instances and must be requested
 * beforehand for a picture to appear.
 */
#include "game2/ui/screens/NowLoading2.h"

#include <new>

#include "game2/system/flow/YbGameTask.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/task/BlackPlane.h"
#include "game2/ui/screens/LoadingWorld.h"

namespace {

NowLoading2* g_secondLoading = nullptr;
GameTexture* g_secondCapture = nullptr;

constexpr int32_t kSecondWidth = 640;
constexpr int32_t kSecondHeight = 480;
constexpr uint32_t kSecondCopyFormat = 1;
constexpr int32_t kSecondFilter = 100;
constexpr float kPlaneRate = 1.0f / 60.0f;
constexpr int32_t kPlaneAlpha = 255;
constexpr uint32_t kSecondTint = 0x80808000u;

// A missing plane counts as done, so the waiting states still advance without one.
bool PlaneDone()
{
    const BlackPlane* plane = GameBlackPlane();
    return plane == nullptr || plane->IsDone() != 0;
}

// Game time (1/6000 s) in frames, as the fades count it; a time under one frame makes a fade end at once.
float FadeStep(int32_t time)
{
    // Whole frames only: 3050 gives 30 frames and a step of 1/30. Below 100 the step is 2.0, which
    // crosses the whole 0..1 range in one update.
    const int32_t frames = time / 100;
    return frames > 0 ? 1.0f / float(frames) : 2.0f;
}

} // namespace

NowLoading2::NowLoading2() : Task(kRegistryEntry) {}

NowLoading2* NowLoading2::Create(int32_t screenStyle, int32_t firstTime, int32_t secondTime)
{
    // A second request gets null, not the live instance, and its style and times are dropped.
    if (g_secondLoading != nullptr)
        return nullptr;
    NowLoading2* loading = new NowLoading2();
    loading->style = screenStyle;
    loading->time1 = firstTime;
    loading->time2 = secondTime;
    g_secondLoading = loading;
    return loading;
}

NowLoading2* NowLoading2::Instance()
{
    return g_secondLoading;
}

bool NowLoading2::IsActive()
{
    // Turns false once the screen is covered, though the instance lives on, and true again after
    // Finish.
    return g_secondLoading != nullptr && g_secondLoading->state != kCovered;
}

bool NowLoading2::Finish()
{
    // Clearing the count makes state 7 wait for a new copy. Style 1 skips that capture and goes
    // straight to 8.
    captured = 0;
    state = style == 1 ? 8 : 7;
    return true;
}

bool NowLoading2::LoadRequest()
{
    if (g_secondCapture != nullptr)
        return true;
    GameDraw2D* draw = GameDraw();
    g_secondCapture = draw != nullptr ? draw->CreateScreenTarget(kSecondWidth, kSecondHeight, kSecondCopyFormat) : nullptr;
    return g_secondCapture != nullptr;
}

bool NowLoading2::LoadPoll()
{
    return true;
}

void NowLoading2::Unload()
{
    if (g_secondCapture != nullptr) {
        if (GameDraw2D* draw = GameDraw())
            draw->ReleaseTexture(g_secondCapture);
    }
    g_secondCapture = nullptr;
}

GameTexture* NowLoading2::Capture()
{
    return g_secondCapture;
}

void NowLoading2::Cover()
{
    CurrentLoadingWorld().StopBladeHum();
    if (BlackPlane* plane = GameBlackPlane()) {
        plane->StartAtRate(1, kPlaneRate);
        plane->SetStoredValue(kPlaneAlpha);
    }
}

void NowLoading2::Update()
{
    switch (state) {
    case 1:
        state = style == 1 ? 2 : 3;
        break;
    case 2:
        if (captured != 0) {
            level = 0.0f;
            captured = 0;
            state = 3;
        }
        break;
    case 3:
        if (style == 0)
            Cover();
        state = 4;
        break;
    case 4:
        if (style == 1) {
            level += FadeStep(time2);
            if (level >= 1.0f) {
                Cover();
                level = 1.0f;
                state = 5;
            }
            break;
        }
        if (PlaneDone())
            state = kCovered;
        break;
    case 5:
        if (PlaneDone())
            state = kCovered;
        break;
    case 7:
        if (captured != 0) {
            captured = 0;
            state = 8;
        }
        break;
    case 8:
        if (style == 0) {
            level = 1.0f;
            if (BlackPlane* plane = GameBlackPlane())
                plane->StartAtRate(0, kPlaneRate);
            state = 9;
        } else {
            if (BlackPlane* plane = GameBlackPlane()) {
                // A time2 of 3000 gives 1/30 per frame, matching FadeStep; the test also avoids
                // dividing by zero.
                if (time2 > 0)
                    plane->StartAtRate(0, 100.0f / float(time2));
                else
                    plane->Start(0, 0);
            }
            level = 0.0f;
            state = 10;
        }
        break;
    case 9:
        if (PlaneDone())
            state = 10;
        break;
    case 10:
        if (style == 0) {
            level -= FadeStep(time1);
            if (level <= 0.0f) {
                level = 0.0f;
                state = 11;
            }
        } else if (PlaneDone()) {
            state = 11;
        }
        break;
    case 11:
    case 12:
        state = 12;
        Kill();
        break;
    default:
        break;
    }
}

void NowLoading2::Draw()
{
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr)
        return;
    if (state == 2 || state == 7) {
        // Without a capture target there is no frame to freeze: the copy counts as made.
        if (g_secondCapture == nullptr || draw->CopyScreenFiltered(g_secondCapture, kSecondFilter))
            ++captured;
    }
    const bool shown = style == 1 ? state >= 3 && state <= 6 : state >= 8 && state <= 10;
    if (!shown || g_secondCapture == nullptr)
        return;
    draw->SetDrawState(1, 3, 1, 0, 1);
    draw->SetTextureColourOnly(true);
    // Update clamps level to 0..1 at the fade ends, so alpha stays within 0..255; 0.5 gives 127.
    const uint32_t alpha = uint32_t(int32_t(level * 255.0f)) & 0xFF;
    draw->DrawSprite2DRect(g_secondCapture, kSecondTint | alpha, 0.0f, 0.0f, float(g_secondCapture->width),
                           float(g_secondCapture->height));
    draw->SetTextureColourOnly(false);
}

void NowLoading2::OnKill()
{
    // Clearing the pointer lets Create succeed again.
    if (g_secondLoading == this)
        g_secondLoading = nullptr;
}
