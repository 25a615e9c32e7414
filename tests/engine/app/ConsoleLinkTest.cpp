// The console link against a host played by the test over the host's own sockets on the loopback
// address. Everything runs on the test thread: the link's waits between polls are counted, not slept,
// and the host acts inside them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/ConsoleLink.h"
#include "engine/app/ConsoleLoop.h"
#include "support/engine/ManualEngineClock.h"

// The host's socket headers come after the engine's socket layer, whose names they would turn into
// macros.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Port and address are stored in network byte order, so callers pass the port in host order. Port
// 0 makes bind pick a free one.
sockaddr_in Loopback(uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Asks the system for the port a socket is bound to and returns it in host order, which is how the
// choice made for Loopback(0) becomes known.
uint16_t BoundPort(int fd)
{
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// A listening socket on a loopback port the system chose.
int ListenOnFreePort()
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // The backlog lets a connection complete before anybody calls accept, so one thread can play
    // both ends in turn.
    EXPECT_EQ(listen(fd, 4), 0);
    return fd;
}

// A loopback port nobody listens on (free when asked).
uint16_t FreePort()
{
    int fd = ListenOnFreePort();
    uint16_t port = BoundPort(fd);
    close(fd);
    return port;
}

// A host connection with room for a whole message in flight: the link sends it before the test reads.
int ConnectTo(uint16_t port)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    int room = 1 << 20;
    // The buffer is set before connect because TCP settles its window scaling in the handshake.
    // The longest message here is 65535 bytes, and nobody reads while the link is sending it.
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &room, sizeof(room));
    sockaddr_in address = Loopback(port);
    EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    return fd;
}

// Blocks until n bytes have come, since one recv may return just a piece of a message. If the
// stream ends or fails first, the result is shorter than n, so callers compare sizes.
std::vector<uint8_t> ReadExactly(int fd, size_t n)
{
    std::vector<uint8_t> bytes(n);
    size_t got = 0;
    while (got < n) {
        ssize_t r = recv(fd, bytes.data() + got, n - got, 0);
        if (r <= 0)
            break;
        got += size_t(r);
    }
    // Drops the zeros the vector was filled with past the bytes that really came.
    bytes.resize(got);
    return bytes;
}

// The host side of one link: it connects to the link inside the link's first wait, then reads messages.
class ConsoleHost : public testing::Test {
protected:
    void SetUp() override
    {
        // The third argument is the port the link announces itself to. Nobody listens on this one,
        // so a test that wants to see the announcement builds its own link.
        link = new ConsoleLink(7, FreePort(), FreePort());
        // The hook runs inside Open on the same thread. A connection made here waits in the link's
        // backlog until the next poll accepts it, and the test on host keeps later waits from
        // connecting again.
        link->SetPause([this](uint32_t ms) {
            pauses++;
            EXPECT_EQ(ms, 10u);
            if (host < 0 && connectInPause)
                host = ConnectTo(link->Port());
        });
    }
    void TearDown() override
    {
        if (host >= 0)
            close(host);
    }

    // The next message: its length field, then the rest.
    std::vector<uint8_t> NextMessage()
    {
        std::vector<uint8_t> message = ReadExactly(host, 2);
        if (message.size() < 2)
            return message;
        // The length is two bytes, low byte first, and counts itself, so 2 are taken off: the
        // notice {3, 0, 5} has one byte left to read.
        std::vector<uint8_t> rest = ReadExactly(host, size_t(message[0] | message[1] << 8) - 2);
        message.insert(message.end(), rest.begin(), rest.end());
        return message;
    }

    RefPtr<ConsoleLink> link;
    // Stays -1 while no host socket is open. The pause hook and TearDown both go by this, so a
    // test that closes the socket itself must set it back.
    int host = -1;
    // Set to false, it lets Open run out of polls with no host.
    bool connectInPause = true;
    uint32_t pauses = 0;
};

TEST_F(ConsoleHost, WithoutAHostOpenGivesUpAfterAHundredPollsAndALaterPollStillAcceptsIt)
{
    connectInPause = false;
    link->Open();
    EXPECT_EQ(pauses, 100u);
    EXPECT_EQ(link->GetState(), ConsoleLink::kListening) << "no announcement taken, still listening";
    // Open has already returned here, so this connection sits in the backlog until the single Poll
    // below takes it.
    host = ConnectTo(link->Port());
    link->Poll();
    EXPECT_EQ(link->GetState(), ConsoleLink::kConnected);
    EXPECT_EQ(link->Connection()->Name(), String("Console connect"));
}

