/*
 * Builds bank images in memory, damages some of them, and checks what a reader makes of each. A
 * lookup goes from program to key to velocity through nested range and index tables and ends at an
 * instrument record or at nothing; the wave index in that record then picks a wave from the bank's
 * own wave block or from a separate archive. Structural damage is refused when the reader is
 * constructed, while a bad instrument is refused only when it is looked up. The reader works on
 * the caller's bytes, so an image has to stay alive and in place as long as its reader.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mw/snd/BankFile.h"
#include "support/mw/PanicCapture.h"
#include "support/RbnkWriter.h"
#include "support/WaveFileWriter.h"

namespace {

using mw::snd::BankFileReader;
using mw::snd::InstInfo;
using Split = RbnkWriter::Split;

// A leaf of the lookup tree. Just the wave index is set, which is enough for a test to tell which
// leaf was reached.
Split Inst(int32_t waveIndex)
{
    Split s;
    s.inst.waveIndex = waveIndex;
    return s;
}

// Each bound is the highest value its entry covers, itself included, and the bounds rise. With 59,
// 71 and 127, key 59 takes the first entry, and 60 to 71 take the second.
Split Range(std::vector<uint8_t> bounds, std::vector<Split> entries)
{
    Split s;
    s.kind = 2;
    s.bounds = std::move(bounds);
    s.entries = std::move(entries);
    return s;
}

// The entry is chosen by subtraction, value minus minimum, and a value outside the table finds
// nothing. With a minimum of 36 and three entries, key 37 takes entry 1 and keys 35 and 39 miss.
Split Index(uint8_t minimum, std::vector<Split> entries)
{
    Split s;
    s.kind = 3;
    s.minimum = minimum;
    s.entries = std::move(entries);
    return s;
}

// Programs: 0 an instrument, 1 split by key 59/71/127, 2 an index 36..38, 3 none, 4 by key then by
// velocity, 5 a negative wave index, 6 a wave by address, 7 an unknown note-off type.
RbnkWriter SampleBank()
{
    RbnkWriter w;
    Split first = Inst(3);
    first.inst.attack = 10;
    first.inst.decay = 20;
    first.inst.sustain = 30;
    first.inst.release = 40;
    first.inst.hold = 5;
    first.inst.noteOffType = 1;
    first.inst.keyGroup = 2;
    first.inst.originalKey = 62;
    first.inst.pan = 40;
    first.inst.volume = 90;
    first.inst.tune = 1.5f;
    Split none;
    none.kind = 4;
    Split address = Inst(0x1000);
    address.inst.locationType = 1;
    Split noteOff = Inst(0);
    noteOff.inst.noteOffType = 2;
    // The position in this list is the program number. Program 4 nests two kinds of table: keys up
    // to 63 reach wave 20 at any velocity, while higher keys go on to an index that starts at
    // velocity 100.
    w.programs = {first, Range({59, 71, 127}, {Inst(0), Inst(1), Inst(2)}), Index(36, {Inst(10), Inst(11), Inst(12)}),
        none, Range({63, 127}, {Inst(20), Index(100, {Inst(21), Inst(22)})}), Inst(-1), address, noteOff};
    return w;
}

struct LoadedBank {
    explicit LoadedBank(const RbnkWriter& writer) : image(writer.Build(&layout)), reader(image.data(), uint32_t(image.size()))
    {
    }
    // The wave index the lookup finds, or -1 for none.
    int32_t Find(int32_t prg, int32_t key, int32_t velocity)
    {
        // A failed lookup and a found index of -1 would look alike here, so tests that care about
        // the reason for a miss also check the captured reports.
        InstInfo info;
        return reader.ReadInstInfo(&info, prg, key, velocity) ? int32_t(info.waveDataLocation.index) : -1;
    }

    // The order of these members matters. They are initialized as declared: the layout has to
    // exist before Build fills it, and the image has to be complete before the reader takes its
    // pointer and size.
    RbnkWriter::Layout layout;
    std::vector<uint8_t> image;
    BankFileReader reader;
};

TEST(BankFile, KeysAndVelocitiesFindTheirInstrumentThroughTheTables)
{
    LoadedBank bank(SampleBank());
    ASSERT_TRUE(bank.reader.IsAvailable());
    struct Case {
        int32_t prg, key, velocity, wave;
    };
    // Rows sit on both sides of each border. Program 4 with key 100 passes the bound 63 into the
    // velocity index, where 101 - 100 = 1 gives wave 22 and 99 falls below the minimum. The bank
    // has eight programs, so 8 is the first number past the end.
    const Case cases[] = {
        {0, 60, 100, 3},
        {1, 60, 100, 1}, {1, 127, 100, 2}, {1, 59, 100, 0}, {1, 71, 100, 1}, {1, 72, 1, 2},
        {2, 35, 100, -1}, {2, 39, 100, -1}, {2, 37, 100, 11}, {2, 36, 0, 10},
        {3, 60, 100, -1}, // no instrument
        {4, 10, 0, 20}, {4, 100, 101, 22}, {4, 100, 100, 21}, {4, 100, 99, -1},
        {5, 60, 100, -1}, // a negative wave index
        {-1, 60, 100, -1}, {8, 60, 100, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bank.Find(c.prg, c.key, c.velocity), c.wave) << c.prg << " " << c.key << " " << c.velocity;

    InstInfo info;
    ASSERT_TRUE(bank.reader.ReadInstInfo(&info, 0, 60, 100));
    EXPECT_EQ(info.waveDataLocation.type, InstInfo::WaveDataLocation::kIndex);
    EXPECT_EQ(info.attack, 10u);
    EXPECT_EQ(info.decay, 20u);
    EXPECT_EQ(info.sustain, 30u);
    EXPECT_EQ(info.release, 40u);
    EXPECT_EQ(info.hold, 5u);
    EXPECT_EQ(info.noteOffType, InstInfo::kNoteOffIgnore);
    EXPECT_EQ(info.keyGroup, 2u);
    EXPECT_EQ(info.originalKey, 62u);
    EXPECT_EQ(info.pan, 40u);
    EXPECT_EQ(info.volume, 90u);
    EXPECT_FLOAT_EQ(info.tune, 1.5f);
    // Records are numbered in the order of the leaves: program 0 has record 0 and program 1 has
    // records 1 to 3. Key 60 takes the second of those three. The result points into the image
    // itself.
    EXPECT_EQ(bank.reader.FindInstParam(1, 60, 100), bank.image.data() + bank.layout.instRecords[2]);

    // Both programs below passed the load, since the bank is available; their faults come to light
    // only when the instrument is read.
    PanicCapture capture;
    EXPECT_EQ(bank.Find(6, 60, 100), -1);
    EXPECT_TRUE(capture.Saw("waveDataLocationType 1 (an address) in a file is not accepted"));
    EXPECT_EQ(bank.Find(7, 60, 100), -1);
    EXPECT_TRUE(capture.Saw("Invalid noteOffType 2"));
}

// The header keeps both pairs at fixed places; a bank that counts only its DATA block loses nothing.
TEST(BankFile, ABankCountingOneBlockKeepsItsInstrumentsAndWaves)
{
    RbnkWriter dataOnly = SampleBank();
    dataOnly.blockCount = 1;
    LoadedBank bank(dataOnly);
    ASSERT_TRUE(bank.reader.IsAvailable());
    EXPECT_EQ(bank.Find(0, 60, 100), 3);
    EXPECT_EQ(bank.Find(4, 100, 101), 22);
    WaveFileDesc mono;
    std::vector<uint8_t> archive = WriteWaveArchive({WriteWaveFile(mono), WriteWaveFile(mono)});
    mw::snd::WaveData wave;
    EXPECT_TRUE(bank.reader.ReadWaveInfo(&wave, {InstInfo::WaveDataLocation::kIndex, 1}, archive.data(),
        uint32_t(archive.size()), nullptr));

    // A second pair that names a block is read and converted whatever the count says.
    RbnkWriter withWaves = SampleBank();
    withWaves.blockCount = 1;
    withWaves.waveFiles = {WriteWaveFile(mono)};
    LoadedBank waves(withWaves);
    ASSERT_TRUE(waves.reader.IsAvailable());
    std::vector<uint8_t> waveData(4096);
    ASSERT_TRUE(waves.reader.ReadWaveInfo(&wave, {InstInfo::WaveDataLocation::kIndex, 0}, waveData.data(),
        uint32_t(waveData.size()), nullptr));
    EXPECT_EQ(wave.sampleRate, mono.sampleRate);
}

TEST(BankFile, VersionsDecideVolumeAndTuneAndABrokenBankIsRefusedUntouched)
{
    RbnkWriter old = SampleBank();
    old.version = 0x0100;
    LoadedBank bank(old);
    InstInfo info;
    ASSERT_TRUE(bank.reader.ReadInstInfo(&info, 0, 60, 100));
    // The records still hold 90 and 1.5, but for version 0x0100 the reader gives full volume and a
    // tune of 1.0 in their place.
    EXPECT_EQ(info.volume, 127u);
    EXPECT_FLOAT_EQ(info.tune, 1.0f);

    {
        RbnkWriter newer = SampleBank();
        newer.version = 0x0103;
        PanicCapture capture;
        LoadedBank refused(newer);
        EXPECT_FALSE(refused.reader.IsAvailable());
        EXPECT_TRUE(capture.Saw("bank file is not supported version."));
        // A refused reader keeps no header, so a lookup on it reports the missing header and
        // returns false.
        EXPECT_FALSE(refused.reader.ReadInstInfo(&info, 0, 60, 100));
        EXPECT_TRUE(capture.Saw("MW:Pointer must not be NULL (mHeader)"));
    }

    struct Damage {
        const char* what;
        size_t at; // from the DATA block's start
        uint32_t value;
    };
    const RbnkWriter sample = SampleBank();
    RbnkWriter::Layout layout;
    const std::vector<uint8_t> image = sample.Build(&layout);
    // Offset of program 1's reference from the block's start: 8 bytes of block header, 4 of
    // program count, and one 8-byte reference for program 0, which makes 20.
    const size_t prg1 = 8 + 4 + 8 * 1;
    // In the same layout the count is at 8, and program 0's reference has its type bytes at 12 and
    // its offset at 16. An offset of 0x00010000 is 65536 bytes, far outside this small block.
    const Damage damages[] = {
        {"a program count past the block", 8, 0x01000000},
        {"an instrument past the block", 8 + 4 + 4, 0x00010000},
        {"an address in a reference", 8 + 4, 0x00010000 /* refType 0, dataType 1 */},
    };
    for (const Damage& d : damages) {
        BeImageWriter w;
        // Starts again from the intact image, so each case carries one fault.
        w.Bytes() = image;
        w.Put32(layout.dataBlock + d.at, d.value);
        // Copied after the damage and before the reader sees the bytes. A reader that converted
        // part of the bank and then gave up would fail the comparison.
        const std::vector<uint8_t> damaged = w.Bytes();
        PanicCapture capture;
        BankFileReader reader(w.Bytes().data(), uint32_t(w.Size()));
        EXPECT_FALSE(reader.IsAvailable()) << d.what;
        EXPECT_EQ(w.Bytes(), damaged) << d.what;
        EXPECT_TRUE(capture.Saw("bank data is not available.")) << d.what;
    }
    // A range table whose count claims more references than the block holds.
    BeImageWriter w;
    w.Bytes() = image;
    // Offsets in references count from behind the 8-byte block header, hence the extra 8. The
    // reference's second word leads to the range table, whose first byte is its count, 3 in the
    // sample bank.
    const size_t table = layout.dataBlock + 8 + w.Get32(layout.dataBlock + prg1 + 4);
    w.Bytes()[table] = 200;
    const std::vector<uint8_t> damaged = w.Bytes();
    PanicCapture capture;
    BankFileReader reader(w.Bytes().data(), uint32_t(w.Size()));
    EXPECT_FALSE(reader.IsAvailable());
    EXPECT_EQ(w.Bytes(), damaged);
}

