#pragma once
// The accessibility settings the program reads and writes around its own use of the keyboard (the hot
// keys of sticky, toggle and filter keys). The desktop here has no such features, so the settings live in
// the process: a read gives what the last write put, starting with every feature available and off and
// its hot key active. Nothing outside the process changes.
#include "platform/win32/WinTypes.h"

constexpr UINT SPI_GETFILTERKEYS = 0x0032;
constexpr UINT SPI_SETFILTERKEYS = 0x0033;
constexpr UINT SPI_GETTOGGLEKEYS = 0x0034;
constexpr UINT SPI_SETTOGGLEKEYS = 0x0035;
constexpr UINT SPI_GETSTICKYKEYS = 0x003A;
constexpr UINT SPI_SETSTICKYKEYS = 0x003B;

// Flags shared by the three structures' dwFlags.
constexpr DWORD SKF_STICKYKEYSON = 0x00000001;
constexpr DWORD SKF_AVAILABLE = 0x00000002;
constexpr DWORD SKF_HOTKEYACTIVE = 0x00000004;
constexpr DWORD SKF_CONFIRMHOTKEY = 0x00000008;
constexpr DWORD TKF_TOGGLEKEYSON = 0x00000001;
constexpr DWORD TKF_AVAILABLE = 0x00000002;
constexpr DWORD TKF_HOTKEYACTIVE = 0x00000004;
constexpr DWORD TKF_CONFIRMHOTKEY = 0x00000008;
constexpr DWORD FKF_FILTERKEYSON = 0x00000001;
constexpr DWORD FKF_AVAILABLE = 0x00000002;
constexpr DWORD FKF_HOTKEYACTIVE = 0x00000004;
constexpr DWORD FKF_CONFIRMHOTKEY = 0x00000008;

struct STICKYKEYS {
    UINT cbSize;
    DWORD dwFlags;
};

struct TOGGLEKEYS {
    UINT cbSize;
    DWORD dwFlags;
};

struct FILTERKEYS {
    UINT cbSize;
    DWORD dwFlags;
    DWORD iWaitMSec;
    DWORD iDelayMSec;
    DWORD iRepeatMSec;
    DWORD iBounceMSec;
};

static_assert(sizeof(STICKYKEYS) == 8 && sizeof(TOGGLEKEYS) == 8 && sizeof(FILTERKEYS) == 24);

// The six actions above; param must point to the structure with cbSize set and uiParam be its size.
// FALSE for anything else. fWinIni is ignored.
BOOL SystemParametersInfoA(UINT action, UINT uiParam, void* param, UINT fWinIni);
