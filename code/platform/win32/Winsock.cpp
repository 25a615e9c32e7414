/*
 * Carries the Winsock-style calls out on the host's sockets. A call that takes a SOCKET turns it
 * into a file descriptor, rewrites addresses into the host's layout, makes the host call, and on
 * failure translates errno into a Winsock code. That code is kept per thread until WSAGetLastError
 * reads it. select is built on poll: the sets are flattened into one array, and the results are
 * folded back into the sets in the same order.
 */
#include "platform/win32/Winsock.h"

// Defined before the host's headers, which make some of these names macros.
uint16_t winsock::htons(uint16_t value)
{
    // The swap is unconditional, which gives network order on a little-endian host: port 8080,
    // 0x1F90, becomes 0x901F.
    return __builtin_bswap16(value);
}

ULONG winsock::htonl(ULONG value)
{
    return __builtin_bswap32(value);
}

uint16_t winsock::ntohs(uint16_t value)
{
    return __builtin_bswap16(value);
}

ULONG winsock::ntohl(ULONG value)
{
    return __builtin_bswap32(value);
}

namespace {

// These copies are taken while the names still mean the winsock constants. Below the host's
// headers a plain AF_INET may be the host's macro, so later code compares the caller's values with
// the k names.
constexpr LONG kFionbio = winsock::FIONBIO;
constexpr int kAfInet = winsock::AF_INET;
constexpr int kSockStream = winsock::SOCK_STREAM;
constexpr int kIpprotoTcp = winsock::IPPROTO_TCP;
constexpr winsock::SOCKET kInvalidSocket = winsock::INVALID_SOCKET;
constexpr int kSocketError = winsock::SOCKET_ERROR;

} // namespace

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Successful calls leave this untouched, so it means something only right after a failure on the
// same thread.
thread_local int lastError = 0;

// Takes a Winsock code, not an errno value, and returns SOCKET_ERROR so that a caller can record
// and return in one expression.
int Fail(int error)
{
    lastError = error;
    return kSocketError;
}

// Codes without a case become WSAEINVAL. EBADF is reported as WSAENOTSOCK, so a closed handle and
// a descriptor that is no socket look alike to the caller.
int WinsockError(int error)
{
    switch (error) {
    case EWOULDBLOCK:
    case EINPROGRESS:
    case EALREADY:
        return winsock::WSAEWOULDBLOCK;
    case EINTR: return winsock::WSAEINTR;
    case EBADF: return winsock::WSAENOTSOCK;
    case ENOTSOCK: return winsock::WSAENOTSOCK;
    case EFAULT: return winsock::WSAEFAULT;
    case EMFILE:
    case ENFILE: return winsock::WSAEMFILE;
    case EMSGSIZE: return winsock::WSAEMSGSIZE;
    case EOPNOTSUPP: return winsock::WSAEOPNOTSUPP;
    case EADDRINUSE: return winsock::WSAEADDRINUSE;
    case EADDRNOTAVAIL: return winsock::WSAEADDRNOTAVAIL;
    case ENETDOWN: return winsock::WSAENETDOWN;
    case ECONNABORTED: return winsock::WSAECONNABORTED;
    case ECONNRESET:
    case EPIPE: return winsock::WSAECONNRESET;
    case ENOBUFS:
    case ENOMEM: return winsock::WSAENOBUFS;
    case EISCONN: return winsock::WSAEISCONN;
    case ENOTCONN: return winsock::WSAENOTCONN;
    case ETIMEDOUT: return winsock::WSAETIMEDOUT;
    case ECONNREFUSED: return winsock::WSAECONNREFUSED;
    default: return winsock::WSAEINVAL;
    }
}

int FailFromErrno()
{
    return Fail(WinsockError(errno));
}

// A value too large for an int, INVALID_SOCKET among them, becomes -1 instead of being cut down to
// some other open descriptor; the host then refuses it with EBADF.
int Descriptor(winsock::SOCKET s)
{
    return s <= winsock::SOCKET(0x7FFFFFFF) ? int(s) : -1;
}

// The host address of a Winsock IPv4 address; false for another family or a short length.
bool HostAddress(const winsock::sockaddr* name, int length, sockaddr_in* out)
{
    if (name == nullptr || length < int(sizeof(winsock::sockaddr_in)) || name->sa_family != kAfInet)
        return false;
    const auto* in = reinterpret_cast<const winsock::sockaddr_in*>(name);
    std::memset(out, 0, sizeof(*out));
    out->sin_family = AF_INET;
    // Port and address are in network order in both layouts, so they are copied without a swap.
    out->sin_port = in->sin_port;
    out->sin_addr.s_addr = in->sin_addr.s_addr;
    return true;
}

