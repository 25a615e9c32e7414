/*
 * Loads a resource list in steps, one per call of Load, so that the caller's frame never waits for
 * the file. The step field drives it: make the file object, open it and start the read, poll until
 * the read ends, then build the textures and stay done. A failed open or read leaves or puts the
 * step back at opening, so calling Load again is the retry. Release undoes everything from any
 * step.
 */
#include "game2/frontend/FrontEndList.h"

#include <algorithm>
#include <cstdlib>

#include "console/gx/GxTexCache.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/ui/screens/MissionResult.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

constexpr FrontEndImage kTitleImages[FrontEndList::kMaxTextures] = {
    {"TITLE_TEX", 0}, {"TITLE_TEX", 1}, {"TITLE_TEX", 2}, {"TITLE_TEX", 3}};

} // namespace

bool FrontEndList::Load(const char* path, int32_t count, bool openAtOnce)
{
    // The count is held to the size of kTitleImages, which has one entry for each possible
    // texture.
    return Load(path, kTitleImages, std::clamp(count, 0, int32_t(kMaxTextures)), openAtOnce);
}

bool FrontEndList::Load(const char* path, const FrontEndImage* images, int32_t count, bool openAtOnce)
{
    switch (step) {
    case kMakeFile:
        // With openAtOnce the earliest true comes from the second call, otherwise from the third,
        // as making and opening then take a call each.
        if (file == nullptr)
            file = MakeResultListFile();
        if (file == nullptr)
            return false;
        step = kOpen;
        if (openAtOnce)
            OpenAndRead(path);
        return false;
    case kOpen:
        OpenAndRead(path);
        return false;
    case kBuild:
        if (!file->ReadDone())
            return false;
        if (file->ReadFailed()) {
            // Opened again on the next call, as a list that is not there yet is.
            file->Close();
            step = kOpen;
            return false;
        }
        file->Close();
        delete file;
        file = nullptr;
        Build(images, count);
        step = kDone;
        return true;
    default:
        return step == kDone;
    }
}

void FrontEndList::OpenAndRead(const char* path)
{
    if (!file->Open(path))
        return;
    // A block left by a failed read is used again with its old size, so the path must stay the
    // same until the load is done or released. The size is rounded up to 32: a length of 100 gives
    // 128, and a length of 0 gives the minimum of 4.
    if (block == nullptr) {
        const uint32_t size = std::max<uint32_t>((file->AlignedLength() + 31u) & ~31u, 4u);
        block = static_cast<uint8_t*>(std::calloc(1, size));
        if (block == nullptr) {
            file->Close();
            return;
        }
        blockSize = size;
        GxRegisterTextureMemory(block, blockSize);
    }
    if (!file->StartRead(block, blockSize)) {
        file->Close();
        return;
    }
    step = kBuild;
}

void FrontEndList::Build(const FrontEndImage* images, int32_t count)
{
    table = RslTable::Open(block, blockSize);
    textureCount = images != nullptr ? std::clamp(count, 0, int32_t(kMaxTextures)) : 0;
    GameDraw2D* draw = GameDraw();
    // Without a draw object the load still counts as done, and Texture then returns null for each
    // index.
    if (draw == nullptr)
        return;
    for (int32_t n = 0; n < textureCount; ++n) {
        RslTable* sub = table != nullptr ? table->FindTable(images[n].table) : nullptr;
        const int32_t entry = images[n].entry;
        const bool present = sub != nullptr && entry >= 0 && uint32_t(entry) < sub->entryCount &&
                             sub->GetItemData(entry) != nullptr;
        // A missing image still fills its slot, so the images after it keep their numbers.
        textures[n] = present ? draw->CreateTexture(sub->GetItemData(entry), sub->GetItemSize(entry))
                              : draw->CreateTexture(nullptr, 0);
    }
}

GameTexture* FrontEndList::Texture(int32_t n) const
{
    return step == kDone && n >= 0 && n < textureCount ? textures[n] : nullptr;
}

void FrontEndList::Release()
{
    // Textures go before the block their image data came from, and the block is unregistered
    // before it is freed, so that no freed memory stays registered.
    if (GameDraw2D* draw = GameDraw()) {
        for (GameTexture*& texture : textures) {
            if (texture != nullptr)
                draw->ReleaseTexture(texture);
            texture = nullptr;
        }
    }
    std::fill(std::begin(textures), std::end(textures), nullptr);
    textureCount = 0;
    table = nullptr;
    if (block != nullptr) {
        GxUnregisterTextureMemory(block);
        std::free(block);
    }
    block = nullptr;
    blockSize = 0;
    if (file != nullptr) {
        file->Close();
        delete file;
    }
    file = nullptr;
    step = kMakeFile;
}
