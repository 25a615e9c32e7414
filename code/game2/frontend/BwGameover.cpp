/*
 * Runs the game-over screen as a small state machine: Setup picks the story or the rematch chain,
 * and Update takes it through wash, slide and menu until both chains join in the closing step. The
 * chains share their step methods, which take a flag for the differences. Pad and pointer input
 * both end in Choose, which fixes the selection, starts the sounds and begins the closing;
 * StepClosing then turns the selection into the result. Draw shows the slots and alphas that the
 * steps leave behind. Setup has to come before the first Update, because it places the texts and
 * wires the buttons.
 */
#include "game2/frontend/BwGameover.h"


#include "game2/frontend/FrontEndWorld.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/system/sysmes/SysFont.h"
#include "game2/ui/messages/LocalizedText.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

constexpr float kOverScreenWidth = 854.0f;
constexpr float kOverScreenHeight = 480.0f;
constexpr float kOverStartX = -100.0f;
constexpr float kOverSlideStep = 21.35f;
constexpr float kOverCursorGap = 20.0f;
// Added per elapsed frame. At one frame per update the wash ends on the 101st update: 100 updates
// give exactly 200, and StepWash waits for more than that.
constexpr int32_t kOverWashStep = 2;
constexpr int32_t kOverFadeStep = 7;
constexpr int32_t kOverButtonHeight = 35;
// The alpha byte is zero here because Draw fills it in through WithScreenAlpha.
constexpr uint32_t kOverRed = 0xC4121E00u;
constexpr uint32_t kOverWashTint = 0xFF7F7F00u;
constexpr int32_t kOverSoundMove = 397;
constexpr int32_t kOverSoundMenu = 395;
constexpr int32_t kOverSoundChosen = 422;
// By playable character 0, 1 and 2.
constexpr int32_t kOverRetryVoices[3] = {657, 726, 818};
constexpr int32_t kOverQuitVoices[3] = {658, 721, 807};
constexpr int32_t kOverTextRetry = 173;
constexpr int32_t kOverTextQuit = 174;
constexpr int32_t kOverTextMenu = 175;
constexpr int32_t kOverTextYouLose = 198;
// Indexed by Selection, so the middle entry belongs to kMenu, which the story layout doesn't
// offer; CursorY never reads it.
constexpr float kOverStoryY[3] = {208.0f, 0.0f, 252.0f};
constexpr float kOverRematchY[3] = {188.0f, 238.0f, 288.0f};
// Indexed by button, not by Selection. A button's centre lies 17 below its option's text, as in
// 208 + 17 = 225 for RETRY; the third entry has no option in this layout.
constexpr int32_t kOverStoryButtonY[BwGameover::kButtons] = {225, 269, 313};
constexpr int32_t kOverRematchButtonY[BwGameover::kButtons] = {205, 255, 305};
constexpr float kOverYouLoseY = 220.0f;

// Reads the repeat flag instead of the trigger, so a held direction keeps moving the cursor.
bool OverPadRepeat(int32_t button)
{
    return GcPad::State().buttons[button].repeat != 0;
}

struct OverButtonPlace {
    int32_t width;
    int32_t centreX;
};

OverButtonPlace OverButtonPlaceOf(int32_t language)
{
    switch (language) {
    case 2:
        return {360, 447};
    case 3:
        return {220, 437};
    case 4:
        return {330, 427};
    case 5:
        return {150, 432};
    default:
        return {120, 427};
    }
}

} // namespace

// Allocates only. The positions, the capture and the button areas come from Setup, which is not
// called here.
BwGameover* BwGameover::Create()
{
    return new BwGameover();
}


// Press and hover share one handler class and differ by the press flag, which stays false for
// hover. The handlers point back at this object and the buttons point at the handlers, so the
// object must not be copied or moved.
BwGameover::BwGameover() : FrontScreenTask(kClassIndex)
{
    for (int32_t i = 0; i < kButtons; ++i) {
        pressHandlers[i].owner = hoverHandlers[i].owner = this;
        pressHandlers[i].index = hoverHandlers[i].index = i;
        pressHandlers[i].press = true;
    }
}

void BwGameover::OptionHandler::Run(PointerButton&)
{
    if (press)
        owner->OnOptionPress(index);
    else
        owner->OnOptionHover(index);
}

float BwGameover::FinalX(int32_t language)
{
    switch (language) {
    case 2:
    case 4:
        return 307.0f;
    case 3:
        return 357.0f;
    case 5:
        return 387.0f;
    default:
        return 397.0f;
    }
}

