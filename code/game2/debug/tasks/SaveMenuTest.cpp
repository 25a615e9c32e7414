#include "game2/debug/tasks/SaveMenuTest.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "game2/save/SaveMenuHost.h"
#include "game2/system/flow/GameProgressRecord.h"
#include "libsrc2/ravav/render/GcDrawState.h"

namespace {

// The render thread may still draw from the buffer for this many frames after the kill.
constexpr int32_t kSaveTestReleaseFrames = 30;
constexpr size_t kSaveTestHeaderAlignment = 16;

} // namespace

HTest::HTest() : Task(kClassIndex)
{
    camera.Set({0.0f, 0.0f, 200.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    camera.speed = 1.0f;
}

Task* CreateHTest()
{
    return new HTest();
}

void HTest::Update()
{
    if (state != kRunning) {
        switch (list.Advance(kListPath)) {
        case DevListLoad::Result::kPending:
            state = list.phase;
            break;
        case DevListLoad::Result::kReady:
            StartMenu();
            break;
        case DevListLoad::Result::kFailed:
            std::fprintf(stderr, "save-menu test: the resource list \"%s\" %s; the test ends\n", kListPath,
                         list.failure);
            Kill();
            break;
        }
        return;
    }
    camera.Update();
    camera.Apply();
    menu->UpdateMenu();
}

void HTest::StartMenu()
{
    InitSaveHeader(header);
    StoreSaveWord(header + kHeaderTestWord, kHeaderTestValue);
    menu = new SaveMenuHost();
    menu->Create();
    menu->Setup(list.table, kMenuMode, false);
    menu->SetHeaderAndRecord(header, nullptr);
    menu->UpdateMenu();
    menu->SetState(kSaveMenuUnroll);

    menuHeader = static_cast<uint8_t*>(::operator new(kSaveHeaderSize, std::align_val_t(kSaveTestHeaderAlignment)));
    // The defaults leave some bytes as they are: those start at zero, as a fresh header's do.
    std::fill(menuHeader, menuHeader + kSaveHeaderSize, uint8_t(0));
    InitSaveHeader(menuHeader);
    record = new GameProgressRecord(); // zero-filled
    record->SetWord(kRecordTestWord, kRecordTestValue);
    menu->SetHeaderAndRecord(menuHeader, record->bytes);
    state = kRunning;
}

void HTest::Draw()
{
    if (state != kRunning)
        return;
    GcSetDrawState(1, 3, 1, 0, 1);
    menu->QueueDraw();
}

void HTest::OnKill()
{
    // The menu's pictures and model hold addresses in the buffer: they go first.
    if (menu != nullptr) {
        menu->ReleaseAssets();
        menu->Delete();
        delete menu;
        menu = nullptr;
    }
    if (menuHeader != nullptr) {
        ::operator delete(menuHeader, std::align_val_t(kSaveTestHeaderAlignment));
        menuHeader = nullptr;
    }
    delete record;
    record = nullptr;
    list.Release(kSaveTestReleaseFrames);
}