// Does nothing when a pointer is null or the buffer is too short, so accept still succeeds without
// giving the peer's address.
void WinsockAddress(const sockaddr_in& host, winsock::sockaddr* name, int* length)
{
    if (name == nullptr || length == nullptr || *length < int(sizeof(winsock::sockaddr_in)))
        return;
    winsock::sockaddr_in out{};
    out.sin_family = kAfInet;
    out.sin_port = host.sin_port;
    out.sin_addr.s_addr = host.sin_addr.s_addr;
    std::memcpy(name, &out, sizeof(out));
    *length = int(sizeof(out));
}

bool IsNonBlocking(int fd)
{
    const int flags = fcntl(fd, F_GETFL);
    return flags != -1 && (flags & O_NONBLOCK) != 0;
}

} // namespace

winsock::SOCKET winsock::socket(int af, int type, int protocol)
{
    if (af != kAfInet || type != kSockStream || (protocol != 0 && protocol != kIpprotoTcp)) {
        lastError = WSAEOPNOTSUPP;
        return kInvalidSocket;
    }
    const int fd = ::socket(AF_INET, ::SOCK_STREAM | SOCK_CLOEXEC, ::IPPROTO_TCP);
    if (fd < 0) {
        // Only the recorded error matters here; the returned SOCKET_ERROR is dropped because this
        // call signals failure with INVALID_SOCKET.
        FailFromErrno();
        return kInvalidSocket;
    }
    return SOCKET(fd);
}

int winsock::bind(SOCKET s, const sockaddr* name, int nameLength)
{
    ::sockaddr_in host;
    if (!HostAddress(name, nameLength, &host))
        return Fail(WSAEFAULT);
    return ::bind(Descriptor(s), reinterpret_cast<const ::sockaddr*>(&host), sizeof(host)) == 0 ? 0 : FailFromErrno();
}

int winsock::listen(SOCKET s, int backlog)
{
    return ::listen(Descriptor(s), backlog) == 0 ? 0 : FailFromErrno();
}

winsock::SOCKET winsock::accept(SOCKET s, sockaddr* address, int* addressLength)
{
    ::sockaddr_in peer{};
    socklen_t length = sizeof(peer);
    const int listener = Descriptor(s);
    // Linux does not pass the listener's O_NONBLOCK on to the accepted socket, so it is requested
    // here; accept4 sets both flags as the descriptor is created.
    const int flags = SOCK_CLOEXEC | (IsNonBlocking(listener) ? SOCK_NONBLOCK : 0);
    const int fd = ::accept4(listener, reinterpret_cast<::sockaddr*>(&peer), &length, flags);
    if (fd < 0) {
        FailFromErrno();
        return kInvalidSocket;
    }
    WinsockAddress(peer, address, addressLength);
    return SOCKET(fd);
}

int winsock::connect(SOCKET s, const sockaddr* name, int nameLength)
{
    ::sockaddr_in host;
    if (!HostAddress(name, nameLength, &host))
        return Fail(WSAEFAULT);
    // On a non-blocking socket EINPROGRESS arrives as WSAEWOULDBLOCK, and the outcome then shows
    // in select's writable or failed set.
    return ::connect(Descriptor(s), reinterpret_cast<const ::sockaddr*>(&host), sizeof(host)) == 0 ? 0
                                                                                                 : FailFromErrno();
}

int winsock::send(SOCKET s, const char* buffer, int length, int flags)
{
    if (length < 0)
        return Fail(WSAEINVAL);
    // MSG_NOSIGNAL turns a broken connection into EPIPE, reported as WSAECONNRESET. The result may
    // be less than length, and the caller sends the rest.
    const ssize_t sent = ::send(Descriptor(s), buffer, size_t(length), flags | MSG_NOSIGNAL);
    return sent >= 0 ? int(sent) : FailFromErrno();
}

int winsock::recv(SOCKET s, char* buffer, int length, int flags)
{
    if (length < 0)
        return Fail(WSAEINVAL);
    const ssize_t got = ::recv(Descriptor(s), buffer, size_t(length), flags);
    return got >= 0 ? int(got) : FailFromErrno();
}

int winsock::closesocket(SOCKET s)
{
    return ::close(Descriptor(s)) == 0 ? 0 : FailFromErrno();
}

