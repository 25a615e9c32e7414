/*
 * Runs the poison gauge and the closing tally of the timed mission, with data pushed in from
 * outside. The mission writes poisoned and poisonTime while it runs, and hands over its catch
 * counts through ShowTally, which starts the board. Update then moves the board from state to
 * state and pays the money, while Draw turns the current fields into sprites and texts. The gauge
 * is the exception: its slide and blink advance in Draw, so they follow drawn frames rather than
 * updates.
 */
#include "game2/jobmission/ScorpInter.h"

#include <algorithm>
#include <cstdio>

#include "game2/jobmission/SideMissionGame.h"
#include "game2/jobmission/SideMissionWorld.h"
#include "game2/stage/StageManager.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/ui/messages/LocalizedText.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcDraw.h"

namespace scorp_inter {

// Text alpha starts at 0 and passes 255 on the 22nd step (22 * 12 = 264), which ends the fade.
constexpr int32_t kFadeStep = 12;
// The backdrop settles a little short of opaque, so the scene behind stays faintly visible.
constexpr int32_t kDimAlpha = 240;
// Has to agree with kCountUpTime: Update adds 100 a step, so 4000 is reached after the same 40
// steps that add up the fractions.
constexpr float kCountFrames = 40.0f;
constexpr float kDigitWidth = 16.0f;
constexpr int32_t kMaxShiftDigits = 20;
constexpr float kScreenWidth = 854.0f;
constexpr int32_t kTitleText = 328;
constexpr int32_t kTotalText = 276;
constexpr int32_t kMoneyText = 329;
constexpr int32_t kMoneyIcon = 38;
// The language code whose money line is printed without the LB prefix.
constexpr int32_t kMoneyLanguage = 5;
// Icon tints of the kinds 1..4 (kind 0 is the untinted left half).
constexpr uint32_t kKindTints[ScorpInter::kKinds] = {0xFFFFFF00u, 0x0073EF00u, 0xC4121E00u, 0x00933B00u,
                                                     0xBCBCBC00u};
// Persistent texts: three per kind row, then the title, the total label and value, the money label and
// value.
constexpr int32_t kTitleSlot = 15;
constexpr int32_t kTotalLabelSlot = 16;
constexpr int32_t kTotalSlot = 17;
constexpr int32_t kMoneyLabelSlot = 18;
constexpr int32_t kMoneySlot = 19;
constexpr int32_t kGaugeSlot = 20;
// Slots 21 to 25, the last of the 26 in texts; a sixth row would need a larger array.
constexpr int32_t kImageWordSlot = 21; // five, one a row

// Binds one named image of the table to a texture. If the table or the item is missing the texture
// is left untouched, which the drawing code recognises by its null image or zero width.
void LoadBoardTexture(RslTable* table, const char* name, GcTexture& texture)
{
    void* image = table != nullptr ? table->FindItem(name) : nullptr;
    const int32_t index = table != nullptr ? table->IndexOfItem(name) : -1;
    if (image != nullptr && index >= 0)
        GcTexture::InitFromImage(static_cast<GcTextureImage*>(image), &texture, 0, 1, 0, false,
                                 table->GetItemSize(index));
}

} // namespace scorp_inter

using namespace scorp_inter;

ScorpInter::ScorpInter(SideMissionGameBase* missionOwner, SideMissionWorld& missionWorld)
    : Task(kClassIndex), owner(missionOwner), world(missionWorld)
{
    // The array has no initial value in the class, so each slot gets its starting mark here,
    // before the first SetText call receives it.
    for (int32_t& text : texts)
        text = -1;
}

