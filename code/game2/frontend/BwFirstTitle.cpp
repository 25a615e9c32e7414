/*
 * Shows a layered logo and a button prompt, and ends either on a press or after a wait. Each
 * Update call runs one step of a state machine: loading, flashing the layers in, sliding the
 * prompt in, waiting, then one of two ways out. The press path fades the logo and resumes the
 * cut-scene; the time-out path skips the cut-scene and moves the flow to kMoviesStep. The steps
 * change layerAlphas, press and icon, and Draw builds the picture from them. result records how
 * far the screen got and how it ended.
 */
#include "game2/frontend/BwFirstTitle.h"

#include <algorithm>

#include "game2/frontend/FrontEndWorld.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/ui/messages/LocalizedText.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

constexpr float kFirstScreenWidth = 854.0f;
constexpr float kFirstScreenHeight = 480.0f;
// Equals 854 / 5, so five steps cross the screen.
constexpr float kFirstPressStep = 170.8f;
constexpr uint32_t kFirstPressColour = 0xFF1414FFu;
constexpr int32_t kFirstTextPress = 165;
constexpr int32_t kFirstIcon = 14; // the decide button's image word
constexpr int32_t kFirstSoundFlash = 455;
constexpr int32_t kFirstSoundGone = 456;
constexpr int32_t kFirstSoundDecide = 461;
constexpr int32_t kFirstLayerFade = 25;
constexpr int32_t kFirstPulseFrames = 33;
constexpr int32_t kFirstPulseBig = 30;

} // namespace

BwFirstTitle* BwFirstTitle::Create()
{
    BwFirstTitle* task = new BwFirstTitle();
    if (task != nullptr)
        task->Setup();
    return task;
}


BwFirstTitle::BwFirstTitle() : FrontScreenTask(kClassIndex) {}

float BwFirstTitle::PressTargetX(int32_t language)
{
    switch (language) {
    case 2:
        return 320.0f;
    case 3:
        return 250.0f;
    case 5:
        return 330.0f;
    default:
        return 340.0f;
    }
}

// Leaves logo, press and icon alone; StepLoad sets them, and Draw shows nothing until then.
void BwFirstTitle::Setup()
{
    list.Release();
    result = kResultNone;
    std::fill(std::begin(layerAlphas), std::end(layerAlphas), 0);
    overlayAlpha = 0;
    pulseCounter = 0;
    idleCounter = 0;
    iconOffset = 15.0f;
    state = kLoading;
}

void BwFirstTitle::Update()
{
    switch (state) {
    case kLoading:
        StepLoad();
        break;
    case kFlashIn:
        StepFlashIn();
        break;
    case kPressSlideIn:
        StepPressSlideIn();
        break;
    case kWaiting:
        StepWaiting();
        break;
    case kSlideOut:
        StepSlideOut();
        break;
    case kFadeOut:
        // Picks up where StepSlideOut left layer 2: from 155 it takes 7 frames to reach 0.
        layerAlphas[2] -= kFirstLayerFade;
        if (layerAlphas[2] <= 0) {
            layerAlphas[2] = 0;
            state = kEnd;
        }
        break;
    case kEnd:
        result = kResultPressed;
        GetFrontEndWorld().ResumeCutscene();
        Kill();
        break;
    case kTimedOut:
        if (GetFrontEndWorld().FlowStep() == kOpeningDownStep) {
            // The overlay turns black one update before the fader is cleared and the flow moves
            // on.
            overlayAlpha = 255;
            state = kTimeOutEnd;
        }
        break;
    case kTimeOutEnd: {
        result = kResultTimedOut;
        FrontEndWorld& world = GetFrontEndWorld();
        // The step is tested again because it may have changed since the last update; the flow is
        // moved only from kOpeningDownStep.
        if (world.FlowStep() == kOpeningDownStep) {
            world.SetOpeningTimeOut(false);
            world.ClearScreenFader();
            world.SetFlowStep(kMoviesStep);
            Kill();
        }
        break;
    }
    default:
        break;
    }
}

void BwFirstTitle::StepLoad()
{
    // Tried at each update until the layers are loaded. The cut-scene is paused only after that,
    // at the end of this function.
    if (!list.Load(kListPath, kLayers, true))
        return;
    logo = ScreenSprite{};
    if (const GameTexture* first = list.Texture(0)) {
        logo.width = float(first->width);
        logo.height = float(first->height);
    }
    logo.visible = 0;
    press = ScreenLabel{};
    press.x = -100.0f;
    press.y = 379.0f;
    press.scale = 1.5f;
    press.colour = kFirstPressColour;
    press.visible = 0;
    icon = ScreenLabel{};
    icon.y = 381.0f;
    icon.scale = 1.5f;
    icon.visible = 0;
    pressHandle = -1;
    GetFrontEndWorld().PauseCutscene();
    state = kFlashIn;
    result = kResultLoaded;
}

