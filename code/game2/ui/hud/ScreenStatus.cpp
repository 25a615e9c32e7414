/*
 * Opens, closes and reports the elements of the heads-up display on behalf of one task. Create
 * binds the task to a set of elements and gives them their textures; ShowElement and
 * ShowPlayerStatus open elements, and SetElementShown closes or hides them. Most elements are
 * tracked by a bit in shownBits and an entry in counters, while the mini map, the value rolls and
 * the reel are asked for their own state. OnKill ends the tasks this one holds and releases the
 * notice board and the driver link.
 */
#include "game2/ui/hud/ScreenStatus.h"

#include <algorithm>
#include <iterator>

#include "game2/system/task/TaskManager.h"
#include "game2/ui/hud/HudElements.h"
#include "game2/ui/hud/HudWorld.h"
#include "game2/ui/hud/ScreenStatusTextures.h"
#include "game2/ui/screens/MissionResult.h"

namespace {

// These numbers index counters and autoClose and are also what callers pass in, so they cannot be
// renumbered on their own.
constexpr int32_t kLifeElement = 0;
constexpr int32_t kTensionElement = 1;
constexpr int32_t kBatteryElement = 2;
constexpr int32_t kMiniMapElement = 3;
constexpr int32_t kMoneyElement = 4;
constexpr int32_t kBikeElement = 5;
constexpr int32_t kGuideElement = 6;
constexpr int32_t kCaptionElement = 7;
constexpr int32_t kRollElement = 9;
constexpr int32_t kReelElement = 11;
constexpr int32_t kMiniMapHudMode = 3;

} // namespace

// Bits do not follow the element numbers: tension is element 1 but bit 3, battery is element 2 but
// bit 1. The mini map, roll and reel get 0, so setting or clearing their bit changes nothing.
uint16_t ScreenStatusShownBit(int32_t element)
{
    switch (element) {
    case kLifeElement:
        return 1u << 0;
    case kTensionElement:
        return 1u << 3;
    case kBatteryElement:
        return 1u << 1;
    case kMoneyElement:
        return 1u << 2;
    case kBikeElement:
        return 1u << 4;
    case kGuideElement:
        return 1u << 5;
    case kCaptionElement:
        return 1u << 6;
    default:
        return 0;
    }
}

ScreenStatus::ScreenStatus(HudElements* hudElements) : Task(kClassIndex), elements(hudElements)
{
    for (ValueRoll& roll : rolls) {
        std::fill(std::begin(roll.steps), std::end(roll.steps), uint8_t(255));
        std::fill(std::begin(roll.initial), std::end(roll.initial), uint8_t(255));
    }
    status = kIdle;
}

namespace {

// The elements get the shared arrays; each keeps the first it is given.
void GiveElementTextures(HudElements& elements)
{
    // Life, battery and money share one array; battery and money receive a pointer to their own
    // first entry in it and count from there.
    GameTexture** status = ScreenStatusTextures::Status();
    elements.life.SetTextures(status);
    elements.tension.SetTextures(ScreenStatusTextures::Tension());
    elements.battery.SetTextures(status + ScreenStatusTextures::kBatteryFirst);
    elements.money.SetTextures(status + ScreenStatusTextures::kMoneyFirst);
    elements.bike.SetTextures(ScreenStatusTextures::Bike());
    elements.guide.SetTextures(ScreenStatusTextures::Balloon());
}

} // namespace

ScreenStatus* ScreenStatus::Create(HudElements* hudElements)
{
    // Null selects the program's own elements. The driver link is set last, once textures and reel
    // are ready.
    HudElements* target = hudElements != nullptr ? hudElements : &ProgramHudElements();
    ScreenStatus* task = new ScreenStatus(target);
    if (task == nullptr)
        return nullptr;
    GiveElementTextures(*target);
    target->reel.Init(ScreenStatusTextures::Slot());
    target->SetDriver(task);
    return task;
}

// --- showing and hiding ---

bool ScreenStatus::IsElementShown(int32_t element) const
{
    // The mini map, rolls and reel have no bit and are judged by their own state. The map counts
    // as shown only with a state above 1 and a mode from 2 to 5. A number without a bit or a case
    // here gives false.
    switch (element) {
    case kMiniMapElement: {
        HudMiniMap& map = GetHudMiniMap();
        const int32_t mode = map.Mode();
        return map.State() > 1 && mode >= 2 && mode <= 5;
    }
    case kRollElement:
        return std::any_of(std::begin(rolls), std::end(rolls), [](const ValueRoll& r) { return !r.Free(); });
    case kReelElement:
        return elements->reel.phase != 0;
    default:
        return (shownBits & ScreenStatusShownBit(element)) != 0;
    }
}

bool ScreenStatus::IsBusy() const
{
    // Once any bit is set, only the three gauges decide; rolls and the reel are asked only when no
    // bit is set.
    if (shownBits != 0)
        return IsElementShown(kLifeElement) || IsElementShown(kBatteryElement) || IsElementShown(kTensionElement);
    return IsElementShown(kRollElement) || IsElementShown(kReelElement);
}

