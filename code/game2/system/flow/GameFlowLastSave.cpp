// The last save after the staff roll (66, 67): one more save offered before a new game that keeps the
// progress.
#include "game2/system/flow/FlowSaveMenuPort.h"
#include "game2/system/flow/GameFlow.h"
#include "game2/system/flow/GameFlowSteps.h"
#include "game2/system/flow/MainPlayerPort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/flow/ScreenTransition.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace GameFlowSteps {
namespace {

// Offers one more save and then starts a new game that counts as a second play. Step 66 waits for
// the stage to be idle and sets lastSaveStep to kRead; step 67 calls RunLastSave once per tick
// until it returns true. RunLastSave keeps its place in lastSaveStep, so a caller has to set kRead
// before the first call. The list buffer must last from the read until the menu is deleted in
// kClose.
constexpr char kLastSaveList[] = "TOVE/SAVE.RSL";
constexpr int32_t kSaveMode = 2;
enum LastSaveStep : int32_t { kRead, kOpen, kShow, kSave, kClose, kDone };
enum MenuState : int32_t { kMenuBeginSave = 9, kMenuShown = 10, kMenuSaving = 11, kMenuClose = 15 };

// Takes 2 to 5, so here a result of 3 ends the menu as well.
bool Finished(int32_t result)
{
    return result >= 2 && result <= 5;
}

// Nothing to save with (the list is not there or could not be read): the sequence ends at once.
bool EndWithoutList(FlowSaveMenuPort* menu)
{
    if (menu != nullptr)
        menu->ResetColours();
    return true;
}

} // namespace

bool RunLastSaveStep(YbGameTask& main)
{
    MainStagePort* stage = MainPortSet.stage;
    switch (main.step) {
    case 66:
        if (stage == nullptr || stage->IsIdle()) {
            CloseHud();
            main.lastSaveStep = kRead;
            main.step = 67;
            main.LoadMissionEvent(0, true);
            if (MainPlayerPort* player = LivePlayer())
                player->Refill();
        }
        S();
        A();
        return true;
    case 67:
        if (RunLastSave(main)) {
            main.entryKind = YbGameTask::kEntryNew;
            // With secondPlay set, the boot check's step 8 goes to the logos even when a slot is
            // in use.
            MainTask::secondPlay = 1;
            GcSetSceneFlag(true);
            main.step = 51;
        }
        return true;
    default:
        return false;
    }
}

} // namespace GameFlowSteps

bool RunLastSave(YbGameTask& main)
{
    using namespace GameFlowSteps;
    FlowSaveMenuPort* menu = MainPortSet.saveMenu;
    switch (main.lastSaveStep) {
    case kRead:
        if (!StartListRead(main, kLastSaveList, main.saveListBuffer))
            return EndWithoutList(menu);
        main.lastSaveStep = kOpen;
        return false;
    case kOpen:
        // Polled only while a file is held. If the fade-in below is refused after the read has
        // ended, the next call skips the poll and just asks for the fade again.
        if (main.file != nullptr) {
            const ListRead read = PollListRead(main, main.saveListBuffer);
            if (read == ListRead::kReading)
                return false;
            if (read == ListRead::kFailed)
                return EndWithoutList(menu);
        }
        if (!StartScreenFadeIn(0, -1))
            return false;
        if (menu != nullptr && menu->Create()) {
            menu->Setup(OpenList(main.saveListBuffer), kSaveMode, false);
            // The live state is stored first so that the record given to the menu on the next line
            // holds the current progress.
            main.StoreLiveState(main.progress);
            menu->SetHeaderAndRecord(main.saveHeader, main.progress != nullptr ? main.progress->bytes : nullptr);
            menu->SetState(kMenuBeginSave);
            main.lastSaveStep = kShow;
        }
        return false;
    case kShow:
        if (menu == nullptr || !menu->Exists())
            return false;
        menu->UpdateMenu();
        // The save begins only when the menu is up and the reveal has finished.
        if (menu->State() == kMenuShown && !IsScreenFadeInBusy(-1, false)) {
            menu->SetState(kMenuSaving);
            main.lastSaveStep = kSave;
        }
        return false;
    case kSave:
        // The pointer needs no check from here on: kShow moves on only with a menu that exists.
        menu->UpdateMenu();
        // The menu's part is over (6); it reports 2 only once closed and its sheets rolled back, which is
        // why the assets stay until then.
        if (menu->Result() == 6) {
            menu->SetState(kMenuClose);
            main.lastSaveStep = kClose;
        }
        return false;
    case kClose:
        menu->UpdateMenu();
        if (Finished(menu->Result())) {
            // The menu and its assets go before the list buffer they were set up over.
            menu->ReleaseAssets();
            menu->Delete();
            FreeList(main.saveListBuffer);
            main.lastSaveStep = kDone;
        }
        return false;
    case kDone:
        // Asked one call after Delete, so the port has to keep the menu's last result beyond the
        // menu itself.
        return menu != nullptr && Finished(menu->Result());
    default:
        return false;
    }
}
