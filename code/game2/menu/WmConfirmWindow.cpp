/*
 * Runs a small yes/no box through opening, asking and closing, all driven by one phase timer.
 * Update advances the timer, takes input only while asking, then rebuilds the labels that Draw
 * measures and frames. Clicks and the confirm button meet in Answer, which sets status and
 * requests the closing phase. The next Update writes status back to open, so the owner has to read
 * it between the two. A purchase accepted with yes highlighted can reopen the box as a thank-you
 * message.
 */
#include "game2/menu/WmConfirmWindow.h"

#include <algorithm>

#include "game2/menu/WmMenuWorld.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/ui/messages/LocalizedText.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

constexpr int32_t kConfirmSoundMove = 397;
constexpr int32_t kConfirmSoundBack = 396;
constexpr int32_t kConfirmSoundRefused = 398;
constexpr int32_t kConfirmSoundOpened = 512;
constexpr int32_t kConfirmSoundBought = 513;
constexpr int32_t kConfirmSoundAccepted = 395;
constexpr int32_t kConfirmSoundNotBought = 668;

constexpr int32_t kConfirmTextQuestion[4] = {151, 151, 152, 153};
constexpr int32_t kConfirmTextYes = 155;
constexpr int32_t kConfirmTextNo = 156;
constexpr int32_t kConfirmTextThanks = 154;

constexpr uint32_t kConfirmRed = 0xC4121E00u;
constexpr uint32_t kConfirmGrey = 0x64646400u;
constexpr uint32_t kConfirmFrameColour = 0xFFFFFFB2u; // white at 0.7

bool ConfirmPadRepeat(int32_t button)
{
    return GcPad::State().buttons[button].repeat != 0;
}

bool ConfirmPadTrigger(int32_t button)
{
    return GcPad::State().buttons[button].trigger != 0;
}

} // namespace

void WmConfirmWindow::ButtonHandler::Run(PointerButton&)
{
    if (click)
        window->OnButtonClick(index);
    else
        window->OnButtonHover(index);
}

WmConfirmWindow::WmConfirmWindow()
{
    for (int32_t i = 0; i < kButtonCount; ++i) {
        // The handlers hold a plain pointer to this window, so a copied window would have handlers
        // acting on the original.
        clickHandlers[i].window = this, clickHandlers[i].index = i, clickHandlers[i].click = true;
        hoverHandlers[i].window = this, hoverHandlers[i].index = i, hoverHandlers[i].click = false;
        buttons[i].enabled = 1;
    }
}

void WmConfirmWindow::Setup(GameTexture* lent)
{
    if (texture == nullptr)
        texture = lent;
    for (int32_t i = 0; i < kButtonCount; ++i) {
        PointerButton& button = buttons[i];
        button.centreX = 400 + 95 * i;
        button.centreY = 250;
        button.width = 100;
        button.height = 40;
        button.ComputeCorners();
        button.clickHandler = &clickHandlers[i];
        button.hoverHandler = &hoverHandlers[i];
    }
}

void WmConfirmWindow::Open(int32_t newType)
{
    // The request waits for the next Update, so status already reads open here while IsOpen still
    // goes by the old state.
    timer.Request(kOpening, 0.0f, kFadeFrames);
    type = newType;
    status = kStatusOpen;
    choice = 0;
}

void WmConfirmWindow::SwitchChoice(int32_t to)
{
    choice = to;
    PlayMenuSound(kConfirmSoundMove);
    // Mirrors the time within the 18 frames, so a switch in mid-transition turns back from where
    // it was: 5 frames in, it restarts at 13; once finished, at 0.
    timer.Request(kAsking, kAskFrames - timer.time, kAskFrames);
}

void WmConfirmWindow::Decline(bool withSound)
{
    status = kDeclined;
    timer.Request(kClosing, 0.0f, kFadeFrames);
    if (withSound)
        PlayMenuSound(kConfirmSoundBack);
    WmMenuWorld& world = GetWmMenuWorld();
    Vec3 at;
    // Only an abandoned purchase adds this sound, and only when the player's position could be
    // read.
    if (type == kBuy && !world.PositionedSoundsSuppressed() && world.PlayerPosition(&at)) {
        if (GameSoundSlots* slots = GetGameSoundSlots())
            slots->Play3D(kConfirmSoundNotBought, 0, at.x, at.y, at.z);
    }
}

