// Wave sound files: the fields each version carries, the wave infos of the WAVE block (samples in the
// separate wave data) or of a wave archive, indices outside their tables, and refused files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mw/snd/WsdFile.h"
#include "support/mw/PanicCapture.h"
#include "support/WaveFileWriter.h"
#include "support/WsdFileWriter.h"

namespace {

using mw::snd::WaveData;
using mw::snd::WaveSoundInfo;
using mw::snd::WaveSoundNoteInfo;
using mw::snd::WsdFileReader;

// Builds one sound with one note whose pitch, pan and send values all differ from the fallbacks
// expected below (pitch 1.0, pan 64, first fx send 0, main send 127). A value read from the file
// can therefore never be mistaken for one the reader filled in.
WsdFileDesc FullDesc(uint16_t version)
{
    WsdFileDesc desc;
    desc.version = version;
    WsdSoundDesc& sound = desc.sounds[0];
    sound.pitch = 2.0f;
    sound.pan = 10;
    sound.surroundPan = 5;
    sound.fxSend[0] = 1;
    sound.fxSend[1] = 2;
    sound.fxSend[2] = 3;
    sound.mainSend = 100;
    WsdNoteDesc& note = sound.notes[0];
    // No wave is added to this description, so the index comes back as stored, without being
    // resolved to a wave.
    note.waveIndex = 1;
    note.attack = 11;
    note.decay = 12;
    note.sustain = 13;
    note.release = 14;
    note.hold = 15;
    note.originalKey = 72;
    note.volume = 90;
    note.pan = 20;
    note.surroundPan = 7;
    note.pitch = 1.5f;
    return desc;
}

TEST(WsdFileReader, WaveSoundAndNoteFieldsFollowTheFileVersion)
{
    struct Case {
        uint16_t version;
        float pitch;
        uint8_t pan, fx0, mainSend;
        uint8_t notePan;
        float notePitch;
    };
    // Each row is what the same description reads back as in one version. 0x0100 gives fallbacks
    // for all of these fields, 0x0101 gives the pitch and pan of sound and note, and 0x0102 adds
    // the sends: the first fx send goes from 0 to 1 and the main send from 127 to 100. 0x0103
    // reads like 0x0102.
    const Case cases[] = {
        {0x0100, 1.0f, 64, 0, 127, 64, 1.0f},
        {0x0101, 2.0f, 10, 0, 127, 20, 1.5f},
        {0x0102, 2.0f, 10, 1, 100, 20, 1.5f},
        {0x0103, 2.0f, 10, 1, 100, 20, 1.5f},
    };
    for (const Case& c : cases) {
        // The trace prints the version in decimal, so 0x0101 shows as 257.
        SCOPED_TRACE(c.version);
        std::vector<uint8_t> image = WriteWsdFile(FullDesc(c.version));
        WsdFileReader reader(image.data(), uint32_t(image.size()));
        ASSERT_TRUE(reader.IsAvailable());
        WaveSoundInfo info;
        ASSERT_TRUE(reader.ReadWaveSoundInfo(&info, 0));
        EXPECT_FLOAT_EQ(info.pitch, c.pitch);
        EXPECT_EQ(info.pan, c.pan);
        EXPECT_EQ(info.fxSend[0], c.fx0);
        EXPECT_EQ(info.mainSend, c.mainSend);
        WaveSoundNoteInfo note;
        ASSERT_TRUE(reader.ReadNoteInfo(&note, 0, 0));
        EXPECT_EQ(note.waveIndex, 1);
        EXPECT_EQ(note.attack, 11);
        EXPECT_EQ(note.decay, 12);
        EXPECT_EQ(note.sustain, 13);
        EXPECT_EQ(note.release, 14);
        EXPECT_EQ(note.hold, 15);
        EXPECT_EQ(note.originalKey, 72);
        EXPECT_EQ(note.volume, 90);
        EXPECT_EQ(note.pan, c.notePan);
        EXPECT_FLOAT_EQ(note.pitch, c.notePitch);
        // Indices outside their tables read nothing.
        EXPECT_FALSE(reader.ReadWaveSoundInfo(&info, 1));
        // Indices are signed, so a check against the count alone would let -1 through.
        EXPECT_FALSE(reader.ReadWaveSoundInfo(&info, -1));
        // The note index is checked within its sound, then the sound index itself: sound 0 has
        // only note 0, and there is no sound 1.
        EXPECT_FALSE(reader.ReadNoteInfo(&note, 0, 1));
        EXPECT_FALSE(reader.ReadNoteInfo(&note, 1, 0));
    }
}

TEST(WsdFileReader, WavesComeFromTheWaveBlockOrFromAWaveArchive)
{
    // Sized to end exactly with the second wave: it starts at 0x40 and its 200 samples take 400
    // bytes, 464 in all. That makes the size check below exact to the byte.
    alignas(32) static uint8_t waveData[0x40 + 400];
    for (uint16_t version : {uint16_t(0x0100), uint16_t(0x0103)}) {
        SCOPED_TRACE(version);
        WsdFileDesc desc;
        desc.version = version;
        // These are last sample positions, while the reader reports the end as one past it: 199 is
        // read back as 200.
        desc.waves = {99, 199};
        std::vector<uint8_t> image = WriteWsdFile(desc);
        WsdFileReader reader(image.data(), uint32_t(image.size()));
        WaveData wave;
        ASSERT_TRUE(reader.ReadWaveInfo(1, &wave, waveData, sizeof waveData));
        // The address points into the caller's buffer, so the wave data has to stay in place while
        // the wave is used.
        EXPECT_EQ(wave.channelParam[0].dataAddr, waveData + 0x40);
        EXPECT_EQ(wave.loopEnd, 200u);
        EXPECT_EQ(wave.sampleRate, 32000u);
        EXPECT_FALSE(reader.ReadWaveInfo(2, &wave, waveData, sizeof waveData));
        // Wave data one byte short of the second wave's 200 samples, or none at all: refused.
        PanicCapture panics;
        // 463 bytes are given where 64 + 400 = 464 are needed.
        EXPECT_FALSE(reader.ReadWaveInfo(1, &wave, waveData, sizeof waveData - 1));
        EXPECT_FALSE(panics.Reports().empty());
        EXPECT_FALSE(reader.ReadWaveInfo(1, &wave, nullptr, 0));
    }
    // Without a WAVE block the wave data is a wave archive.
    WaveFileDesc archived;
    // Sets the second wave apart from the default one before it: index 1 must give 49 + 1 = 50.
    archived.loopEnd = 49;
    std::vector<uint8_t> archive = WriteWaveArchive({WriteWaveFile(WaveFileDesc{}), WriteWaveFile(archived)});
    std::vector<uint8_t> image = WriteWsdFile(WsdFileDesc{});
    WsdFileReader reader(image.data(), uint32_t(image.size()));
    WaveData wave;
    ASSERT_TRUE(reader.ReadWaveInfo(1, &wave, archive.data(), uint32_t(archive.size())));
    EXPECT_EQ(wave.loopEnd, 50u);
    EXPECT_FALSE(reader.ReadWaveInfo(2, &wave, archive.data(), uint32_t(archive.size())));
    // Index 0 exists in the archive used above, so only the absent data can be the cause of this
    // refusal.
    EXPECT_FALSE(reader.ReadWaveInfo(0, &wave, nullptr, 0));
}

TEST(WsdFileReader, RefusedFilesAreLeftUntouchedAndReadNothing)
{
    const std::vector<uint8_t> good = WriteWsdFile(WsdFileDesc{});
    // Copies the good file and overwrites four bytes at the given offset, highest byte first:
    // 0x7FFFFF00 is stored as 7F FF FF 00. Everything else stays valid, so a refusal comes from
    // that one field.
    auto patched = [&](size_t at, uint32_t value) {
        std::vector<uint8_t> image = good;
        for (int i = 0; i < 4; ++i)
            image[at + i] = uint8_t(value >> (24 - 8 * i));
        return image;
    };
    // A file has a WAVE block only if its description lists waves, and the patch below needs a
    // record in that block.
    WsdFileDesc addressed;
    addressed.waves = {15};
    std::vector<uint8_t> samplesByAddress = WriteWsdFile(addressed);
    // The wave info's location type byte: the WAVE block's first offset names the record.
    const uint32_t wave = uint32_t(samplesByAddress[24]) << 24 | samplesByAddress[25] << 16 |
        samplesByAddress[26] << 8 | samplesByAddress[27];
    // Two big-endian words lead to the record: bytes 24 to 27 of the file place the block, and the
    // word 12 bytes into the block places the record, counted from the block's start.
    const uint32_t infoOffset = uint32_t(samplesByAddress[wave + 12]) << 24 | samplesByAddress[wave + 13] << 16 |
        samplesByAddress[wave + 14] << 8 | samplesByAddress[wave + 15];
    samplesByAddress[wave + infoOffset + 6] = 1;
    struct Case {
        const char* name;
        std::vector<uint8_t> image;
        // Only a part of the expected message, searched for within each report.
        const char* report;
    };
    // The DATA block starts at 32: its count at 40, the first reference's value at 48.
    const Case cases[] = {
        {"version 0x0104", WriteWsdFile(WsdFileDesc{0x0104}), "wsd file is not supported version."},
        {"a wave archive", WriteWaveArchive({}), "invalid file signature. wsd data is not available."},
        {"a count past the block", patched(40, 0x10000000u), "wsd data is not available."},
        {"a record past the block", patched(48, 0x7FFFFF00u), "wsd data is not available."},
        {"samples by address", samplesByAddress, "location type 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanicCapture panics;
        // The reader works on a copy, so c.image remains as the reference that shows whether a
        // refused file was changed.
        std::vector<uint8_t> image = c.image;
        WsdFileReader reader(image.data(), uint32_t(image.size()));
        EXPECT_FALSE(reader.IsAvailable());
        EXPECT_EQ(image, c.image);
        WaveSoundInfo info;
        // A reader that refused its file can still be called; it must return false and not follow
        // offsets it rejected.
        EXPECT_FALSE(reader.ReadWaveSoundInfo(&info, 0));
        // One refusal may give several reports, so the expected text may be in any of them.
        bool reported = false;
        for (const std::string& report : panics.Reports())
            reported = reported || report.find(c.report) != std::string::npos;
        EXPECT_TRUE(reported);
    }
}

} // namespace
