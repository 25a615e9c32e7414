/*
 * Builds sound archive images with RsarWriter, sets up a MemorySoundArchive on them and checks its
 * answers by id and by label. The images are written big-endian; Setup first checks the whole
 * image and then converts it in place to machine order, so a refused image stays as it was. This
 * decides how a test may patch the bytes: before Setup with the big-endian Put32, after it with
 * plain copies in machine order. The layout from the writer tells where each table and record
 * lies.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mw/snd/MemorySoundArchive.h"
#include "support/mw/PanicCapture.h"
#include "support/RsarWriter.h"
#include "support/mw/SoundArchiveFixture.h"

namespace {

using mw::snd::MemorySoundArchive;
using mw::snd::SoundArchive;

// The id answered for a label that is not found; as a label index inside a record it stands for
// having no label.
constexpr uint32_t kNone = 0xFFFFFFFFu;

TEST(SoundArchiveFile, AnswersEveryRecordByIdAndEveryLabelAfterOneConversion)
{
    LoadedSoundArchive loaded(SampleArchive());
    ASSERT_TRUE(loaded.Setup());
    const MemorySoundArchive& a = loaded.archive;
    EXPECT_TRUE(a.IsAvailable());
    EXPECT_EQ(a.GetSoundCount(), 3u);
    EXPECT_EQ(a.GetBankCount(), 1u);
    EXPECT_EQ(a.GetPlayerCount(), 2u);
    EXPECT_EQ(a.GetGroupCount(), 2u) << "three entries, the last not counted";
    EXPECT_EQ(a.GetFileCount(), 4u);

    EXPECT_EQ(a.GetSoundType(0), SoundArchive::SOUND_TYPE_SEQ);
    EXPECT_EQ(a.GetSoundType(1), SoundArchive::SOUND_TYPE_STRM);
    EXPECT_EQ(a.GetSoundType(2), SoundArchive::SOUND_TYPE_WAVE);
    // Ids run from 0 to count - 1, so 3 is the first one outside. The Read calls below are tried
    // at the same edge.
    EXPECT_EQ(a.GetSoundType(3), SoundArchive::SOUND_TYPE_INVALID);
    EXPECT_EQ(a.GetSoundUserParam(0), 0x12345678u);

    SoundArchive::SoundInfo sound;
    ASSERT_TRUE(a.ReadSoundInfo(0, &sound));
    EXPECT_EQ(sound.fileId, 0u);
    EXPECT_EQ(sound.playerId, 1u);
    EXPECT_EQ(sound.actorPlayerId, 1u);
    EXPECT_EQ(sound.playerPriority, 70u);
    EXPECT_EQ(sound.volume, 90u);
    EXPECT_EQ(sound.remoteFilter, 9u);
    EXPECT_EQ(sound.panMode, 2u);
    EXPECT_EQ(sound.panCurve, 3u);
    EXPECT_FALSE(a.ReadSoundInfo(3, &sound));

    SoundArchive::Sound3DParam param;
    ASSERT_TRUE(a.ReadSound3DParam(0, &param));
    EXPECT_EQ(param.flags, 0xFu);
    EXPECT_EQ(param.decayCurve, 2u);
    EXPECT_EQ(param.decayRatio, 100u);
    EXPECT_EQ(param.dopplerFactor, 5u);
    // The output still holds sound 0's values here, so the result has to be checked before the
    // parameters are used.
    EXPECT_FALSE(a.ReadSound3DParam(1, &param)) << "no 3D reference";

    SoundArchive::SeqSoundInfo seq;
    ASSERT_TRUE(a.ReadSeqSoundInfo(0, &seq));
    EXPECT_EQ(seq.dataOffset, 0x20u);
    EXPECT_EQ(seq.bankId, 0u);
    // A bit mask of tracks: 3 means tracks 0 and 1.
    EXPECT_EQ(seq.allocTrack, 3u);
    EXPECT_EQ(seq.channelPriority, 60u);
    EXPECT_TRUE(seq.releasePriorityFixFlag);
    SoundArchive::StrmSoundInfo strm;
    ASSERT_TRUE(a.ReadStrmSoundInfo(1, &strm));
    EXPECT_EQ(strm.startPosition, 1000u);
    EXPECT_EQ(strm.allocChannelCount, 2u);
    EXPECT_EQ(strm.allocTrackFlag, 3u);
    SoundArchive::WaveSoundInfo wave;
    ASSERT_TRUE(a.ReadWaveSoundInfo(2, &wave));
    EXPECT_EQ(wave.subNo, 4u);
    EXPECT_EQ(wave.channelPriority, 30u);

    SoundArchive::BankInfo bank;
    ASSERT_TRUE(a.ReadBankInfo(0, &bank));
    EXPECT_EQ(bank.fileId, 1u);
    EXPECT_FALSE(a.ReadBankInfo(1, &bank));
    SoundArchive::PlayerInfo player;
    ASSERT_TRUE(a.ReadPlayerInfo(0, &player));
    EXPECT_EQ(player.playableSoundCount, 4u);
    EXPECT_EQ(player.heapSize, 0x2000u);

    SoundArchive::GroupInfo group;
    ASSERT_TRUE(a.ReadGroupInfo(0, &group));
    EXPECT_EQ(group.itemCount, 2u);
    EXPECT_EQ(group.extFilePath, nullptr);
    EXPECT_EQ(group.offset, loaded.layout.groupImages[0]);
    // The second item starts at 128 and is 40 bytes long, which makes 168.
    EXPECT_EQ(group.size, 168u) << "the second item starts on the next 32-byte boundary";
    EXPECT_EQ(group.waveDataSize, 64u);
    ASSERT_TRUE(a.ReadGroupInfo(1, &group));
    EXPECT_STREQ(group.extFilePath, "stage.bin");
    SoundArchive::GroupItemInfo item;
    ASSERT_TRUE(a.ReadGroupItemInfo(0, 1, &item));
    EXPECT_EQ(item.fileId, 1u);
    EXPECT_EQ(item.offset, 128u);
    EXPECT_EQ(item.size, 40u);
    // Wave data offsets are counted from the start of the group's wave data, not from its image,
    // so 0 is a valid place here.
    EXPECT_EQ(item.waveDataOffset, 0u);
    EXPECT_EQ(item.waveDataSize, 64u);
    EXPECT_FALSE(a.ReadGroupItemInfo(0, 2, &item));

    SoundArchive::FileInfo file;
    ASSERT_TRUE(a.ReadFileInfo(1, &file));
    EXPECT_EQ(file.fileSize, 40u);
    EXPECT_EQ(file.waveDataFileSize, 64u);
    EXPECT_EQ(file.extFilePath, nullptr);
    EXPECT_EQ(file.filePosCount, 1u);
    ASSERT_TRUE(a.ReadFileInfo(3, &file));
    EXPECT_STREQ(file.extFilePath, "strm/town.brstm");
    // A file outside the archive lies in no group, so it has no positions and ReadFilePos fails
    // even for index 0.
    EXPECT_EQ(file.filePosCount, 0u);
    SoundArchive::FilePos pos;
    ASSERT_TRUE(a.ReadFilePos(2, 0, &pos));
    EXPECT_EQ(pos.groupId, 1u);
    EXPECT_EQ(pos.index, 0u);
    EXPECT_FALSE(a.ReadFilePos(3, 0, &pos));

    SoundArchive::SoundArchivePlayerInfo settings;
    ASSERT_TRUE(a.ReadSoundArchivePlayerInfo(&settings));
    EXPECT_EQ(settings.seqSoundCount, 4u);
    EXPECT_EQ(settings.seqTrackCount, 16u);
    EXPECT_EQ(settings.strmChannelCount, 2u);
    EXPECT_EQ(settings.waveTrackCount, 8u);
    EXPECT_FALSE(a.ReadSoundArchivePlayerInfo(nullptr));

    EXPECT_STREQ(a.GetSoundLabelString(2), "SE_JUMP_HIGH");
    EXPECT_STREQ(a.GetBankLabelString(0), "BANK_SE");
    EXPECT_STREQ(a.GetPlayerLabelString(1), "PLAYER_BGM");
    // The last group entry is left out of GetGroupCount, yet its label can still be read by id.
    EXPECT_STREQ(a.GetGroupLabelString(2), "GROUP_ALL");
    EXPECT_STREQ(a.GetSoundLabelString(7), "") << "no such sound";
    // SE_JUMP is a prefix of SE_JUMP_HIGH, so a lookup that compared only the shorter length would
    // mix up ids 0 and 2.
    const std::vector<std::pair<const char*, uint32_t>> sounds = {
        {"SE_JUMP", 0}, {"BGM_TOWN", 1}, {"SE_JUMP_HIGH", 2}};
    for (const auto& [label, id] : sounds)
        EXPECT_EQ(a.ConvertLabelStringToSoundId(label), id) << label;
    EXPECT_EQ(a.ConvertLabelStringToPlayerId("PLAYER_BGM"), 1u);
    EXPECT_EQ(a.ConvertLabelStringToGroupId("GROUP_STAGE"), 1u);
    EXPECT_EQ(a.ConvertLabelStringToSoundId("PLAYER_BGM"), kNone) << "each kind has its own tree";

    // The image now reads in machine order: a second archive takes it as it is.
    const std::vector<uint8_t> converted = loaded.image;
    MemorySoundArchive again;
    ASSERT_TRUE(again.Setup(loaded.image.data(), uint32_t(loaded.image.size())));
    EXPECT_EQ(loaded.image, converted);
    EXPECT_EQ(again.ConvertLabelStringToSoundId("BGM_TOWN"), 1u);

    // After Shutdown the archive answers like one that was never set up, although the image is
    // still in memory.
    loaded.archive.Shutdown();
    EXPECT_FALSE(loaded.archive.IsAvailable());
    EXPECT_EQ(loaded.archive.GetSoundCount(), 0u);
    EXPECT_EQ(loaded.archive.ConvertLabelStringToSoundId("SE_JUMP"), kNone);
}

// The rows lie on both sides of each end of the accepted range. The version has to be judged
// before anything is converted, or a refused image would be left half swapped.
TEST(SoundArchiveFile, TakesVersions0100To0104AndRefusesOthersLeavingTheImageAsItWas)
{
    struct Case {
        uint16_t version;
        bool accepted;
    };
    for (const Case& c : {Case{0x00FF, false}, Case{0x0100, true}, Case{0x0104, true}, Case{0x0105, false}}) {
        RsarWriter w = SampleArchive();
        w.version = c.version;
        LoadedSoundArchive loaded(w);
        // Taken before Setup, since Setup writes into the image itself.
        const std::vector<uint8_t> original = loaded.image;
        PanicCapture capture;
        EXPECT_EQ(loaded.Setup(), c.accepted) << std::hex << c.version;
        EXPECT_EQ(loaded.archive.ConvertLabelStringToSoundId("BGM_TOWN"), c.accepted ? 1u : kNone);
        EXPECT_EQ(loaded.archive.GetSoundCount(), c.accepted ? 3u : 0u);
        if (!c.accepted) {
            EXPECT_TRUE(capture.Saw("sound archive file is not supported version."));
            EXPECT_EQ(loaded.image, original);
            EXPECT_STREQ(loaded.archive.GetSoundLabelString(0), "");
        }
    }

    LoadedSoundArchive wrong(SampleArchive());
    // Only the four signature bytes change; the rest is a good archive, so the refusal can come
    // from nothing else.
    memcpy(wrong.image.data(), "RSTM", 4);
    PanicCapture capture;
    EXPECT_FALSE(wrong.Setup());
    EXPECT_TRUE(capture.Saw("invalid file signature. sound archive data is not available."));
}

// A lookup walks the tree by testing single bits of the label and compares the whole string only
// at the leaf. The walk itself therefore ends somewhere for nearly any label, and the final
// comparison decides.
TEST(SoundArchiveLabels, OnlyTheWholeLabelIsFoundAndTreesThatLeadNowhereFindNothing)
{
    RsarWriter w = SampleArchive();
    w.players.clear(); // an empty player tree
    LoadedSoundArchive loaded(w);
    ASSERT_TRUE(loaded.Setup());
    const MemorySoundArchive& a = loaded.archive;
    // Prefixes and longer labels end at some leaf whose label differs; bits past a label's end are 0.
    for (const char* label : {"SE_", "SE_JUMP_", "SE_JUMP_HIGHER", "", "BGM_TOWN2", "SE_JUMPX"})
        EXPECT_EQ(a.ConvertLabelStringToSoundId(label), kNone) << label;
    EXPECT_EQ(a.ConvertLabelStringToSoundId("SE_JUMP"), 0u);
    EXPECT_EQ(a.ConvertLabelStringToPlayerId("PLAYER_SE"), kNone) << "empty tree";

    // The sound tree: root index, count, then 20-byte nodes {flags, bit, left, right, label, id}.
    const size_t tree = loaded.layout.trees[0];
    // Skips the two header words, then whole nodes: node 2 starts at tree + 8 + 40. Flags and bit
    // take two bytes each, so left is at +4 and right at +8.
    const auto node = [&](uint32_t n) { return tree + 8 + 20 * size_t(n); };
    // Setup has already converted the image, so the patches are plain copies in machine order. The
    // archive reads the same bytes and sees them at once.
    const auto put32 = [&](size_t at, uint32_t v) { memcpy(&loaded.image[at], &v, 4); };
    const uint32_t root = [&] {
        uint32_t v;
        memcpy(&v, &loaded.image[tree], 4);
        return v;
    }();
    // A child past the node count, and a cycle back to the root: both end without an answer.
    put32(node(root) + 4, 99);
    // Both children are changed, so the outcome doesn't depend on which way the label's bit leads.
    put32(node(root) + 8, 99);
    EXPECT_EQ(a.ConvertLabelStringToSoundId("SE_JUMP"), kNone);
    put32(node(root) + 4, root);
    // Without a limit on the steps, this lookup would go round for ever.
    put32(node(root) + 8, root);
    EXPECT_EQ(a.ConvertLabelStringToSoundId("SE_JUMP"), kNone);
    put32(tree, 50); // root past the count
    EXPECT_EQ(a.ConvertLabelStringToSoundId("BGM_TOWN"), kNone);

    // A label index past the string table is reported and read as the empty label.
    PanicCapture capture;
    // The label index is the first word of the sound record.
    put32(loaded.layout.soundRecords[2], 40);
    EXPECT_STREQ(a.GetSoundLabelString(2), "");
    EXPECT_TRUE(capture.Saw("MW:Failed assertion id < mStringTable->offsetTable.count"));
    put32(loaded.layout.soundRecords[2], kNone);
    EXPECT_STREQ(a.GetSoundLabelString(2), "") << "no label";
}

// One archive is written in several versions. The stream's channel field is a bit mask before
// 0x0104 and a plain count from then on: 7 means three channels in 0x0103, while 5 means five in
// 0x0104 and is refused in 0x0103.
TEST(SoundArchiveRecords, KindRecordsFollowTheRulesOfTheArchivesVersion)
{
    const auto build = [](uint16_t version, uint16_t channels) {
        RsarWriter w = SampleArchive();
        w.version = version;
        // Set for every version, so a flag read as false comes from the version rule and not from
        // the data.
        w.sounds[0].releasePriorityFix = 1;
        w.sounds[1].strmChannels = channels;
        w.sounds[1].strmTrackMask = 0x5;
        return w;
    };
    struct Case {
        uint16_t version;
        uint16_t channels;
        bool strmRead;
        uint32_t channelCount;
        bool releaseFix;
        uint32_t panMode;
        uint32_t panCurve;
    };
    // A mask must fill its bits from the bottom without gaps. 7 is binary 111 and gives 3, 0 gives
    // no channels and still succeeds, 5 is binary 101 and fails.
    const Case cases[] = {
        {0x0101, 7, true, 3, false, 1, 0}, // before 0x0102: pan mode 1, curve 0; before 0x0103: no fix flag
        {0x0102, 1, true, 1, false, 2, 3},
        {0x0103, 7, true, 3, true, 2, 3},
        {0x0103, 5, false, 0, true, 2, 3}, // a mask with a gap
        {0x0103, 0, true, 0, true, 2, 3},
        {0x0104, 5, true, 5, true, 2, 3}, // a count from 0x0104 on
    };
    for (const Case& c : cases) {
        LoadedSoundArchive loaded(build(c.version, c.channels));
        ASSERT_TRUE(loaded.Setup());
        const MemorySoundArchive& a = loaded.archive;
        const std::string at = "version " + std::to_string(c.version) + " channels " + std::to_string(c.channels);
        // Cleared because it is looked at even when the read fails.
        SoundArchive::StrmSoundInfo strm{};
        EXPECT_EQ(a.ReadStrmSoundInfo(1, &strm), c.strmRead) << at;
        EXPECT_EQ(strm.allocTrackFlag, 5u) << at << ": copied before the mask is judged";
        // On failure no channel count is promised, so only the track flag is checked then.
        if (c.strmRead) {
            EXPECT_EQ(strm.allocChannelCount, c.channelCount) << at;
        }
        SoundArchive::SeqSoundInfo seq;
        ASSERT_TRUE(a.ReadSeqSoundInfo(0, &seq));
        EXPECT_EQ(seq.releasePriorityFixFlag, c.releaseFix) << at;
        SoundArchive::SoundInfo sound;
        ASSERT_TRUE(a.ReadSoundInfo(0, &sound));
        EXPECT_EQ(sound.panMode, c.panMode) << at;
        EXPECT_EQ(sound.panCurve, c.panCurve) << at;
    }

    // A kind byte outside 1..3 is no kind; a kind record is read as the kind the caller asks for, a
    // differing data type being reported.
    RsarWriter odd = SampleArchive();
    odd.sounds[2].kind = 4;
    LoadedSoundArchive loaded(odd);
    ASSERT_TRUE(loaded.Setup());
    EXPECT_EQ(loaded.archive.GetSoundType(2), SoundArchive::SOUND_TYPE_INVALID);
    SoundArchive::SeqSoundInfo seq;
    PanicCapture capture;
    // Asking for the wrong kind is reported but not refused, so callers should look at
    // GetSoundType first.
    EXPECT_TRUE(loaded.archive.ReadSeqSoundInfo(1, &seq)) << "a stream record read as a sequence is reported";
    EXPECT_TRUE(capture.Saw("MW:Failed assertion ref.dataType == 1"));
}

// The same sample as in the first test, stored in the oldest layout. What the version can't
// express falls back: the release flag reads false and the pan mode 1, where the first test finds
// true and 2.
TEST(SoundArchiveRecords, Version0100KeepsTheKindInTheEntryAndTheKindRecordAfterTheFirst28Bytes)
{
    RsarWriter w = SampleArchive();
    w.version = 0x0100;
    LoadedSoundArchive loaded(w);
    ASSERT_TRUE(loaded.Setup());
    const MemorySoundArchive& a = loaded.archive;
    EXPECT_EQ(a.GetSoundType(0), SoundArchive::SOUND_TYPE_SEQ);
    EXPECT_EQ(a.GetSoundType(1), SoundArchive::SOUND_TYPE_STRM);
    SoundArchive::SeqSoundInfo seq;
    ASSERT_TRUE(a.ReadSeqSoundInfo(0, &seq));
    EXPECT_EQ(seq.dataOffset, 0x20u);
    EXPECT_EQ(seq.allocTrack, 3u);
    EXPECT_FALSE(seq.releasePriorityFixFlag);
    SoundArchive::WaveSoundInfo wave;
    ASSERT_TRUE(a.ReadWaveSoundInfo(2, &wave));
    EXPECT_EQ(wave.subNo, 4u);
    SoundArchive::Sound3DParam param;
    ASSERT_TRUE(a.ReadSound3DParam(0, &param));
    EXPECT_EQ(param.decayRatio, 100u);
    SoundArchive::SoundInfo sound;
    ASSERT_TRUE(a.ReadSoundInfo(0, &sound));
    EXPECT_EQ(sound.panMode, 1u);
    EXPECT_EQ(a.ConvertLabelStringToSoundId("SE_JUMP_HIGH"), 2u);
}

// Big-endian fields of a built image.
void Put32(std::vector<uint8_t>& image, size_t at, uint32_t v)
{
    // The highest byte goes first: 150 is stored as 00 00 00 96.
    for (int i = 0; i < 4; ++i)
        image[at + i] = uint8_t(v >> (24 - 8 * i));
}
uint32_t Get32(const std::vector<uint8_t>& image, size_t at)
{
    // Each byte is widened before its shift; as a plain int, a first byte of 0x80 or more would
    // run into the sign bit when shifted by 24.
    return uint32_t(image[at]) << 24 | uint32_t(image[at + 1]) << 16 | uint32_t(image[at + 2]) << 8 | image[at + 3];
}

// Conversion swaps bytes in place, so doing a shared record twice would undo it: on a
// little-endian machine the user parameter 0x12345678 would read as 0x78563412. Setup has to
// notice that it has already been there.
TEST(SoundArchiveFile, ARecordThatTwoEntriesNameIsConvertedOnce)
{
    LoadedSoundArchive loaded(SampleArchive());
    // Entry 2 of the sound table names the first sound's record as well.
    const size_t body = loaded.layout.infoBlock + 8;
    // Offsets in the info block are counted from the end of its 8-byte header, so the record's
    // place in the image is made relative to that.
    const uint32_t first = uint32_t(loaded.layout.soundRecords[0] - body);
    // An entry is a reference with its type in front and the offset in the word at +4.
    Put32(loaded.image, loaded.layout.soundEntries[2] + 4, first);
    ASSERT_TRUE(loaded.Setup());
    SoundArchive::SeqSoundInfo seq;
    ASSERT_TRUE(loaded.archive.ReadSeqSoundInfo(2, &seq));
    EXPECT_EQ(seq.dataOffset, 0x20u);
    EXPECT_EQ(loaded.archive.GetSoundUserParam(2), 0x12345678u);
    EXPECT_EQ(loaded.archive.GetSoundUserParam(0), 0x12345678u);
}

// Each row spoils one place or count in an otherwise good image. Every one has to be found before
// the first byte is converted, which the comparison with the damaged copy proves.
TEST(SoundArchiveFile, AnImageWhosePlacesDoNotHoldIsRefusedUntouchedAndAnswersNone)
{
    struct Damage {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. They run before
        // Setup, hence the big-endian helpers.
        void (*apply)(std::vector<uint8_t>& image, const RsarWriter::Layout& layout);
    };
    const Damage damages[] = {
        {"sound table past the block",
            [](std::vector<uint8_t>& image, const RsarWriter::Layout& l) { Put32(image, l.infoBlock + 8 + 4, 0x100000); }},
        {"sound record past the block",
            [](std::vector<uint8_t>& image, const RsarWriter::Layout& l) {
                // The block size less the 8-byte header is the end of the body. The record starts
                // 20 bytes before it, so its beginning is inside but its end is not.
                Put32(image, l.soundEntries[1] + 4, Get32(image, l.infoBlock + 4) - 8 - 20);
            }},
        {"table count beyond the block",
            [](std::vector<uint8_t>& image, const RsarWriter::Layout& l) {
                // The count is the word right before the table's first entry.
                Put32(image, l.soundEntries[0] - 4, 0x10000000);
            }},
        {"an address in a reference",
            [](std::vector<uint8_t>& image, const RsarWriter::Layout& l) { image[l.soundEntries[0]] = 0; }},
        {"a label outside the symbol block",
            [](std::vector<uint8_t>& image, const RsarWriter::Layout& l) {
                // Label offsets start after the 8-byte block header, so an offset equal to the
                // whole block size points 8 bytes past its end.
                Put32(image, l.stringTable + 4, Get32(image, l.symbolBlock + 4));
            }},
        {"a label without its end",
            [](std::vector<uint8_t>& image, const RsarWriter::Layout& l) {
                const size_t end = l.symbolBlock + Get32(image, l.symbolBlock + 4);
                // Points the first label at the last three bytes of the block, which are then
                // filled with letters. A reader looking for the closing zero would run out of the
                // block.
                Put32(image, l.stringTable + 4, uint32_t(end - 3 - (l.symbolBlock + 8)));
                image[end - 1] = 'x';
                image[end - 2] = 'x';
                image[end - 3] = 'x';
            }},
        {"more tree nodes than the block holds",
            [](std::vector<uint8_t>& image, const RsarWriter::Layout& l) { Put32(image, l.trees[0] + 4, 5000); }},
        {"a group image past the end of the archive",
            [](std::vector<uint8_t>& image, const RsarWriter::Layout& l) {
                // The word at +16 is the group's offset in the archive. Only 16 bytes are left
                // from there, too few for the group's 168.
                Put32(image, l.groupRecords[0] + 16, uint32_t(image.size()) - 16);
            }},
        {"an item past its group",
            [](std::vector<uint8_t>& image, const RsarWriter::Layout& l) {
                Put32(image, l.groupRecords[0] + 20, 150); // the second item ends at 168
            }},
        {"a block past the image",
            [](std::vector<uint8_t>& image, const RsarWriter::Layout&) { Put32(image, 16 + 8 + 4, 0x7FFFFFFF); }},
        {"a header of two blocks", [](std::vector<uint8_t>& image, const RsarWriter::Layout&) { image[15] = 2; }},
    };
    for (const Damage& d : damages) {
        // A fresh image for each row, so that the damages don't add up.
        LoadedSoundArchive loaded(SampleArchive());
        d.apply(loaded.image, loaded.layout);
        // Copied after the damage and before Setup, as this is the state a refused image must
        // keep.
        const std::vector<uint8_t> damaged = loaded.image;
        PanicCapture capture;
        EXPECT_FALSE(loaded.Setup()) << d.what;
        EXPECT_EQ(loaded.image, damaged) << d.what;
        EXPECT_TRUE(capture.Saw("sound archive data is not available.")) << d.what;
        EXPECT_FALSE(loaded.archive.IsAvailable()) << d.what;
        EXPECT_EQ(loaded.archive.GetSoundCount(), 0u) << d.what;
        EXPECT_EQ(loaded.archive.ConvertLabelStringToSoundId("SE_JUMP"), kNone) << d.what;
        // A refused archive must not hand out addresses into an image whose offsets failed the
        // check.
        EXPECT_EQ(loaded.archive.GetFileAddress(0), nullptr) << d.what;
    }

    PanicCapture capture;
    MemorySoundArchive none;
    EXPECT_FALSE(none.Setup(nullptr, 0));
    EXPECT_TRUE(capture.Saw("MW:Pointer must not be NULL (soundArchiveData)"));
}

} // namespace
