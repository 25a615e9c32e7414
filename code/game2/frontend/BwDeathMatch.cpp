// The rematch task's life: set-up, the operations the game flow and the fight call, the state machine and
// the steps shared by every state, and the kill.
#include "game2/frontend/BwDeathMatch.h"

#include <algorithm>
#include <iterator>

#include "game2/effect/FilmNoiseParams.h"
#include "game2/frontend/RematchWorld.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/TaskManager.h"
#include "game2/system/util/GameRandom.h"
#include "game2/ui/messages/LocalizedText.h"
#include "game2/ui/widgets/StatusWindow.h"

namespace {

constexpr int32_t kRematchFadeStep = 5;
constexpr int32_t kRematchWonSound = 486;
constexpr int32_t kRematchSoundGroups[2] = {65, 78};
constexpr int32_t kBackgroundPriority = 128;
constexpr int32_t kOverlayPriority = 63;
constexpr float kLogoRight = 424.0f;
constexpr float kLogoTop = -53.0f;

} // namespace

BwDeathMatch* BwDeathMatch::Create()
{
    return new BwDeathMatch();
}

// Gives the press and hover handlers of one button the same index; the press flag tells Run which
// callback to make. Setup later attaches them to the buttons.
BwDeathMatch::BwDeathMatch() : FrontScreenTask(kClassIndex)
{
    for (int32_t i = 0; i < kButtons; ++i) {
        pressHandlers[i].owner = hoverHandlers[i].owner = this;
        pressHandlers[i].index = hoverHandlers[i].index = i;
        pressHandlers[i].press = true;
    }
}

void BwDeathMatch::BossButtonHandler::Run(PointerButton&)
{
    if (press)
        owner->OnBossPress(index);
    else
        owner->OnBossHover(index);
}

// Also brings a used task back to its starting state: images, lists, the open save, the noise task
// and the window are let go before their fields are reset, since a field cleared first would lose
// what it held.
void BwDeathMatch::Setup()
{
    state = kLoadMenu;
    flowState = kFlowSetUp;
    choice = kChoiceNone;
    FreeMenuImages();
    FreeBattleImages();
    list.Release();
    listKind = kListNone;
    saveList.Release();
    if (saveOpen != 0)
        GetRematchWorld().CloseSave();
    saveOpen = 0;
    saveHeader = nullptr;
    filmNoise.Kill();
    filmNoise = TaskHandle();
    delete statusWindow;
    statusWindow = nullptr;
    musicHandle = -1;
    loadStep = 0;
    groupAsked = false;
    saveStep = kSaveBegin;
    prepareStep = 0;
    saveFailed = 0;
    selectedBoss = 0;
    character = 0;
    clock = 0;
    frameCounter = 0;
    menuFade = 0;
    stampAngle = 0.0f;
    clockRunning = false;
    screenFadeActive = true;
    menuInputEnabled = true;
    backgroundShown = false;
    battleLabelMode = false;
    statusWindowShown = false;
    screenFadeAlpha = 255;
    blinkAlpha = 255;
    countdownImage = kImageCountdown;
    for (ScreenSprite& slot : slots) {
        slot = ScreenSprite{};
        slot.visible = 0;
    }
    for (ScreenLabel& text : texts) {
        text = ScreenLabel{};
        text.visible = 0;
    }
    std::fill(std::begin(textHandles), std::end(textHandles), -1);
    std::fill(std::begin(bestTimes), std::end(bestTimes), uint64_t(kNoSaveBest));

    const int32_t language = GetRematchWorld().GameLanguage();
    BuildListName(menuListName, "DeathMatch/DeathMatch_Menu", language);
    BuildListName(battleListName, "DeathMatch/DeathMatch_Battle", language);

    buttonCount = kButtons;
    for (int32_t i = 0; i < kButtons; ++i) {
        PointerButton& button = buttons[i];
        if (i < kBosses) {
            // Five bosses to a row: button 7 has column 2 and row 1, so its centre is at 534 + 116
            // = 650 and 183 + 72 = 255.
            button.centreX = 534 + 58 * (i % 5);
            button.centreY = 183 + 72 * (i / 5);
            button.width = 50;
            button.height = 65;
            button.buttonMode = 0;
            button.hoverHandler = &hoverHandlers[i];
        } else {
            // The whole screen, answering the pointer's other button: a click there leaves.
            button.centreX = 427;
            button.centreY = 240;
            button.width = 854;
            button.height = 480;
            button.buttonMode = PointerButton::kRightButtonMode;
            button.hoverHandler = nullptr;
        }
        button.clickHandler = &pressHandlers[i];
        button.enabled = 1;
        button.ComputeCorners();
    }
}