TEST(BankFile, WavesComeFromTheWaveBlockOrFromAWaveArchive)
{
    WaveFileDesc stereo;
    stereo.channelCount = 2;
    stereo.sampleRate = 22050;
    WaveFileDesc mono;
    mono.sampleRate = 44100;
    mono.loop = false;

    RbnkWriter withWaves = SampleBank();
    withWaves.waveFiles = {WriteWaveFile(mono), WriteWaveFile(stereo)};
    LoadedBank bank(withWaves);
    ASSERT_TRUE(bank.reader.IsAvailable());
    std::vector<uint8_t> waveData(4096);
    mw::snd::WaveData wave;
    // Starts out non-null so that the null expected afterwards has to come from the call.
    const void* address = &wave;
    ASSERT_TRUE(bank.reader.ReadWaveInfo(&wave, {InstInfo::WaveDataLocation::kIndex, 1}, waveData.data(),
        uint32_t(waveData.size()), &address));
    EXPECT_EQ(address, nullptr);
    EXPECT_EQ(wave.channelCount, 2u);
    EXPECT_EQ(wave.sampleRate, 22050u);
    // The second channel's samples must lie in the buffer passed in, not in the bank image that
    // describes them.
    EXPECT_GE(static_cast<const uint8_t*>(wave.channelParam[1].dataAddr), waveData.data());
    EXPECT_LT(static_cast<const uint8_t*>(wave.channelParam[1].dataAddr), waveData.data() + waveData.size());
    EXPECT_FALSE(bank.reader.ReadWaveInfo(&wave, {InstInfo::WaveDataLocation::kIndex, 2}, waveData.data(),
        uint32_t(waveData.size()), nullptr));
    // Without its wave data a WAVE-block wave has no samples to point at (never the image itself).
    EXPECT_FALSE(bank.reader.ReadWaveInfo(&wave, {InstInfo::WaveDataLocation::kIndex, 1}, nullptr, 0, nullptr));

    LoadedBank plain(SampleBank());
    // The waves are in the opposite order to the bank above. Index 1 meant the stereo wave there
    // and means the mono one here, so 44100 shows that the archive was read.
    std::vector<uint8_t> archive = WriteWaveArchive({WriteWaveFile(stereo), WriteWaveFile(mono)});
    ASSERT_TRUE(plain.reader.ReadWaveInfo(&wave, {InstInfo::WaveDataLocation::kIndex, 1}, archive.data(),
        uint32_t(archive.size()), nullptr));
    EXPECT_EQ(wave.sampleRate, 44100u);
    EXPECT_FALSE(wave.loop);
    EXPECT_FALSE(plain.reader.ReadWaveInfo(&wave, {InstInfo::WaveDataLocation::kIndex, 2}, archive.data(),
        uint32_t(archive.size()), nullptr));

    PanicCapture capture;
    EXPECT_FALSE(plain.reader.ReadWaveInfo(&wave, {InstInfo::WaveDataLocation::kAddress, 0x1000}, archive.data(),
        uint32_t(archive.size()), nullptr));
    EXPECT_TRUE(capture.Saw("Invalid waveDataLocation.type 1"));
}

} // namespace
