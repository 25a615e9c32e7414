/*
 * Round-trips byte vectors through DeltaCodec: Create turns an old and a new file into a delta,
 * and Apply rebuilds the new file from the old one and that delta. The helpers wrap the vectors in
 * memory streams, and Commands decodes a delta independently of the codec, so the tests can check
 * which encodings were chosen as well as the result. Other tests pin the header, the choice of the
 * separator byte, and the refusal of damaged or mismatched input.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/files/DeltaCodec.h"
#include "engine/files/MemoryStream.h"
#include "support/ByteImage.h"

namespace {

RefPtr<MemoryStream> StreamOf(const Bytes& bytes)
{
    RefPtr<MemoryStream> stream(new MemoryStream(uint32_t(bytes.size()) + 1));
    stream->Write(bytes.data(), uint32_t(bytes.size()));
    // Writing leaves the position at the end, so the stream is rewound before the codec reads it.
    stream->Seek(0, SeekStart);
    return stream;
}

Bytes BytesOf(const MemoryStream& stream)
{
    return Bytes(stream.buffer, stream.buffer + stream.length);
}

Bytes MakeDelta(const Bytes& oldBytes, const Bytes& newBytes, uint32_t options = 0)
{
    RefPtr<MemoryStream> oldStream = StreamOf(oldBytes);
    RefPtr<MemoryStream> newStream = StreamOf(newBytes);
    RefPtr<MemoryStream> delta(new MemoryStream(uint32_t(64)));
    DeltaCodec codec;
    codec.options = options;
    codec.Create(*oldStream, *newStream, *delta);
    return BytesOf(*delta);
}

// The output is copied out whether or not Apply succeeds, since the failure tests look at what was
// written. The temporary streams last until the call returns.
bool ApplyDelta(const Bytes& oldBytes, const Bytes& delta, Bytes& rebuilt)
{
    RefPtr<MemoryStream> output(new MemoryStream(uint32_t(64)));
    DeltaCodec codec;
    bool ok = codec.Apply(RefPtr<File>(StreamOf(oldBytes).Get()), RefPtr<File>(output.Get()),
        RefPtr<File>(StreamOf(delta).Get()));
    rebuilt = BytesOf(*output);
    return ok;
}

struct Command {
    uint32_t operation;
    uint32_t length;
    uint32_t offset; // copies
};

// The delta's commands, read as the format has them; fails the test on a malformed list.
std::vector<Command> Commands(const Bytes& delta)
{
    std::vector<Command> out;
    size_t at = DeltaCodec::kHeaderSize;
    while (at < delta.size()) {
        // The low four bits are the operation and the high four begin the length. Operations 0 to
        // 2 are literals; 3 to 5, 6 to 8 and 9 to 11 are copies with offsets of two, three and
        // four bytes.
        const uint32_t op = delta[at] & 15, n = delta[at] >> 4;
        ++at;
        if (op == 15)
            break;
        // ASSERT_LT would not compile here, because it returns without a value.
        EXPECT_LT(op, 12u);
        const uint32_t form = op % 3;
        // The three forms continue each other without overlap: 1 to 16, 17 to 4112 (4095 + 17) and
        // 4113 to 1052688 (1048575 + 4113). For example, bytes 0x07 0x16 start a copy of 22 + 17 =
        // 39 bytes.
        uint32_t length = form == 0 ? n + 1 : form == 1 ? (n << 8 | delta[at]) + 17 : (n << 16 | delta[at] << 8 | delta[at + 1]) + 4113;
        at += form;
        uint32_t offset = 0;
        if (op >= 3) {
            const uint32_t width = (op - 3) / 3 + 2;
            for (uint32_t i = 0; i < width; ++i)
                offset = offset << 8 | delta[at++];
        } else {
            at += length;
        }
        out.push_back({op, length, offset});
    }
    return out;
}

Bytes DeltaText(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// Text-like data of lines, so that the separator choice finds line ends.
Bytes Lines(uint32_t count, uint32_t seed)
{
    std::string text;
    uint32_t state = seed;
    for (uint32_t i = 0; i < count; ++i) {
        // Unsigned arithmetic wraps, so a seed gives the same text on every run and platform.
        state = state * 214013u + 2531011u;
        text += "line " + std::to_string(i) + " value " + std::to_string((state >> 16) & 0x7FFF) + " of the file\n";
    }
    return DeltaText(text);
}

} // namespace

TEST(DeltaCodec, IdenticalFilesGiveOnlyCopiesAndRoundTrip)
{
    for (const Bytes& file : {DeltaText("twelve bytes"), Lines(200, 1)}) {
        const Bytes delta = MakeDelta(file, file);
        for (const Command& c : Commands(delta))
            EXPECT_GE(c.operation, 3u) << "no literal";
        Bytes rebuilt;
        EXPECT_TRUE(ApplyDelta(file, delta, rebuilt));
        EXPECT_EQ(rebuilt, file);
    }
}

TEST(DeltaCodec, EditedFilesRebuildExactly)
{
    const Bytes oldFile = Lines(400, 2);
    Bytes edited = oldFile;
    // Each edit works on the result of the one before, so offsets 3000 and 6000 count in the data
    // as already changed, not in the old file.
    edited.erase(edited.begin() + 1000, edited.begin() + 1500);            // a cut
    edited.insert(edited.begin() + 3000, 300, uint8_t('#'));               // a run
    const Bytes fresh = DeltaText("brand new text that the old file never had");
    edited.insert(edited.begin() + 6000, fresh.begin(), fresh.end());      // new bytes
    edited.insert(edited.end(), oldFile.begin(), oldFile.begin() + 2000);  // a repeat of the start
    for (uint32_t options : {0u, DeltaCodec::kNoLineBreakSeparator}) {
        const Bytes delta = MakeDelta(oldFile, edited, options);
        EXPECT_LT(delta.size(), edited.size() / 4) << "the old text is copied, not repeated";
        Bytes rebuilt;
        EXPECT_TRUE(ApplyDelta(oldFile, delta, rebuilt));
        EXPECT_EQ(rebuilt, edited);
    }
    // Against an empty old file, everything is literal.
    Bytes rebuilt;
    EXPECT_TRUE(ApplyDelta({}, MakeDelta({}, edited), rebuilt));
    EXPECT_EQ(rebuilt, edited);
}

TEST(DeltaCodec, EmptyNewFileIsTheHeaderAndTwoEndBytes)
{
    const Bytes oldFile = DeltaText("old contents");
    const Bytes delta = MakeDelta(oldFile, {});
    ASSERT_EQ(delta.size(), DeltaCodec::kHeaderSize + 2);
    EXPECT_EQ(std::string(delta.begin(), delta.begin() + 17), "MDOSbinaDelta0001");
    // After 17 magic bytes come four big-endian words. The first two are the length of the old
    // file, 12, and the plain sum of its bytes; the other two are zero for an empty new file.
    const Bytes words(delta.begin() + 17, delta.begin() + 33);
    uint32_t sum = 0;
    for (uint8_t b : oldFile)
        sum += b;
    EXPECT_EQ(words, (Bytes{0, 0, 0, 12, uint8_t(sum >> 24), uint8_t(sum >> 16), uint8_t(sum >> 8), uint8_t(sum), 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(delta[33], 0x0F);
    EXPECT_EQ(delta[34], 0x0F);
    Bytes rebuilt;
    EXPECT_TRUE(ApplyDelta(oldFile, delta, rebuilt));
    EXPECT_TRUE(rebuilt.empty());
    EXPECT_FALSE(ApplyDelta(DeltaText("other contents"), delta, rebuilt)) << "the old file's length differs";
}

TEST(DeltaCodec, ChangedOldFileStillWritesButFails)
{
    const Bytes oldFile = Lines(50, 3);
    Bytes newFile = oldFile;
    newFile.insert(newFile.begin() + 100, 5, uint8_t('x'));
    const Bytes delta = MakeDelta(oldFile, newFile);
    Bytes changed = oldFile;
    // The length still matches, so Apply gets past that check and writes the full output; the
    // flipped bit changes the byte sum by one, and the result is false.
    changed[10] ^= 1;
    Bytes rebuilt;
    EXPECT_FALSE(ApplyDelta(changed, delta, rebuilt));
    EXPECT_EQ(rebuilt.size(), newFile.size());
}

TEST(DeltaCodec, LiteralsAndCopiesTakeTheShortestForms)
{
    // The lengths sit on both sides of each form's limit; 1052689 is one byte more than a single
    // literal can hold, so a second one of length 1 follows.
    struct LiteralCase {
        uint32_t length;
        std::vector<uint32_t> operations;
    };
    // A new file of distinct bytes against an empty old one is one literal (or more past the largest).
    for (const LiteralCase& c : {LiteralCase{16, {0}}, LiteralCase{17, {1}}, LiteralCase{4112, {1}},
             LiteralCase{4113, {2}}, LiteralCase{1052688, {2}}, LiteralCase{1052689, {2, 0}}}) {
        Bytes file(c.length);
        // Multiplying by 7 alone would repeat every 256 bytes; adding i / 251 makes bytes that far
        // apart differ.
        for (uint32_t i = 0; i < c.length; ++i)
            file[i] = uint8_t(i * 7 + i / 251);
        const Bytes delta = MakeDelta({}, file);
        std::vector<uint32_t> operations;
        for (const Command& command : Commands(delta))
            operations.push_back(command.operation);
        EXPECT_EQ(operations, c.operations) << c.length;
        Bytes rebuilt;
        EXPECT_TRUE(ApplyDelta({}, delta, rebuilt));
        EXPECT_EQ(rebuilt, file);
    }

    // Copies: a block of text far into the old file is copied with a 3-byte offset past 0xFFFF and a
    // 4-byte offset past 0xFFFFFF.
    for (uint32_t offset : {0x10000u, 0x1000000u}) {
        // Filler without the separator 0, so that the marker starts the only other segment.
        Bytes oldFile(offset + 64, 0xAA);
        oldFile[offset - 1] = 0;
        const Bytes marker = DeltaText("a marker line that the new file copies\n");
        std::copy(marker.begin(), marker.end(), oldFile.begin() + offset);
        const std::vector<Command> commands = Commands(MakeDelta(oldFile, marker));
        ASSERT_EQ(commands.size(), 1u);
        // The marker has 39 bytes, which needs the middle length form: 7 is that form with a
        // three-byte offset, 10 with a four-byte one.
        EXPECT_EQ(commands[0].operation, offset == 0x10000u ? 7u : 10u) << offset;
        EXPECT_EQ(commands[0].offset, offset);
        EXPECT_EQ(commands[0].length, marker.size());
    }
}

TEST(DeltaCodec, SmallFilesUseSeparatorZero)
{
    Bytes small = Lines(2, 4); // about 60 bytes
    ASSERT_LE(small.size(), 80u);
    EXPECT_EQ(DeltaCodec::ChooseSeparator(small.data(), uint32_t(small.size()), 0), 0);
    // Lines of 40 bytes of random letters: the line end is the byte whose gaps vary least, unless the
    // option keeps line ends out.
    Bytes text;
    uint32_t state = 5;
    // Only the line end recurs at a constant distance, 40 bytes; the letters fall irregularly.
    for (int i = 0; i < 1600; ++i) {
        state = state * 214013u + 2531011u;
        text.push_back(i % 40 == 39 ? uint8_t('\n') : uint8_t('a' + (state >> 16) % 26));
    }
    EXPECT_EQ(DeltaCodec::ChooseSeparator(text.data(), uint32_t(text.size()), 0), '\n');
    EXPECT_NE(DeltaCodec::ChooseSeparator(text.data(), uint32_t(text.size()), DeltaCodec::kNoLineBreakSeparator), '\n');
}

TEST(DeltaCodec, BadDeltasAreRefused)
{
    const Bytes oldFile = DeltaText("0123456789abcdef");
    Bytes delta = MakeDelta(oldFile, oldFile);
    Bytes rebuilt;
    Bytes prefix = delta;
    std::memcpy(prefix.data(), "XXXXXXXX", 8);
    EXPECT_TRUE(ApplyDelta(oldFile, prefix, rebuilt)) << "the first eight magic bytes are not compared";
    Bytes magic = delta;
    magic[16] = '2';
    EXPECT_FALSE(ApplyDelta(oldFile, magic, rebuilt));
    Bytes invalid = delta;
    // Operation 12 is neither a literal, a copy nor the end mark 15.
    invalid[DeltaCodec::kHeaderSize] = 0x0C;
    EXPECT_FALSE(ApplyDelta(oldFile, invalid, rebuilt));
    Bytes cut(delta.begin(), delta.begin() + DeltaCodec::kHeaderSize + 1);
    EXPECT_FALSE(ApplyDelta(oldFile, cut, rebuilt));
    // A copy from past the old file's end copies nothing.
    Bytes far(delta.begin(), delta.begin() + DeltaCodec::kHeaderSize);
    // 0xF9 is operation 9 with length 15 + 1 = 16 and a four-byte offset, here 0x7FFFFFFF, far
    // beyond the 16-byte old file; 0x0F ends the list.
    for (uint8_t b : {uint8_t(0xF9), uint8_t(0x7F), uint8_t(0xFF), uint8_t(0xFF), uint8_t(0xFF), uint8_t(0x0F)})
        far.push_back(b);
    EXPECT_FALSE(ApplyDelta(oldFile, far, rebuilt));
    EXPECT_TRUE(rebuilt.empty());
}
