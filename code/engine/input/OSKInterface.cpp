/*
 * Keeps two listener lists under a single lock, which is also held while listeners run, so another
 * thread's add or remove waits until a notification has finished.
 */
#include "engine/input/OSKInterface.h"

HRESULT OSKInterface::AddShowListener(const InputListener& listener)
{
    CriticalSectionLock hold(&lock);
    return shownListeners.Add(listener);
}

HRESULT OSKInterface::RemoveShowListener(const InputListener& listener)
{
    CriticalSectionLock hold(&lock);
    return shownListeners.Remove(listener);
}

HRESULT OSKInterface::AddCloseListener(const InputListener& listener)
{
    CriticalSectionLock hold(&lock);
    return closedListeners.Add(listener);
}

HRESULT OSKInterface::RemoveCloseListener(const InputListener& listener)
{
    CriticalSectionLock hold(&lock);
    return closedListeners.Remove(listener);
}

const TypeInfoRecord* OSKInterface::GetTypeInfo() const
{
    return &OSKInterfaceTypeInfo;
}

void OSKInterface::NotifyShown()
{
    CriticalSectionLock hold(&lock);
    shownListeners.NotifyFirstToLast<>();
}

void OSKInterface::NotifyClosed(int32_t result, const WideString& text)
{
    CriticalSectionLock hold(&lock);
    // Listeners get a pointer to the caller's string, so one that needs the text after returning
    // must copy it.
    closedListeners.NotifyFirstToLast<int32_t, const WideString*>(result, &text);
}