// Turns the stored choice into the next state and uses it up. A retry goes to kWait, for which
// Update has no step, so the task idles until a call such as StartBattleIntro moves it on. Without
// a choice the state stays as it was.
void BwDeathMatch::Resume()
{
    menuInputEnabled = true;
    switch (choice) {
    case kChoiceRetry:
        state = kWait;
        flowState = kFlowChosen;
        break;
    case kChoiceMenu:
    case kChoiceWon:
        screenFadeActive = true;
        screenFadeAlpha = 255;
        state = kMenu;
        flowState = kFlowMenu;
        break;
    case kChoiceQuit:
        state = kLeave;
        flowState = kFlowMenu;
        break;
    default:
        flowState = kFlowMenu;
        break;
    }
    choice = kChoiceNone;
}

void BwDeathMatch::ClearTimeDisplay()
{
    texts[kTextTime].visible = 0;
}

// Records the choice and starts a fade from 0; StepPrepareNext acts on the choice once the fade is
// complete, and Resume then clears it.
void BwDeathMatch::OnGameOverChoice(int32_t newChoice)
{
    choice = newChoice;
    state = kEndFade;
    frameCounter = 0;
    screenFadeAlpha = 0;
    battleLabelMode = false;
    flowState = kFlowEnded;
}

// With fadeOnly the stored choice stays untouched and the screen fades at once. Otherwise the
// fight counts as won: the result states come first, and kChoiceWon later leads back to the menu.
void BwDeathMatch::StartGameOver(bool fadeOnly)
{
    RematchWorld& world = GetRematchWorld();
    if (fadeOnly) {
        state = kEndFade;
    } else {
        state = kResultIntro;
        choice = kChoiceWon;
        texts[kTextTime].visible = 0;
        FilmNoiseFilter().on = 0;
        world.FreezeWonFight();
        if (selectedBoss == 10)
            world.ClearSpawnedField();
        world.StopAllSounds();
        world.PlaySound(kRematchWonSound, 0);
    }
    frameCounter = 0;
    screenFadeAlpha = 0;
    battleLabelMode = false;
    flowState = kFlowEnded;
}

void BwDeathMatch::StartBattleIntro()
{
    texts[kTextTime].visible = 1;
    battleLabelMode = true;
    slots[kSlotCountdown].visible = 1;
    GetRematchWorld().SetBattleScene(true);
    countdownImage = kImageCountdown;
    // Sizes the slot before it is centred, because the position uses its width and height: an
    // image 100 wide starts at 427 - 50 = 377.
    FitSlot(kSlotCountdown, images[kImageCountdown]);
    ScreenSprite& countdown = slots[kSlotCountdown];
    countdown.x = float(427 - int32_t(countdown.width) / 2);
    countdown.y = float(240 - int32_t(countdown.height) / 2);
    frameCounter = 240;
    state = kCountdown;
    flowState = kFlowIntro;
}

void BwDeathMatch::Update()
{
    switch (state) {
    case kLoadMenu:
        LoadMenu();
        break;
    case kMenu:
        if (menuInputEnabled)
            UpdateMenu();
        break;
    case kDecideFade:
        StepDecideFade();
        break;
    case kDecideZoom:
        StepDecideZoom();
        break;
    case kLoadBattle:
        StepLoadBattle();
        break;
    case kCountdown:
        UpdateCountdown();
        break;
    case kBattle:
        UpdateBattleClock();
        break;
    case kResultIntro:
        UpdateResultIntro();
        break;
    case kResult:
        UpdateResult();
        break;
    case kEndFade:
        StepEndFade();
        break;
    case kPrepareNext:
        StepPrepareNext();
        break;
    case kLeave:
        StepLeave();
        break;
    case kSave:
        UpdateSave();
        break;
    default:
        break;
    }
    // Tests the state left by the step above, not the one it began with: AfterState already runs
    // in the call that leaves kLoadMenu, and is skipped in the one where StepLeave reaches kDone.
    if (state != kLoadMenu && state != kDone)
        AfterState();
}

void BwDeathMatch::StepEndFade()
{
    screenFadeActive = true;
    // Steps of 5 from 0 reach 255 on the 51st call; the 52nd gets 260, is clamped and moves on, so
    // the full value is held for one call first.
    screenFadeAlpha += kRematchFadeStep;
    if (screenFadeAlpha <= 255)
        return;
    screenFadeAlpha = 255;
    texts[kTextTime].visible = 0;
    clock = 0;
    state = kPrepareNext;
}