ScorpInter* ScorpInter::Create(SideMissionGameBase* owner, SideMissionWorld& world)
{
    auto* board = new ScorpInter(owner, world);
    StageManager* stage = StageManager::Instance();
    // Each lookup passes a null on to the next, so without a stage or list the board is still
    // created, just without pictures.
    RslTable* list = stage != nullptr ? stage->FindResourceEntry("SideMission") : nullptr;
    RslTable* textures = list != nullptr ? list->FindTable("TEXTURE") : nullptr;
    LoadBoardTexture(textures, "scorpion_icon01.BIN", board->scorpionIcon);
    LoadBoardTexture(textures, "poison_icon01.BIN", board->poisonIcon);
    LoadBoardTexture(textures, "poison_frame01.BIN", board->poisonFrame);
    // Must follow the loading, as it needs the frame's width. The gauge starts two widths to the
    // left, its parked position.
    board->gaugeX = -2 * int32_t(board->poisonFrame.width);
    return board;
}

void ScorpInter::OnKill()
{
    GcTexture::Release(&scorpionIcon);
    GcTexture::Release(&poisonIcon);
    GcTexture::Release(&poisonFrame);
}

// The counts are copied, so the caller's array may change afterwards. Alphas and shown values are
// not reset here; they start from the zeros of a fresh board.
void ScorpInter::ShowTally(const int32_t tally[kKinds])
{
    for (int32_t i = 0; i < kKinds; ++i)
        counts[i] = tally[i];
    boardState = kFadingIn;
}

// Finds the number of digits by comparing with 10, 100, 1000 and so on. 250 is first below 1000,
// at the third digit, and gives 32. Values below 10 give 0, and so do those with more than 20
// digits.
float ScorpInter::DigitShift(float value)
{
    float limit = 10.0f;
    for (int32_t digits = 1; digits <= kMaxShiftDigits; ++digits) {
        if (value < limit)
            return float(digits - 1) * kDigitWidth;
        limit *= 10.0f;
    }
    return 0.0f;
}

// Ends the count-up and pays out. The shown values are set from the counts again, because forty
// added fractions may miss the exact number and would then be cut to one too low. Leaving
// kCounting here is what keeps the money from being paid twice.
void ScorpInter::Finalise()
{
    shownTotal = 0.0f;
    for (int32_t i = 0; i < kKinds; ++i) {
        shownCounts[i] = float(counts[i]);
        shownAmounts[i] = float(counts[i]) * float(kPoints[i]);
        shownTotal += shownAmounts[i];
    }
    world.AddMoney(int32_t(totalPay));
    if (int32_t(totalPay) > world.BestTotal())
        world.OfferBestTotal(int32_t(totalPay));
    boardState = kWaiting;
}

void ScorpInter::Update()
{
    if (HandleKillRequest() || (flags & 2) == 0)
        return;
    switch (boardState) {
    case kFadingIn:
        textAlpha += kFadeStep;
        dimAlpha += kFadeStep;
        // Both alphas are set to their final values, as the last step overshoots.
        if (textAlpha > 255) {
            textAlpha = 255;
            dimAlpha = kDimAlpha;
            boardState = kCounting;
            // The pay is fixed before counting starts, so skipping the count can't change it. Two
            // catches of kind 0 and one of kind 3 give 2 * 200 + 1000 = 1400.
            totalPay = 0.0f;
            bool any = false;
            for (int32_t i = 0; i < kKinds; ++i) {
                totalPay += float(counts[i]) * float(kPoints[i]);
                any = any || counts[i] > 0;
            }
            countTimer = 0;
            // With no catches the sound is not started and countSound stays 0, so kWaiting leaves
            // out the closing sound as well.
            if (any)
                countSound = world.PlaySound(kCountUpSound, 0);
        }
        break;
    case kCounting:
        countTimer += 100;
        shownTotal = 0.0f;
        for (int32_t i = 0; i < kKinds; ++i) {
            // Each step adds a fortieth: two catches of kind 0 add 0.05 to the count and 10 to the
            // amount.
            shownCounts[i] += float(counts[i]) / kCountFrames;
            shownAmounts[i] += float(counts[i]) * float(kPoints[i]) / kCountFrames;
            shownTotal += shownAmounts[i];
        }
        if (countTimer >= kCountUpTime || world.ConfirmPressed())
            Finalise();
        break;
    case kWaiting:
        // The handle doubles as a flag: clearing it makes the switch from counting sound to
        // closing sound happen once.
        if (countSound != 0) {
            world.StopSound(countSound);
            countSound = 0;
            world.PlaySound(kCountDoneSound, 0);
        }
        if (world.ConfirmPressed()) {
            world.StopBladeHum();
            world.StartFadeOut();
            if (owner != nullptr)
                owner->ChangeState(SideMissionPlay::kFinished);
            // Updates do nothing in kDone, but Draw still shows the board, so it stays up during
            // the screen fade.
            boardState = kDone;
            world.PlaySound(kConfirmSound, 0);
        }
        break;
    default:
        break;
    }
}

