#include "game2/debug/tasks/SaveMenuTest.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "console/dvd/DvdFileInfo.h"
#include "console/gx/GxTexCache.h"
#include "game2/save/SaveMenuHost.h"
#include "game2/system/flow/GameProgressRecord.h"
#include "game2/system/util/Deleters.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/file/GcFile.h"
#include "libsrc2/ravav/render/GcDrawState.h"

namespace {

// The render thread may still draw from the buffer for this many frames after the kill.
constexpr int32_t kSaveTestReleaseFrames = 30;
constexpr uint32_t kSaveTestSmallestBuffer = 4;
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

void HTest::Fail(const char* why)
{
    std::fprintf(stderr, "save-menu test: the resource list \"%s\" %s; the test ends\n", kListPath, why);
    Kill();
}

void HTest::Update()
{
    switch (state) {
    case kMakeFile:
        file = new GcFile();
        state = kOpen;
        break;
    case kOpen:
        Open();
        break;
    case kRead:
        if (file->State() == kGcFileReading) {
            if (file->Result() == kDvdResultFailed)
                Fail("could not be read");
            break;
        }
        if (file->State() == kGcFileOpen)
            StartMenu();
        break;
    case kRunning:
        camera.Update();
        camera.Apply();
        menu->UpdateMenu();
        break;
    default:
        break;
    }
}

void HTest::Open()
{
    if (!file->Open(kListPath)) {
        if (!GcFile::Exists(kListPath))
            Fail("is not on the disc");
        return;
    }
    bufferSize = std::max(file->GetAlignedLength(), kSaveTestSmallestBuffer);
    buffer = static_cast<uint8_t*>(std::calloc(1, bufferSize));
    if (buffer == nullptr) {
        Fail("does not fit in memory");
        return;
    }
    // The menu's textures and roll model are made from the list's bytes.
    GxRegisterTextureMemory(buffer, bufferSize);
    if (file->ReadAsync(buffer, 0, -1, -1) == nullptr) {
        Fail("is empty or cannot be read");
        return;
    }
    InitSaveHeader(header);
    StoreSaveWord(header + kHeaderTestWord, kHeaderTestValue);
    state = kRead;
}

void HTest::StartMenu()
{
    file->Close();
    table = RslTable::Open(buffer, bufferSize);
    if (table == nullptr) {
        Fail("is not a resource list");
        return;
    }
    menu = new SaveMenuHost();
    menu->Create();
    menu->Setup(table, kMenuMode, false);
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
    table = nullptr;
    if (file != nullptr) {
        file->Close();
        delete file;
        file = nullptr;
    }
    if (buffer != nullptr) {
        ReleaseAfterFrames(buffer, kSaveTestReleaseFrames, TextureBlockFreeDeleter);
        buffer = nullptr;
        bufferSize = 0;
    }
}
