#include <gtest/gtest.h>

#include <string>

#include "RecordingFile.h"
#include "engine/files/MemoryStream.h"
#include "engine/files/ZlibFilterStream.h"
#include "support/Zlib.h"

namespace {

std::string Sample(size_t n)
{
    std::string s;
    uint32_t x = 12345;
    while (s.size() < n) {
        x = x * 1103515245u + 12345u;
        // Runs of text with some noise: compressible, but not trivially.
        s += (x >> 16) % 5 == 0 ? std::string(1, char(x >> 24)) : std::string("block of text ");
    }
    s.resize(n);
    return s;
}

// Reads until the end is reported, in small pieces; fails the test on an error result.
std::string ReadPieces(File& file, uint32_t piece)
{
    std::string out;
    std::string chunk(piece, '\0');
    while (!file.IsEof()) {
        uint32_t n = file.Read(chunk.data(), piece);
        if (n == kFileError32) {
            ADD_FAILURE() << "read failed";
            break;
        }
        out.append(chunk, 0, n);
    }
    return out;
}

TEST(ZlibFilterStream, DeflatesWhileWritingAndInflatesWhileReading)
{
    std::string data = Sample(20000);
    RecordingFile* sink = new RecordingFile;
    RefPtr<File> sinkRef(sink);
    {
        ZlibFilterStream writer(sinkRef, true, true, 6, 0, 15);
        EXPECT_EQ(writer.Write(data.data(), 7000), 7000u);
        EXPECT_EQ(writer.Write(data.data() + 7000, 13000), 13000u);
        EXPECT_EQ(writer.Tell(), 20000u);
        EXPECT_EQ(writer.GetLength(), 0u);
        EXPECT_TRUE(writer.Flush());
        EXPECT_EQ(writer.Write("x", 1), kFileError32) << "nothing may follow the end of the stream";
    }
    EXPECT_TRUE(sink->closed) << "closing the filter closes the file under it";
    EXPECT_LT(sink->bytes.size(), data.size());
    for (uint32_t w : sink->writes)
        EXPECT_LE(w, ZlibFilterStream::kWindowSize);

    // Our own reader and zlib agree on the bytes.
    EXPECT_EQ(ZlibUncompress(sink->bytes), data);

    ZlibFilterStream reader(RefPtr<File>(new RecordingFile(sink->bytes)), false, false, 0, data.size(), 15);
    EXPECT_EQ(reader.GetLength(), data.size());
    EXPECT_EQ(ReadPieces(reader, 333), data);
    EXPECT_EQ(reader.Tell(), data.size());
    char c;
    EXPECT_EQ(reader.Read(&c, 1), 0u);
}

TEST(ZlibFilterStream, CodesInTheOtherDirectionsToo)
{
    // Inflating while writing: compressed bytes in, plain bytes out to the inner file.
    std::string data = Sample(5000);
    RecordingFile* plain = new RecordingFile;
    RefPtr<File> plainRef(plain);
    std::string packed = ZlibCompress(data);
    {
        ZlibFilterStream writer(plainRef, true, false, 0, 0, 15);
        for (size_t i = 0; i < packed.size(); i += 100)
            EXPECT_EQ(writer.Write(packed.data() + i, uint32_t(std::min<size_t>(100, packed.size() - i))),
                      uint32_t(std::min<size_t>(100, packed.size() - i)));
        EXPECT_TRUE(writer.Flush());
    }
    EXPECT_EQ(plain->bytes, data);

    // Deflating while reading: plain bytes in from the inner file, compressed bytes out.
    ZlibFilterStream reader(RefPtr<File>(new RecordingFile(data)), false, true, 9, 0, 15);
    EXPECT_EQ(ZlibUncompress(ReadPieces(reader, 64)), data);
}

TEST(ZlibFilterStream, AReaderRefusesWritesAndNoFilterSeeks)
{
    ZlibFilterStream reader(RefPtr<File>(new RecordingFile(ZlibCompress("abc"))), false, false, 0, 3, 15);
    EXPECT_EQ(reader.Write("x", 1), kFileError32);
    EXPECT_EQ(reader.Seek(0, SeekStart), kFileError64);
    ZlibFilterStream writer(RefPtr<File>(new RecordingFile), true, true, 1, 0, 15);
    char c;
    EXPECT_EQ(writer.Read(&c, 1), kFileError32);
    EXPECT_EQ(writer.Seek(0, SeekStart), kFileError64);
}

TEST(ZlibFilterStream, DamagedOrCutDataIsAnErrorNotAShortStream)
{
    std::string data = Sample(3000);
    std::string packed = ZlibCompress(data);
    std::string flipped = packed;
    flipped[packed.size() / 2] ^= 0x55;
    std::string badChecksum = packed;
    badChecksum.back() ^= 1;
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut in the middle", packed.substr(0, packed.size() / 2)},
        {"cut before the checksum", packed.substr(0, packed.size() - 2)},
        {"damaged", flipped},
        {"wrong checksum", badChecksum},
        {"not zlib at all", std::string("plain text, no header")},
        {"empty", std::string()},
    };
    for (const Case& c : cases) {
        ZlibFilterStream reader(RefPtr<File>(new RecordingFile(c.bytes)), false, false, 0, 0, 15);
        std::string out(data.size() + 10, '\0');
        uint32_t total = 0;
        uint32_t n = 0;
        for (int i = 0; i < 100 && !reader.IsEof(); ++i) {
            n = reader.Read(out.data() + total, 100);
            if (n == kFileError32)
                break;
            total += n;
        }
        EXPECT_EQ(n, kFileError32) << c.what;
        EXPECT_TRUE(reader.IsEof()) << c.what << ": a failed stream ends";
    }