// The frame slides two fifths of its width a step between -2 * width and 0. With a width of 100
// that is 40 pixels, so it arrives in five steps.
void ScorpInter::StepGauge()
{
    const int32_t width = int32_t(poisonFrame.width);
    const int32_t step = 2 * width / 5;
    if (poisoned != 0)
        gaugeX = std::min(gaugeX + step, 0);
    else
        gaugeX = std::max(gaugeX - step, -2 * width);
    // 6000 units are one shown second, so t is the share left of 30 seconds. At 90000 t is 0.5 and
    // alpha changes by 30 a step; from 30 seconds up the change is 0 and the icon doesn't blink.
    float t = float(poisonTime) / 6000.0f / 30.0f;
    // With no time left t is raised to 0.1, a change of about 54 a step.
    if (!(t > 0.0f))
        t = 0.1f;
    const float d = 1.0f - std::min(1.0f, t);
    const int32_t blink = int32_t(60.0f * d);
    if (blinkDown == 0) {
        blinkAlpha += blink;
        if (blinkAlpha >= 255) {
            blinkAlpha = 255;
            blinkDown = 1;
        }
    } else {
        blinkAlpha -= blink;
        if (blinkAlpha <= 0) {
            blinkAlpha = 0;
            blinkDown = 0;
        }
    }
}

void ScorpInter::DrawGauge()
{
    // Has to come before the test below: a parked gauge would otherwise never start to move.
    StepGauge();
    if (gaugeX <= -2 * int32_t(poisonFrame.width))
        return;
    const float x = float(gaugeX);
    // A missing frame texture keeps the gauge parked off screen above; a missing icon is left out.
    GcDrawSprite2D(&poisonFrame, 0xFFFFFFFFu, x + 74.0f, 55.0f, float(poisonFrame.width), float(poisonFrame.height));
    if (poisonIcon.image != nullptr)
        GcDrawSprite2D(&poisonIcon, 0xFFFFFF00u | uint32_t(blinkAlpha), x + 67.0f, 48.0f, float(poisonIcon.width),
                       float(poisonIcon.height));
    GSysMes* sysMes = DaRidiziVude::sysMes;
    if (sysMes == nullptr)
        return;
    // 93000 is split into 15 whole seconds and 3000 / 60 = 50 hundredths, shown as 00:15:50.
    const int32_t whole = poisonTime / 6000;
    const int32_t hundredths = (poisonTime % 6000) / 60;
    char text[24];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", 0, whole, hundredths);
    sysMes->SetText(texts[kGaugeSlot], text, 0, x + 115.0f, 56.0f, 1.0f, 0, kRed | 0xFFu, 0.0f, 0, 0);
}