void WmConfirmWindow::Answer(int32_t yes, bool declineSound)
{
    if (yes == 0) {
        Decline(declineSound);
        return;
    }
    switch (type) {
    case kBuy:
        status = kAccepted;
        PlayMenuSound(kConfirmSoundBought);
        break;
    case kChange:
    case kReady:
        status = kAccepted;
        PlayMenuSound(kConfirmSoundAccepted);
        break;
    // Yes cannot succeed here: the sound plays and the window stays in the asking phase, with
    // status left open, until the answer is no.
    case kBuyRefused:
        PlayMenuSound(kConfirmSoundRefused);
        return;
    default:
        return;
    }
    timer.Request(kClosing, 0.0f, kFadeFrames);
}

void WmConfirmWindow::OnButtonClick(int32_t index)
{
    Answer(index == 0 ? 1 : 0, true);
}

void WmConfirmWindow::OnButtonHover(int32_t index)
{
    // The pointer must have moved, by a squared distance above 1, before hovering counts; a
    // pointer resting on a button would otherwise take the highlight back from the pad.
    if (pointerTracker.movedSquared <= 1.0f)
        return;
    if (index == 0 && choice == 0)
        SwitchChoice(1);
    else if (index == 1 && choice == 1)
        SwitchChoice(0);
}

void WmConfirmWindow::InputStep()
{
    pointerTracker.Update();
    for (int32_t i = kButtonCount - 1; i >= 0; --i)
        buttons[i].UpdatePress();
    for (int32_t i = kButtonCount - 1; i >= 0; --i)
        buttons[i].FireIfClicked();
    // A click that answered ends the frame's input: the pad cannot answer a second time.
    if (timer.pending != 0 && timer.pendingState == kClosing)
        return;
    if (ConfirmPadRepeat(kGcPadAnyLeft)) {
        if (choice == 0)
            SwitchChoice(1);
        else
            PlayMenuSound(kConfirmSoundMove);
    } else if (ConfirmPadRepeat(kGcPadAnyRight)) {
        if (choice == 1)
            SwitchChoice(0);
        else
            PlayMenuSound(kConfirmSoundMove);
    } else if (ConfirmPadTrigger(kGcPadConfirm)) {
        Answer(choice, true);
    } else if (ConfirmPadTrigger(kGcPadCancel)) {
        // Cancel on yes first moves the highlight to no, and a second cancel declines.
        // SwitchChoice is not used because it plays the move sound, and Decline gets false because
        // both paths share the back sound below.
        if (choice == 1) {
            choice = 0;
            timer.Request(kAsking, kAskFrames - timer.time, kAskFrames);
        } else {
            Decline(false);
        }
        PlayMenuSound(kConfirmSoundBack);
    }
}