// StepSlide uses this to mirror RETRY's x. For language 2, 854 - 307 - 240 = 307, so both texts
// meet exactly; for the other languages the last slide step closes the remaining gap.
float BwGameover::SlideWidth(int32_t language)
{
    switch (language) {
    case 2:
        return 240.0f;
    case 3:
        return 128.0f;
    case 4:
        return 208.0f;
    case 5:
        return 48.0f;
    default:
        return 32.0f;
    }
}

float BwGameover::CursorY(int32_t option) const
{
    // A value outside the enum would index past the tables, so it falls back to RETRY.
    if (option < kRetry || option > kQuit)
        option = kRetry;
    return RematchLayout() ? kOverRematchY[option] : kOverStoryY[option == kRetry ? kRetry : kQuit];
}

// The count also selects the layout: RematchLayout compares activeButtons with 3, so CursorY and
// OptionOfButton answer for the right layout only once this has run.
void BwGameover::SetUpButtons(int32_t count)
{
    activeButtons = count;
    const OverButtonPlace place = OverButtonPlaceOf(GetFrontEndWorld().SelectedLanguage());
    // All three buttons are placed, but StepMenu polls just the first activeButtons of them.
    for (int32_t i = 0; i < kButtons; ++i) {
        PointerButton& button = buttons[i];
        button.centreX = place.centreX;
        button.centreY = count == kRematchOptions ? kOverRematchButtonY[i] : kOverStoryButtonY[i];
        button.width = place.width;
        button.height = kOverButtonHeight;
        button.ComputeCorners();
        button.clickHandler = &pressHandlers[i];
        button.hoverHandler = &hoverHandlers[i];
        button.enabled = 1;
    }
}

void BwGameover::Setup()
{
    FrontEndWorld& world = GetFrontEndWorld();
    result = kResultNone;
    GameDraw2D* draw = GameDraw();
    // Setup may find a capture from an earlier run; it is released before the pointer is
    // overwritten.
    if (capture != nullptr && draw != nullptr)
        draw->ReleaseTexture(capture);
    capture = draw != nullptr ? draw->CreateScreenTarget(640, 480, 3) : nullptr;
    for (ScreenLabel& slot : slots) {
        slot = ScreenLabel{};
        slot.x = kOverStartX;
        slot.visible = 0;
    }
    selection = kRetry;
    washAlpha = fadeAlpha = freezeCounter = 0;
    if (world.RematchMode()) {
        slots[kSlotRetry].y = kOverRematchY[kRetry];
        slots[kSlotQuit].y = kOverRematchY[kQuit];
        slots[kSlotMenu].y = kOverRematchY[kMenu];
        slots[kSlotCursor].y = kOverRematchY[kRetry];
        // Half the text's width is taken off the screen centre, 854 / 2 = 427, which centres the
        // line in any language.
        slots[kSlotYouLose].x = 427.0f - MeasureSysText(GetLocalizedText(kOverTextYouLose), 0, 1.0f, 0) / 2.0f;
        slots[kSlotYouLose].y = kOverYouLoseY;
        SetUpButtons(kRematchOptions);
        state = kRematchWash;
    } else {
        slots[kSlotRetry].y = kOverStoryY[kRetry];
        slots[kSlotQuit].y = kOverStoryY[kQuit];
        slots[kSlotCursor].y = kOverStoryY[kRetry];
        SetUpButtons(kStoryOptions);
        state = kStoryWash;
    }
    for (int32_t& handle : textHandles)
        handle = -1;
    voiceHandle = -1;
    world.FreeHudNotices();
    result = kResultRunning;
}

void BwGameover::Update()
{
    // A negative frame count becomes zero, so the alphas and the slide can't run backwards.
    const int32_t step = GameFrame.frames > 0 ? GameFrame.frames : 0;
    switch (state) {
    case kStoryWash:
        StepWash(step, false);
        break;
    case kStorySlide:
        StepSlide(step, false);
        break;
    case kStoryMenu:
        StepMenu(false);
        break;
    case kRematchWash:
        StepWash(step, true);
        break;
    case kRematchSlide:
        StepSlide(step, true);
        break;
    case kRematchMenu:
        StepMenu(true);
        break;
    case kClosing:
        StepClosing(step);
        break;
    default:
        break;
    }
}

void BwGameover::StepWash(int32_t step, bool rematch)
{
    if (rematch)
        slots[kSlotYouLose].visible = 1;
    washAlpha += kOverWashStep * step;
    if (washAlpha <= kWashMax)
        return;
    washAlpha = kWashMax;
    // YOU LOSE goes in the same update that ends the wash, so it is never on screen together with
    // the options.
    if (rematch)
        slots[kSlotYouLose].visible = 0;
    state = rematch ? kRematchSlide : kStorySlide;
}