    // Written through an inflating writer, a cut stream makes the flush fail.
    RefPtr<File> sink(new RecordingFile);
    ZlibFilterStream writer(sink, true, false, 0, 0, 15);
    EXPECT_EQ(writer.Write(packed.data(), uint32_t(packed.size() / 2)), uint32_t(packed.size() / 2));
    EXPECT_FALSE(writer.Flush());
    // Damaged bytes fail the write itself and release the coder.
    ZlibFilterStream damaged(RefPtr<File>(new RecordingFile), true, false, 0, 0, 15);
    EXPECT_EQ(damaged.Write(flipped.data(), uint32_t(flipped.size())), kFileError32);
    EXPECT_EQ(damaged.state, nullptr);
    EXPECT_EQ(damaged.Write(packed.data(), 10), kFileError32);
}

TEST(ZlibFilterStream, AnInnerFileThatTakesLessMakesTheWriteFail)
{
    RecordingFile* sink = new RecordingFile;
    sink->writeLimit = 100;
    RefPtr<File> sinkRef(sink);
    // Level 0 stores: the output is as large as the input, far more than the coder keeps to itself.
    ZlibFilterStream writer(sinkRef, true, true, 0, 0, 15);
    std::string data = Sample(300000);
    EXPECT_EQ(writer.Write(data.data(), uint32_t(data.size())), kFileError32);
    EXPECT_EQ(sink->accepted, 100u);

    // The same when the refusal comes only with the end of the stream.
    RecordingFile* late = new RecordingFile;
    late->writeLimit = 5;
    RefPtr<File> lateRef(late);
    ZlibFilterStream small(lateRef, true, true, 6, 0, 15);
    EXPECT_EQ(small.Write("abc", 3), 3u);
    EXPECT_FALSE(small.Flush());
}

TEST(ZlibFilterStream, RawDeflateAndClones)
{
    std::string data = Sample(1000);
    ZlibFilterStream reader(RefPtr<File>(new RecordingFile(RawDeflate(data))), false, false, 0, 0, -15);
    EXPECT_EQ(ReadPieces(reader, 128), data);

    // A clone reads the same data from its start with the zlib format.
    ZlibFilterStream original(RefPtr<File>(new RecordingFile(ZlibCompress(data))), false, false, 0, 1000, 15);
    char first[10];
    original.Read(first, 10);
    RefPtr<File> clone = original.Clone();
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetLength(), 1000u);
    EXPECT_EQ(ReadPieces(*clone, 77), data);
}

} // namespace