void ScorpInter::DrawBoard()
{
    // Alpha is joined to the colours with a bitwise or, so a value above 255 would spill into the
    // colour bits.
    const uint32_t alpha = uint32_t(std::clamp(textAlpha, 0, 255));
    const uint32_t textColour = kRed | alpha;
    GcFillRect2D(uint32_t(std::clamp(dimAlpha, 0, 255)), 0.0f, 0.0f, kScreenWidth, 480.0f);
    GcFillRect2D(textColour, 0.0f, 88.0f, kScreenWidth, 90.0f);
    GcFillRect2D(textColour, 0.0f, 390.0f, kScreenWidth, 392.0f);
    GSysMes* sysMes = DaRidiziVude::sysMes;
    char text[32];
    for (int32_t i = 0; i < kKinds; ++i) {
        const float top = 120.0f + 40.0f * float(i);
        // The icon sheet holds two pictures side by side: kind 0 uses the left one, the other
        // kinds share the right one and differ by tint.
        const float u0 = i == 0 ? 0.0f : 0.5f;
        if (scorpionIcon.image != nullptr)
            GcDrawSprite2DUV(&scorpionIcon, kKindTints[i] | alpha, 187.0f, top, 219.0f, top + 32.0f, u0, 0.0f,
                             u0 + 0.5f, 1.0f);
        if (sysMes == nullptr)
            continue;
        const float row = 118.0f + 40.0f * float(i);
        std::snprintf(text, sizeof text, "%dp", kPoints[i]);
        // Numbers end at the same column because x moves left with their length: 200 starts at
        // 300, 10000 at 268.
        sysMes->SetText(texts[3 * i], text, 0, 332.0f - DigitShift(float(kPoints[i])), row, 1.0f, 0, textColour, 0.0f,
                        0, 0);
        // The fraction is cut off, so a running count of 1.95 still shows 1.
        const int32_t count = int32_t(shownCounts[i]);
        std::snprintf(text, sizeof text, "%d", count);
        sysMes->SetText(texts[3 * i + 1], text, 0, 460.0f - DigitShift(float(count)), row, 1.0f, 0, textColour,
                        0.0f, 0, 0);
        const int32_t amount = int32_t(shownAmounts[i]);
        std::snprintf(text, sizeof text, "%d", amount);
        sysMes->SetText(texts[3 * i + 2], text, 0, 652.0f - DigitShift(float(amount)), row, 1.0f, 0, textColour,
                        0.0f, 0, 0);
        sysMes->SetText(texts[kImageWordSlot + i], "~505", 0, 395.0f, 116.0f + 40.0f * float(i), 1.0f, 0,
                        textColour, 0.0f, 0, 0);
    }
    // Tested again because the loop above just skips its texts and goes on drawing icons.
    if (sysMes == nullptr)
        return;
    const char* title = GetLocalizedText(kTitleText);
    const char* totalLabel = GetLocalizedText(kTotalText);
    const char* moneyLabel = GetLocalizedText(kMoneyText);
    sysMes->SetText(texts[kTitleSlot], title != nullptr ? title : "", 0, 356.0f, 40.0f, 1.5f, 0, textColour, 0.0f,
                    0, 0);
    sysMes->SetText(texts[kTotalLabelSlot], totalLabel != nullptr ? totalLabel : "", 0, 187.0f, 358.0f, 1.0f, 0,
                    textColour, 0.0f, 0, 0);
    const int32_t total = int32_t(shownTotal);
    std::snprintf(text, sizeof text, "%d", total);
    sysMes->SetText(texts[kTotalSlot], text, 0, 652.0f - DigitShift(float(total)), 358.0f, 1.0f, 0, textColour, 0.0f,
                    0, 0);
    sysMes->SetText(texts[kMoneyLabelSlot], moneyLabel != nullptr ? moneyLabel : "", 0, 187.0f, 396.0f, 1.0f, 0,
                    textColour, 0.0f, 0, 0);
    // Padding to seven digits gives amounts up to 9999999 the same length, so this line needs no
    // digit shift: 1400 becomes 0001400. The money is read afresh each frame and does not count up
    // with the total.
    std::snprintf(text, sizeof text, GameSystem.gameLanguage == kMoneyLanguage ? "  $%07d" : "LB$%07d",
                  world.Money());
    sysMes->SetText(texts[kMoneySlot], text, 0, 508.0f, 396.0f, 1.0f, 0, textColour, 0.0f, 0, 0);
    sysMes->ShowIcon(709.0f, kMoneyIcon, 398.0f, 1.0f, 0xFFFFFF00u | alpha);
}

void ScorpInter::Draw()
{
    if ((flags & 2) == 0)
        return;
    // Outside kRunning the gauge is neither drawn nor stepped, so it vanishes at once instead of
    // sliding out.
    if (owner != nullptr && owner->State() == SideMissionPlay::kRunning)
        DrawGauge();
    if (boardState != kHidden)
        DrawBoard();
}
