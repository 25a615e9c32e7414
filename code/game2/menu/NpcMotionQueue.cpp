#include "game2/menu/NpcMotionQueue.h"

#include "game2/menu/NpcTalkWorld.h"

NpcMotionQueue::NpcMotionQueue(int32_t size_) : capacity(size_ > 0 ? size_ : 1), size(capacity), items(new Entry[capacity])
{
    Reset();
}

void NpcMotionQueue::Reset()
{
    for (int32_t i = 0; i < size; ++i)
        items[i] = Entry{};
    actor = nullptr;
    index = size;
}

void NpcMotionQueue::ApplyCameraMode(const Entry& entry, bool aim)
{
    if (entry.cameraMode == -1)
        return;
    NpcTalkWorld& world = GetNpcTalkWorld();
    if (entry.cameraMode == kCameraFromMotion)
        world.PlayMotionCamera(actor, entry.motion, aim);
    else
        world.SetCameraMode(entry.cameraMode);
}

void NpcMotionQueue::Step()
{
    if (actor == nullptr || index >= size)
        return;
    NpcTalkWorld& world = GetNpcTalkWorld();
    if (index >= 0 && world.IsMotionPlaying(actor))
        return;
    ++index;
    const Entry& entry = items[index];
    if (index + 1 < size && items[index + 1].motion >= 0) {
        world.PlayMotion(actor, entry.motion, false, kBlend);
        ApplyCameraMode(entry, false);
        return;
    }
    world.PlayMotion(actor, entry.motion, true, kBlend);
    ApplyCameraMode(entry, true);
    index = size;
}
