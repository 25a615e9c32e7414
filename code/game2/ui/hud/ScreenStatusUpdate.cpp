// The heads-up display's tick: its update steps, the fade counters, value rolls, notices and checkpoint
// caption, and its two draws.
#include <algorithm>
#include <iterator>
#include <cstdio>

#include "game2/system/DaRidiziVude.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/system/sysmes/SysFont.h"
#include "game2/system/task/TaskManager.h"
#include "game2/system/util/GameRandom.h"
#include "game2/ui/hud/HudElements.h"
#include "game2/ui/hud/HudWorld.h"
#include "game2/ui/hud/ScreenStatus.h"
#include "game2/ui/hud/ScreenStatusTextures.h"
#include "game2/ui/messages/LocalizedText.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr int32_t kUpdateBatteryElement = 2;
constexpr int32_t kUpdateCaptionElement = 7;
constexpr int32_t kUpdateMoneyElement = 4;
constexpr int32_t kRollEndTicks = 24;
constexpr float kCaptionCentre = 427.0f;
constexpr float kCaptionTop = -21.0f;
constexpr float kCaptionRest = 48.0f;
constexpr uint32_t kSlideTime = 6000;
constexpr uint32_t kHoldTime = 18000;
constexpr uint32_t kFadeTime = 3000;
constexpr int32_t kPlayFlowState = 6;
constexpr int32_t kDisplayOffPhase = 12;

// Bits cleared when an element's closing count ends; element 2 takes element 0's with it.
uint16_t ClosingBits(int32_t element)
{
    if (element == kUpdateBatteryElement)
        return ScreenStatusShownBit(kUpdateBatteryElement) | ScreenStatusShownBit(0);
    if (element == kUpdateCaptionElement || element > 6)
        return 0;
    return ScreenStatusShownBit(element);
}

// A number moved toward target by an eighth of the gap, at least 1, never past it.
float EaseToward(float current, float target)
{
    if (current == target)
        return current;
    float step = (target - current) / 8.0f;
    if (target > current)
        return std::min(current + std::max(step, 1.0f), target);
    return std::max(current + std::min(step, -1.0f), target);
}

bool IsKillPhase(int32_t phase)
{
    return phase == 26 || phase == 28 || phase == 30 || phase == 32 || phase == 34;
}

} // namespace

void ScreenStatus::Update()
{
    HudWorld& world = CurrentHudWorld();
    // Leaving here freezes every counter, roll and notice, and also queues no draw callback, so
    // the gauges are not drawn for this tick.
    if (!world.StageRunning() || displayEnabled == 0)
        return;
    ++frameCounter;

    // On a change from mode 1 to mode 2 the 0 cancels the battery gauge's pending auto-close:
    // StepFadeCounters turns it into -1 without starting a close. The test must come before
    // previousHudMode is overwritten.
    if (previousHudMode == 1 && hudMode == 2)
        autoClose[kUpdateBatteryElement] = 0;
    previousHudMode = hudMode;

    if (watchCharge != 0) {
        chargeSamples[0] = chargeSamples[1];
        chargeSamples[1] = world.PlayerInChargeMotion() ? 1 : 0;
        // Reacts only to the tick on which the charge motion ends: samples 1 then 0 show the
        // player's gauges, while 1, 1 or 0, 0 do nothing.
        if (chargeSamples[0] != 0 && chargeSamples[1] == 0)
            ShowPlayerStatus();
    }

    GetHudMiniMap().Update();
    // The pointer is dropped once the menu's task has gone; otherwise IsInGameMenuOpen would stay
    // true and StepNotices would stay halted.
    if (pauseMenu != nullptr && !pauseMenuHandle.IsValid())
        pauseMenu = nullptr;

    // Must run before the easing below. It compares the displayed charge with the real one, and a
    // change of 1 or less would already be evened out after the easing and never open the gauge.
    StepBatteryPopup();
    batteryValue = EaseToward(batteryValue, world.BatteryLevel());
    chargeValue = EaseToward(chargeValue, world.ChargeLevel());

    StepFadeCounters();
    StepValueRolls();
    StepNotices();
    if (promptTexturesSet == 0) {
        elements->prompt.SetTextures(ScreenStatusTextures::Status() + ScreenStatusTextures::kPromptFirst);
        promptTexturesSet = 1;
    }
    elements->Update();
    StepCaption();

    // This also lifts a new display from status 0 to idle; until the status reaches 3,
    // AddValueRoll refuses its values.
    if (!IsBusy())
        status = kIdle;
    if (world.FlowState() == kPlayFlowState && world.GamePhase() == kDisplayOffPhase)
        SetAllElementsShown(1, kNoneExcepted);
    // Queued with the elements, which outlive the task: a display killed before the draw pass has left
    // them without a driver, and the call then draws nothing.
    TaskManager::QueueDrawCallback(kElementsDrawPriority, DrawElements, elements);
}

