/*
 * Wraps one Winsock stream socket per object, from creation through bind and listen or connect to
 * sending and receiving. Failures come back as false, null or -1, and the caller reads the reason
 * from LastError on the same thread. The two readiness queries share one select call that does not
 * wait.
 */
#include "engine/app/TcpSocket.h"

#include <cstring>

namespace {

// Polls with a zero timeout. A result of 0 (nothing ready) and a failed select (-1) both count as
// not ready.
bool ReadyNow(winsock::SOCKET handle, bool error)
{
    winsock::fd_set set{};
    set.fd_count = 1;
    set.fd_array[0] = handle;
    const winsock::timeval now{0, 0};
    const int ready = error ? winsock::select(0, nullptr, nullptr, &set, &now)
                            : winsock::select(0, &set, nullptr, nullptr, &now);
    return ready > 0;
}

} // namespace

winsock::sockaddr_in SocketAddress(uint32_t kind, uint16_t port)
{
    winsock::sockaddr_in address;
    std::memset(&address, 0, sizeof(address));
    address.sin_family = winsock::AF_INET;
    // Port and host are stored in network byte order: port 8080 (0x1F90) becomes the bytes 1F 90.
    address.sin_port = winsock::htons(port);
    const ULONG host = kind == kSocketAddressLoopback ? winsock::INADDR_LOOPBACK
                       : kind == kSocketAddressAny    ? winsock::INADDR_ANY
                                                      : winsock::INADDR_NONE;
    address.sin_addr.s_addr = winsock::htonl(host);
    return address;
}

TcpSocket::~TcpSocket()
{
    if (handle != winsock::INVALID_SOCKET)
        winsock::closesocket(handle);
}

bool TcpSocket::Create()
{
    handle = winsock::socket(winsock::AF_INET, winsock::SOCK_STREAM, winsock::IPPROTO_TCP);
    return handle != winsock::INVALID_SOCKET;
}

void TcpSocket::UseLoopbackFastPath()
{
    int on = 1;
    DWORD returned = 0;
    winsock::WSAIoctl(handle, winsock::SIO_LOOPBACK_FAST_PATH, &on, sizeof(on), nullptr, 0, &returned, nullptr,
                      nullptr);
}

bool TcpSocket::Bind(const winsock::sockaddr_in& address)
{
    if (winsock::bind(handle, reinterpret_cast<const winsock::sockaddr*>(&address), sizeof(address)) != 0)
        return false;
    // Keeps the port that was asked for, turned back into host order.
    port = winsock::ntohs(address.sin_port);
    return true;
}

bool TcpSocket::Listen()
{
    return winsock::listen(handle, kListenBacklog) == 0;
}

bool TcpSocket::SetNonBlocking()
{
    ULONG on = 1;
    return winsock::ioctlsocket(handle, winsock::FIONBIO, &on) == 0;
}

RefPtr<TcpSocket> TcpSocket::Accept()
{
    const winsock::SOCKET accepted = winsock::accept(handle, nullptr, nullptr);
    if (accepted == winsock::INVALID_SOCKET)
        return {};
    RefPtr<TcpSocket> socket(new TcpSocket(name));
    // From here the new object owns the accepted handle and closes it when the last reference
    // goes.
    socket->handle = accepted;
    socket->port = port;
    return socket;
}

bool TcpSocket::Connect(const winsock::sockaddr_in& address)
{
    if (winsock::connect(handle, reinterpret_cast<const winsock::sockaddr*>(&address), sizeof(address)) == 0)
        return true;
    // A non-blocking connect normally reports WSAEWOULDBLOCK while it goes on, so true is not yet
    // a connection; a later failure shows in InErrorNow.
    return LastError() == winsock::WSAEWOULDBLOCK;
}

int32_t TcpSocket::Send(const void* data, uint32_t bytes)
{
    // A non-blocking socket may take fewer bytes than given; the caller has to send the rest.
    return winsock::send(handle, static_cast<const char*>(data), int(bytes), 0);
}

int32_t TcpSocket::Receive(uint8_t* buffer)
{
    // The buffer has no size parameter, so it must hold all kReceiveBytes.
    return winsock::recv(handle, reinterpret_cast<char*>(buffer), int(kReceiveBytes), 0);
}

bool TcpSocket::ReadableNow() const
{
    return ReadyNow(handle, false);
}

bool TcpSocket::InErrorNow() const
{
    return ReadyNow(handle, true);
}
