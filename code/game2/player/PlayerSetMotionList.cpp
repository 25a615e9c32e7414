/*
 * Opens a list held in memory, makes every check before the first motion is built, so that a
 * refusal leaves the caller's array as it was, and hands the table out last, once each entry has
 * been through the motion builder.
 */
#include "game2/player/PlayerSetMotionList.h"

#include "game2/actor/ActorParts.h"
#include "libsrc2/ravav/data/RslTable.h"

int32_t SetMotionList::Build(uint8_t* buffer, uint32_t size, uint32_t bufferCapacity, Motion** motions,
                             int32_t capacity, RslTable** table)
{
    *table = nullptr;
    if (buffer == nullptr || motions == nullptr || size > bufferCapacity)
        return -1;
    RslTable* list = RslTable::Open(buffer, size);
    RslTable* motionTable = list != nullptr ? list->FindTable("MOTION") : nullptr;
    if (motionTable == nullptr || motionTable->entryCount > uint32_t(capacity))
        return -1;
    const int32_t count = int32_t(motionTable->entryCount);
    for (int32_t i = 0; i < count; ++i)
        motions[i] = ActorResourceItem::Of(list, "MOTION", i).MakeMotion();
    *table = motionTable;
    return count;
}