// Prepares what the choice needs behind the full fade, over as many calls as it takes. kFlowReady
// marks the end and makes further calls do nothing until Resume or another method changes
// flowState.
void BwDeathMatch::StepPrepareNext()
{
    if (flowState == kFlowReady)
        return;
    switch (choice) {
    case kChoiceRetry:
        LayOutBattle();
        flowState = kFlowReady;
        return;
    case kChoiceMenu:
    case kChoiceWon:
        // The battle images are freed once, then ReloadMenuImages is asked again on each call
        // until it reports true. Resetting prepareStep afterwards lets the next return to the menu
        // free them again.
        if (prepareStep == 0) {
            FreeBattleImages();
            prepareStep = 1;
        }
        if (!ReloadMenuImages())
            return;
        prepareStep = 0;
        LayOutMenu();
        if (Task* noise = GetRematchWorld().CreateFilmNoise(kFilmNoiseTint))
            filmNoise = TaskHandle(noise);
        OpenStatusWindow();
        StopMusic(0);
        musicHandle = GetRematchWorld().PlaySound(116, 1);
        FilmNoiseFilter().on = 0;
        flowState = kFlowReady;
        return;
    default:
        flowState = kFlowReady;
        return;
    }
}

void BwDeathMatch::StepLeave()
{
    screenFadeActive = true;
    // The fade goes on from its present value. When StepEndFade has left it at 255, as on quitting
    // from game over, the first call gets 260 and finishes at once.
    screenFadeAlpha += kRematchFadeStep;
    if (screenFadeAlpha <= 255)
        return;
    screenFadeAlpha = 255;
    backgroundShown = false;
    slots[kSlotOverlay].visible = 0;
    texts[kTextBestTime].visible = 0;
    texts[kTextTime].visible = 0;
    texts[kTextNewRecord].visible = 0;
    statusWindowShown = false;
    StopMusic(0);
    frameCounter = 0;
    flowState = kFlowLeft;
    state = kDone;
}

void BwDeathMatch::AfterState()
{
    ScreenSprite& logo = slots[kSlotLogo];
    if (logo.visible != 0) {
        const int32_t r1 = GameRandom::Below(7);
        const int32_t r2 = GameRandom::Below(7);
        // With draws from 0 to 6 the logo's right edge shakes between 424 and 430 and its top
        // between -53 and -47; subtracting the width pins the right edge whatever the image size.
        logo.x = kLogoRight + float(r1) - logo.width;
        logo.y = float(r2) + kLogoTop;
    }
    if (statusWindow != nullptr)
        statusWindow->Update();
    if (backgroundShown) {
        drawOwner = this;
        TaskManager::QueueDrawCallback(kBackgroundPriority, DrawBackground, this);
    }
    if (slots[kSlotOverlay].visible != 0) {
        drawOwner = this;
        TaskManager::QueueDrawCallback(kOverlayPriority, DrawOverlay, this);
    }
}

void BwDeathMatch::OpenStatusWindow()
{
    // Reuses one window: text and position are set only at creation, a closed window is opened
    // again and one still open is left alone.
    if (statusWindow == nullptr) {
        statusWindow = new StatusWindow();
        statusWindow->SetText(GetLocalizedText(193));
        statusWindow->SetPosition(317.0f, 400.0f);
        statusWindow->Open();
    } else if (statusWindow->IsClosed()) {
        statusWindow->Open();
    }
    statusWindowShown = true;
}

void BwDeathMatch::StopMusic(int32_t fade)
{
    // -1 means that no music is held, so repeated stops are harmless.
    if (musicHandle != -1)
        GetRematchWorld().StopSound(musicHandle, fade);
    musicHandle = -1;
}

void BwDeathMatch::FitSlot(int32_t slot, const GameTexture* texture)
{
    ScreenSprite& sprite = slots[slot];
    sprite.u = sprite.v = 0.0f;
    sprite.width = texture != nullptr ? float(texture->width) : 0.0f;
    sprite.height = texture != nullptr ? float(texture->height) : 0.0f;
}

void BwDeathMatch::ReleaseImages(GameTexture** first, int32_t count)
{
    GameDraw2D* draw = GameDraw();
    for (int32_t i = 0; i < count; ++i) {
        if (first[i] != nullptr && draw != nullptr)
            draw->ReleaseTexture(first[i]);
        // Cleared in every case, so releasing the same range twice finds nothing to release.
        first[i] = nullptr;
    }
}

// Lets go of what the task holds and resets the fields as it goes, so a later Setup does not
// release the same things twice. The sound groups are released one by one and then committed
// together.
void BwDeathMatch::OnKill()
{
    RematchWorld& world = GetRematchWorld();
    for (const int32_t group : kRematchSoundGroups)
        world.ReleaseSoundGroup(group);
    world.CommitSoundGroupRelease();
    FreeMenuImages();
    FreeBattleImages();
    StopMusic(0);
    filmNoise.Kill();
    filmNoise = TaskHandle();
    delete statusWindow;
    statusWindow = nullptr;
    statusWindowShown = false;
    if (saveOpen != 0)
        world.CloseSave();
    saveOpen = 0;
    saveList.Release();
    list.Release();
    listKind = kListNone;
    world.SetBattleScene(true);
    // Another task may have taken drawOwner since, and its claim must stay.
    if (drawOwner == this)
        drawOwner = nullptr;
}