bool ScreenStatus::IsAnyMainElementShown() const
{
    return IsElementShown(kLifeElement) || IsElementShown(kBatteryElement) || IsElementShown(kTensionElement);
}

// A positive counter means the element is still on its way in. A counter at zero or below with the
// bit clear leaves it free to be opened.
bool ScreenStatus::NeitherShownNorShowing(int32_t element) const
{
    return !IsElementShown(element) && counters[element] <= 0;
}

void ScreenStatus::OpenGauge(int32_t element)
{
    counters[element] = kShowCount;
    shownBits |= ScreenStatusShownBit(element);
    // Meant for life, battery and bike only: any other number would open the bike gauge.
    UiWidget* widget = element == kLifeElement ? static_cast<UiWidget*>(&elements->life)
                       : element == kBatteryElement ? static_cast<UiWidget*>(&elements->battery)
                                                    : static_cast<UiWidget*>(&elements->bike);
    // Taken at the moment of opening, so it holds the bike's value from when the gauge came up.
    if (element == kBikeElement)
        bikeStartValue = CurrentHudWorld().BikeValue();
    widget->hidden = 0;
    widget->Open();
    status = kBusy;
}

// Returns true when the element was opened or started, false when it was refused. Money, tension
// and an animated mini map return before the counter test, so for money and tension force has no
// effect.
bool ScreenStatus::ShowElement(int32_t element, int32_t force)
{
    if (displayEnabled == 0 || status < kIdle || element < 0 || element >= kElements)
        return false;
    HudWorld& world = CurrentHudWorld();
    if (element == kLifeElement && world.FieldPlayPhase() && world.GaugeLocked())
        return false;
    if (element == kMoneyElement) {
        elements->money.hidden = 0;
        elements->money.Open();
        shownBits |= ScreenStatusShownBit(kMoneyElement);
        status = kBusy;
        return true;
    }
    if (element == kMiniMapElement && GetHudMiniMap().OpensAnimated()) {
        GetHudMiniMap().Show(kMiniMapHudMode, miniMapArgument, force);
        status = kBusy;
        return true;
    }
    if (element == kTensionElement) {
        shownBits |= ScreenStatusShownBit(kTensionElement);
        elements->tension.hidden = 0;
        elements->tension.Open();
        status = kBusy;
        return true;
    }
    // An element that is coming in or already up is left alone unless force is 1. A negative
    // counter means it is on its way out, and then it may open again even though its bit is still
    // set.
    if (counters[element] >= 0 && (counters[element] != 0 || IsElementShown(element)) && force != 1)
        return false;
    switch (element) {
    case kLifeElement:
    case kBatteryElement:
    case kBikeElement:
        OpenGauge(element);
        return true;
    case kGuideElement:
        shownBits |= ScreenStatusShownBit(kGuideElement);
        break;
    case kCaptionElement:
        StartCaption();
        break;
    default:
        break;
    }
    counters[element] = kShowCount;
    status = kBusy;
    return true;
}

void ScreenStatus::SetElementShown(int32_t element, int32_t flag)
{
    // The mini map is handled before the range and shown tests and distinguishes only zero from
    // non-zero flags.
    if (element == kMiniMapElement) {
        GetHudMiniMap().Close(flag != 0);
        return;
    }
    // The guide is told even when its bit is clear, since the shown test comes after this.
    if (element == kGuideElement)
        elements->guide.SetShown(flag != 0);
    if (element < 0 || element >= kElements || !IsElementShown(element))
        return;

    UiWidget* widget = nullptr;
    switch (element) {
    case kLifeElement:
        widget = &elements->life;
        break;
    case kTensionElement:
        widget = &elements->tension;
        break;
    case kBatteryElement:
        widget = &elements->battery;
        break;
    case kMoneyElement:
        widget = &elements->money;
        break;
    case kBikeElement:
        widget = &elements->bike;
        break;
    default:
        break;
    }

    // Flag 0 closes with the usual movement, 1 hides at once, and 2 arms the automatic close.
    switch (flag) {
    case 0:
        if (widget != nullptr)
            widget->Close();
        // A negative counter is already closing and is not restarted. Otherwise a counter of
        // kShowCount drops to 0 and one of 0 to -kShowCount; the caption is only capped at
        // kShowCount and never goes negative here.
        if (counters[element] >= 0) {
            autoClose[element] = 0;
            if (element == kCaptionElement)
                counters[element] = std::min<int16_t>(counters[element], kShowCount);
            else
                counters[element] = int16_t(std::max(counters[element] - kShowCount, -kShowCount));
        }
        break;
    case 1:
        // No closing movement runs, so counter, automatic close and bit are all cleared together;
        // otherwise the element would still count as shown.
        counters[element] = 0;
        autoClose[element] = 0;
        if (widget != nullptr)
            widget->hidden = 1;
        shownBits &= uint16_t(~ScreenStatusShownBit(element));
        break;
    case 2:
        // Arms only an element at rest whose autoClose is -1. Flags 0 and 1 leave autoClose at 0,
        // so a later flag 2 does nothing until it is -1 again.
        if (counters[element] == 0 && autoClose[element] == -1)
            autoClose[element] = kAutoCloseTicks;
        break;
    default:
        break;
    }
}

