#pragma once
// A counted IPv4 stream socket with the name it is known by in reports. Destroying it closes the socket.
#include <cstdint>

#include "engine/core/RefCounted.h"
#include "engine/core/String.h"
#include "platform/win32/Winsock.h"

// Address kinds of SocketAddress.
constexpr uint32_t kSocketAddressLoopback = 1;
constexpr uint32_t kSocketAddressAny = 3;

// An IPv4 address of the kind (any other kind gives the all-ones address) and port.
winsock::sockaddr_in SocketAddress(uint32_t kind, uint16_t port);

class TcpSocket : public RefCounted {
public:
    explicit TcpSocket(const String& name) : name(name) {}

    // Makes the socket; false when the host has none to give.
    bool Create();
    // Asks for the loopback fast path; errors are ignored.
    void UseLoopbackFastPath();
    // Binds to the address and keeps its port.
    bool Bind(const winsock::sockaddr_in& address);
    bool Listen();
    bool SetNonBlocking();
    // A waiting connection as a new socket with this one's port and name, or null.
    RefPtr<TcpSocket> Accept();
    // True also while a non-blocking connection is still under way.
    bool Connect(const winsock::sockaddr_in& address);
    // Bytes sent, or -1 with the error in LastError.
    int32_t Send(const void* data, uint32_t bytes);
    // Bytes received into the buffer (at most kReceiveBytes), 0 at the peer's close, or -1.
    int32_t Receive(uint8_t* buffer);
    // Readiness now, without waiting.
    bool ReadableNow() const;
    bool InErrorNow() const;
    // The calling thread's last socket error.
    static int LastError() { return winsock::WSAGetLastError(); }

    winsock::SOCKET Handle() const { return handle; }
    uint32_t Port() const { return port; }
    const String& Name() const { return name; }
    void SetName(const String& newName) { name = newName; }

    static constexpr uint32_t kReceiveBytes = 65536;
    static constexpr int kListenBacklog = 10;

private:
    ~TcpSocket() override;

    winsock::SOCKET handle = winsock::INVALID_SOCKET;
    uint32_t port = 0;
    String name;
};
