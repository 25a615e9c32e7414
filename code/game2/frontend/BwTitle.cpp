/*
 * Runs the title menu: it loads its list, slides the elements in, takes a choice by pointer or
 * pad, and reports it through result. Update runs one step method for the current state and then
 * the fade, which follows the logo's visibility. Pointer and pad share cursor and the row heights
 * of RowY, but a click sets the result at once while a pad choice passes through kLeaving first.
 * Loading a game is a second state machine, saveStep, inside kLoadGameMenu; it either ends in the
 * continue result or returns to the menu. Setup and OnKill both give back the music, the list and
 * the load menu.
 */
#include "game2/frontend/BwTitle.h"

#include <algorithm>

#include "game2/effect/EffectTask.h"
#include "game2/frontend/FrontEndWorld.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

constexpr int32_t kTitleSoundDecide = 395;
constexpr int32_t kTitleSoundMove = 397;
constexpr int32_t kTitleFadeStep = 20;
// Equal to the title line's end position, which StepSlideIn tests against; change the two
// together.
constexpr float kTitleSnapX = 113.0f;
constexpr float kTitleArrowX = 127.0f;
constexpr float kTitleQuitYUnlocked = 305.0f;
// The height of the death match row: while that is locked, quit takes its place.
constexpr float kTitleQuitYLocked = 270.0f;
constexpr int32_t kTitleButtonHeight = 30;
constexpr uint32_t kTitleRed = 0xFF0000FFu;

// Where each element slides from and to, and its step per frame (the distance over 30 frames).
struct TitleSlide {
    float startX;
    float endX;
    float step;
    float y;
};
constexpr TitleSlide kTitleLogoSlide{904.0f, 548.0f, -11.866667f, 111.0f};
constexpr TitleSlide kTitleFrameSlide{-246.0f, 107.0f, 11.766666f, 186.0f};
constexpr TitleSlide kTitleBottomSlide{-600.0f, 135.0f, 24.5f, 386.0f};
// By label; the cursor arrow does not slide.
constexpr TitleSlide kTitleLabelSlides[BwTitle::kLabelCount] = {
    {-500.0f, 113.0f, 20.433332f, 32.0f},  {864.0f, 113.0f, -25.033333f, 78.0f}, {-200.0f, 150.0f, 11.666667f, 200.0f},
    {-200.0f, 150.0f, 11.666667f, 235.0f}, {-200.0f, 150.0f, 11.666667f, 270.0f}, {0.0f, 0.0f, 0.0f, 235.0f},
    {-200.0f, 150.0f, 11.666667f, 305.0f},
};

// The logo's animation: how long each step holds (shown for hold + 1 frames), the step after it and the
// cut-out shown from the change on.
struct TitleLogoStep {
    int32_t hold;
    int32_t next;
    float u;
    float v;
};
constexpr TitleLogoStep kTitleNormalLogo[4] = {{60, 1, 160, 0}, {30, 2, 320, 0}, {90, 3, 160, 0}, {12, 0, 0, 0}};
constexpr TitleLogoStep kTitleAlternateLogo[6] = {{30, 1, 160, 0}, {12, 2, 0, 256},  {12, 3, 160, 256},
                                                  {30, 4, 0, 256}, {12, 5, 160, 0}, {12, 0, 0, 0}};

// Cursor moves read the repeat flag, so a held direction keeps stepping; decide reads the trigger
// flag below, so holding the button does not choose again.
bool TitlePadRepeat(int32_t button)
{
    return GcPad::State().buttons[button].repeat != 0;
}

bool TitlePadPressed(int32_t button)
{
    return GcPad::State().buttons[button].trigger != 0;
}

} // namespace

BwTitle* BwTitle::Create()
{
    // Construction only: the state, the button rectangles and their handler links are made by
    // Setup, which is not called here.
    return new BwTitle();
}


BwTitle::BwTitle() : FrontScreenTask(kClassIndex)
{
    // One handler type serves both callbacks, told apart by decide. Setup gives the buttons the
    // addresses of these members, so the object must stay where it is while they are in use.
    for (int32_t i = 0; i < kButtons; ++i) {
        decideHandlers[i].owner = hoverHandlers[i].owner = this;
        decideHandlers[i].index = hoverHandlers[i].index = i;
        decideHandlers[i].decide = true;
    }
}

void BwTitle::ButtonHandler::Run(PointerButton&)
{
    if (decide)
        owner->OnButtonDecide(index);
    else
        owner->OnButtonHover(index);
}

int32_t BwTitle::ButtonWidth(int32_t language)
{
    switch (language) {
    case 2:
        return 290;
    case 3:
        return 340;
    case 4:
        return 315;
    case 5:
        return 305;
    default:
        return 250;
    }
}

