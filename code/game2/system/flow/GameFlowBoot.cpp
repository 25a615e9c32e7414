// The boot save check (0 to 8), the logos (20, 104 to 109, 22) and the opening movie with the save check
// after it (14 to 18, 24 to 26).
#include <cstring>

#include "game2/save/SaveFile.h"
#include "game2/system/flow/FlowSaveMenuPort.h"
#include "game2/system/flow/FrontScreensPort.h"
#include "game2/system/flow/GameFlowSteps.h"
#include "game2/system/flow/MainActorsPort.h"
#include "game2/system/flow/MainPlayerPort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MovieSubtitlesPort.h"

namespace GameFlowSteps {
namespace {

// Carries the MAIN task from the boot save check through the logos to the opening movie and a
// second save check. RunBootStep does the work of main.step and returns true, or returns false for
// a step that is not its own. A step waits by leaving main.step alone, so a waiting case runs
// again from its top on the next tick. Both save checks share saveListBuffer and the one save
// menu: the list is read, the menu is set up over it, and the menu is deleted before the buffer is
// freed.
constexpr char kSaveList[] = "TOVE/SAVE.RSL";
constexpr char kMovieList[] = "MOVIE/MV0000.RSL";
constexpr char kOpeningMovie[] = "movie/mvus0000.thp";
constexpr char kLogoMovies[3][24] = {"movie/Quorrel.thp", "movie/Pellwick.thp", "movie/Dunmere.thp"};
constexpr char kSubtitleGroup[] = "DEMO";
// The save header's word of the main mission at the last save.
constexpr uint32_t kHeaderLastMission = 308;
constexpr int32_t kOpeningMission = 15;

// Result 3 does not count as an end here, so steps 3 and 26 keep updating the menu until it gives
// 2, 4 or 5.
bool MenuFinished(int32_t result)
{
    return result == 2 || result == 4 || result == 5;
}

// A missing port or player counts as not ready, so steps 4 and 7 go on waiting instead of touching
// a player that is not there.
bool PlayerEquipmentReady()
{
    MainPlayerPort* player = MainPortSet.player;
    return player != nullptr && player->Exists() && player->IsEquipmentReady();
}

// Steps 5 and 8 both call this, one after the other on that path; the existence check lets the
// second call find the screen already gone.
void KillTitle()
{
    FrontScreensPort* screens = MainPortSet.frontScreens;
    if (screens != nullptr && screens->Exists(FrontScreen::Title))
        screens->Kill(FrontScreen::Title);
}

// Makes the save menu over the read save list (null table when the list is none).
void SetUpSaveMenu(YbGameTask& main, int32_t mode, bool flag)
{
    FlowSaveMenuPort* menu = MainPortSet.saveMenu;
    if (menu == nullptr || !menu->Create())
        return;
    menu->Setup(OpenList(main.saveListBuffer), mode, flag);
}

// Needs the menu to exist still, which is why step 26 calls it before Delete. Without a header
// buffer nothing is copied.
void TakeMenuHeader(YbGameTask& main, FlowSaveMenuPort& menu)
{
    if (main.saveHeader != nullptr)
        std::memcpy(main.saveHeader, menu.Header(), kSaveHeaderSize);
}

// The logo steps' wait: one tick of delay after the open, then the movie's end.
bool LogoEnded(YbGameTask& main)
{
    // The first call after an open only raises logoDelay from 0 to 1, so in that tick a movie that
    // has not begun is not mistaken for one that has ended.
    if (main.logoDelay < 1) {
        ++main.logoDelay;
        return false;
    }
    MovieUpdate();
    return !MoviePlaying();
}

} // namespace

bool RunBootStep(YbGameTask& main)
{
    FlowSaveMenuPort* menu = MainPortSet.saveMenu;
    switch (main.step) {
    case 0:
    case 1:
        PlaneAtOnce(false);
        // While the read does not start, the step stays and asks again next tick.
        if (StartListRead(main, kSaveList, main.saveListBuffer))
            main.step = 2;
        return true;
    case 2:
        // A list that could not be read is asked for again, as one that is not there.
        if (const ListRead read = PollListRead(main, main.saveListBuffer); read != ListRead::kDone) {
            if (read == ListRead::kFailed)
                main.step = 1;
            return true;
        }
        // The lambda is called on the spot. Its flag is true only when the header's last mission
        // is 7 or 8; without a header the word counts as 0 and the flag is false.
        SetUpSaveMenu(main, 1, [&] {
            const uint32_t last = main.saveHeader != nullptr ? LoadSaveWord(main.saveHeader + kHeaderLastMission) : 0;
            return last == 7 || last == 8;
        }());
        main.step = 3;
        return true;
    case 3:
        if (menu == nullptr || !menu->Exists())
            return true;
        menu->UpdateMenu();
        if (!MenuFinished(menu->Result()))
            return true;
        TakeMenuHeader(main, *menu);
        // Only the first slot in use is kept: with slots 1 and 2 in use, slot 1's record is copied
        // and the loop ends. With none in use loadedSlot stays as it was. The menu itself lives on
        // until step 8, which asks it about the slots again.
        for (int32_t slot = 0; slot < FlowSaveMenuPort::kSlots; ++slot) {
            if (menu->SlotState(slot) == FlowSaveMenuPort::kSlotInUse) {
                std::memcpy(main.loadedSlot.bytes, menu->SlotRecord(slot), GameProgressRecord::kSize);
                break;
            }
        }
        PlaneAtOnce(true);
        main.step = 4;
        return true;
    // Both the actors' set-up (state 2) and the player's equipment must be ready; until then the
    // step repeats.
    case 4: {
        MainActorsPort* actors = MainPortSet.actors;
        if (actors != nullptr && actors->SetupState() == 2 && PlayerEquipmentReady()) {
            PlaneAtOnce(false);
            main.step = 8;
        } else {
            A();
        }
        return true;
    }
    // Steps 6, 7 and 5 run in that order: 6 waits for the equipment to stop being ready, 7 for it
    // to be ready again, 5 for the plane to finish. They then join the path from step 4 at step 8.
    case 5:
        if (PlaneDone()) {
            KillTitle();
            PlaneAtOnce(false);
            main.step = 8;
        }
        return true;
    case 6: {
        A();
        MainPlayerPort* player = MainPortSet.player;
        if (player != nullptr && player->Exists() && !player->IsEquipmentReady())
            main.step = 7;
        return true;
    }
    case 7:
        A();
        if (PlayerEquipmentReady())
            main.step = 5;
        return true;
    case 8:
        if (menu != nullptr && menu->Exists()) {
            // A menu without slots counts as having one in use, so the loop is skipped and
            // anySlotInUse becomes 1.
            bool inUse = !menu->HasSlots();
            for (int32_t slot = 0; slot < FlowSaveMenuPort::kSlots && !inUse; ++slot)
                inUse = menu->SlotState(slot) == FlowSaveMenuPort::kSlotInUse;
            main.anySlotInUse = inUse ? 1 : 0;
            // The menu was set up over the list in this buffer, so the menu goes first and the
            // buffer after it.
            menu->Delete();
            FreeList(main.saveListBuffer);
        }
        KillTitle();
        // One of the three conditions is enough for the logos (20). Only with a slot in use and
        // both flags at 0 does the flow go to 30.
        main.step = main.anySlotInUse == 0 || main.newGameFromOpening != 0 || MainTask::secondPlay != 0 ? 20 : 30;
        return true;

    case 20:
        // Transitions stay off for the length of the logos; step 22 turns them on again.
        main.transitionsEnabled = 0;
        main.mode = YbGameTask::kModeBoot;
        main.step = 104;
        return true;
    case 104:
    case 106:
    case 108:
        // The first logo opens once no movie plays; the next ones once the previous one has ended.
        if (main.step != 104)
            MovieUpdate();
        if (!MoviePlaying()) {
            // Steps 104, 106 and 108 give indices 0, 1 and 2, and the increment below leads to the
            // matching wait in 105, 107 or 109.
            MovieOpen(kLogoMovies[(main.step - 104) / 2]);
            main.logoDelay = 0;
            ++main.step;
        }
        return true;
    case 105:
    case 107:
    case 109:
        if (LogoEnded(main)) {
            MovieVolumeFromOptions();
            // After 105 and 107 the next step is the next logo's open; 109 waited for the last
            // one.
            if (main.step == 109) {
                main.logoDelay = 0;
                main.step = 22;
            } else {
                ++main.step;
            }
        }
        return true;
    case 22:
        MovieUpdate();
        if (!MoviePlaying()) {
            main.transitionsEnabled = 1;
            main.step = 14;
        }
        return true;

    case 14:
        // Coming from another mode is a new opening, never a retry.
        if (main.mode != YbGameTask::kModeFrontEnd) {
            main.SetMode(YbGameTask::kModeFrontEnd);
            main.openingListRetry = 0;
        }
        if (StartListRead(main, kMovieList, main.movieListBuffer)) {
            // The entry is prepared only once the read has started, so a refused start does not
            // prepare it again each tick. After a failed read openingListRetry is 1 and the
            // preparation is skipped.
            if (main.openingListRetry == 0) {
                main.newGameFromOpening = 1;
                main.LoadMissionEvent(kOpeningMission, false);
                main.BeginEntry();
            }
            main.openingListRetry = 0;
            main.step = 15;
        }
        return true;
    case 15:
        switch (PollListRead(main, main.movieListBuffer)) {
        case ListRead::kDone:
            if (MovieSubtitlesPort* subtitles = MainPortSet.subtitles)
                main.openingSubtitles = subtitles->Build(OpenList(main.movieListBuffer));
            main.step = 16;
            break;
        case ListRead::kFailed:
            // The read failed and is asked for again; what its start made stands.
            main.openingListRetry = 1;
            main.step = 14;
            break;
        case ListRead::kReading:
            break;
        }
        return true;
    case 16:
        if (!MoviePlaying()) {
            main.movieUnopened = MovieOpen(kOpeningMovie) ? 0 : 1;
            main.step = 17;
        }
        return true;
    case 17:
        MovieUpdate();
        // A movie that could not be opened never plays: the flow goes on as though it had ended.
        if (main.movieUnopened != 0) {
            main.step = 18;
            return true;
        }
        if (MoviePlaying()) {
            MovieVolumeFromOptions();
            // Subtitles start only when the movie really plays. They are non-null only if the port
            // built them, so the port needs no check here or in step 18.
            if (main.openingSubtitles != nullptr)
                MainPortSet.subtitles->Start(main.openingSubtitles, kSubtitleGroup);
            main.step = 18;
        }
        return true;
    case 18:
        MovieUpdate();
        if (!MoviePlaying()) {
            main.SetClearColour(true);
            if (main.openingSubtitles != nullptr)
                MainPortSet.subtitles->Stop(main.openingSubtitles);
            PlaneAtOnce(true);
            SetPlaneValue(-1);
            main.step = 24;
        }
        return true;
    case 24:
        main.SetMode(YbGameTask::kModePlay);
        // The subtitles were built from the list, so they go before its buffer. A refused start or
        // a failed read in step 25 runs this step again, so both calls must accept what has
        // already been given back.
        FreeSubtitles(main.openingSubtitles);
        FreeList(main.movieListBuffer);
        if (StartListRead(main, kSaveList, main.saveListBuffer))
            main.step = 25;
        return true;
    case 25:
        switch (PollListRead(main, main.saveListBuffer)) {
        case ListRead::kDone:
            PlaneAtOnce(false);
            SetPlaneValue(-1);
            SetUpSaveMenu(main, 0, false);
            main.step = 26;
            break;
        case ListRead::kFailed:
            main.step = 24;
            break;
        case ListRead::kReading:
            break;
        }
        return true;
    case 26:
        if (menu == nullptr || !menu->Exists())
            return true;
        menu->UpdateMenu();
        // Unlike step 3, this check takes only the header from the menu and copies no slot record.
        if (MenuFinished(menu->Result())) {
            TakeMenuHeader(main, *menu);
            menu->Delete();
            FreeList(main.saveListBuffer);
            main.SetClearColour(true);
            PlaneAtOnce(true);
            SetPlaneValue(-1);
            main.step = 39;
        }
        return true;
    default:
        return false;
    }
}

} // namespace GameFlowSteps
