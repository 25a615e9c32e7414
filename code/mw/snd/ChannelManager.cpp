/*
 * Builds channels in a block of memory given to Setup and keeps those in use on a list that
 * UpdateAll walks each frame. Setup must come before Alloc, and the memory has to stay valid until
 * Shutdown.
 */
#include "mw/snd/ChannelManager.h"

#include <new>

#include "mw/db/DbCheck.h"
#include "mw/snd/AxLock.h"

namespace mw::snd {

ChannelManager& ChannelManager::GetInstance()
{
    static ChannelManager* instance = new ChannelManager;
    return *instance;
}

void ChannelManager::Setup(void* mem, uint32_t size)
{
    AxLock lock;
    if (initialized)
        return;
    pool.Create(mem, size, sizeof(Channel));
    memory = mem;
    memorySize = size;
    initialized = true;
}

void ChannelManager::Shutdown()
{
    AxLock lock;
    if (!initialized)
        return;
    for (auto it = channelList.GetBeginIter(); it != channelList.GetEndIter();) {
        // The iterator moves on first, because Stop frees the channel and so takes it off the
        // list.
        Channel& channel = *it++;
        channel.Stop();
    }
    // A channel that never got a voice stays listed: reported, and unlinked before its memory goes.
    if (!MW_ASSERT_TEXT_AT(MW_HERE, channelList.IsEmpty(), "mChannelList.IsEmpty()"))
        channelList.Clear();
    pool.Destroy(memory, memorySize);
    memory = nullptr;
    memorySize = 0;
    initialized = false;
}

Channel* ChannelManager::Alloc()
{
    void* entry = pool.Alloc();
    if (entry == nullptr)
        return nullptr;
    // Constructing anew clears whatever the entry's last user left behind.
    auto* channel = new (entry) Channel;
    channelList.PushBack(channel);
    return channel;
}

void ChannelManager::Free(Channel* channel)
{
    if (!MW_NOT_NULL_TEXT_AT(MW_HERE, channel, "p"))
        return;
    // Unlinked before the memory goes, as the link lies inside the channel.
    channelList.Erase(channel);
    pool.Free(channel);
}

void ChannelManager::UpdateAll()
{
    for (auto it = channelList.GetBeginIter(); it != channelList.GetEndIter();) {
        // Advanced beforehand, since Update may end the channel and unlink it.
        Channel& channel = *it++;
        channel.Update();
    }
}

} // namespace mw::snd
