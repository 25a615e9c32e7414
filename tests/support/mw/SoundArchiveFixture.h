#pragma once
// A sample sound archive for the archive's tests and its fuzz corpus, and an archive image set up in
// memory: three sounds (sequence, stream, wave sound), a bank, two players, three group entries (the last
// is the archive's catch-all entry, not a group of its own; the second keeps its images in the external
// file "stage.bin") and four files, the last an external stream file.
#include <cstdint>
#include <cstring>
#include <vector>

#include "console/ax/AxSampleMemory.h"
#include "mw/snd/MemorySoundArchive.h"
#include "support/RsarWriter.h"

inline RsarWriter SampleArchive()
{
    RsarWriter w;
    RsarWriter::Sound jump;
    jump.label = "SE_JUMP";
    jump.fileId = 0;
    jump.playerId = 1;
    jump.volume = 90;
    jump.playerPriority = 70;
    jump.remoteFilter = 9;
    jump.userParam = 0x12345678;
    jump.panMode = 2;
    jump.panCurve = 3;
    jump.actorPlayerId = 1;
    jump.flags3d = 0xF;
    jump.decayCurve = 2;
    jump.decayRatio = 100;
    jump.dopplerFactor = 5;
    jump.seqDataOffset = 0x20;
    jump.seqBankId = 0;
    jump.seqAllocTrack = 3;
    jump.channelPriority = 60;
    jump.releasePriorityFix = 1;
    RsarWriter::Sound town;
    town.label = "BGM_TOWN";
    town.kind = 2;
    town.fileId = 3;
    town.with3d = false;
    town.strmStartPosition = 1000;
    town.strmChannels = 2;
    town.strmTrackMask = 3;
    RsarWriter::Sound high;
    high.label = "SE_JUMP_HIGH";
    high.kind = 3;
    high.fileId = 1;
    high.waveIndex = 4;
    high.channelPriority = 30;
    w.sounds = {jump, town, high};
    w.banks = {{"BANK_SE", 1}};
    w.players = {{"PLAYER_SE", 4, 0x2000}, {"PLAYER_BGM", 1, 0}};
    w.groups = {{"GROUP_COMMON", "", {{0, CountingBytes(100), {}}, {1, CountingBytes(40, 7), CountingBytes(64, 0x80)}}},
        {"GROUP_STAGE", "stage.bin", {{2, CountingBytes(48, 0x40), CountingBytes(32, 0xC0)}}}, {"GROUP_ALL", "", {}}};
    RsarWriter::File external;
    external.externalName = "strm/town.brstm";
    external.mainSize = 500;
    w.files = {{}, {}, {}, external};
    return w;
}

// An archive image in memory, set up on request.
struct LoadedSoundArchive {
    explicit LoadedSoundArchive(const RsarWriter& writer) : image(writer.Build(&layout)) {}
    bool Setup() { return archive.Setup(image.data(), uint32_t(image.size())); }
    // Set up from a copy in sample memory, where the game keeps its archive image: voices address the waves
    // in it through that one region (image keeps the bytes as built).
    bool SetupInSampleMemory()
    {
        auto* copy = static_cast<uint8_t*>(AxAllocSampleMemory(uint32_t(image.size())));
        if (copy == nullptr)
            return false;
        std::memcpy(copy, image.data(), image.size());
        return archive.Setup(copy, uint32_t(image.size()));
    }

    RsarWriter::Layout layout;
    std::vector<uint8_t> image;
    mw::snd::MemorySoundArchive archive;
};