// The layers come up in turn: layer 0 goes 127, 254, 255, layer 1 does the same, then layer 2 goes
// 63, 126, 189, 252, 255, which makes 11 frames. In the last one layers 0 and 1 drop to 0 and
// layer 2 stands alone.
void BwFirstTitle::StepFlashIn()
{
    logo.visible = 1;
    if (layerAlphas[0] < 255) {
        const int32_t next = layerAlphas[0] + 127;
        if (next >= 255) {
            layerAlphas[0] = 255;
        } else {
            layerAlphas[0] = next;
            // True when the next frame will fill layer 0, so the sound plays once, at 254 and not
            // at 127.
            if (next + 127 >= 255)
                GetFrontEndWorld().PlaySound(kFirstSoundFlash, 0);
        }
        return;
    }
    if (layerAlphas[1] < 255) {
        layerAlphas[1] = std::min(layerAlphas[1] + 127, 255);
        return;
    }
    const int32_t next = layerAlphas[2] + 63;
    if (next < 255) {
        layerAlphas[2] = next;
        return;
    }
    layerAlphas[0] = layerAlphas[1] = 0;
    layerAlphas[2] = 255;
    state = kPressSlideIn;
}

void BwFirstTitle::StepPressSlideIn()
{
    press.visible = icon.visible = 1;
    const float target = PressTargetX(GetFrontEndWorld().GameLanguage());
    // From -100 to 340 takes 3 steps: 70.8, 241.6, then clipped to 340.
    if (target > press.x)
        press.x = std::min(press.x + kFirstPressStep, target);
    if (press.x >= target)
        state = kWaiting;
}

void BwFirstTitle::StepPulse()
{
    ++pulseCounter;
    // The counter runs from 0 to 32 and the icon is large at 30, 31 and 32, so 3 frames in 33. Its
    // offset and height shift by 4 along with the scale.
    if (pulseCounter >= kFirstPulseFrames)
        pulseCounter = 0;
    const bool big = pulseCounter >= kFirstPulseBig;
    icon.scale = big ? 1.8f : 1.5f;
    iconOffset = big ? 11.0f : 15.0f;
    icon.y = big ? 377.0f : 381.0f;
}

void BwFirstTitle::StepWaiting()
{
    FrontEndWorld& world = GetFrontEndWorld();
    // Once the count has passed kWaitFrames, A is no longer read and the icon stops pulsing, even
    // while the flow's step is still awaited.
    if (idleCounter <= kWaitFrames) {
        ++idleCounter;
        if (GcPad::State().buttons[kGcPadA].trigger != 0) {
            world.PlaySound(kFirstSoundDecide, 0);
            state = kSlideOut;
            world.PlaySound(kFirstSoundGone, 0);
        }
        StepPulse();
        return;
    }
    // The time-out never forces the flow: it waits for the opening's step.
    if (world.FlowStep() != kOpeningStep)
        return;
    world.SetTransitionsEnabled(false);
    world.SkipCutscene();
    world.SetOpeningTimeOut(true);
    press.visible = icon.visible = 0;
    idleCounter = 0;
    state = kTimedOut;
}

void BwFirstTitle::StepSlideOut()
{
    if (press.x < kFirstScreenWidth) {
        press.x += kFirstPressStep;
        if (press.x > kFirstScreenWidth)
            press.visible = icon.visible = 0;
    }
    // Stops short of 0 and leaves the rest to kFadeOut. From 340 the prompt needs 4 steps to pass
    // 854, so layer 2 goes from 255 to 155 here.
    if (layerAlphas[2] - kFirstLayerFade > 0)
        layerAlphas[2] -= kFirstLayerFade;
    if (press.x >= kFirstScreenWidth)
        state = kFadeOut;
}

void BwFirstTitle::Draw()
{
    if (state == kLoading)
        return;
    GameDraw2D* draw = GameDraw();
    GameTexture* first = list.Texture(0);
    if (draw != nullptr) {
        draw->SetDrawState(1, 3, 1, 0, 1);
        if (logo.visible != 0 && first != nullptr && first->width > 0 && first->height > 0) {
            // Layer 0 gives the size for the others, which are fitted into its rectangle.
            const float w = float(first->width);
            const float h = float(first->height);
            for (int32_t layer = 0; layer < kLayers; ++layer) {
                GameTexture* texture = list.Texture(layer);
                if (texture != nullptr && texture->width > 0)
                    draw->DrawSprite2DUV(texture, WithScreenAlpha(0xFFFFFFFFu, layerAlphas[layer]), logo.x, logo.y,
                                         logo.x + w, logo.y + h, logo.u / w, logo.v / h, (logo.u + w) / w,
                                         (logo.v + h) / h);
            }
        }
    }
    if (GSysMes* sysMes = DaRidiziVude::sysMes) {
        if (press.visible != 0)
            sysMes->SetText(pressHandle, GetLocalizedText(kFirstTextPress), 0, press.x, press.y, press.scale, 1,
                            kFirstPressColour, 0.0f, 0, 255);
        if (icon.visible != 0) {
            // The icon sits behind the prompt's text, so SetText comes first; without a handle the
            // width counts as 0.
            const float x = press.x + (pressHandle >= 0 ? sysMes->GetItemWidth(pressHandle) : 0.0f) + iconOffset;
            sysMes->ShowIcon(x, kFirstIcon, icon.y, icon.scale, 0xFFFFFFFFu);
        }
    }
    if (draw != nullptr)
        draw->FillRect2D(WithScreenAlpha(0x00000000u, overlayAlpha), 0.0f, 0.0f, kFirstScreenWidth, kFirstScreenHeight);
}

// The cut-scene is not resumed here: the press path does that in kEnd, and the time-out path has
// skipped it.
void BwFirstTitle::OnKill()
{
    list.Release();
}
