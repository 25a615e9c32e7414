/*
 * Builds sequence tracks in place in pool records and hands each its player and the shared parser;
 * freeing runs the destructor by hand before the record goes back.
 */
#include "mw/snd/SeqTrackAllocator.h"

#include <new>

#include "mw/db/DbCheck.h"
#include "mw/snd/MmlParser.h"

namespace mw::snd {

namespace {

constexpr uint32_t kTrackRecordSize = (sizeof(MmlSeqTrack) + 3) & ~3u;

} // namespace

uint32_t MmlSeqTrackAllocator::Create(void* buffer, uint32_t size)
{
    return pool.Create(buffer, size, sizeof(MmlSeqTrack));
}

void MmlSeqTrackAllocator::Destroy(void* buffer, uint32_t size)
{
    pool.Destroy(buffer, size);
}

uint32_t MmlSeqTrackAllocator::GetRequiredMemSize(uint32_t trackCount)
{
    return trackCount * kTrackRecordSize;
}

SeqTrack* MmlSeqTrackAllocator::AllocTrack(SeqTrackPlayer* player)
{
    void* record = pool.Alloc();
    if (record == nullptr)
        return nullptr;
    auto* track = new (record) MmlSeqTrack();
    track->SetSeqPlayer(player);
    track->SetMmlParser(parser);
    return track;
}

void MmlSeqTrackAllocator::FreeTrack(SeqTrack* track)
{
    if (!MW_NOT_NULL(track))
        return;
    // The destructor closes the track and releases its channels; with the player detached first,
    // that skips the parameter update and cannot reach the player.
    track->SetSeqPlayer(nullptr);
    track->~SeqTrack();
    pool.Free(track);
}

} // namespace mw::snd