void ScreenStatus::StepBatteryPopup()
{
    HudWorld& world = CurrentHudWorld();
    if (hudMode != 1 || world.InBossBattle())
        return;
    // The displayed charge differs from the real one for as long as it is still easing, so this
    // branch repeats each tick and keeps resetting the auto-close until the gauge has settled.
    if (chargeValue != world.ChargeLevel() && world.BatteryDisplayAllowed()) {
        if (displayEnabled != 0 && status >= kIdle && NeitherShownNorShowing(kUpdateBatteryElement))
            OpenGauge(kUpdateBatteryElement);
        autoClose[kUpdateBatteryElement] = 0;
    } else if (IsElementShown(kUpdateBatteryElement) && counters[kUpdateBatteryElement] == 0 &&
               autoClose[kUpdateBatteryElement] == -1) {
        // Reached once the charge has settled, the show count has run down to 0 and no auto-close
        // is pending (-1), so a countdown already running is left alone.
        SetElementShown(kUpdateBatteryElement, 2);
    }
}

// Advances two linked counts per element: the show or hide counter and the auto-close timer. A
// hide count stands still while its timer is 0 or more, and resumes once the timer rests at -1.
void ScreenStatus::StepFadeCounters()
{
    for (int32_t i = 0; i < kElements; ++i) {
        if (counters[i] > 0) {
            --counters[i];
            if (i == kUpdateCaptionElement && counters[i] == 0)
                shownBits &= uint16_t(~ScreenStatusShownBit(kUpdateCaptionElement));
        }
        // Closing starts only when the timer steps from 1 to 0. A timer set to 0 goes straight to
        // -1, which is how other methods cancel it.
        if (autoClose[i] >= 0) {
            --autoClose[i];
            // A fully shown element goes from 0 to -10. One still counting its show at 4 goes to
            // -6 and so closes sooner.
            if (autoClose[i] == 0)
                counters[i] = int16_t(std::max(counters[i] - kShowCount, -kShowCount));
        } else if (counters[i] < 0) {
            // Element 4 advances only on every fourth tick, so a count from -10 takes about 40
            // ticks.
            if (i == kUpdateMoneyElement && frameCounter % 4 != 0)
                continue;
            ++counters[i];
            // The bits stay set until the count ends, so DrawElements goes on drawing the widget
            // while it closes.
            if (counters[i] == 0)
                shownBits &= uint16_t(~ClosingBits(i));
        }
    }
}

// --- value rolls ---

