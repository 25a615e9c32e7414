/*
 * Runs the pause menu from opening to kill, advancing its timers and rebuilding its labels while
 * it shows. The constructor copies the game's options into a snapshot, requests the opening and
 * starts the fader; Update then advances the timers, takes input and steps window, page and slide.
 * Changes of window and page are requests that can still be pending, hence PauseSettled. Input
 * moves item and calls ClosePage, and OpenPageForItem opens the matching page once the old one has
 * closed and the slide has settled. OnKill releases what the constructor took and gives the mini
 * map back.
 */
#include "game2/ui/screens/YbInGameMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/sysmes/SysFont.h"
#include "game2/ui/hud/HudGauge.h"
#include "game2/ui/hud/HudNeighbours.h"
#include "game2/ui/messages/LocalizedText.h"
#include "game2/ui/screens/PauseMenuWorld.h"
#include "game2/ui/widgets/SpriteCell.h"

namespace {

constexpr int32_t kPauseSoundOpen = 408;
constexpr int32_t kPauseSoundClose = 409;
constexpr int32_t kPauseHelpText = 386;
constexpr int32_t kPauseFirstJobName = 82;
constexpr float kPauseHelpY = 402.0f;
constexpr float kPauseHelpSpan = 619.7578f;
constexpr float kPauseTabGap = 33.0f;
constexpr float kPauseScrollRate = 0.125f;
constexpr float kPauseScrollMinStep = 0.02f;
constexpr float kPauseSlideRate = 0.15f;
constexpr float kPauseSlideMinStep = 5.0f;
// Mini-map states and modes the hand-over reads.
constexpr int32_t kPauseMapHidden = 1;
constexpr int32_t kPauseMapHudMode = 3;

// One step of an eased value toward its target: rate of the gap, at least minStep, snapping on arrival.
void PauseEase(float* value, float target, int32_t* state, float rate, float minStep, bool keepState)
{
    const float gap = target - *value;
    if (gap == 0.0f) {
        if (!keepState)
            *state = YbInGameMenu::kSettled;
        return;
    }
    // For the slide (rate 0.15, minimum 5) a gap of 100 gives a step of 15; below a gap of about
    // 33 the minimum takes over. Without it the steps would keep shrinking and the value would
    // only creep toward its target.
    const float step = std::max(std::fabs(gap) * rate, minStep);
    // Assigning the target itself makes both floats exactly equal, which the slide != slideTarget
    // test in OpenPageForItem depends on.
    if (step >= std::fabs(gap)) {
        *value = target;
        if (!keepState)
            *state = YbInGameMenu::kArrived;
        return;
    }
    *value += gap > 0.0f ? step : -step;
    if (!keepState)
        *state = gap > 0.0f ? YbInGameMenu::kRising : YbInGameMenu::kFalling;
}

// The state a timer is in once its pending change is taken.
int32_t PauseSettled(const PhaseTimer& timer)
{
    // A change requested earlier in the frame may still be pending; reading state alone would make
    // ClosePage and OpenPageForItem act on the state being left.
    return timer.pending != 0 ? timer.pendingState : timer.state;
}

// The help bar's opening curve: 1 at the start, 0 at the end.
float PauseHelpEase(float p)
{
    constexpr float kDegrees = 3.14159265f / 180.0f;
    // The angle runs from 360 degrees at p = 0 to 270 at p = 1, so the result falls from 0.5
    // through about 0.15 at the middle to 0. UpdateOpening therefore starts 80 pixels low at alpha
    // 0.5.
    return std::sin(((1.0f - p) * 90.0f + 270.0f) * kDegrees) * 0.5f + 0.5f;
}

} // namespace

void PauseHelpBar::UpdateOpening()
{
    const float e = PauseHelpEase(phase.Fraction());
    yOffset = e * 160.0f;
    alpha = 1.0f - e;
}

void PauseHelpBar::UpdateShown()
{
    yOffset = 0.0f;
    StatusWindow::UpdateShown();
}

void PauseHelpBar::UpdateClosing()
{
    // Linear, unlike the opening: the offset grows from 0 to 160 pixels while alpha falls from 1
    // to 0.
    const float p = phase.Fraction();
    yOffset = p * 160.0f;
    alpha = 1.0f - p;
}

