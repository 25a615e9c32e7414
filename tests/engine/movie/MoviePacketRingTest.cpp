#include <gtest/gtest.h>

#include <vector>

#include "engine/app/ByteRingPipe.h"
#include "engine/movie/MoviePacketRing.h"

namespace {

// A packet whose bytes all hold its number, so a record read back shows whose bytes it carries.
struct NumberedPacket {
    NumberedPacket(uint32_t size, int64_t number) : bytes(size, uint8_t(number)), number(number) {}
    MoviePacket Packet() const { return {bytes.data(), uint32_t(bytes.size()), 0, 0, -1, number, 0}; }
    std::vector<uint8_t> bytes;
    int64_t number;
};

// Reads the next record, which must be the packet's, and frees it; at tells where its bytes stood.
void ExpectNext(MoviePacketRing& ring, const NumberedPacket& packet, const char* name, const uint8_t** at = nullptr)
{
    const MoviePacketRecord* record = nullptr;
    ASSERT_TRUE(ring.Peek(&record)) << name << ": packet " << packet.number;
    if (at != nullptr)
        *at = record->data;
    EXPECT_EQ(record->packetNumber, packet.number) << name;
    ASSERT_EQ(record->size, packet.bytes.size()) << name << ": packet " << packet.number;
    EXPECT_EQ(std::vector<uint8_t>(record->data, record->data + record->size), packet.bytes) << name;
    ring.Release(record);
}

} // namespace

TEST(MoviePacketRing, ARecordThatMeetsAShortTailFillsItOrLeavesAFillerInsideThePipe)
{
    // Two packets bring the writer to `tail` bytes before the pipe's end: half the pipe, then half less the
    // tail (a record is a 32-byte header and the bytes, rounded up to 16).
    constexpr uint32_t kHalf = ByteRingPipe::kBufferBytes / 2;
    constexpr uint32_t kHeader = MoviePacketRing::kHeaderBytes;
    const struct {
        const char* name;
        uint32_t tail;
        uint32_t next;       // the size of the packet that meets the tail
        bool readerHolding;  // the reader has not yet read the first two packets
        bool fitsTheTail;
    } cases[] = {
        {"16 bytes, a bare header", 16, 0, false, false},
        {"16 bytes, a packet", 16, 1000, false, false},
        {"16 bytes, the reader still at the start", 16, 1000, true, false},
        {"a header, an empty packet", 32, 0, false, true},
        {"a header, one byte more", 32, 1, false, false},
        {"a header, the reader still at the start", 32, 1000, true, false},
        {"a header and 16, a packet of 16", 48, 16, false, true},
        {"a header and 16, a packet of 17", 48, 17, false, false},
        {"a header and 16, the reader still at the start", 48, 1000, true, false},
    };
    for (const auto& c : cases) {
        MoviePacketRing ring;
        const NumberedPacket first(kHalf - kHeader, 1);
        const NumberedPacket second(kHalf - kHeader - c.tail, 2);
        const NumberedPacket meeting(c.next, 3);
        const NumberedPacket after(100, 4);
        ASSERT_TRUE(ring.TryWrite(first.Packet())) << c.name;
        ASSERT_TRUE(ring.TryWrite(second.Packet())) << c.name;
        const uint8_t* firstBytes = nullptr;
        if (c.readerHolding) {
            // The tail is covered, but the start is still the reader's: the packet stays with its writer.
            EXPECT_FALSE(ring.TryWrite(meeting.Packet())) << c.name;
        }
        ExpectNext(ring, first, c.name, &firstBytes);
        ASSERT_NE(firstBytes, nullptr) << c.name;
        ExpectNext(ring, second, c.name);
        const MoviePacketRecord* none = nullptr;
        EXPECT_FALSE(ring.Peek(&none)) << c.name << ": the reader has had all there is";

        EXPECT_TRUE(ring.TryWrite(meeting.Packet())) << c.name;
        EXPECT_TRUE(ring.TryWrite(after.Packet())) << c.name;
        const uint8_t* meetingBytes = nullptr;
        ExpectNext(ring, meeting, c.name, &meetingBytes);
        // A record that fits the tail exactly takes it; any other starts again at the pipe's beginning.
        const uint8_t* expected = c.fitsTheTail ? firstBytes + ByteRingPipe::kBufferBytes - c.tail : firstBytes;
        EXPECT_EQ(meetingBytes, expected) << c.name;
        ExpectNext(ring, after, c.name);
        EXPECT_TRUE(ring.IsEmpty()) << c.name;
    }
}
