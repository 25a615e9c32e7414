#pragma once
// Media Foundation's start and end calls. Movies are decoded by our own player here, so the platform
// needs no Media Foundation: the calls keep count of starts and report success.
#include "platform/win32/WinTypes.h"

constexpr ULONG MF_VERSION = 0x00020070;
constexpr DWORD MFSTARTUP_FULL = 0;

// S_OK; each start needs its MFShutdown.
HRESULT MFStartup(ULONG version, DWORD flags);
// S_OK, ending one start; also S_OK without one (nothing is then running to end).
HRESULT MFShutdown();
// Starts not yet ended.
ULONG MediaFoundationStartCount();