TEST_F(ConsoleHost, ListensOnLoopbackOnlyAndAnnouncesKindPortAndHostName)
{
    int announcements = ListenOnFreePort();
    // The new link is built while the fixture's one still exists, so the assertion on Instance
    // below checks that the later link has taken over.
    link = new ConsoleLink(7, FreePort(), BoundPort(announcements));
    // The fixture set its hook on the link just replaced, so this one needs its own.
    link->SetPause([this](uint32_t) {
        pauses++;
        if (host < 0)
            host = ConnectTo(link->Port());
    });
    ASSERT_EQ(ConsoleLink::Instance(), link.Get());
    link->Open();
    EXPECT_EQ(link->GetState(), ConsoleLink::kConnected);
    EXPECT_EQ(pauses, 1u) << "the poll after the first wait takes the host";

    sockaddr_in bound{};
    socklen_t length = sizeof(bound);
    ASSERT_EQ(getsockname(int(link->Listener()->Handle()), reinterpret_cast<sockaddr*>(&bound), &length), 0);
    EXPECT_EQ(ntohl(bound.sin_addr.s_addr), uint32_t(INADDR_LOOPBACK));
    EXPECT_EQ(ntohs(bound.sin_port), link->Port());

    // The link connected here while it opened, and the backlog has kept that connection and its
    // bytes until now.
    int notify = accept(announcements, nullptr, nullptr);
    ASSERT_GE(notify, 0);
    const std::string name = link->HostName().CStr();
    // The announcement is the kind 7, the port with its low byte first, two zero bytes, then the
    // host name with its terminator. Port 40000, which is 0x9C40, would give 0x40, 0x9C, 0, 0.
    std::vector<uint8_t> expected = {7, uint8_t(link->Port()), uint8_t(link->Port() >> 8), 0, 0};
    expected.insert(expected.end(), name.begin(), name.end());
    expected.push_back(0);
    EXPECT_EQ(ReadExactly(notify, expected.size()), expected);
    close(notify);
    close(announcements);
}

TEST_F(ConsoleHost, MessagesLeadWithTheirWholeLengthAndPaddingIsZero)
{
    link->Open();
    ASSERT_EQ(link->GetState(), ConsoleLink::kConnected);

    link->SendText(0x01020304, 5, 6, "abc", 3);
    // A text message has 12 bytes before its text: length, the type 1, two four-byte numbers and
    // one single byte. With three characters and a terminator that makes 16.
    EXPECT_EQ(NextMessage(), (std::vector<uint8_t>{16, 0, 1, 4, 3, 2, 1, 5, 0, 0, 0, 6, 'a', 'b', 'c', 0}));

    const uint64_t values[3] = {1, 2, 0x0102030405060708};
    link->SendValues(9, 10, 11, 3, values);
    std::vector<uint8_t> message = NextMessage();
    // The values start at offset 21, after the count at 20, and take 8 bytes each: 21 + 3 x 8 =
    // 45. The third one therefore starts at 37.
    ASSERT_EQ(message.size(), 45u);
    EXPECT_EQ(message[0], 45);
    EXPECT_EQ(message[2], 12);
    EXPECT_EQ(message[3], 9);
    EXPECT_EQ(message[20], 3) << "count";
    EXPECT_EQ(message[37], 8) << "third value, low byte first";

    link->SendNotice(5);
    // A notice is three bytes long: its code stands where the other messages carry their type.
    EXPECT_EQ(NextMessage(), (std::vector<uint8_t>{3, 0, 5}));

    // A long text first leaves its bytes in the send buffer where the wide text's padding goes.
    link->SendText(0, 0, 0, std::string(200, '\xEE').c_str(), 200);
    EXPECT_EQ(NextMessage().size(), 213u);
    link->SendWideText(1, 2, 3, 4, u"hi");
    message = NextMessage();
    // The text starts at offset 19, so two units take bytes 19 to 22 and four zero bytes follow,
    // up to 27. Leftover 0xEE bytes would show up in the comparison below.
    ASSERT_EQ(message.size(), 27u) << "2 x units + 23";
    EXPECT_EQ(message[2], 11);
    EXPECT_EQ(std::vector<uint8_t>(message.begin() + 19, message.end()),
              (std::vector<uint8_t>{'h', 0, 'i', 0, 0, 0, 0, 0}));
}

