#pragma once
// The platform tear-down's end of movie decoding: the object that used Media Foundation goes first, then
// Media Foundation itself.
#include "platform/win32/MediaFoundation.h"

template <typename T>
void ShutdownMediaFoundation(T* object)
{
    delete object;
    MFShutdown();
}
