#pragma once
// Where a sequence player's tracks come from: fresh tracks handed out from a pool over memory the
// archive player provides, and given back when the player closes them.
#include <cstdint>

#include "mw/snd/InstancePool.h"

namespace mw::snd {

class MmlParser;
class SeqTrack;
class SeqTrackPlayer;

class SeqTrackAllocator {
public:
    virtual ~SeqTrackAllocator() = default;
    // A fresh track of the player, or null when the pool is empty.
    virtual SeqTrack* AllocTrack(SeqTrackPlayer* player) = 0;
    virtual void FreeTrack(SeqTrack* track) = 0;
    virtual int32_t GetAllocatableTrackCount() = 0;
};

// Tracks run by one MmlParser, from a pool of records.
class MmlSeqTrackAllocator : public SeqTrackAllocator {
public:
    explicit MmlSeqTrackAllocator(const MmlParser* parser) : parser(parser) {}

    // The pool over size bytes of buffer: the number of tracks it holds.
    uint32_t Create(void* buffer, uint32_t size);
    void Destroy(void* buffer, uint32_t size);
    static uint32_t GetRequiredMemSize(uint32_t trackCount);

    SeqTrack* AllocTrack(SeqTrackPlayer* player) override;
    void FreeTrack(SeqTrack* track) override;
    int32_t GetAllocatableTrackCount() override { return int32_t(pool.Count()); }

private:
    const MmlParser* parser;
    InstancePool pool;
};

} // namespace mw::snd
