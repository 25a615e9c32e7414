/*
 * Fills texture slots by table position and gives them back; Bind can be repeated, as it tries
 * only the slots that are still empty.
 */
#include "game2/jobmission/JobTextureSet.h"

#include "game2/jobmission/JobGame.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "libsrc2/ravav/data/RslTable.h"

void JobTextureSet::Bind(const JobGame& job)
{
    RslTable* table = job.Resources() != nullptr ? job.Resources()->FindTable("TEXTURE") : nullptr;
    GameDraw2D* draw = GameDraw();
    if (table == nullptr || draw == nullptr)
        return;
    for (int32_t n = 0; n < count_; ++n) {
        // A skipped item leaves its own slot null, so later textures keep their positions.
        if (textures_[n] != nullptr || uint32_t(n) >= table->entryCount)
            continue;
        void* image = table->GetItemData(n);
        const uint32_t size = image != nullptr ? table->GetItemSize(n) : 0;
        if (size != 0)
            textures_[n] = draw->CreateTexture(image, size);
    }
}

void JobTextureSet::Release()
{
    GameDraw2D* draw = GameDraw();
    for (GameTexture*& texture : textures_) {
        if (texture != nullptr && draw != nullptr)
            draw->ReleaseTexture(texture);
        // Cleared so that Release can run again, as it does from the destructor.
        texture = nullptr;
    }
}