bool ScreenStatus::AddValueRoll(int32_t value, int32_t kind)
{
    if (status < kIdle)
        return false;
    // With every entry taken the value is dropped, the status is left alone and the caller still
    // gets true.
    ValueRoll* roll = std::find_if(std::begin(rolls), std::end(rolls), [](const ValueRoll& r) { return r.Free(); });
    if (roll == std::end(rolls))
        return true;
    roll->value = value;
    roll->kind = kind;
    roll->life = 1;
    roll->step = 0;
    // With Below(n) giving 0 to n - 1, there are 2, 4 or 6 long steps of 20 to 30 ticks, then 2 to
    // 20 short ones of 1 to 6. At most 26 entries are used, which leaves room for the closing 255
    // in the table of 32.
    const int32_t longSteps = 2 * GameRandom::Below(3) + 2;
    const int32_t shortSteps = 2 + 2 * GameRandom::Below(10);
    int32_t n = 0;
    for (int32_t i = 0; i < longSteps; ++i)
        roll->steps[n++] = uint8_t(20 + GameRandom::Below(11));
    for (int32_t i = 0; i < shortSteps; ++i)
        roll->steps[n++] = uint8_t(1 + GameRandom::Below(6));
    roll->steps[n] = 255;
    // StepValueRolls counts steps down in place, so initial keeps the starting lengths.
    std::copy(std::begin(roll->steps), std::end(roll->steps), std::begin(roll->initial));
    status = kBusy;
    return true;
}

void ScreenStatus::StepValueRolls()
{
    // The queue moves up by one entry per tick whenever its front is free. A gap further back
    // stays until it reaches the front, which keeps the order of the values.
    if (rolls[0].Free()) {
        std::move(std::begin(rolls) + 1, std::end(rolls), std::begin(rolls));
        // The move leaves the old last entry in place as well, so without this reset the last roll
        // would exist twice.
        rolls[kValueRolls - 1] = ValueRoll();
        std::fill(std::begin(rolls[kValueRolls - 1].steps), std::end(rolls[kValueRolls - 1].steps), uint8_t(255));
        std::fill(std::begin(rolls[kValueRolls - 1].initial), std::end(rolls[kValueRolls - 1].initial), uint8_t(255));
    }
    for (ValueRoll& roll : rolls) {
        if (roll.life > 0) {
            ++roll.life;
            // A step of 3 counts down over three ticks, and the fourth tick moves on to the next
            // step.
            if (roll.steps[roll.step] > 0) {
                --roll.steps[roll.step];
            } else if (roll.step + 1 < kStepTableSize && roll.steps[roll.step + 1] != 255) {
                ++roll.step;
            } else {
                // 255 is no valid index into steps, but the table is read only while life is above
                // 0. The entry now counts from -24 to 0 and is then free again.
                roll.step = 255;
                roll.life = -kRollEndTicks;
            }
        } else if (roll.life < 0 && ++roll.life == 0) {
            roll.value = -1;
            roll.kind = -1;
        }
    }
}

// --- notices ---

void ScreenStatus::PushNotice(int32_t id, bool unique)
{
    // Walking the links rather than the notices lets the final store serve both cases: tail is the
    // head itself for an empty list, and the last notice's next otherwise.
    HudNotice** tail = &noticeHead;
    for (; *tail != nullptr; tail = &(*tail)->next) {
        if (unique && (*tail)->id == id)
            return;
    }
    auto* notice = new (std::nothrow) HudNotice();
    if (notice == nullptr)
        return;
    // The id is stored in 16 bits, so the unique test above can match only ids that fit in that
    // range.
    notice->id = int16_t(id);
    if (notice->IsSpecial()) {
        notice->y = 110.0f;
        notice->alpha = 0;
    } else {
        notice->y = 175.0f;
        notice->alpha = 255;
        // The cycle must start above 0, as StepNotices divides by it.
        notice->cycle = 1;
    }
    *tail = notice;
}

int32_t ScreenStatus::NoticeCount() const
{
    int32_t count = 0;
    for (const HudNotice* n = noticeHead; n != nullptr; n = n->next)
        ++count;
    return count;
}

void ScreenStatus::ClearNotices()
{
    while (noticeHead != nullptr) {
        HudNotice* next = noticeHead->next;
        delete noticeHead;
        noticeHead = next;
    }
}