YbInGameMenu::YbInGameMenu() : Task(kClassIndex)
{
    PauseMenuWorld& world = GetPauseMenuWorld();
    for (TextLabel& label : labels)
        label.direct = 1;
    // Equal from the start, so the slide counts as settled and the first page can open at once.
    slide = slideTarget = ScreenWidth();
    dataScrollBar.arrow = SharedScrollArrow();
    dataScrollBar.x = 801.0203f;
    dataScrollBar.y = 144.0f;
    dataScrollBar.height = 176.0f;
    dataScrollBar.alpha = 1.0f;
    // A third of the track left between the two arrows after 12 pixels of margin; arrows 16 high
    // would give (176 - 32 - 12) / 3 = 44.
    dataScrollBar.thumbLength = (176.0f - 2.0f * SharedScrollArrowHeight() - 12.0f) / 3.0f;
    window.Request(kWindowOpening, 0.0f, kWindowFrames);
    for (int32_t j = 0; j < kJobs; ++j)
        std::snprintf(jobNames[j], sizeof jobNames[j], "%s", GetLocalizedText(kPauseFirstJobName + j));
    world.HoldMiniDemo();

    // The snapshot: levels are the option volumes in tenths, to the nearest.
    musicLevel = std::clamp(int32_t(std::lround(float(world.MusicOptionVolume()) * 10.0f / 128.0f)), 0, kMaxLevel);
    // A volume of 128 is level 10 and 100 is 7.8, so level 8; the clamp keeps a volume outside
    // 0..128 within the levels.
    effectLevel = std::clamp(int32_t(std::lround(float(world.EffectOptionVolume()) * 10.0f / 128.0f)), 0, kMaxLevel);
    switches[kSubtitles] = world.Subtitles() ? 1 : 0;
    switches[kVibration] = world.Vibration() ? 1 : 0;
    switches[kMiniMap] = world.MiniMapSwitch() ? 1 : 0;
    switches[kInvertX] = world.InvertX() ? 1 : 0;
    switches[kInvertY] = world.InvertY() ? 1 : 0;
    appliedMusic = world.MusicOptionVolume();
    appliedEffects = world.EffectOptionVolume();
    dataAvailable = world.SpecialStickers() ? 0 : 1;
    mapAvailable = GetHudMiniMap().State() != 0 ? 1 : 0;

    helpBar.SetText(GetLocalizedText(kPauseHelpText));
    helpBar.windowSize = {224.0f, 50.0f};
    const float g = 40.0f + world.MiniMapTextureWidth();
    // Centres the bar in the span right of the mini map. With a map texture 160 wide, g is 200 and
    // the middle is 409.9, so x becomes about 294.9.
    helpBar.SetPosition((kPauseHelpSpan - g) / 2.0f + g - 115.0f, kPauseHelpY);
    if (helpBar.IsClosed())
        helpBar.Open();
    world.PlaySound(kPauseSoundOpen);
    if (world.HudActive())
        world.ShowMoneyCounter();

    fader.Init();
    fader.FadeOut(kFaderSeconds, MenuSelector::kDuck);
    // Set after Init and FadeOut, so the option volumes replace whatever those calls left in
    // saved.
    fader.saved[0] = appliedMusic;
    fader.saved[1] = appliedEffects;
    HudFlags::pauseMenuOpen = 1;
    SetUpButtons();
}

// The buttons keep pointers to handlers inside this menu, and the handlers point back at the menu,
// so the object must stay at its address once this has run.
void YbInGameMenu::SetUpButtons()
{
    const bool wideAnswers = GetPauseMenuWorld().Language() == 2;
    auto place = [](PointerButton& button, int32_t x, int32_t y, int32_t w, int32_t h) {
        button.centreX = x;
        button.centreY = y;
        button.width = w;
        button.height = h;
        button.enabled = 1;
        button.ComputeCorners();
    };
    // Shared by all three groups: tabs take handlers 0..5, the two answers 6..7 and the
    // configuration rows 8..15, which fills both arrays exactly. A new button needs larger arrays.
    int32_t n = 0;
    auto bind = [&](PointerButton& button, int32_t group, int32_t index) {
        hoverHandlers[n] = ButtonHandler{};
        hoverHandlers[n].menu = this, hoverHandlers[n].group = group, hoverHandlers[n].index = index;
        pressHandlers[n] = hoverHandlers[n];
        pressHandlers[n].press = true;
        button.hoverHandler = &hoverHandlers[n];
        button.clickHandler = &pressHandlers[n];
        ++n;
    };
    for (int32_t i = 0; i < kTabs; ++i) {
        place(tabButtons[i], 150, 163 + 34 * i, 220, 30);
        bind(tabButtons[i], 0, i);
    }
    place(confirmButtons[0], wideAnswers ? 325 : 330, 218, 60, 30);
    place(confirmButtons[1], wideAnswers ? 415 : 405, 218, 60, 30);
    bind(confirmButtons[0], 1, 0);
    bind(confirmButtons[1], 1, 1);
    for (int32_t k = 0; k < kConfigRows; ++k) {
        place(configButtons[k], 544, 157 + 24 * k, 520, 21);
        bind(configButtons[k], 2, k);
    }
}

