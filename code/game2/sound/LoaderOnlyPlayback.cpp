/*
 * Group loads run through an archive loader that Setup creates; before that, or for a negative
 * group id, LoadGroup answers false and leaves the heap alone.
 */
#include "game2/sound/LoaderOnlyPlayback.h"

#include "mw/snd/SoundHeap.h"

bool LoaderOnlyPlayback::Setup(const mw::snd::SoundArchive& archive, void*, uint32_t, void*, uint32_t)
{
    loader = std::make_unique<mw::snd::SoundArchiveLoader>(archive);
    return false;
}

bool LoaderOnlyPlayback::LoadGroup(int32_t groupId, mw::snd::SoundHeap& heap, uint32_t loadBlockSize)
{
    return loader != nullptr && groupId >= 0 &&
           loader->LoadGroup(uint32_t(groupId), &heap, nullptr, loadBlockSize) != nullptr;
}
