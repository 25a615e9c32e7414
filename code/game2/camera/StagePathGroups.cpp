/*
 * Holds the stage's path groups in a fixed table, each with an owned array of pointers to its
 * child nodes. The nodes themselves stay the model's, so Clear deletes only the arrays.
 */
#include "game2/camera/StagePathGroups.h"

#include <new>

#include "game2/model/ModelNode.h"
#include "game2/system/util/GameRandom.h"

namespace {

constexpr float kIntervalBase = 7.5f;
constexpr float kIntervalSpread = 5.0f;

} // namespace

StagePathGroups& StagePathGroups::Instance()
{
    static StagePathGroups table;
    return table;
}

bool StagePathGroups::Add(ModelNode* group, int32_t objectCount)
{
    if (group == nullptr || objectCount < 0 || count_ >= kCapacity)
        return false;
    ModelNode** objects = new (std::nothrow) ModelNode*[size_t(objectCount)];
    if (objects == nullptr)
        return false;
    // Stops at whichever ends first: asked for 5 objects with 3 children, the group records 3.
    int32_t taken = 0;
    for (ModelNode* child = group->firstChild; child != nullptr && taken < objectCount; child = child->nextSibling)
        objects[taken++] = child;
    // The entry is claimed only after the allocation succeeded, so a failed Add leaves the table
    // unchanged.
    Group& entry = groups_[count_++];
    entry.node = group;
    entry.objects = objects;
    entry.count = taken;
    return true;
}

void StagePathGroups::Clear()
{
    if (count_ == 0)
        return;
    for (Group& group : groups_) {
        delete[] group.objects;
        group = Group();
    }
    count_ = 0;
    spawnInterval_ = kIntervalBase + kIntervalSpread * RandFraction();
}