int32_t BwTitle::FrameTiles(int32_t language)
{
    // Follows ButtonWidth: the widest language, 3, has 340 and 23 tiles, the default 250 and 18.
    switch (language) {
    case 2:
        return 20;
    case 3:
        return 23;
    case 4:
        return 22;
    case 5:
        return 21;
    default:
        return 18;
    }
}

void BwTitle::Setup()
{
    // A screen set up again gives back what it held before.
    StopMusic();
    // The flag and the music handle must be acted on before the resets below overwrite them, or
    // the open menu and the playing sound would be lost.
    if (loadMenuOpen != 0)
        GetFrontEndWorld().CloseLoadMenu();
    loadMenuOpen = 0;
    ReleaseList();
    result = kResultNone;
    state = kLoading;
    saveStep = kSaveMake;
    saveMenuShown = 0;
    deathMatchUnlocked = 0;
    alternateLogo = 0;
    cursor = kRowLoadGame;
    logoStep = 0;
    logoCounter = 0;
    alpha = 255;
    musicHandle = -1;
    GetFrontEndWorld().ClearScreenFilters();

    const int32_t width = ButtonWidth(GetFrontEndWorld().SelectedLanguage());
    for (int32_t n = 0; n < kButtons; ++n) {
        PointerButton& button = buttons[n];
        // Keeps the left edge at x 140 for any width, ten left of the row text at 150: width 250
        // gives centre 265, and 305 gives 292.5, cut to 292. The 35 spacing below is that of the
        // rows.
        button.centreX = int32_t(float(width) / 2.0f + 150.0f - 10.0f);
        button.centreY = 230 + 35 * n;
        button.width = width;
        button.height = kTitleButtonHeight;
        button.ComputeCorners();
        button.clickHandler = &decideHandlers[n];
        button.hoverHandler = &hoverHandlers[n];
        button.enabled = 1;
    }
}

// Quit depends on the unlock flag, so its label has to be placed again whenever that flag may have
// changed; StepLoad and StepMenu both do so.
float BwTitle::RowY(int32_t row) const
{
    switch (row) {
    case kRowNewGame:
        return kTitleLabelSlides[kNewGame].y;
    case kRowLoadGame:
        return kTitleLabelSlides[kLoadGame].y;
    case kRowDeathMatch:
        return kTitleLabelSlides[kDeathMatch].y;
    default:
        return deathMatchUnlocked != 0 ? kTitleQuitYUnlocked : kTitleQuitYLocked;
    }
}

void BwTitle::Update()
{
    switch (state) {
    case kLoading:
        StepLoad();
        break;
    case kSlideIn:
        StepSlideIn();
        break;
    case kMenu:
        StepMenu();
        break;
    case kLoadGameMenu:
        StepLoadGame();
        break;
    case kLeaving:
        StepLeaving();
        break;
    default:
        break;
    }
    StepFade();
}

void BwTitle::PlaceAtStart()
{
    logo = ScreenSprite{};
    logo.x = kTitleLogoSlide.startX;
    logo.y = kTitleLogoSlide.y;
    logo.width = 160.0f;
    logo.height = 256.0f;
    frame = ScreenSprite{};
    frame.x = kTitleFrameSlide.startX;
    frame.y = kTitleFrameSlide.y;
    frame.width = frame.height = 16.0f;
    bottomImage = ScreenSprite{};
    bottomImage.x = kTitleBottomSlide.startX;
    bottomImage.y = kTitleBottomSlide.y;
    if (const GameTexture* bottom = list.Texture(3)) {
        bottomImage.width = float(bottom->width);
        bottomImage.height = float(bottom->height);
    }
    logo.visible = frame.visible = bottomImage.visible = 0;
    for (int32_t i = 0; i < kLabelCount; ++i) {
        labels[i] = ScreenLabel{};
        labels[i].x = kTitleLabelSlides[i].startX;
        labels[i].y = kTitleLabelSlides[i].y;
        labels[i].scale = 2.0f;
        labels[i].visible = 0;
    }
    labels[kTitleLine].colour = kTitleRed;
    labels[kCursorArrow].colour = kTitleRed;
    std::fill(std::begin(textHandles), std::end(textHandles), -1);
}

void BwTitle::ReleaseList()
{
    // Effects must not find the list once its block is freed.
    if (EffectResources::frontEndList == list.table)
        EffectResources::frontEndList = nullptr;
    list.Release();
}

