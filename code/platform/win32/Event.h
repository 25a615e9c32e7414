#pragma once
// Win32 events over the layer's kernel objects. A manual-reset event stays signalled until reset and
// releases every waiter; an auto-reset event releases one wait and clears itself.
#include "platform/win32/WinTypes.h"

// Names are not supported: a non-null name fails with null.
HANDLE CreateEventW(SECURITY_ATTRIBUTES* attributes, BOOL manualReset, BOOL initialState, PCWSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
