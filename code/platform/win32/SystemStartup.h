#pragma once
// The process start-up calls of the platform object: console code page, COM, Winsock, and local time.
// COM has no objects here and Winsock is the host's sockets, so their start and end calls only keep
// count and report success; the local time comes from the host's time zone.
#include "platform/win32/WinTypes.h"

constexpr UINT CP_UTF8 = 65001;
BOOL SetConsoleOutputCP(UINT codePage);
UINT GetConsoleOutputCP();

constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;
constexpr DWORD COINIT_MULTITHREADED = 0x0;
// S_OK on the thread's first call, 1 (S_FALSE) on later ones; each needs its CoUninitialize.
HRESULT CoInitializeEx(void* reserved, DWORD coInit);
HRESULT CoInitialize(void* reserved);
void CoUninitialize();

struct WSADATA {
    WORD wVersion;
    WORD wHighVersion;
    char szDescription[257];
    char szSystemStatus[129];
    unsigned short iMaxSockets;
    unsigned short iMaxUdpDg;
    char* lpVendorInfo;
};
constexpr int WSAVERNOTSUPPORTED = 10092;
constexpr int WSANOTINITIALISED = 10093;
// 0, or WSAVERNOTSUPPORTED for a version below 2.2 (low byte major, high byte minor).
int WSAStartup(WORD version, WSADATA* data);
// 0, or -1 without a matching WSAStartup.
int WSACleanup();

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
void GetLocalTime(SYSTEMTIME* time);
// FALSE for a date outside 1601 to 30827 or a field out of range.
BOOL SystemTimeToFileTime(const SYSTEMTIME* time, FILETIME* fileTime);
BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* time);
