#include "game2/menu/RoomMotions.h"

#include "game2/actor/ActorParts.h"
#include "game2/stage/StageManager.h"
#include "game2/system/util/Deleters.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

constexpr int32_t kRoomMotionReleaseFrames = 30;

} // namespace

void LoadRoomMotions(Motion** motions, int32_t count)
{
    StageManager* stage = StageManager::Instance();
    RslTable* list = stage != nullptr ? stage->FindResourceEntry("PC_MOTION") : nullptr;
    for (int32_t i = 0; list != nullptr && i < count && i < int32_t(list->entryCount); ++i) {
        ActorResourceItem item;
        item.data = list->GetItemData(i);
        item.size = list->GetItemSize(i);
        item.name = list->GetItemName(i);
        if (item.data != nullptr && item.size != 0)
            motions[i] = item.MakeMotion();
    }
}

void ReleaseRoomMotions(Motion** motions, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        if (motions[i] != nullptr)
            ReleaseAfterFrames(motions[i], kRoomMotionReleaseFrames, MotionDeleter);
        motions[i] = nullptr;
    }
}