// Moves RETRY from the left and derives the other options from its x, so they can't drift apart
// when frames are dropped.
void BwGameover::StepSlide(int32_t step, bool rematch)
{
    FrontEndWorld& world = GetFrontEndWorld();
    const int32_t language = world.GameLanguage();
    const float finalX = FinalX(language);
    ScreenLabel& retry = slots[kSlotRetry];
    ScreenLabel& quit = slots[kSlotQuit];
    ScreenLabel& menu = slots[kSlotMenu];
    retry.visible = quit.visible = 1;
    if (rematch)
        menu.visible = 1;
    retry.x += kOverSlideStep * float(step);
    // The story layout brings QUIT in from the right; the rematch layout brings MENU.
    ScreenLabel& fromRight = rematch ? menu : quit;
    if (rematch)
        quit.x = retry.x;
    fromRight.x = kOverScreenWidth - retry.x - SlideWidth(language);
    // Looks one step ahead so the texts don't overshoot. With a finalX of 397, RETRY stands at
    // 391.05 after 23 single-frame steps from -100; another 21.35 would pass 397, so it is set
    // there at once.
    if (retry.x + kOverSlideStep < finalX)
        return;
    retry.x = quit.x = finalX;
    if (rematch)
        menu.x = finalX;
    slots[kSlotCursor].x = finalX - kOverCursorGap;
    state = rematch ? kRematchMenu : kStoryMenu;
}

void BwGameover::StepMenu(bool rematch)
{
    FrontEndWorld& world = GetFrontEndWorld();
    slots[kSlotCursor].visible = 1;
    // Counts menu updates, not elapsed frames: 151 of them raise the counter from 0 to 151, and
    // later ones renew the freeze.
    if (freezeCounter <= kFreezeFrames)
        ++freezeCounter;
    else
        world.SetWorldFrozen(true);

    const bool up = OverPadRepeat(kGcPadAnyUp);
    const bool down = OverPadRepeat(kGcPadAnyDown);
    if (!rematch) {
        if (up || down) {
            // With two options up and down do the same, so one toggle serves both.
            selection = selection == kRetry ? kQuit : kRetry;
            slots[kSlotCursor].y = CursorY(selection);
            world.PlaySound(kOverSoundMove, 0);
        }
    } else {
        if (up) {
            // Steps by screen order with wrap-around: RETRY, MENU, QUIT from top to bottom. Up
            // from RETRY therefore lands on QUIT, and up wins when both directions are reported.
            selection = selection == kRetry ? kQuit : selection == kQuit ? kMenu : kRetry;
            world.PlaySound(kOverSoundMove, 0);
        } else if (down) {
            selection = selection == kRetry ? kMenu : selection == kMenu ? kQuit : kRetry;
            world.PlaySound(kOverSoundMove, 0);
        }
        slots[kSlotCursor].y = CursorY(selection);
    }
    if (GcPad::State().buttons[kGcPadA].trigger != 0) {
        // Leaves before the pointer is polled, so a click in the same frame can't choose a second
        // time.
        Choose(selection);
        return;
    }

    pointer.Update();
    // Every polled button updates its press state before a handler may run, since a handler can
    // end the loop below early.
    for (int32_t i = activeButtons - 1; i >= 0; --i)
        buttons[i].UpdatePress();
    for (int32_t i = activeButtons - 1; i >= 0; --i) {
        // A press that chose ends the frame's input.
        if (state == kClosing)
            break;
        buttons[i].FireIfClicked();
    }
}

void BwGameover::StepClosing(int32_t step)
{
    // At 7 per frame the 37th single-frame update reaches 259 and passes. Later updates start
    // again from 255, pass 256 once more and go on to the voice check.
    if (fadeAlpha < 256) {
        fadeAlpha += kOverFadeStep * step;
        if (fadeAlpha < 256)
            return;
    }
    // Draw computes 255 - fadeAlpha, so the value must not stay above 255.
    fadeAlpha = 255;
    FrontEndWorld& world = GetFrontEndWorld();
    // The result is held back while the voice plays, because the game flow kills the task after
    // acting on it and OnKill stops the voice. Without a voice the handle is -1 and only the fade
    // counts.
    if (voiceHandle != -1 && world.IsSoundLive(voiceHandle))
        return;
    voiceHandle = -1;
    result = selection == kRetry ? kResultRetry : selection == kQuit ? kResultQuit : kResultMenu;
}