int winsock::ioctlsocket(SOCKET s, LONG command, ULONG* argument)
{
    if (command != kFionbio || argument == nullptr)
        return Fail(WSAEINVAL);
    const int fd = Descriptor(s);
    const int flags = fcntl(fd, F_GETFL);
    if (flags == -1)
        return FailFromErrno();
    // Starts from the current flags so that the descriptor's other status flags survive the
    // change.
    const int wanted = *argument != 0 ? flags | O_NONBLOCK : flags & ~O_NONBLOCK;
    return fcntl(fd, F_SETFL, wanted) == 0 ? 0 : FailFromErrno();
}

int winsock::select(int, fd_set* readable, fd_set* writable, fd_set* failed, const timeval* timeout)
{
    fd_set* sets[3] = {readable, writable, failed};
    // poll reports POLLERR and POLLNVAL whether asked for or not, so the failed set needs no
    // special interest bit.
    constexpr short kInterest[3] = {POLLIN, POLLOUT, POLLOUT};
    pollfd polled[3 * 64];
    UINT count = 0;
    for (int which = 0; which < 3; which++) {
        if (sets[which] == nullptr)
            continue;
        // Keeps count within the 192 entries of polled.
        if (sets[which]->fd_count > 64)
            return Fail(WSAEINVAL);
        for (UINT i = 0; i < sets[which]->fd_count; i++)
            polled[count++] = pollfd{Descriptor(sets[which]->fd_array[i]), kInterest[which], 0};
    }
    int waitMs = -1;
    if (timeout != nullptr) {
        if (timeout->tv_sec < 0 || timeout->tv_usec < 0)
            return Fail(WSAEINVAL);
        // Microseconds round up, so a wait of 1 us becomes 1 ms rather than an immediate return: 1
        // s and 500 us give 1000 + 1499 / 1000 = 1001 ms. The 64-bit sum cannot overflow.
        const int64_t ms = int64_t(timeout->tv_sec) * 1000 + (int64_t(timeout->tv_usec) + 999) / 1000;
        waitMs = ms > 0x7FFFFFFF ? 0x7FFFFFFF : int(ms);
    }
    if (::poll(polled, count, waitMs) < 0)
        return FailFromErrno();
    // Winsock's readiness: readable also at the peer's close or an error (the read tells which);
    // writable only without an error; failed when an error, such as a refused connect, is pending.
    int ready = 0;
    // Walks polled in step with the filling loop, so both loops must skip null sets and visit
    // entries in the same order.
    UINT at = 0;
    for (int which = 0; which < 3; which++) {
        if (sets[which] == nullptr)
            continue;
        fd_set* set = sets[which];
        UINT kept = 0;
        for (UINT i = 0; i < set->fd_count; i++, at++) {
            const short events = polled[at].revents;
            const bool error = (events & (POLLERR | POLLNVAL)) != 0;
            const bool isReady = which == 0   ? (events & (POLLIN | POLLHUP | POLLERR)) != 0
                                 : which == 1 ? (events & POLLOUT) != 0 && !error
                                              : error;
            // Compacts in place; kept never passes i. With the first and third of three sockets
            // ready, the third moves to slot 1 and the count becomes 2.
            if (isReady)
                set->fd_array[kept++] = set->fd_array[i];
        }
        set->fd_count = kept;
        ready += int(kept);
    }
    // A socket ready in two sets counts twice; after a timeout the sets are empty and this is 0.
    return ready;
}

int winsock::WSAIoctl(SOCKET s, DWORD code, void*, DWORD, void*, DWORD, DWORD* returned, void*, void*)
{
    if (code != SIO_LOOPBACK_FAST_PATH)
        return Fail(WSAEOPNOTSUPP);
    // Has no effect on the socket; the flags are read only to reject an invalid descriptor.
    if (fcntl(Descriptor(s), F_GETFL) == -1)
        return FailFromErrno();
    if (returned != nullptr)
        *returned = 0;
    return 0;
}

int winsock::getsockname(SOCKET s, sockaddr* name, int* nameLength)
{
    // Checked here because WinsockAddress would skip a short buffer without reporting it.
    if (name == nullptr || nameLength == nullptr || *nameLength < int(sizeof(winsock::sockaddr_in)))
        return Fail(WSAEFAULT);
    ::sockaddr_in host{};
    socklen_t length = sizeof(host);
    if (::getsockname(Descriptor(s), reinterpret_cast<::sockaddr*>(&host), &length) != 0)
        return FailFromErrno();
    WinsockAddress(host, name, nameLength);
    return 0;
}

int winsock::WSAGetLastError()
{
    return lastError;
}