void BwTitle::StepLoad()
{
    if (!list.Load(kListPath, kTextures, false))
        return;
    // The title's list is the front end's resource list: effects made without a stage find theirs in it.
    EffectResources::frontEndList = list.table;
    // Comes before the quit label is moved, since it resets every label to its slide entry, where
    // quit stands at 305. The unlock flag must also be read first, because RowY uses it.
    PlaceAtStart();
    FrontEndWorld& world = GetFrontEndWorld();
    const uint32_t mission = world.SaveHeaderWord(kHeaderMissionWord);
    alternateLogo = mission == 7 || mission == 8 ? 1 : 0;
    deathMatchUnlocked = world.SaveHeaderWord(kHeaderUnlockWord) != 0 ? 1 : 0;
    labels[kQuitGame].y = RowY(kRowQuitGame);
    state = kSlideIn;
    if (musicHandle == -1)
        musicHandle = world.PlaySound(kTitleMusic, 1);
    result = kResultLoaded;
}

void BwTitle::SetMenuVisible(bool visible)
{
    const uint8_t on = visible ? 1 : 0;
    logo.visible = frame.visible = bottomImage.visible = on;
    for (const int32_t label : {int32_t(kTitleLine), int32_t(kSubtitleLine), int32_t(kNewGame), int32_t(kLoadGame), int32_t(kQuitGame)})
        labels[label].visible = on;
    labels[kDeathMatch].visible = visible && deathMatchUnlocked != 0 ? 1 : 0;
}

void BwTitle::StepSlideIn()
{
    SetMenuVisible(true);
    logo.x += kTitleLogoSlide.step;
    frame.x += kTitleFrameSlide.step;
    bottomImage.x += kTitleBottomSlide.step;
    for (int32_t i = 0; i < kLabelCount; ++i)
        labels[i].x += kTitleLabelSlides[i].step;
    // The title line alone times the slide for all elements. Its 30 steps of 20.433332 from -500
    // come to about 113, so rounding may cost one more frame; the exact end positions set below
    // remove any overshoot.
    if (labels[kTitleLine].x <= kTitleSnapX)
        return;
    logo.x = kTitleLogoSlide.endX;
    frame.x = kTitleFrameSlide.endX;
    bottomImage.x = kTitleBottomSlide.endX;
    for (int32_t i = 0; i < kLabelCount; ++i)
        labels[i].x = kTitleLabelSlides[i].endX;
    labels[kLoadGame].colour = 0xFFFFFFFFu;
    labels[kCursorArrow].x = kTitleArrowX;
    labels[kCursorArrow].visible = 1;
    state = kMenu;
}

void BwTitle::StepMenu()
{
    FrontEndWorld& world = GetFrontEndWorld();
    // Also brings the elements back after the load menu, which StartLoadGame opened by hiding
    // them.
    SetMenuVisible(true);
    labels[kCursorArrow].visible = 1;
    labels[kQuitGame].y = RowY(kRowQuitGame);

    pointer.Update();
    // Two passes, so that each button's press state is up to date before a handler can change the
    // screen's state.
    for (int32_t i = kButtons - 1; i >= 0; --i)
        buttons[i].UpdatePress();
    for (int32_t i = kButtons - 1; i >= 0; --i)
        buttons[i].FireIfClicked();
    // A click that chose ends the frame's input: the pad cannot choose a second time.
    if (state != kMenu || result > kResultLoaded)
        return;

    // While death match is locked the last of three rows is cursor 2. RowY puts it at 270, where
    // quit then stands, and StepLeaving takes it as quit.
    const int32_t rows = deathMatchUnlocked != 0 ? 4 : 3;
    if (TitlePadRepeat(kGcPadAnyUp)) {
        cursor = cursor - 1 < 0 ? rows - 1 : cursor - 1;
        world.PlaySound(kTitleSoundMove, 0);
    }
    if (TitlePadRepeat(kGcPadAnyDown)) {
        cursor = cursor + 1 >= rows ? 0 : cursor + 1;
        world.PlaySound(kTitleSoundMove, 0);
    }
    if (TitlePadPressed(kGcPadA)) {
        world.PlaySound(kTitleSoundDecide, 0);
        if (cursor == kRowLoadGame) {
            StartLoadGame();
        } else {
            // The result waits for StepLeaving, so the screen stays until the decide sound is
            // over. Load game skips this and keeps the music playing behind its menu.
            state = kLeaving;
            StopMusic();
        }
    }
    labels[kCursorArrow].y = RowY(cursor);
    StepLogoAnim();
}

void BwTitle::StepLogoAnim()
{
    const TitleLogoStep* table = alternateLogo != 0 ? kTitleAlternateLogo : kTitleNormalLogo;
    const int32_t steps = alternateLogo != 0 ? 6 : 4;
    if (logoStep < 0 || logoStep >= steps)
        logoStep = 0;
    // An entry's cut-out belongs to the step that follows it. In the normal table the counter
    // reaches 61, passes hold 60 and shows u 160; 31 frames later comes 320, then 160 after 91 and
    // 0 after 13, a cycle of 196 frames.
    ++logoCounter;
    if (logoCounter <= table[logoStep].hold)
        return;
    const TitleLogoStep& step = table[logoStep];
    logoStep = step.next;
    logo.u = step.u;
    // The normal sheet's frames lie side by side in one row.
    logo.v = alternateLogo != 0 ? step.v : logo.v;
    logoCounter = 0;
}