TEST_F(ConsoleHost, TextsAreCutToWhatTheLengthFieldCounts)
{
    link->Open();
    ASSERT_EQ(link->GetState(), ConsoleLink::kConnected);
    const std::string text(70000, 'x');
    link->SendText(0, 0, 0, text.c_str(), uint32_t(text.size()));
    std::vector<uint8_t> message = NextMessage();
    // Of 70000 characters, 65535 - 13 = 65522 are kept. They fill offsets 12 to 65533, and the
    // terminator takes the last byte.
    ASSERT_EQ(message.size(), 65535u);
    EXPECT_EQ(message[65533], 'x');
    EXPECT_EQ(message[65534], 0);

    const std::u16string wide(40000, u'y');
    link->SendWideText(0, 0, 0, 0, wide.c_str());
    message = NextMessage();
    // 32756 units are the most that fit, as 2 x 32756 + 23 is exactly 65535. The last unit lies
    // just before the four closing zeros, at offsets 65529 and 65530.
    ASSERT_EQ(message.size(), 2u * 32756 + 23);
    EXPECT_EQ(message[message.size() - 5], 0) << "last unit's high byte";
    EXPECT_EQ(message[message.size() - 6], 'y');

    // If a cut message had sent more or fewer bytes than its length field says, this read would
    // start in the wrong place.
    link->SendNotice(1);
    EXPECT_EQ(NextMessage(), (std::vector<uint8_t>{3, 0, 1})) << "the stream stays in step";
}

TEST_F(ConsoleHost, TheHostsCloseKeepsTheLinkButAResetClosesItForGood)
{
    link->Open();
    ASSERT_EQ(link->GetState(), ConsoleLink::kConnected);
    // Ends just the host's sending direction, so the link's next receive returns 0 while the
    // connection can still carry messages to the host.
    shutdown(host, SHUT_WR);
    link->Poll();
    EXPECT_EQ(link->GetState(), ConsoleLink::kConnected) << "a receive of 0 bytes is no error";

    // Lingering switched on with a time of 0 makes close send a reset instead of an orderly end,
    // so the link's receive fails rather than returning 0.
    linger reset{1, 0};
    setsockopt(host, SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
    close(host);
    host = -1;
    link->Poll();
    EXPECT_EQ(link->GetState(), ConsoleLink::kClosed);
    EXPECT_EQ(link->Connection(), nullptr);
    // Once closed, a send and a poll must both be harmless, and the link must not go back to
    // listening.
    link->SendNotice(1);
    link->Poll();
    EXPECT_EQ(link->GetState(), ConsoleLink::kClosed);
}

TEST_F(ConsoleHost, TheLoopOpensTheLinkAtItsStartPollsEvery30MsAndSendsPostedRecords)
{
    ManualEngineClock clock;
    connectInPause = false;
    RefPtr<ConsoleLoop> loop(new ConsoleLoop(link.Get()));
    loop->Start(false);
    // The test calls Update itself for each pass, and all of Open's hundred waits happen inside
    // this first one.
    loop->Update();
    EXPECT_EQ(pauses, 100u) << "opened on the pass";
    host = ConnectTo(link->Port());
    // The poll is due after more than 30 ms, so exactly 30 must leave the waiting host unaccepted
    // and 31 must take it.
    clock.AdvanceMilliseconds(30);
    loop->Update();
    EXPECT_EQ(link->GetState(), ConsoleLink::kListening) << "30 ms is not more than 30 ms";
    clock.AdvanceMilliseconds(1);
    loop->Update();
    ASSERT_EQ(link->GetState(), ConsoleLink::kConnected);

    const uint64_t values[2] = {0x1111, 0x2222};
    // PostText takes the single byte first, while SendText takes it third. The message expected
    // below is the same one as in the SendText test.
    loop->PostText(6, 0x01020304, 5, "abc", 3);
    loop->PostNotice(5);
    loop->PostWideText(1, 2, 3, 4, u"hi");
    loop->PostValues(9, 10, 11, 2, values);
    // The clock has not moved since the last pass, so posted records go out without waiting for
    // the next poll, all four in the order they were posted.
    loop->Update();
    EXPECT_EQ(NextMessage(), (std::vector<uint8_t>{16, 0, 1, 4, 3, 2, 1, 5, 0, 0, 0, 6, 'a', 'b', 'c', 0}));
    EXPECT_EQ(NextMessage(), (std::vector<uint8_t>{3, 0, 5}));
    std::vector<uint8_t> wide = NextMessage();
    ASSERT_EQ(wide.size(), 27u);
    EXPECT_EQ(wide[19], 'h');
    std::vector<uint8_t> set = NextMessage();
    ASSERT_EQ(set.size(), 37u);
    // With two values the second starts at 21 + 8 = 29, and 0x22 is the low byte of 0x2222.
    EXPECT_EQ(set[29], 0x22);
}

} // namespace
