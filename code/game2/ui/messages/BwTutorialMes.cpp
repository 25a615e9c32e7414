/*
 * Runs one tutorial window as a task, from creation through loading to teardown. Each update goes
 * by the mode: loading advances a small state machine, running hands control to the lesson of the
 * window's kind, and showing moves two panels through a cycle of sliding, waiting and turning.
 * ShowGroup switches to showing, and UpdatePanels switches back to running once the closing slide
 * ends. One global pointer holds the live window. Create, Reset and Configure have to run in that
 * order before the first update, and OnKill gives back what Configure and loading took.
 */
#include "game2/ui/messages/BwTutorialMes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "console/gx/GxTexCache.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/ui/TutorialWindowFlags.h"
#include "game2/ui/messages/MessageSet.h"
#include "game2/ui/messages/MessageWindowWorld.h"
#include "game2/ui/messages/TutorialWorld.h"
#include "game2/ui/screens/MissionResult.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

// Set by Create and cleared by OnKill; StartTutorialWindow tests it to refuse a second window.
BwTutorialMes* g_tutorialWindow = nullptr;

constexpr int32_t kTutorialMarkIcon = 38;
constexpr int32_t kTutorialMusicStep = 12;
constexpr float kCombatChargeOffset = -0.5f;

} // namespace

BwTutorialMes::BwTutorialMes() : Task(kRegistryEntry) {}

Task* BwTutorialMes::Create()
{
    BwTutorialMes* window = new BwTutorialMes();
    for (Panel& panel : window->panels)
        panel = Panel();
    for (auto& set : window->pictures)
        for (Picture& picture : set)
            picture = Picture();
    TutorialWindowFlags::windowExists = 1;
    g_tutorialWindow = window;
    return window;
}

BwTutorialMes* BwTutorialMes::Instance()
{
    return g_tutorialWindow;
}

const char* BwTutorialMes::ListName(int32_t listKind)
{
    switch (listKind) {
    case 0:
        return "QeTutorial/QeTuto_SKE.RSL";
    case 1:
        return "QeTutorial/QeTuto_GYN.RSL";
    case 2:
        return "QeTutorial/QeTuto_ETC.RSL";
    default:
        return nullptr;
    }
}

void BwTutorialMes::Reset()
{
    // The pointers are only cleared here, nothing is freed, so this must run before the window has
    // loaded anything.
    file = nullptr;
    buffer = nullptr;
    bufferSize = 0;
    listName = nullptr;
    for (GameTexture*& texture : textures)
        texture = nullptr;
    mode = kLoading;
    loadState = 0;
    panelState = kOpening;
    page = 0;
    lineCount = 0;
    nextLineCount = 0;
    stepCounter = 0;
    secondCounter = 0;
    remainingPages = 0;
    pageWait = 0;
    // Stays -1 until LoadStep has the list ready and sets 0, so a loading window reads the same as
    // no window in TutorialWindowFinished.
    finished = -1;
    group = -1;
    confirmNeeded = 1;
    TutorialWindowFlags::stunLesson = 0;
}

void BwTutorialMes::Configure(int32_t windowKind, const char* text, uint8_t lock)
{
    kind = windowKind;
    listName = ListName(windowKind);
    if (windowKind == 0) {
        TutorialWorld& world = CurrentTutorialWorld();
        // Read before the overwrite below, because OnKill writes this value back.
        savedChargeOffset = world.ChargeFactorOverridden() ? 0.0f : world.ChargeFactorOffset();
        world.SetChargeFactorOffset(kCombatChargeOffset);
    } else if (windowKind == 2) {
        // A script's label longer than the field is cut rather than written past it.
        std::memset(label, 0, sizeof label);
        // strncpy adds no terminator when the text fills all 30 bytes; the field is one byte
        // longer and zeroed above, so the label still ends.
        if (text != nullptr)
            std::strncpy(label, text, kLabelBytes);
        lockValue = lock;
    }
    step = -1;
}

// --- update ---

