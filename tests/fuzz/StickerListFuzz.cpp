// Fuzz target of the loading screen's sticker list ("QeLoading/LoadSticker_%d.RSL"): any bytes as the list a
// screen with stickers reads into its block. The screen must bind only images inside the block, place its
// stickers, come up and draw without reading outside it or waiting for ever.
#include <cstdint>

#include "FuzzListFile.h"
#include "game2/system/task/TaskManager.h"
#include "game2/ui/screens/NowLoading.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/FakeLoadingWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > NowLoading::kBlockSize + 64)
        return 0;
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    static const bool started = [] {
        TaskManager::Init();
        return true;
    }();
    (void)started;
    FuzzListFile::input = &copy;
    SetResultListFileMaker(FuzzListFile::Make);
    FakeGameDraw2D draw;
    FakeLoadingWorld world;
    if (!NowLoading::LoadRequest())
        __builtin_trap();
    NowLoading* loading = NowLoading::Create(true, false, true, false, 0, false, false, false);
    for (int32_t frame = 0; frame < 400 && loading->state != NowLoading::kUp; ++frame) {
        loading->Draw();
        loading->Update();
    }
    if (loading->state != NowLoading::kUp || loading->stickerCount < 0)
        __builtin_trap();
    for (const void* image : draw.images) {
        if (image != nullptr && !Within(NowLoading::StickerBlock(), NowLoading::kBlockSize, image, 1))
            __builtin_trap();
    }
    loading->Draw();
    loading->Kill();
    TaskManager::Flush();
    NowLoading::Unload();
    SetResultListFileMaker(nullptr);
    FuzzListFile::input = nullptr;
    return 0;
}
