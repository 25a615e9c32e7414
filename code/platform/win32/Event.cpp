#include "platform/win32/Event.h"

#include <new>

#include "platform/win32/Waitable.h"

namespace {

class EventObject : public win32::Waitable {
public:
    EventObject(bool manualReset, bool signalled)
        : Waitable(Kind::Event), manualReset(manualReset), signalled(signalled)
    {
    }

    bool IsSignalled() const override { return signalled; }
    void Take() override
    {
        if (!manualReset)
            signalled = false;
    }

    const bool manualReset;
    bool signalled;
};

EventObject* EventFromHandleLocked(HANDLE handle)
{
    win32::Waitable* object = win32::WaitableFromHandleLocked(handle);
    return object && object->kind == win32::Waitable::Kind::Event ? static_cast<EventObject*>(object)
                                                                      : nullptr;
}

} // namespace

HANDLE CreateEventW(SECURITY_ATTRIBUTES*, BOOL manualReset, BOOL initialState, PCWSTR name)
{
    if (name != nullptr)
        return nullptr;
    auto* event = new (std::nothrow) EventObject(manualReset != FALSE, initialState != FALSE);
    return event ? win32::OpenWaitableHandle(event) : nullptr;
}

BOOL SetEvent(HANDLE handle)
{
    win32::DispatcherGuard guard;
    EventObject* event = EventFromHandleLocked(handle);
    if (event == nullptr)
        return FALSE;
    event->signalled = true;
    event->WakeWaiters();
    return TRUE;
}

BOOL ResetEvent(HANDLE handle)
{
    win32::DispatcherGuard guard;
    EventObject* event = EventFromHandleLocked(handle);
    if (event == nullptr)
        return FALSE;
    event->signalled = false;
    return TRUE;
}