void BwTitle::StartLoadGame()
{
    state = kLoadGameMenu;
    SetMenuVisible(false);
    labels[kCursorArrow].visible = 0;
}

void BwTitle::StopMusic()
{
    if (musicHandle != -1)
        GetFrontEndWorld().StopSound(musicHandle);
    musicHandle = -1;
}

void BwTitle::StepLoadGame()
{
    FrontEndWorld& world = GetFrontEndWorld();
    switch (saveStep) {
    case kSaveMake: {
        RslTable* saveTables = list.table != nullptr ? list.table->FindTable("SAVEROAD_RSL") : nullptr;
        RslTable* resources = nullptr;
        // Item 0 may already be open as a table; otherwise it is opened from its raw data. If the
        // item is missing, resources stays null and is passed on like that.
        if (saveTables != nullptr && saveTables->GetItemData(0) != nullptr) {
            resources = saveTables->GetTable(0);
            if (resources == nullptr)
                resources = RslTable::Open(saveTables->GetItemData(0), saveTables->GetItemSize(0));
        }
        // A refusal leaves saveStep at kSaveMake, so the next update tries again.
        if (!world.OpenLoadMenu(resources))
            return;
        loadMenuOpen = 1;
        saveStep = kSaveRun;
        saveMenuShown = 1;
        return;
    }
    case kSaveRun:
        world.UpdateLoadMenu();
        switch (world.LoadMenuResult()) {
        case 2:
            world.InstallLoadedProgress();
            // The load menu stays open here with loadMenuOpen still 1; OnKill or a new Setup
            // closes it. In kSaveLoaded this method does nothing more, so the progress is
            // installed once.
            result = kResultContinue;
            saveMenuShown = 0;
            saveStep = kSaveLoaded;
            StopMusic();
            return;
        case 3:
        case 4:
        case 6:
            world.CloseLoadMenu();
            loadMenuOpen = 0;
            state = kMenu;
            // Back to the first step, so choosing load game again makes a new menu.
            saveStep = kSaveMake;
            saveMenuShown = 0;
            return;
        default:
            return;
        }
    default:
        return;
    }
}

void BwTitle::StepLeaving()
{
    if (GetFrontEndWorld().IsSoundPlayingId(kTitleSoundDecide))
        return;
    // Tests the unlock flag as well as the cursor, because with three rows the same cursor value
    // means quit.
    if (cursor == kRowNewGame)
        result = kResultNewGame;
    else if (cursor == kRowDeathMatch && deathMatchUnlocked != 0)
        result = kResultDeathMatch;
    else
        result = kResultQuit;
}

void BwTitle::StepFade()
{
    // Steps of 20 cover 255 in 13 frames; the clamps absorb the last, shorter step.
    if (logo.visible != 0)
        alpha = std::min(alpha + kTitleFadeStep, 255);
    else
        alpha = std::max(alpha - kTitleFadeStep, 0);
}

void BwTitle::OnButtonHover(int32_t index)
{
    // A pointer resting on a row must not take the cursor back from the pad each frame. The
    // distance is squared, so it has to move by more than one unit.
    if (pointer.movedSquared <= 1.0f)
        return;
    if (index == kRowDeathMatch)
        cursor = deathMatchUnlocked != 0 ? kRowDeathMatch : kRowQuitGame;
    else
        cursor = std::clamp(index, 0, kButtons - 1);
    labels[kCursorArrow].y = RowY(cursor);
}

void BwTitle::OnButtonDecide(int32_t index)
{
    GetFrontEndWorld().PlaySound(kTitleSoundDecide, 0);
    switch (index) {
    case 0:
        result = kResultNewGame;
        break;
    case 1:
        StartLoadGame();
        break;
    case 2:
        // While death match is locked this button lies over the quit row, so it quits, as the
        // button below it does.
        result = deathMatchUnlocked != 0 ? kResultDeathMatch : kResultQuit;
        break;
    default:
        result = kResultQuit;
        break;
    }
}

void BwTitle::OnKill()
{
    // Harmless if the music has already stopped, since StopMusic resets the handle to -1.
    StopMusic();
    ReleaseList();
    if (loadMenuOpen != 0)
        GetFrontEndWorld().CloseLoadMenu();
    loadMenuOpen = 0;
    saveMenuShown = 0;
}
