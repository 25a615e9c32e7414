#pragma once
// An on-screen text entry. The derived class shows and closes the entry; this base keeps the shown and
// closed listeners and tells them, first registered first, under its lock.
#include "engine/core/CriticalSection.h"
#include "engine/core/WideString.h"
#include "engine/input/InputInterface.h"
#include "engine/input/InputListenerList.h"

// Called with (target) once the entry is shown.
using OSKShownFunction = void (*)(void* target);
// Called with (target, result, text): result 0 accepted, 1 cancelled.
using OSKClosedFunction = void (*)(void* target, int32_t result, const WideString* text);

struct OSKRequest {
    WideString title;
    WideString prompt;
    WideString initialText;
};

class OSKInterface : public InputInterface {
public:
    enum Result : int32_t { Accepted = 0, Cancelled = 1 };

    explicit OSKInterface(InputDevice* owner) : InputInterface(owner, IID_OSKInterface) {}

    bool IsActive() override { return false; }
    void Reset() override {}
    HRESULT AddShowListener(const InputListener& listener);
    HRESULT RemoveShowListener(const InputListener& listener);
    HRESULT AddCloseListener(const InputListener& listener);
    HRESULT RemoveCloseListener(const InputListener& listener);
    virtual void Show(const OSKRequest& request) = 0;
    virtual void Close() = 0;
    const TypeInfoRecord* GetTypeInfo() const override;

    void NotifyShown();
    void NotifyClosed(int32_t result, const WideString& text);

private:
    CriticalSection lock;
    InputListenerList shownListeners;
    InputListenerList closedListeners;
};