// An except outside the element range, such as -1, spares none.
void ScreenStatus::SetAllElementsShown(int32_t flag, int32_t except)
{
    for (int32_t element = 0; element < kElements; ++element) {
        if (element != except)
            SetElementShown(element, flag);
    }
}

void ScreenStatus::ShowPlayerStatus()
{
    HudWorld& world = CurrentHudWorld();
    if (status < kIdle || displayEnabled == 0 || world.DisplayOff())
        return;
    // Mode 1 shows life alone, mode 0 the elements 0 to 3, and mode 2 the bike gauge with the mini
    // map. Other modes show nothing.
    switch (hudMode) {
    case 1:
        if (world.FieldPlayPhase() && world.GaugeLocked())
            return;
        if (NeitherShownNorShowing(kLifeElement))
            OpenGauge(kLifeElement);
        break;
    // Area kinds 1 and 2 leave out tension, so with the map option on they ask for life, battery
    // and mini map. Force is 0, so elements already up or coming in by their counters are not
    // restarted.
    case 0: {
        const int32_t area = world.AreaKind();
        for (int32_t element = 0; element <= kMiniMapElement; ++element) {
            if (element == kMiniMapElement && miniMapOption == 0)
                continue;
            if (element == kTensionElement && (area == 1 || area == 2))
                continue;
            ShowElement(element, 0);
        }
        break;
    }
    case 2:
        if (NeitherShownNorShowing(kBikeElement))
            OpenGauge(kBikeElement);
        if (displayEnabled != 0 && status >= kIdle) {
            // An animated map runs through its own Show; otherwise its counter is started, but
            // only if it is neither up nor coming in.
            if (GetHudMiniMap().OpensAnimated()) {
                GetHudMiniMap().Show(kMiniMapHudMode, miniMapArgument, 0);
                status = kBusy;
            } else if (NeitherShownNorShowing(kMiniMapElement)) {
                counters[kMiniMapElement] = kShowCount;
                status = kBusy;
            }
        }
        break;
    default:
        break;
    }
}

// Opens tension without the display and status checks of ShowElement, and leaves status as it is.
void ScreenStatus::OpenElement1()
{
    shownBits |= ScreenStatusShownBit(kTensionElement);
    elements->tension.hidden = 0;
    elements->tension.Open();
}

uint8_t ScreenStatus::IconFlash() const
{
    return GetHudMiniMap().OpensAnimated() ? 1 : 0;
}

void ScreenStatus::StartMiniMapIconFlash()
{
    GetHudMiniMap().Show(kMiniMapHudMode, miniMapArgument, 0);
}

void ScreenStatus::SetAtmIconFlash(bool on)
{
    GetHudMiniMap().SetAtmIconFlash(on);
}

// --- button guide, input prompt and pause menu ---

void ScreenStatus::SetButtonGuideShown(bool immediate)
{
    // Goes straight to the guide and leaves shownBits and counters untouched.
    elements->guide.SetShown(immediate);
}

void ScreenStatus::SetButtonGuideLayout(int32_t layout)
{
    elements->guide.SetLayout(layout);
}

void ScreenStatus::CloseButtonGuide(int32_t layout)
{
    elements->guide.Close(layout);
}

bool ScreenStatus::IsGuideLabelActive(int32_t label) const
{
    return elements->guide.IsLabelActive(label);
}

void ScreenStatus::SetInputPromptType(int32_t type)
{
    elements->prompt.SetType(type);
}

void ScreenStatus::CloseInputPrompt()
{
    elements->prompt.Close();
}

// Allows one menu at a time: false while a menu is held or when none could be made. A failed
// attempt stores nothing, so a later call can try again.
bool ScreenStatus::OpenInGameMenu()
{
    if (pauseMenu != nullptr)
        return false;
    Task* menu = GetHudPauseMenuMaker().CreatePauseMenu();
    if (menu == nullptr)
        return false;
    pauseMenu = menu;
    pauseMenuHandle = TaskHandle(menu);
    return true;
}

// --- the task ---

void ScreenStatus::OnKill()
{
    // The stored pointer may outlast the task, so the handle is asked before it is used; the pause
    // menu is killed through its handle for the same reason.
    if (missionResult != nullptr && missionResultHandle.IsValid())
        missionResult->Kill();
    missionResult = nullptr;
    if (pauseMenu != nullptr)
        pauseMenuHandle.Kill();
    pauseMenu = nullptr;
    ClearNotices();
    GetHudNoticeBoard().Destroy();
    // Cleared only while this task is still the driver, because a later Create on the same
    // elements may have put another in its place.
    if (elements->driver == this)
        elements->SetDriver(nullptr);
    status = 0;
}
