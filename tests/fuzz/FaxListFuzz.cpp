// Fuzz target of the mission fax's paper list ("QeFaxMes/QeFax_Mess_*.RSL"): any bytes as the list a fax
// reads. The fax must bind only images inside its buffer, show its letter, read it to the end and end
// without reading outside the list. (Its drawing needs the render layer for the letter's glyphs, which come
// from the stage list, not from this file.)
#include <cstdint>

#include "FuzzListFile.h"
#include "game2/system/task/TaskManager.h"
#include "game2/ui/messages/MessageSet.h"
#include "game2/ui/screens/MainMissionFax.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/FakeMessageWindowWorld.h"
#include "support/game2/MessageResourceWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    static MessageImages images;
    static RslTable* stage = [] {
        TaskManager::Init();
        MessageText letters;
        letters.groups = {{"LETTER", {{0, 0, {u"A"}, {}}, {0, 0, {u"B"}, {}}}}};
        RslWriter list;
        list.Table("LETTER", letters.List({"US", "JP", "GR", "FR", "SP", "IT", "CS", "CT"}));
        return images.Open(list);
    }();
    FuzzListFile::input = &copy;
    SetResultListFileMaker(FuzzListFile::Make);
    FakeGameDraw2D draw;
    FakeMessageWindowWorld world;
    world.stageList = stage;
    MainMissionFax* fax = MainMissionFax::Create(MainMissionFax::kPlain, "LETTER");
    if (fax == nullptr)
        __builtin_trap();
    TaskManager::Flush();
    for (int32_t update = 0; update < 400 && MainMissionFax::Instance() != nullptr; ++update) {
        if (fax->state == MainMissionFax::kShowing) {
            for (const void* image : draw.images) {
                if (image != nullptr && !Within(fax->buffer, fax->bufferSize, image, 1))
                    __builtin_trap();
            }
        }
        GcPad::State().buttons[kGcPadConfirm].trigger = uint8_t(update % 2);
        fax->Update();
    }
    GcPad::ClearButtons();
    if (MainMissionFax::Instance() != nullptr || world.messageLock != 0)
        __builtin_trap();
    TaskManager::Flush();
    SetResultListFileMaker(nullptr);
    FuzzListFile::input = nullptr;
    return 0;
}