void YbInGameMenu::ButtonHandler::Run(PointerButton&)
{
    if (press)
        menu->OnPress(group, index);
    else
        menu->OnHover(group, index);
}

void YbInGameMenu::OnKill()
{
    PauseMenuWorld& world = GetPauseMenuWorld();
    if (MapInMenuMode())
        GetHudMiniMap().Close(true);
    // Covers a menu killed before HandOverMiniMap could give the map back, for example with the
    // cursor still on MAP.
    if (mapHiddenByMenu != 0)
        RestoreHudMap();
    world.ReleaseMiniDemo();
    HudFlags::pauseMenuOpen = 0;
    // The task system frees the menu without its destructor: the help bar's frame goes back here.
    if (GameDraw2D* draw = GameDraw(); draw != nullptr && helpBar.windowTexture != nullptr)
        draw->ReleaseTexture(helpBar.windowTexture);
    helpBar.windowTexture = nullptr;
}

void YbInGameMenu::Update()
{
    // The timers advance before input, so the pad and the tab buttons are judged by this frame's
    // window state.
    fader.Step();
    window.Advance();
    page.Advance();
    helpBar.Update();
    pointer.Update();
    if (window.state == kWindowShown) {
        RunTabButtons();
        ReadPad();
    }
    // Must stay ahead of the return below: in the waiting state this call is what kills the menu.
    StepOpenFraction();
    if (window.state == kWindowNone || window.state == kWindowWaiting)
        return;

    labelCount = 0;
    StepEases();
    BuildTabLabels();
    // Closing the menu also closes the page while item stays as it is; without this test the same
    // page would open again during the window's closing frames.
    if (window.state != kWindowClosing)
        OpenPageForItem();
    switch (page.state) {
    case 5:
    case 6:
        BuildStatusPage();
        break;
    case 7:
    case 8:
        if (dataAvailable != 0)
            BuildDataPage();
        break;
    case 9:
    case 10:
        BuildConfigPage();
        break;
    case 11:
    case 12:
        BuildTitlePage();
        break;
    default:
        break;
    }
    // The slide's second step of the frame, as StepEases has already taken one. It also picks up a
    // target that OpenPageForItem has just set.
    StepSlide();
    HandOverMiniMap();
    for (int32_t i = 0; i < labelCount; ++i)
        labels[i].UpdateAlign();
}

void YbInGameMenu::StepOpenFraction()
{
    switch (window.state) {
    case kWindowOpening:
        openFraction = window.Fraction();
        // The pending test keeps this request from replacing a close that was asked for in the
        // meantime.
        if (openFraction >= 1.0f && window.pending == 0)
            window.Request(kWindowShown, 0.0f, 0.0f);
        break;
    case kWindowShown:
        openFraction = 1.0f;
        break;
    case kWindowClosing:
        // True on the first closing frame only, so the sound, the help bar's close and the fade
        // back start once.
        if (window.time == 0.0f) {
            GetPauseMenuWorld().PlaySound(kPauseSoundClose);
            helpBar.Close();
            GetPauseMenuWorld().SetHudElementShown(4, 0);
            if (fader.State() != MenuSelector::kFadingIn)
                fader.FadeIn(kFaderSeconds);
        }
        openFraction = 1.0f - window.Fraction();
        // The music's return is waited for in state 4, so the close ends even if it came back already.
        if (window.Finished() && window.pending == 0)
            window.Request(kWindowWaiting, 0.0f, 0.0f);
        break;
    case kWindowWaiting:
        if (fader.State() != MenuSelector::kFadingIn)
            Kill();
        break;
    default:
        break;
    }
}

void YbInGameMenu::StartClosing()
{
    window.Request(kWindowClosing, 0.0f, kWindowFrames);
}

void YbInGameMenu::StepEases()
{
    PauseEase(&scroll, scrollTarget, &scrollState, kPauseScrollRate, kPauseScrollMinStep, false);
    StepSlide();
}

void YbInGameMenu::StepSlide()
{
    PauseEase(&slide, slideTarget, &slideState, kPauseSlideRate, kPauseSlideMinStep, true);
}

float YbInGameMenu::TabLabelWidth(int32_t tab) const
{
    return MeasureSysText(labelTexts[tabLabelFirst + tab], 0, 1.0f, 1);
}