void WmConfirmWindow::Update()
{
    timer.Advance();
    if (timer.state != kClosed) {
        // Reset before input, so an answer given in InputStep below lasts until the next Update
        // and no longer.
        status = kStatusOpen;
        if (timer.state == kAsking && GetWmMenuWorld().InputAllowed())
            InputStep();
    }
    switch (timer.state) {
    case kOpening:
        openProgress = timer.Fraction();
        if (openProgress == 1.0f)
            PlayMenuSound(kConfirmSoundOpened);
        if (timer.Finished()) {
            // Questions start asking with the timer already at 18 of 18, so no highlight
            // transition runs for the initial no.
            if (type == kThankYou)
                timer.Request(kMessage, 0.0f, kMessageFrames);
            else
                timer.Request(kAsking, kAskFrames, kAskFrames);
        }
        break;
    case kMessage:
        if (timer.Finished())
            timer.Request(kClosing, 0.0f, kFadeFrames);
        break;
    case kClosing:
        openProgress = 1.0f - timer.Fraction();
        if (timer.Finished()) {
            timer.Set(kClosed, 0.0f, 0.0f);
            status = kStatusClosed;
            // Open sets status back to open right after it was closed, while the timer stays
            // closed until the next Update; nothing is drawn for the frame between.
            if (type == kBuy && choice == 1 && thankYouAfterPurchase != 0)
                Open(kThankYou);
        }
        break;
    default:
        break;
    }

    labelCount = 0;
    if (timer.state == kClosed)
        return;
    // The progress becomes the alpha byte, which the text colours leave at zero for this: 0.5
    // gives 127, so the red turns into 0xC4121E7F.
    const uint32_t alpha = uint32_t(uint8_t(openProgress * 255.0f));
    if (type == kThankYou) {
        AddLabel(kConfirmTextThanks, 450.0f, 212.0f, kConfirmRed | alpha);
        return;
    }
    // Types 0 and 1 share text 151; the clamp keeps any other value inside the four entries.
    AddLabel(kConfirmTextQuestion[std::clamp(type, 0, 3)], 450.0f, 195.0f, kConfirmRed | alpha);
    AddLabel(kConfirmTextYes, 400.0f, 230.0f, (choice == 1 ? kConfirmRed : kConfirmGrey) | alpha);
    AddLabel(kConfirmTextNo, 500.0f, 230.0f, (choice == 0 ? kConfirmRed : kConfirmGrey) | alpha);
}

void WmConfirmWindow::AddLabel(int32_t text, float x, float y, uint32_t colour)
{
    TextLabel& label = labels[labelCount++];
    label.text = GetLocalizedText(text);
    label.anchorX = x;
    label.anchorY = y;
    label.colour = colour;
    label.scale = 1.0f;
    label.align = TextLabel::kAlignCentre;
    label.direct = 1;
    label.dirty = 1;
}

void WmConfirmWindow::Draw()
{
    if (timer.state == kClosed || labelCount == 0)
        return;
    float left = 0.0f, right = 0.0f;
    for (int32_t i = 0; i < labelCount; ++i) {
        TextLabel& label = labels[i];
        if (label.dirty != 0)
            label.UpdateAlign();
        const float end = label.x + label.GetWidth();
        // The first label seeds both edges, since starting from 0 would pin the left edge there.
        // The x read here is the one UpdateAlign has just settled.
        left = i == 0 ? label.x : std::min(left, label.x);
        right = i == 0 ? end : std::max(right, end);
    }
    GameDraw2D* draw = GameDraw();
    // The size test also guards the divisions below; without a texture the labels are still drawn,
    // just unframed.
    if (draw != nullptr && texture != nullptr && texture->width > 0 && texture->height > 0) {
        const float x0 = left - 5.0f, x1 = right + 5.0f;
        const float w = float(texture->width), h = float(texture->height);
        const float cornerS = 12.0f / w, cornerT = 12.0f / h;
        const float corners[4][2] = {{x0, 200.0f}, {x1, 200.0f}, {x0, 260.0f}, {x1, 260.0f}};
        for (const auto& corner : corners)
            draw->DrawSprite2DUV(texture, kConfirmFrameColour, corner[0] - 6.0f, corner[1] - 6.0f, corner[0] + 6.0f,
                                 corner[1] + 6.0f, 0.0f, 0.0f, cornerS, cornerT);
        // A 2 by 2 texel patch next to the corner image is stretched over three bands, y 194 to
        // 202, 202 to 258 and 258 to 266, which meet without overlapping one another.
        const float s0 = 12.0f / w, t0 = 0.0f, s1 = 14.0f / w, t1 = 2.0f / h;
        draw->DrawSprite2DUV(texture, kConfirmFrameColour, x0, 194.0f, x1, 202.0f, s0, t0, s1, t1);
        draw->DrawSprite2DUV(texture, kConfirmFrameColour, x0, 258.0f, x1, 266.0f, s0, t0, s1, t1);
        draw->DrawSprite2DUV(texture, kConfirmFrameColour, x0 - 6.0f, 202.0f, x1 + 6.0f, 258.0f, s0, t0, s1, t1);
    }
    for (int32_t i = 0; i < labelCount; ++i)
        labels[i].Draw(false, false, false);
}
