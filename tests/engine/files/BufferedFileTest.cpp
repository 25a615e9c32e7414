/*
 * Reads through BufferedFile over a RecordingFile that logs the size of its reads and counts its
 * seeks, so the tests see both the bytes delivered and the traffic underneath. Small reads come
 * out of a 256-byte ring, large ones bypass it, and seeks inside the buffered bytes leave the
 * inner file alone. The last test drives ByteRing directly, where the order of fills and takes
 * decides where the data wraps.
 */
#include <gtest/gtest.h>

#include <string>

#include "RecordingFile.h"
#include "engine/files/BufferedFile.h"

namespace {

// The alphabet repeats every 26 bytes, which does not divide 256, so data that is off by one whole
// ring shows up as wrong letters.
std::string Pattern(size_t n)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = char('a' + i % 26);
    return s;
}

// Members initialise in declaration order, so innerRef takes hold of the object before file is
// built on it; inner is a plain pointer for looking at the log.
struct Buffered {
    RecordingFile* inner = new RecordingFile(Pattern(1000));
    RefPtr<File> innerRef{inner};
    BufferedFile file{innerRef};
};

TEST(BufferedFile, SmallReadsAreServedFromOneRingFill)
{
    Buffered b;
    char out[256];
    EXPECT_EQ(b.file.Read(out, 100), 100u);
    EXPECT_EQ(b.inner->reads, (std::vector<uint32_t>{256}));
    EXPECT_EQ(std::string(out, 100), Pattern(100));
    EXPECT_EQ(b.file.Tell(), 100u);

    // The next 156 bytes come from memory, in pieces.
    EXPECT_EQ(b.file.Read(out, 100), 100u);
    EXPECT_EQ(b.file.Read(out + 100, 56), 56u);
    EXPECT_EQ(b.inner->reads.size(), 1u);
    EXPECT_EQ(std::string(out, 156), Pattern(256).substr(100));

    // One more byte refills.
    EXPECT_EQ(b.file.Read(out, 1), 1u);
    EXPECT_EQ(b.inner->reads, (std::vector<uint32_t>{256, 256}));
    EXPECT_EQ(out[0], Pattern(257)[256]);
}

TEST(BufferedFile, LargeReadsGoStraightToTheInnerFileThenRefill)
{
    Buffered b;
    std::string out(200, '\0');
    EXPECT_EQ(b.file.Read(out.data(), 200), 200u);
    EXPECT_EQ(b.inner->reads, (std::vector<uint32_t>{200, 256}));
    EXPECT_EQ(out, Pattern(200));
    EXPECT_EQ(b.file.Tell(), 200u);

    // Buffered bytes first, then the rest directly when it is more than half the ring...
    std::string more(500, '\0');
    // The ring holds bytes 200 to 455, so 256 bytes come from it and 244 remain; that is more than
    // 128, half the ring.
    EXPECT_EQ(b.file.Read(more.data(), 500), 500u);
    EXPECT_EQ(b.inner->reads, (std::vector<uint32_t>{200, 256, 244, 256}));
    // ...and through a refill when it is not.
    std::string last(300, '\0');
    EXPECT_EQ(b.file.Read(last.data(), 300), 300u);
    EXPECT_EQ(b.inner->reads, (std::vector<uint32_t>{200, 256, 244, 256, 256}));
    EXPECT_EQ(out + more + last, Pattern(1000));
}

TEST(BufferedFile, SeeksWithinTheRingWithoutTouchingTheInnerFile)
{
    Buffered b;
    char c;
    b.file.Read(&c, 1); // ring holds bytes 1..255
    int seeks = b.inner->seeks;
    EXPECT_EQ(b.file.Seek(0, SeekCurrent), 1u);
    EXPECT_EQ(b.file.Seek(99, SeekCurrent), 100u);
    EXPECT_EQ(b.inner->seeks, seeks);
    b.file.Read(&c, 1);
    EXPECT_EQ(c, Pattern(101)[100]);

    // Beyond the buffered bytes the seek stays relative to the logical position.
    EXPECT_EQ(b.file.Seek(500, SeekCurrent), 601u);
    b.file.Read(&c, 1);
    EXPECT_EQ(c, Pattern(602)[601]);
    EXPECT_EQ(b.file.Seek(-10, SeekCurrent), 592u);
    b.file.Read(&c, 1);
    EXPECT_EQ(c, Pattern(593)[592]);
    EXPECT_EQ(b.file.Seek(10, SeekStart), 10u);
    b.file.Read(&c, 1);
    EXPECT_EQ(c, 'k');
}

TEST(BufferedFile, EndsOnlyWhenTheRingIsEmptyAndTheInnerFileIsDone)
{
    RefPtr<File> inner(new RecordingFile(Pattern(300)));
    BufferedFile file(inner);
    std::string all;
    char chunk[7];
    // The second fill takes the last 44 bytes, so the inner file is finished while the ring still
    // has data; ending there would lose the tail.
    while (!file.IsEof()) {
        uint32_t n = file.Read(chunk, sizeof chunk);
        ASSERT_LE(n, sizeof chunk);
        all.append(chunk, n);
        ASSERT_LE(all.size(), 300u);
    }
    EXPECT_EQ(all, Pattern(300));
    EXPECT_EQ(file.Read(chunk, 7), 0u);
    file.Close();
    EXPECT_FALSE(file.IsOpen());
}

TEST(ByteRing, FillsTheFreeSpaceInTwoPiecesWhenItWraps)
{
    RecordingFile source(Pattern(600));
    ByteRing ring(256);
    uint8_t out[256];
    EXPECT_EQ(ring.Fill(source, 256), 256u); // stream bytes 0..255
    EXPECT_EQ(ring.Take(out, 100), 100u);
    EXPECT_EQ(ring.Fill(source, 50), 50u);   // 256..305 at the start of the storage
    EXPECT_EQ(ring.Take(out, 200), 200u);    // wraps: 6 bytes stay, from offset 44
    // 250 bytes are free around the 6 kept ones: 206 from offset 50 to the end of the storage,
    // then 44 from the start.
    EXPECT_EQ(ring.Fill(source, 1000), 250u);
    EXPECT_EQ(source.reads, (std::vector<uint32_t>{256, 50, 206, 44}));
    EXPECT_EQ(ring.Take(out, 256), 256u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 256), Pattern(556).substr(300));
    EXPECT_EQ(ring.Skip(10), 0u);
}

} // namespace
