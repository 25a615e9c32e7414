#pragma once
// The Winsock calls the engine makes, over the host's BSD sockets: IPv4 stream sockets, the select
// readiness test and the last-error code. They live in namespace winsock because the host declares
// calls and macros of the same names with other types; code that includes this header must not also
// include the host's socket headers.
//
// Behaviour kept from Winsock where the host differs: a socket accepted from a non-blocking listener is
// non-blocking; a non-blocking connect still under way fails with WSAEWOULDBLOCK; a connect that failed
// is reported in the exception set of select, not as writable; a send to a closed peer fails with an
// error instead of raising a signal.
#include "platform/win32/WinTypes.h"

namespace winsock {

using SOCKET = uintptr_t;
constexpr SOCKET INVALID_SOCKET = ~SOCKET(0);
constexpr int SOCKET_ERROR = -1;

constexpr int AF_INET = 2;
constexpr int SOCK_STREAM = 1;
constexpr int IPPROTO_TCP = 6;
constexpr ULONG INADDR_ANY = 0x00000000;
constexpr ULONG INADDR_LOOPBACK = 0x7F000001;
constexpr ULONG INADDR_NONE = 0xFFFFFFFF;

constexpr LONG FIONBIO = LONG(0x8004667E);
constexpr DWORD SIO_LOOPBACK_FAST_PATH = 0x98000010;

constexpr int WSAEINTR = 10004;
constexpr int WSAEBADF = 10009;
constexpr int WSAEFAULT = 10014;
constexpr int WSAEINVAL = 10022;
constexpr int WSAEMFILE = 10024;
constexpr int WSAEWOULDBLOCK = 10035;
constexpr int WSAENOTSOCK = 10038;
constexpr int WSAEMSGSIZE = 10040;
constexpr int WSAEOPNOTSUPP = 10045;
constexpr int WSAEADDRINUSE = 10048;
constexpr int WSAEADDRNOTAVAIL = 10049;
constexpr int WSAENETDOWN = 10050;
constexpr int WSAECONNABORTED = 10053;
constexpr int WSAECONNRESET = 10054;
constexpr int WSAENOBUFS = 10055;
constexpr int WSAEISCONN = 10056;
constexpr int WSAENOTCONN = 10057;
constexpr int WSAETIMEDOUT = 10060;
constexpr int WSAECONNREFUSED = 10061;

struct in_addr {
    ULONG s_addr; // network order
};
struct sockaddr {
    uint16_t sa_family;
    char sa_data[14];
};
struct sockaddr_in {
    int16_t sin_family;
    uint16_t sin_port; // network order
    in_addr sin_addr;
    char sin_zero[8];
};
struct timeval {
    LONG tv_sec;
    LONG tv_usec;
};
// A set of up to 64 sockets, counted; select keeps in it only those that are ready.
struct fd_set {
    UINT fd_count;
    SOCKET fd_array[64];
};

SOCKET socket(int af, int type, int protocol);
int bind(SOCKET s, const sockaddr* name, int nameLength);
int listen(SOCKET s, int backlog);
SOCKET accept(SOCKET s, sockaddr* address, int* addressLength);
int connect(SOCKET s, const sockaddr* name, int nameLength);
int send(SOCKET s, const char* buffer, int length, int flags);
int recv(SOCKET s, char* buffer, int length, int flags);
int closesocket(SOCKET s);
// FIONBIO only: *argument non-zero makes the socket non-blocking.
int ioctlsocket(SOCKET s, LONG command, ULONG* argument);
// The first argument is ignored; a null timeout waits without limit.
int select(int ignored, fd_set* readable, fd_set* writable, fd_set* failed, const timeval* timeout);
// SIO_LOOPBACK_FAST_PATH only, which the host's loopback needs nothing for.
int WSAIoctl(SOCKET s, DWORD code, void* in, DWORD inBytes, void* out, DWORD outBytes, DWORD* returned,
             void* overlapped, void* completion);
int getsockname(SOCKET s, sockaddr* name, int* nameLength);
// The error of the calling thread's last failed call.
int WSAGetLastError();

uint16_t htons(uint16_t value);
ULONG htonl(ULONG value);
uint16_t ntohs(uint16_t value);
ULONG ntohl(ULONG value);

} // namespace winsock