// Common end of pad and pointer input. Only the retry and quit voices are kept in voiceHandle; the
// two plain sounds don't delay the closing.
void BwGameover::Choose(int32_t option)
{
    FrontEndWorld& world = GetFrontEndWorld();
    selection = option;
    slots[kSlotCursor].y = CursorY(option);
    const int32_t character = world.PlayableCharacter();
    // Guards the voice tables, which have entries for characters 0 to 2; another character closes
    // without a voice.
    const bool voiced = character >= 0 && character <= 2;
    if (option == kMenu)
        world.PlaySound(kOverSoundMenu, 0);
    else if (voiced)
        voiceHandle = world.PlaySound(option == kRetry ? kOverRetryVoices[character] : kOverQuitVoices[character], 0);
    world.PlaySound(kOverSoundChosen, 0);
    state = kClosing;
    if (!RematchLayout())
        world.ResetPlayerScreenEffect();
}

// In the rematch layout button numbers equal Selection values. In the story layout button 1 is
// QUIT, whose value is 2, so it needs translating.
int32_t BwGameover::OptionOfButton(int32_t button) const
{
    if (RematchLayout())
        return button >= kRetry && button <= kQuit ? button : kRetry;
    return button == 0 ? kRetry : kQuit;
}

void BwGameover::OnOptionHover(int32_t button)
{
    const int32_t option = OptionOfButton(button);
    // A pointer resting on a button must not take the selection back from the pad, so hover counts
    // only after a movement of more than one unit.
    if (option == selection || pointer.movedSquared <= 1.0f)
        return;
    selection = option;
    slots[kSlotCursor].y = CursorY(option);
    GetFrontEndWorld().PlaySound(kOverSoundMove, 0);
}

void BwGameover::OnOptionPress(int32_t button)
{
    // The pressed option is the one chosen, whether or not the pointer moved onto it this frame.
    Choose(OptionOfButton(button));
}

void BwGameover::Draw()
{
    GameDraw2D* draw = GameDraw();
    if (draw != nullptr) {
        if (capture != nullptr) {
            // Takes the current frame and draws it back tinted, with washAlpha as strength. The
            // 640 by 480 capture is stretched over the 854 wide screen.
            draw->CopyScreenFiltered(capture, 100);
            draw->SetDrawState(1, 3, 1, 0, 1);
            draw->DrawSprite2DRect(capture, WithScreenAlpha(kOverWashTint, washAlpha), 0.0f, 0.0f, kOverScreenWidth,
                                   kOverScreenHeight);
        } else {
            draw->SetDrawState(1, 3, 1, 0, 1);
        }
    }
    const uint32_t optionColour = WithScreenAlpha(kOverRed, 255 - fadeAlpha);
    if (GSysMes* sysMes = DaRidiziVude::sysMes) {
        // Takes slot and text handle separately because their numbering differs: the cursor has a
        // slot but no text, so MENU is slot 3 with handle 2.
        const auto show = [&](int32_t slot, int32_t handle, int32_t text, uint32_t colour) {
            const ScreenLabel& label = slots[slot];
            if (label.visible != 0)
                sysMes->SetText(textHandles[handle], GetLocalizedText(text), 0, label.x, label.y, 1.0f, 0, colour, 0.0f,
                                0, 255);
        };
        show(kSlotYouLose, 3, kOverTextYouLose, WithScreenAlpha(kOverRed, 255));
        show(kSlotRetry, 0, kOverTextRetry, optionColour);
        show(kSlotQuit, 1, kOverTextQuit, optionColour);
        show(kSlotMenu, 2, kOverTextMenu, optionColour);
        const ScreenLabel& cursor = slots[kSlotCursor];
        if (cursor.visible != 0)
            sysMes->SetArrowMark(cursor.x, cursor.y, 0, 1.0f, optionColour, 0, 255, 4);
    }
    if (draw != nullptr)
        draw->FillRect2D(WithScreenAlpha(0x00000000u, fadeAlpha), 0.0f, 0.0f, kOverScreenWidth, kOverScreenHeight);
}

// Lifts the freeze and the filters, and stops a voice that is still running when the task is
// killed before the closing has ended.
void BwGameover::OnKill()
{
    FrontEndWorld& world = GetFrontEndWorld();
    world.SetWorldFrozen(false);
    if (voiceHandle != -1)
        world.StopSound(voiceHandle);
    voiceHandle = -1;
    if (capture != nullptr) {
        if (GameDraw2D* draw = GameDraw())
            draw->ReleaseTexture(capture);
        capture = nullptr;
    }
    world.ClearScreenFilters();
}