void ScreenStatus::StepNotices()
{
    HudNoticeBoard& board = GetHudNoticeBoard();
    HudWorld& world = CurrentHudWorld();
    // A disabled board or a pause keeps the queue with its ages unchanged, whereas the player's
    // death empties it.
    if (!board.Enabled()) {
        board.Idle();
        return;
    }
    if (world.PlayerLife() <= 0.0f) {
        ClearNotices();
        return;
    }
    if (pauseMenu != nullptr || world.MiniDemoFreezes())
        return;

    // Only the first special and the first ordinary notice advance in a tick; those behind them
    // wait at their starting state until the one ahead is removed.
    bool specialMoved = false;
    bool ordinaryMoved = false;
    for (HudNotice** link = &noticeHead; *link != nullptr;) {
        HudNotice* notice = *link;
        // A finished notice is freed on the next tick that reaches this loop. The link is not
        // advanced, because it already leads to the successor.
        if (notice->done != 0) {
            *link = notice->next;
            delete notice;
            continue;
        }
        link = &notice->next;
        if (notice->IsSpecial()) {
            if (specialMoved)
                continue;
            specialMoved = true;
            // Fades in while sliding down: at age 10 the alpha is 127. From age 21 to 100 the
            // notice stands still, then it slides on and fades, reaching alpha 0 and done at age
            // 120.
            if (notice->age <= 20) {
                notice->y += 1.5f;
                notice->alpha = int32_t(float(notice->age) / 20.0f * 255.0f);
            } else if (notice->age > 100) {
                notice->y += 1.5f;
                notice->alpha = int32_t(255.0f - float(notice->age - 100) / 20.0f * 255.0f);
                if (notice->age - 100 >= 20)
                    notice->done = 1;
            }
            ++notice->age;
            continue;
        }
        if (ordinaryMoved)
            continue;
        ordinaryMoved = true;
        if (notice->age <= 12) {
            notice->y -= 1.0f;
            ++notice->age;
            continue;
        }
        // Each fade is shorter than the last: 30 ticks in cycle 1, 15 in cycle 2 and 3 in cycle 9.
        // When cycle reaches 10 the notice is done.
        const int32_t period = 30 / notice->cycle;
        const int32_t into = notice->age - 12;
        if (into >= period) {
            notice->alpha = 255;
            ++notice->cycle;
            // Age 14 lies past the opening rise, so the next cycle fades in place without moving
            // the notice up again.
            notice->age = 14;
            if (notice->cycle >= 10) {
                notice->done = 1;
                notice->alpha = 0;
            }
            continue;
        }
        notice->alpha = int32_t(255.0f - float(into) / float(period) * 255.0f);
        ++notice->age;
    }
}

// --- checkpoint caption ---

void ScreenStatus::StartCaption()
{
    shownBits |= ScreenStatusShownBit(kUpdateCaptionElement);
    captionY.Set(kCaptionTop);
    captionY.SetTarget(kCaptionRest, kSlideTime);
    // StepCaption ends the slide when elapsed equals the duration, so the count has to start from
    // 0. Starting a caption that is already running sends it back to the top at full alpha.
    captionY.elapsed = 0;
    captionHold.Set(0.0f);
    captionAlpha.Set(255.0f);
    captionState = 0;
}

void ScreenStatus::PlaceCaption()
{
    GSysMes* sysMes = DaRidiziVude::sysMes;
    if (sysMes == nullptr)
        return;
    const char* text = GetLocalizedText(kCaptionText);
    const float width = MeasureSysText(text, 0, 1.0f, 0);
    // The clamp keeps the value within the low byte of the colour; anything larger would spill
    // into the white above it.
    const uint32_t alpha = uint32_t(std::clamp(captionAlpha.value, 0.0f, 255.0f));
    sysMes->SetText(captionHandle, text, 0, kCaptionCentre - width / 2.0f, captionY.value, 1.0f, 0,
                    0xFFFFFF00u | alpha, 0.0f, 0, 0);
}

