#include <gtest/gtest.h>

#include <iterator>
#include <cstring>
#include <vector>

#include "engine/input/InputMessageRing.h"

namespace {

struct Drained {
    uint32_t type;
    std::vector<uint8_t> payload;
};

std::vector<Drained> DrainAll(InputMessageRing& ring)
{
    std::vector<Drained> out;
    InputRingRecord record;
    while (ring.Peek(&record)) {
        out.push_back({record.type, std::vector<uint8_t>(record.payload, record.payload + record.size)});
        ring.Next();
    }
    return out;
}

std::vector<uint8_t> PayloadBytes(uint32_t n, uint8_t seed)
{
    std::vector<uint8_t> bytes(n);
    for (uint32_t i = 0; i < n; ++i)
        bytes[i] = uint8_t(seed + i);
    return bytes;
}

} // namespace

TEST(InputMessageRing, RecordsTakeTheirRoundedSizeAndDrainInOrder)
{
    const struct {
        uint32_t size;
        uint32_t bytes;
    } cases[] = {{0, 8}, {1, 16}, {4, 16}, {8, 16}, {9, 24}, {12 + 40, 64}};
    InputMessageRing ring(4096);
    uint32_t expectedWrite = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(InputMessageRing::RecordBytes(c.size), c.bytes);
        std::vector<uint8_t> payload = PayloadBytes(c.size, uint8_t(c.size));
        ASSERT_TRUE(ring.Post(20 + c.size, payload.data(), c.size));
        expectedWrite += c.bytes;
        EXPECT_EQ(ring.WriteOffset(), expectedWrite);
    }
    std::vector<Drained> drained = DrainAll(ring);
    ASSERT_EQ(drained.size(), std::size(cases));
    for (size_t i = 0; i < drained.size(); ++i) {
        EXPECT_EQ(drained[i].type, 20 + cases[i].size);
        EXPECT_EQ(drained[i].payload, PayloadBytes(cases[i].size, uint8_t(cases[i].size)));
    }
    EXPECT_EQ(ring.ReadOffset(), expectedWrite);
}

TEST(InputMessageRing, ARecordThatDoesNotFitWrapsBehindAFiller)
{
    // 1024 bytes: after 15 records of 56 + 8 bytes the write offset is 960, 64 bytes before the end.
    InputMessageRing ring(1024);
    std::vector<uint8_t> filler = PayloadBytes(56, 1);
    for (int i = 0; i < 15; ++i) {
        ASSERT_TRUE(ring.Post(15, filler.data(), 56));
        DrainAll(ring);
    }
    ASSERT_EQ(ring.WriteOffset(), 960u);
    ASSERT_EQ(ring.ReadOffset(), 960u);

    // 60 bytes do not fit in the 64 left (60 + 8 > 64): a filler covers them and the record starts at 0.
    std::vector<uint8_t> big = PayloadBytes(60, 7);
    ASSERT_TRUE(ring.Post(14, big.data(), 60));
    EXPECT_EQ(ring.WriteOffset(), 72u);
    InputRingRecord record;
    ASSERT_TRUE(ring.Peek(&record));
    EXPECT_EQ(record.type, InputMessageRing::kFillerType);
    ring.Next();
    EXPECT_EQ(ring.ReadOffset(), 0u);
    std::vector<Drained> drained = DrainAll(ring);
    ASSERT_EQ(drained.size(), 1u);
    EXPECT_EQ(drained[0].type, 14u);
    EXPECT_EQ(drained[0].payload, big);

    // A record that ends fewer than 8 bytes before the end wraps the offset to 0 with no filler.
    InputMessageRing exact(1024);
    for (int i = 0; i < 15; ++i) {
        ASSERT_TRUE(exact.Post(15, filler.data(), 56));
        DrainAll(exact);
    }
    ASSERT_TRUE(exact.Post(16, big.data(), 56)); // 960 + 64 = 1024
    EXPECT_EQ(exact.WriteOffset(), 0u);
    drained = DrainAll(exact);
    ASSERT_EQ(drained.size(), 1u);
    EXPECT_EQ(drained[0].type, 16u);
    EXPECT_EQ(exact.ReadOffset(), 0u);
}

TEST(InputMessageRing, AFullRingDropsNewRecordsAndKeepsTheQueuedOnes)
{
    InputMessageRing ring(1024);
    std::vector<uint8_t> payload = PayloadBytes(56, 3);
    uint32_t posted = 0;
    while (ring.Post(15, payload.data(), 56))
        ++posted;
    // Each record takes 64 bytes and 512 stay free: 8 fit (512 used), the 9th would leave less.
    EXPECT_EQ(posted, 8u);
    EXPECT_GE(ring.Capacity() - ring.UsedBytes(), InputMessageRing::kMargin);
    EXPECT_EQ(ring.DroppedCount(), 1u);
    EXPECT_EQ(DrainAll(ring).size(), posted);
    EXPECT_TRUE(ring.Post(15, payload.data(), 56));
}

TEST(InputMessageRing, AWrappingRecordCountsTheSkippedTailAgainstTheRoom)
{
    // Reader at 1000, writer at 63,536: 62,536 bytes unread. A 2,000-byte record must wrap (2,000 bytes
    // left before the end) and would then cover offsets 0 to 2,008, over unread records from 1,000 on,
    // although the bytes in use alone (62,536 < 65,536 - 2,000 - 512) would let it in.
    InputMessageRing ring(65536);
    for (int i = 0; i < 125; ++i)
        ASSERT_TRUE(ring.Post(16, nullptr, 0));
    DrainAll(ring);
    ASSERT_EQ(ring.ReadOffset(), 1000u);
    std::vector<uint8_t> block = PayloadBytes(1016, 9);
    for (int i = 0; i < 61; ++i)
        ASSERT_TRUE(ring.Post(14, block.data(), 1016)) << i;
    std::vector<uint8_t> tail = PayloadBytes(64, 3);
    ASSERT_TRUE(ring.Post(15, tail.data(), 64));
    ASSERT_EQ(ring.WriteOffset(), 63536u);

    std::vector<uint8_t> big = PayloadBytes(2000, 11);
    EXPECT_FALSE(ring.Post(14, big.data(), 2000));
    std::vector<Drained> drained = DrainAll(ring);
    ASSERT_EQ(drained.size(), 62u);
    for (int i = 0; i < 61; ++i)
        EXPECT_EQ(drained[i].payload, block) << i;
    EXPECT_EQ(drained[61].payload, tail);
}
