#include "platform/win32/MediaFoundation.h"

#include <atomic>

namespace {

std::atomic<ULONG> starts{0};

} // namespace

HRESULT MFStartup(ULONG, DWORD)
{
    starts.fetch_add(1);
    return S_OK;
}

HRESULT MFShutdown()
{
    // A failed exchange reloads now, so zero is tested again and the count cannot wrap below it.
    ULONG now = starts.load();
    while (now != 0 && !starts.compare_exchange_weak(now, now - 1)) {
    }
    return S_OK;
}

ULONG MediaFoundationStartCount()
{
    return starts.load();
}
