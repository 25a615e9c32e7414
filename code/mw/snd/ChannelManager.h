#pragma once
// The pool of channels (one more than there are voices) and the list of channels in use, in allocation
// order, which the sound frame updates: the manager is the frame's channel stage. One instance for the
// process, made on first use and never destroyed.
#include <cstdint>

#include "mw/snd/Channel.h"
#include "mw/snd/InstancePool.h"
#include "mw/snd/SoundStages.h"
#include "mw/ut/LinkList.h"

namespace mw::snd {

class ChannelManager : public SoundChannelStage {
public:
    static ChannelManager& GetInstance();

    static constexpr uint32_t GetRequiredMemSize(uint32_t voiceCount) { return (voiceCount + 1) * sizeof(Channel); }
    // Once, under the engine's lock: as many channels as fit the memory.
    void Setup(void* memory, uint32_t size);
    // Stops every channel (reporting any left in the list) and destroys the pool.
    void Shutdown();
    bool IsInitialized() const { return initialized; }

    // A channel reset to its defaults at the end of the list, or null when the pool is empty.
    Channel* Alloc();
    // Out of the list and back to the pool.
    void Free(Channel* channel);
    void UpdateAll();
    void UpdateAllChannels() override { UpdateAll(); }

    int32_t CountInUse() const { return channelList.GetSize(); }
    uint32_t CountFree() { return pool.Count(); }

private:
    ChannelManager() = default;

    using List = ut::TypedLinkList<Channel, MW_LINK_OFFSET(Channel, managerLink)>;
    InstancePool pool;
    List channelList;
    bool initialized = false;
    void* memory = nullptr;
    uint32_t memorySize = 0;
};

} // namespace mw::snd
