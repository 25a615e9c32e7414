#pragma once
// The game's own file lookup as the archive player asks it: answers from the addresses the test sets.
#include <cstdint>
#include <map>

#include "mw/snd/SoundArchivePlayer.h"

class FakeSoundFileManager : public mw::snd::SoundArchivePlayer::FileManager {
public:
    const void* GetFileAddress(uint32_t fileId) override { return Find(files, fileId); }
    const void* GetFileWaveDataAddress(uint32_t fileId) override { return Find(waveData, fileId); }

    std::map<uint32_t, const void*> files;
    std::map<uint32_t, const void*> waveData;

private:
    static const void* Find(const std::map<uint32_t, const void*>& table, uint32_t fileId)
    {
        const auto it = table.find(fileId);
        return it != table.end() ? it->second : nullptr;
    }
};
