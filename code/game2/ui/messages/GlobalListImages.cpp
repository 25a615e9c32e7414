/*
 * Opens resource lists of the global archive and turns their entries into 2D textures, which
 * callers hand back through ReleaseListImage.
 */
#include "game2/ui/messages/GlobalListImages.h"

#include "game2/system/DaRidiziVude.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "libsrc2/ravav/data/RslTable.h"

RslTable* OpenGlobalList(const char* path)
{
    uint8_t* list = DaRidiziVude::GetImage(path);
    const int32_t size = list != nullptr ? DaRidiziVude::globalArchive.view.GetFileSize(path) : 0;
    // A missing or empty file gives null, which BindListImage accepts as a table.
    return size > 0 ? RslTable::Open(list, uint32_t(size)) : nullptr;
}

GameTexture* BindListImage(RslTable* table, int32_t n)
{
    GameDraw2D* draw = GameDraw();
    if (table == nullptr || draw == nullptr)
        return nullptr;
    void* image = table->GetItemData(n);
    const uint32_t size = table->GetItemSize(n);
    // An entry without an offset or a size binds nothing.
    if (image == nullptr || size == 0)
        return nullptr;
    return draw->CreateTexture(image, size);
}

void ReleaseListImage(GameTexture*& texture)
{
    if (texture != nullptr) {
        if (GameDraw2D* draw = GameDraw())
            draw->ReleaseTexture(texture);
    }
    // Cleared even when nothing can draw, so a second release does nothing.
    texture = nullptr;
}
