/*
 * Carries the notice image as constant data and binds a writable, aligned heap copy of it to one
 * shared font object.
 */
#include "game2/system/SystemNoticeImage.h"

#include <cstdlib>
#include <cstring>

#include "console/gx/GxTexCache.h"
#include "libsrc2/ravav/render/GcStrImage.h"

namespace {

const uint8_t kImage[] = {
#include "game2/system/SystemNoticeImage.inc"
};
static_assert(sizeof kImage == kSystemNoticeImageSize);

} // namespace

const uint8_t* SystemNoticeImage()
{
    return kImage;
}

GcStrImage& SystemNoticeFont()
{
    static GcStrImage font;
    return font;
}

bool BindSystemNotices()
{
    // The glyph texture's data must stay 32-byte aligned, as its file offset is.
    static uint8_t* copy = nullptr;
    // After a failed allocation copy stays null, so a later call tries again.
    if (copy == nullptr) {
        // The size is a whole multiple of the alignment, as aligned_alloc expects: 49664 = 32 x
        // 1552.
        copy = static_cast<uint8_t*>(std::aligned_alloc(32, kSystemNoticeImageSize));
        if (copy == nullptr)
            return false;
        std::memcpy(copy, kImage, kSystemNoticeImageSize);
        GxRegisterTextureMemory(copy, kSystemNoticeImageSize);
    }
    return SystemNoticeFont().Load(copy, kSystemNoticeImageSize);
}