// Runs the caption through slide in (0), hold (1) and fade out (2) to idle (3). Each stage starts
// the tween that the next one waits for, and the caption is placed again on every tick until it is
// idle.
void ScreenStatus::StepCaption()
{
    captionY.Update();
    captionHold.Update();
    captionAlpha.Update();
    switch (captionState) {
    case 0:
        PlaceCaption();
        if (captionY.elapsed == captionY.duration) {
            captionHold.SetTarget(1.0f, kHoldTime);
            captionHold.elapsed = 0;
            captionState = 1;
        }
        break;
    case 1:
        PlaceCaption();
        // The hold tween's value is not used for placing anything; it serves only as a clock.
        if (!captionHold.IsMoving()) {
            captionAlpha.SetTarget(0.0f, kFadeTime);
            captionAlpha.elapsed = 0;
            captionState = 2;
        }
        break;
    case 2:
        PlaceCaption();
        if (!captionAlpha.IsMoving()) {
            captionHandle = -1;
            captionState = 3;
        }
        break;
    default:
        break;
    }
}

// --- draws ---

void ScreenStatus::DrawKillCounter()
{
    HudWorld& world = CurrentHudWorld();
    GSysMes* sysMes = DaRidiziVude::sysMes;
    if (sysMes == nullptr || !world.StageScriptRunning() || !IsKillPhase(world.GamePhase()))
        return;
    const float width = float(GcCurrentAspect().screenWidth2D);
    const char* label = GetLocalizedText(kKillCountText);
    const float w = MeasureSysText(label, 0, 1.0f, 0);
    // Centres the label together with 100 units kept for the numbers. On a width of 800 with a
    // label of 200, x0 is 250 and the count, slash and target stand at 472, 502 and 532.
    const float x0 = width / 2.0f - (w + 100.0f) / 2.0f;
    char count[16];
    char target[16];
    std::snprintf(count, sizeof count, " %d ", world.KillCount());
    std::snprintf(target, sizeof target, " %d ", killTarget);
    constexpr float kY = 88.0f;
    sysMes->SetText(killHandles[0], label, 0, x0, kY, 1.0f, 0, kRed, 0.0f, 0, 0);
    sysMes->SetText(killHandles[1], count, 0, x0 + w + 22.0f, kY, 1.0f, 0, kRed, 0.0f, 0, 0);
    sysMes->SetText(killHandles[2], "/", 0, x0 + w + 52.0f, kY, 1.0f, 0, kRed, 0.0f, 0, 0);
    sysMes->SetText(killHandles[3], target, 0, x0 + w + 82.0f, kY, 1.0f, 0, kRed, 0.0f, 0, 0);
}

void ScreenStatus::Draw()
{
    if (!CurrentHudWorld().StageRunning())
        return;
    // Drawn before the displayEnabled test, so the kill counter appears even while the rest of the
    // display is switched off.
    DrawKillCounter();
    if (displayEnabled == 0)
        return;
    if (GameDraw2D* draw = GameDraw())
        draw->SetDrawState(1, 3, 1, 0, 1);
    // A reel that reports drawing marks the display busy; the next Update returns it to idle
    // unless IsBusy holds.
    if (elements->reel.Draw())
        status = kBusy;
    GetHudNoticeBoard().Draw(noticeHead);
    elements->guide.Draw();
}

void ScreenStatus::DrawElements(void* hudElements)
{
    HudElements& e = *static_cast<HudElements*>(hudElements);
    // The cast gives null both without a driver and for a driver of another type, and nothing is
    // drawn then.
    auto* hud = dynamic_cast<ScreenStatus*>(e.driver);
    if (hud == nullptr)
        return;
    if (GameDraw2D* draw = GameDraw())
        draw->SetDrawState(1, 3, 1, 0, 1);
    if ((hud->shownBits & ScreenStatusShownBit(4)) != 0)
        e.money.Draw();
    if ((hud->shownBits & ScreenStatusShownBit(1)) != 0)
        e.tension.Draw();
    // The tension level, the prompt and the mini map are called whatever the shown bits say; the
    // other widgets here need their bit.
    e.tension.DrawLevel();
    if ((hud->shownBits & ScreenStatusShownBit(0)) != 0)
        e.life.Draw();
    if ((hud->shownBits & ScreenStatusShownBit(2)) != 0)
        e.battery.Draw();
    e.prompt.Draw();
    GetHudMiniMap().Draw();
    if ((hud->shownBits & ScreenStatusShownBit(5)) != 0)
        e.bike.Draw();
}
