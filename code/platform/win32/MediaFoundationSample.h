#pragma once
// The samples the platform's source reader hands out: one buffer each, holding its own copy of the bytes.
#include "platform/win32/MediaFoundationReader.h"

// A sample of one buffer of the bytes given (its capacity and length both bytes). E_OUTOFMEMORY, *sample
// null, when it cannot be made.
HRESULT MakeCopiedSample(const BYTE* data, DWORD bytes, IMFSample** sample);
