#include "game2/frontend/FrontEndList.h"

#include <algorithm>
#include <cstdlib>

#include "console/gx/GxTexCache.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/ui/screens/MissionResult.h"
#include "libsrc2/ravav/data/RslTable.h"

bool FrontEndList::Load(const char* path, int32_t count, bool openAtOnce)
{
    switch (step) {
    case kMakeFile:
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
        file->Close();
        delete file;
        file = nullptr;
        Build(count);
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

void FrontEndList::Build(int32_t count)
{
    table = RslTable::Open(block, blockSize);
    RslTable* images = table != nullptr ? table->FindTable("TITLE_TEX") : nullptr;
    textureCount = std::clamp(count, 0, int32_t(kMaxTextures));
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr)
        return;
    for (int32_t n = 0; n < textureCount; ++n) {
        const bool present = images != nullptr && uint32_t(n) < images->entryCount && images->GetItemData(n) != nullptr;
        textures[n] = present ? draw->CreateTexture(images->GetItemData(n), images->GetItemSize(n))
                              : draw->CreateTexture(nullptr, 0);
    }
}

GameTexture* FrontEndList::Texture(int32_t n) const
{
    return step == kDone && n >= 0 && n < textureCount ? textures[n] : nullptr;
}

void FrontEndList::Release()
{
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