void BwTutorialMes::Update()
{
    // Dropped on each update and raised again by UpdatePanels, so it reads 0 after an update that
    // returns early or leaves the panels still.
    TutorialWindowFlags::pagesShowing = 0;
    TutorialWorld& world = CurrentTutorialWorld();
    if (!world.PlayerAndDisplayPresent() || world.PauseMenuOpen())
        return;
    // Without health the whole window stands still, loading included; only the gym lesson counts
    // this as its end.
    if (world.PlayerHealth() <= 0.0f) {
        if (kind == 1)
            finished = 1;
        return;
    }
    switch (mode) {
    case kLoading:
        LoadStep();
        break;
    case kRunning:
        if (world.GameInPlay())
            RunFlow();
        // A lesson may have ended the window.
        if (state == kTaskDying)
            return;
        CommonChecks();
        RaiseMusic();
        break;
    case kShowing:
        // While the player is not free the panels stay where they are and the message lock is let
        // go; UpdatePanels takes it again on the next free update.
        if (IsPlayerFree()) {
            UpdatePanels();
            LowerMusic();
        } else {
            CurrentMessageWindowWorld().SetPlayerMessageLock(0);
        }
        CommonChecks();
        break;
    default:
        break;
    }
}

void BwTutorialMes::LoadStep()
{
    // State 0 makes the file object, 1 opens it and starts the read, 2 polls the read and binds
    // the contents, 3 is done. Leaving without changing the state repeats the same step on the
    // next update.
    switch (loadState) {
    case 0:
        file = MakeResultListFile();
        if (file != nullptr)
            loadState = 1;
        break;
    case 1: {
        if (listName == nullptr || !file->Open(listName))
            return;
        // A retry after a failed read finds the buffer from the first attempt, so it is allocated
        // and registered once.
        if (buffer == nullptr) {
            // Rounded up to a multiple of 32: a length of 100 gives (100 + 31) & ~31 = 128. A
            // length of 0 is raised to 4, so calloc is not asked for zero bytes.
            const uint32_t size = std::max<uint32_t>((file->AlignedLength() + 31u) & ~31u, 4u);
            buffer = static_cast<uint8_t*>(std::calloc(1, size));
            if (buffer == nullptr) {
                file->Close();
                return;
            }
            bufferSize = size;
            GxRegisterTextureMemory(buffer, bufferSize);
        }
        if (!file->StartRead(buffer, bufferSize)) {
            file->Close();
            return;
        }
        loadState = 2;
        break;
    }
    case 2: {
        if (!file->ReadDone())
            return;
        if (file->ReadFailed()) {
            // Opened again on the next step, as a list that is not there yet is.
            file->Close();
            loadState = 1;
            return;
        }
        file->Close();
        // Cleared after the delete so that OnKill does not delete it a second time.
        delete file;
        file = nullptr;
        RslTable* list = RslTable::Open(buffer, bufferSize);
        RslTable* images = list != nullptr ? list->FindTable("TUTO_WINDOW") : nullptr;
        GameDraw2D* draw = GameDraw();
        // A missing table or one with fewer than three entries leaves the other slots null; the
        // drawing code tests each texture before using it.
        for (int32_t n = 0; n < 3; ++n)
            if (images != nullptr && uint32_t(n) < images->entryCount && draw != nullptr)
                textures[n] = draw->CreateTexture(images->GetItemData(n), images->GetItemSize(n));
        RslTable* messages = list != nullptr ? list->FindTable("TUTO_MESS") : nullptr;
        messageSet = messages != nullptr ? CreateMessageSetFromItem(FindLanguageMessageItem(messages)) : 0;
        for (Panel& panel : panels)
            panel = Panel();
        markX = kMarkX;
        markY = kMarkY;
        markShown = 0;
        for (auto& set : pictures)
            for (Picture& picture : set)
                picture = Picture();
        mode = kRunning;
        finished = 0;
        loadState = 3;
        break;
    }
    default:
        break;
    }
}

void BwTutorialMes::RunFlow()
{
    switch (kind) {
    case 0:
        RunCombatFlow();
        break;
    case 1:
        RunGymFlow();
        break;
    case 2:
        RunLabelFlow();
        break;
    default:
        break;
    }
}

// Runs both while a lesson runs and while its pages show, so the motion, timer and health upkeep
// does not stop when a panel is up.
void BwTutorialMes::CommonChecks()
{
    WatchMotions();
    ClearTargetTimer();
    if (kind == 0 && finished != 1)
        KeepHealth();
}

