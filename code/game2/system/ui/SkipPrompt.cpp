/*
 * Shows a skip picture after a button press and reports a second press as a request to skip. Two
 * state machines run side by side in Update: state follows the presses and the time on show, while
 * fade follows state and sets alpha. Draw looks only at fade, so the picture can still fade out
 * after state has gone back to hidden.
 */
#include "game2/system/ui/SkipPrompt.h"

#include "game2/sound/GameSoundSlots.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

// The buttons whose press shows the prompt.
constexpr int32_t kShowButtons[] = {16, 17, 18, 19, 20, 21, 22, 27, 28, 33};
constexpr int32_t kSkipButton = 27;
constexpr int32_t kAlphaStep = 8;

bool Pressed(int32_t button)
{
    return GcPad::State().buttons[button].trigger != 0;
}

void DrawPrompt(void* prompt)
{
    static_cast<const SkipPrompt*>(prompt)->Draw();
}

} // namespace

// Language 3 gives "2x_ci_skip_F01_EU_x.BIN"; a number outside 0 to 7 falls back to
// "2x_ci_skip01_x.BIN".
std::string SkipPromptImageName(int32_t language)
{
    static const char* const kLanguageParts[8] = {"", "", "_G", "_F", "_S", "_I", "_C", "_T"};
    const char* part = language >= 0 && language < 8 ? kLanguageParts[language] : "";
    return std::string("2x_ci_skip") + part + "01" + (language == 3 ? "_EU" : "") + "_x.BIN";
}

SkipPrompt::SkipPrompt()
{
    enabled = 1;
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr)
        return;
    const std::string name = SkipPromptImageName(GameSystem.gameLanguage);
    uint8_t* image = DaRidiziVude::GetImage(name.c_str());
    const int32_t size = image != nullptr ? DaRidiziVude::globalArchive.view.GetFileSize(name.c_str()) : 0;
    texture = draw->CreateTexture(image, size > 0 ? uint32_t(size) : 0);
}

SkipPrompt::~SkipPrompt()
{
    Release();
}

void SkipPrompt::Release()
{
    if (texture != nullptr) {
        if (GameDraw2D* draw = GameDraw())
            draw->ReleaseTexture(texture);
    }
    texture = nullptr;
}

void SkipPrompt::Update()
{
    if (enabled == 0)
        return;
    if (state == kHidden) {
        bool any = false;
        for (int32_t button : kShowButtons)
            any = any || Pressed(button);
        if (any && blocked == 0) {
            state = kShown;
            framesShown = 0;
            alpha = 0;
        }
    } else if (state == kShown) {
        // The skip button is also one of the showing buttons, but the press that shows the prompt
        // can't skip as well, since this branch is first reached on the next update.
        if (Pressed(kSkipButton)) {
            state = kSkipRequested;
            if (GameSoundSlots* sounds = GetGameSoundSlots())
                sounds->Play(kSkipSound, 0);
        }
        // The press on the frame the time runs out still sounds, but the prompt goes away with it.
        if (framesShown++ >= kShownFrames)
            state = kHidden;
    }

    // A prompt shown again during a fade-out waits here: its alpha was set to 0, so the fade-out
    // ends in that update and the fade-in starts in the next.
    if (fade == kFadeOff && state == kShown)
        fade = kFadeIn;
    if (fade == kFadeIn) {
        // Steps of 8 reach 248 after 31 updates and are capped at 255 on the 32nd; Draw puts alpha
        // into the colour's low byte, so it must not go above that.
        alpha = alpha + kAlphaStep > 255 ? 255 : alpha + kAlphaStep;
        if (state == kHidden)
            fade = kFadeOut;
        else if (state == kSkipRequested)
            fade = kFadeHeld;
    } else if (fade == kFadeOut) {
        alpha -= kAlphaStep;
        if (alpha <= 0) {
            alpha = 0;
            fade = kFadeOff;
        }
    }
    TaskManager::QueueDrawCallback(kDrawPriority, DrawPrompt, this);
}

void SkipPrompt::Draw() const
{
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr || texture == nullptr || (fade != kFadeIn && fade != kFadeOut))
        return;
    draw->SetDrawState(1, 3, 0, 0, 0);
    const float w = float(texture->width), h = float(texture->height);
    // The picture's lower right corner stays at (797, 448) whatever its size.
    draw->DrawSprite2DUV(texture, 0xFFFFFF00u | uint32_t(alpha), 797.0f - w, 448.0f - h, 797.0f, 448.0f, 0.0f, 0.0f,
                         1.0f, 1.0f);
}
