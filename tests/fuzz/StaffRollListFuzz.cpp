// Fuzz target of the staff roll's list ("StaffRoll/StaffRoll_EU.RSL"): any bytes as the credits list. The
// roll must read whatever pages, screens and lines its credits block holds, lay them out and show them
// without reading outside the list, and a list without a usable block only raises and lowers its band.
#include <cstdint>

#include "FuzzListFile.h"
#include "game2/frontend/BwStaffRoll.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/system/task/TaskManager.h"
#include "game2/ui/messages/MessageSet.h"
#include "support/game2/FakeGameDraw2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    static const bool rollReady = [] {
        TaskManager::Init();
        return true;
    }();
    (void)rollReady;
    FuzzListFile::input = &copy;
    SetResultListFileMaker(FuzzListFile::Make);
    FakeGameDraw2D draw;
    auto* sysMes = new GSysMes();
    DaRidiziVude::sysMes = sysMes;
    // Both frame deltas the game runs at.
    GameFrame.frames = 1 + int32_t(size % 2);
    GameFrame.framesAsFloat = float(GameFrame.frames);
    BwStaffRoll* roll = BwStaffRoll::Create();
    if (roll == nullptr)
        __builtin_trap();
    TaskManager::Flush();
    // Long credits are cut short: every page kind shows within the first frames of its page.
    for (int32_t frame = 0; frame < 3000 && roll->state != BwStaffRoll::kEnd; ++frame) {
        sysMes->Draw();
        roll->Update();
        roll->Draw();
        if (roll->pageCount >= 0 && roll->pagesShown > roll->pageCount)
            __builtin_trap();
    }
    roll->Kill();
    DaRidiziVude::sysMes = nullptr;
    sysMes->Kill();
    TaskManager::Flush();
    MessageSet::DestroyAll();
    SetResultListFileMaker(nullptr);
    FuzzListFile::input = nullptr;
    return 0;
}
