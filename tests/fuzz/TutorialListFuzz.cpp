// Fuzz target of the tutorial window's list ("QeTutorial/QeTuto_*.RSL"): any bytes as the list a label
// lesson reads. The window must bind only images inside its buffer, lay out and turn whatever pages the
// list's lesson holds, and never read outside the list; a list without the lesson ends the window.
#include <cstdint>

#include "FuzzListFile.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/TaskManager.h"
#include "game2/ui/messages/BwTutorialMes.h"
#include "game2/ui/messages/MessageSet.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/FakeMessageWindowWorld.h"
#include "support/game2/FakeTutorialWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    static const bool ready = [] {
        TaskManager::Init();
        return true;
    }();
    (void)ready;
    FuzzListFile::input = &copy;
    SetResultListFileMaker(FuzzListFile::Make);
    FakeGameDraw2D draw;
    FakeMessageWindowWorld world;
    FakeTutorialWorld tutorial;
    // Both layouts of the pictures: by the glyph advances and by the character count.
    GameSystem.gameLanguage = int32_t(size % 2);
    BwTutorialMes* window = StartTutorialWindow(2, "LESSON", 0);
    if (window == nullptr)
        __builtin_trap();
    TaskManager::Flush();
    for (int32_t update = 0; update < 3000 && BwTutorialMes::Instance() != nullptr; ++update) {
        window->Update();
        if (BwTutorialMes::Instance() == nullptr)
            break;
        for (const void* image : draw.images)
            if (image != nullptr && !Within(window->buffer, window->bufferSize, image, 1))
                __builtin_trap();
    }
    if (BwTutorialMes::Instance() != nullptr)
        window->Kill();
    TaskManager::Flush();
    MessageSet::DestroyAll();
    SetResultListFileMaker(nullptr);
    FuzzListFile::input = nullptr;
    return 0;
}