void YbInGameMenu::ClosePage()
{
    tabsOnTop = 0;
    const int32_t state = PauseSettled(page);
    // Mirrors the progress so that an interrupted opening closes from where it stands: 4 frames
    // in, the closing starts at 8 of 12 and needs 4 more. A page fully open starts at 0.
    const float start = kPageFrames - page.time;
    switch (state) {
    case 1:
    case 2:
        page.Request(state == 1 ? 4 : 3, start, kPageFrames);
        // The tabs go on top and the slide runs to 0 here; otherwise it returns to just right of
        // the MAP label, as for the other pages.
        if (item == 1 || state == 2) {
            slideTarget = 0.0f;
            tabsOnTop = 1;
        } else {
            slideTarget = TabLabelWidth(0) + kPauseTabGap;
        }
        break;
    case 5:
    case 7:
    case 9:
    case 11:
        page.Request(state + 1, start, kPageFrames);
        slideTarget = TabLabelWidth(0) + kPauseTabGap;
        break;
    case 13:
        page.Request(14, start, kPageFrames);
        break;
    // Closed and closing states end here, so a second call does not restart a closing.
    default:
        break;
    }
}

// Puts the slide just right of the tab's own label and sends it to the screen's width; ClosePage
// later brings it back to the MAP label's width, whichever tab was open.
void YbInGameMenu::OpenPage(int32_t state, int32_t tab)
{
    page.Request(state, 0.0f, kPageFrames);
    slide = TabLabelWidth(tab) + kPauseTabGap;
    slideTarget = ScreenWidth();
}

void YbInGameMenu::OpenPageForItem()
{
    const int32_t state = PauseSettled(page);
    // Even states from 6 up are the closing ones. They count as closed at once, so the wait
    // between two pages comes from the slide test below.
    const bool closed = state == 0 || state == 3 || state == 4 || (state >= 6 && state % 2 == 0);
    if (!closed || slide != slideTarget)
        return;
    if (item == kMap) {
        if (MapInMenuMode())
            GetHudMiniMap().Close(false);
        // The display's map may still be closing; the page then stays closed and this is tried
        // again next frame.
        if (GetHudMiniMap().State() <= kPauseMapHidden) {
            page.Request(1, 0.0f, kPageFrames);
            slide = TabLabelWidth(0) + kPauseTabGap;
            slideTarget = ScreenWidth();
            GetHudMiniMap().Show(0, mapZoom, 0);
        }
    } else if (item == kStatus || item == 3) {
        OpenPage(5, 1);
    } else if (item >= kData && item <= 16) {
        OpenPage(7, 2);
    } else if (item >= kConfig && item <= kDefaultRow) {
        OpenPage(9, 3);
    } else if (item == kTitle || item == kNo || item == kYes) {
        OpenPage(11, 4);
    } else if (item == kClose) {
        page.Request(13, 0.0f, kPageFrames);
        slideTarget = ScreenWidth();
    }
}

bool YbInGameMenu::MapInMenuMode() const
{
    HudMiniMap& map = GetHudMiniMap();
    return map.State() > kPauseMapHidden && (map.Mode() == 0 || map.Mode() == 1);
}

// Takes the map from the display while the cursor is on MAP and returns it afterwards. Both ways
// need several frames, since one map serves both and must be hidden before it can be shown in the
// other mode.
void YbInGameMenu::HandOverMiniMap()
{
    if (mapAvailable == 0)
        return;
    HudMiniMap& map = GetHudMiniMap();
    if (item == kMap || item == 1) {
        const int32_t mode = map.Mode();
        if (map.State() > kPauseMapHidden && mode >= 2 && mode <= 5) {
            mapHiddenByMenu = 1;
            map.Close(false);
        }
        return;
    }
    if (MapInMenuMode()) {
        // Only the close is asked for here; the branch below restores the display's map in a later
        // frame, once the state has dropped to hidden.
        map.Close(false);
    } else if (map.State() <= kPauseMapHidden && mapHiddenByMenu != 0) {
        RestoreHudMap();
        mapHiddenByMenu = 0;
    }
}

void YbInGameMenu::RestoreHudMap()
{
    PauseMenuWorld& world = GetPauseMenuWorld();
    if (!world.HudActive())
        return;
    if (switches[kMiniMap] != 0) {
        GetHudMiniMap().Show(kPauseMapHudMode, world.HudZoomLevel(), 0);
    } else {
        const int32_t counter = world.MiniMapCounter();
        // With the mini map switched off the counter is set to 10 only if it is negative, or is 0
        // with the element not shown; a running count is left alone.
        if (counter < 0 || (counter == 0 && !world.MiniMapElementShown()))
            world.SetMiniMapCounter(10);
    }
    world.SetHudBusy();
}

// Looks the rank up by mission number: 5 gives 7, 11 and 12 both give 25, and 15 gives -1. A
// number outside 0..15 gives 0.
int32_t YbInGameMenu::RankOfMission(int32_t mission)
{
    static constexpr int32_t kRanks[16] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 23, 24, 25, 25, 50, 51, -1};
    return mission >= 0 && mission < 16 ? kRanks[mission] : 0;
}