// Steps the volume up to the display's value without passing it: with a target of 100, 95 becomes
// min(100, 107) = 100. A volume already above the target is left alone.
void BwTutorialMes::RaiseMusic()
{
    MessageWindowWorld& world = CurrentMessageWindowWorld();
    const int32_t target = world.HudMusicVolume();
    const int32_t volume = world.OptionVolume(SoundOption::Music);
    if (volume < target)
        world.SetOptionVolume(SoundOption::Music, std::min(target, volume + kTutorialMusicStep));
}

void BwTutorialMes::LowerMusic()
{
    MessageWindowWorld& world = CurrentMessageWindowWorld();
    if (!world.HudExists())
        return;
    // Integer half, so a display value of 75 gives a floor of 37.
    const int32_t floor = world.HudMusicVolume() / 2;
    const int32_t volume = world.OptionVolume(SoundOption::Music);
    if (volume <= floor)
        return;
    // With a display value of 100 the volume goes 100, 88, 76, 64, 52 and then 50, where the floor
    // stops the last step.
    int32_t lowered = std::max(volume - kTutorialMusicStep, floor);
    if (lowered < 1)
        lowered = 0;
    world.SetOptionVolume(SoundOption::Music, lowered);
}

// --- pages ---

void BwTutorialMes::ShowGroup(int32_t g, bool confirm, bool withCurrent)
{
    confirmNeeded = confirm ? 1 : 0;
    group = g;
    // Counts the turns still to come after the page shown. A group of 3 messages gives 2; counted
    // from the current page 1 it gives 3 - 1 - 1 = 1. An empty group would give -1 and is raised
    // to 0, so its first turn closes the panel.
    remainingPages = MessageSet::GetMessageCount(messageSet, g) - 1 - (withCurrent ? page : 0);
    if (remainingPages < 0)
        remainingPages = 0;
    LayOutPage(0, page);
    lineCount = texts[0].lineCount;
    pageWait = 0;
    mode = kShowing;
}

// Advances the panel state machine by one step per update: opening, waiting, then turning and
// waiting again for each further page, then closing. Panel 0 holds the page being read and panel 1
// the page coming in.
void BwTutorialMes::UpdatePanels()
{
    MessageWindowWorld& messages = CurrentMessageWindowWorld();
    TutorialWorld& world = CurrentTutorialWorld();
    Panel& first = panels[0];
    Panel& second = panels[1];
    first.visible = 1;
    // Taken again on every step because Update may have dropped the message lock in between; the
    // end of closing releases both.
    world.SetPlayerHold(1);
    messages.SetPlayerMessageLock(1);
    TutorialWindowFlags::pagesShowing = 1;

    const int32_t waiting = confirmNeeded != 0 ? kWaitConfirm : kWaitTime;
    switch (panelState) {
    case kOpening:
        // From -120 to 40 in steps of 20, the slide takes 8 updates.
        first.y = std::min(first.y + kPanelStep, kPanelShown);
        if (first.y >= kPanelShown) {
            panelState = waiting;
            pageWait = 0;
        }
        break;
    case kWaitConfirm:
        // The first 10 updates of a wait ignore the button, so a press left over from the previous
        // page does not turn this one; from the 11th the mark shows and confirm is read.
        if (pageWait < kMarkDelay)
            ++pageWait;
        if (pageWait >= kMarkDelay) {
            markShown = 1;
            if (GcPad::State().buttons[kGcPadConfirm].trigger != 0) {
                messages.PlaySound(kSoundConfirm);
                TurnPage();
                markShown = 0;
                pageWait = 0;
            }
        }
        break;
    case kWaitTime:
        if (++pageWait >= kAutoTurn) {
            pageWait = 0;
            TurnPage();
        }
        break;
    case kTurning:
        second.visible = 1;
        // The old page has to leave fully before the next one moves, so a turn takes 8 updates out
        // and 8 in.
        if (first.y > kPanelHidden)
            first.y = std::max(first.y - kPanelStep, kPanelHidden);
        else if (second.y < kPanelShown)
            second.y = std::min(second.y + kPanelStep, kPanelShown);
        // The arrived page is moved into slot 0 with its text, pictures and height, so nothing
        // jumps on screen and the waiting states keep working on panel 0. Panel 1 goes back above
        // the screen for the next turn.
        if (first.y <= kPanelHidden && second.y >= kPanelShown) {
            messages.PlaySound(kSoundArrive);
            ++page;
            lineCount = nextLineCount;
            texts[0] = texts[1];
            texts[1] = PageText();
            for (int32_t i = 0; i < kPictures; ++i) {
                pictures[0][i] = pictures[1][i];
                pictures[1][i] = Picture();
            }
            first.y = second.y;
            second.y = kPanelHidden;
            second.visible = 0;
            panelState = waiting;
            pageWait = 0;
        }
        break;
    case kClosing:
        first.y = std::max(first.y - kPanelStep, kPanelHidden);
        // Page, pictures and text are emptied before the mode changes, so the next ShowGroup
        // starts with a hidden panel in the opening state.
        if (first.y <= kPanelHidden) {
            messages.PlaySound(kSoundLeave);
            panelState = kOpening;
            page = 0;
            for (Picture& picture : pictures[0])
                picture = Picture();
            texts[0] = PageText();
            first.visible = 0;
            world.SetPlayerHold(0);
            messages.SetPlayerMessageLock(0);
            mode = kRunning;
        }
        break;
    // Slides out but keeps the mode, group and page, so the same page slides in again afterwards.
    case kHiding:
        first.y = std::max(first.y - kPanelStep, kPanelHidden);
        if (first.y <= kPanelHidden)
            panelState = kOpening;
        break;
    default:
        break;
    }
    if (markShown != 0 && DaRidiziVude::sysMes != nullptr)
        DaRidiziVude::sysMes->ShowIcon(markX, kTutorialMarkIcon, markY, 1.0f, 0xFFFFFFFFu);
}

