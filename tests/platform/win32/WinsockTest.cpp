// The socket layer keeps the Winsock behaviours the engine relies on where the host's sockets differ.
#include <gtest/gtest.h>

#include "platform/win32/Winsock.h"

// Inside the layer's namespace, its names win over the host's of the same spelling.
namespace winsock {
namespace {

sockaddr_in Loopback(uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

const sockaddr* AsAddress(const sockaddr_in& address)
{
    return reinterpret_cast<const sockaddr*>(&address);
}

// A listener on a loopback port the system chose; its port in *port.
SOCKET Listener(uint16_t* port)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    EXPECT_NE(s, INVALID_SOCKET);
    sockaddr_in address = Loopback(0);
    EXPECT_EQ(bind(s, AsAddress(address), sizeof(address)), 0);
    EXPECT_EQ(listen(s, 4), 0);
    int length = sizeof(address);
    EXPECT_EQ(getsockname(s, reinterpret_cast<sockaddr*>(&address), &length), 0);
    *port = ntohs(address.sin_port);
    return s;
}

int Ready(SOCKET s, int which)
{
    fd_set set{};
    set.fd_count = 1;
    set.fd_array[0] = s;
    const timeval now{0, 0};
    return select(0, which == 0 ? &set : nullptr, which == 1 ? &set : nullptr, which == 2 ? &set : nullptr, &now);
}

TEST(Winsock, NonBlockingSocketsAnswerWouldBlockAndTheirAcceptedConnectionsInheritIt)
{
    uint16_t port = 0;
    SOCKET listener = Listener(&port);
    ULONG on = 1;
    ASSERT_EQ(ioctlsocket(listener, FIONBIO, &on), 0);
    EXPECT_EQ(accept(listener, nullptr, nullptr), INVALID_SOCKET);
    EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
    EXPECT_EQ(Ready(listener, 0), 0);

    SOCKET client = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(port);
    ASSERT_EQ(connect(client, AsAddress(address), sizeof(address)), 0);
    EXPECT_EQ(Ready(listener, 0), 1) << "a waiting connection reads as readable";
    SOCKET accepted = accept(listener, nullptr, nullptr);
    ASSERT_NE(accepted, INVALID_SOCKET);
    char byte = 0;
    EXPECT_EQ(recv(accepted, &byte, 1, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
    EXPECT_EQ(WSAIoctl(accepted, SIO_LOOPBACK_FAST_PATH, nullptr, 0, nullptr, 0, nullptr, nullptr, nullptr), 0);

    // After the peer has gone, a send fails with an error rather than a signal.
    closesocket(client);
    for (int i = 0; i < 64 && send(accepted, "x", 1, 0) == 1; i++) {
    }
    EXPECT_EQ(send(accepted, "x", 1, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAECONNRESET);
    closesocket(accepted);
    closesocket(listener);
}

TEST(Winsock, ARefusedNonBlockingConnectIsReportedAsFailedNotWritable)
{
    uint16_t port = 0;
    closesocket(Listener(&port)); // nobody listens there now
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    ULONG on = 1;
    ASSERT_EQ(ioctlsocket(s, FIONBIO, &on), 0);
    sockaddr_in address = Loopback(port);
    if (connect(s, AsAddress(address), sizeof(address)) == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) {
        fd_set failed{};
        failed.fd_count = 1;
        failed.fd_array[0] = s;
        ASSERT_EQ(select(0, nullptr, nullptr, &failed, nullptr), 1);
        EXPECT_EQ(Ready(s, 1), 0);
        EXPECT_EQ(Ready(s, 2), 1);
    } else {
        EXPECT_EQ(WSAGetLastError(), WSAECONNREFUSED) << "refused at once";
    }
    closesocket(s);
}

} // namespace
} // namespace winsock
