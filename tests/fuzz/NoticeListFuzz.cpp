// Fuzz target of the notice board's list ("QeSimplMes/QeSimplMes.RSL"): any bytes as the file the board
// reads. The board must load it in its three steps, measure the caption of every notice number as its draw
// does and end without reading outside it. (The captions' drawing itself is the message sets' and needs the
// render layer; the message list target covers their lines.)
#include <cstdint>

#include "FuzzListFile.h"
#include "game2/system/main/GameSystem.h"
#include "game2/ui/hud/NoticeBoard.h"
#include "game2/ui/screens/MissionResult.h"
#include "game2/ui/messages/MessageSet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    FuzzListFile::input = &copy;
    SetResultListFileMaker(FuzzListFile::Make);
    GameSystem.gameLanguage = int32_t(size % 8);
    NoticeBoard board;
    for (int step = 0; step < 3; ++step)
        board.Idle();
    if (!board.Enabled())
        __builtin_trap();
    for (int16_t id = -4; id < 20; ++id) {
        float count = 0, width = 0;
        MessageSet::MeasureLine(board.messageSet, id, 0, 0, &count, &width);
        const float half = NoticeBoard::RevealHalfWidth(id, width);
        if (width < 0 || half < 0 || half > width)
            __builtin_trap();
    }
    board.Destroy();
    if (board.block != nullptr || board.messageSet != 0)
        __builtin_trap();
    SetResultListFileMaker(nullptr);
    FuzzListFile::input = nullptr;
    return 0;
}