void BwTutorialMes::TurnPage()
{
    // The next page is laid out in slot 1 because slot 0 is still on screen while it slides out.
    // With no pages left the panel closes instead.
    if (remainingPages > 0) {
        --remainingPages;
        LayOutPage(1, page + 1);
        nextLineCount = texts[1].lineCount;
        panelState = kTurning;
        CurrentMessageWindowWorld().PlaySound(kSoundLeave);
    } else {
        panelState = kClosing;
    }
}

// --- end ---

void BwTutorialMes::OnKill()
{
    TutorialWorld& world = CurrentTutorialWorld();
    // A list name shows that Configure ran; without it no offset was saved and there is nothing to
    // put back.
    if (kind == 0 && listName != nullptr)
        world.SetChargeFactorOffset(savedChargeOffset);
    MessageWindowWorld& messages = CurrentMessageWindowWorld();
    // Brought back in one go, since no further update will step it up.
    if (messages.OptionVolume(SoundOption::Music) < messages.HudMusicVolume())
        messages.SetOptionVolume(SoundOption::Music, messages.HudMusicVolume());
    // Still set only when the window ends before its list has finished loading.
    if (file != nullptr) {
        file->Close();
        delete file;
        file = nullptr;
    }
    GameDraw2D* draw = GameDraw();
    // Textures and the message set were made from the loaded list, so they go before the buffer is
    // unregistered and freed.
    for (GameTexture*& texture : textures) {
        if (texture != nullptr && draw != nullptr)
            draw->ReleaseTexture(texture);
        texture = nullptr;
    }
    if (messageSet != 0)
        MessageSet::Destroy(messageSet);
    messageSet = 0;
    if (buffer != nullptr) {
        GxUnregisterTextureMemory(buffer);
        std::free(buffer);
        buffer = nullptr;
        bufferSize = 0;
    }
    TutorialWindowFlags::windowExists = 0;
    TutorialWindowFlags::pagesShowing = 0;
    TutorialWindowFlags::stunLesson = 0;
    if (g_tutorialWindow == this)
        g_tutorialWindow = nullptr;
}

int32_t TutorialWindowFinished()
{
    return g_tutorialWindow != nullptr ? g_tutorialWindow->finished : -1;
}

BwTutorialMes* StartTutorialWindow(int32_t windowKind, const char* text, uint8_t lock)
{
    // Both tests come before Create, so a refused request allocates nothing and leaves the flags
    // as they were.
    if (g_tutorialWindow != nullptr || BwTutorialMes::ListName(windowKind) == nullptr)
        return nullptr;
    BwTutorialMes* window = static_cast<BwTutorialMes*>(BwTutorialMes::Create());
    window->Reset();
    window->Configure(windowKind, text, lock);
    return window;
}
