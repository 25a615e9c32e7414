#pragma once
// An ordered list of listener records without duplicates. It does not lock: its owner holds its own lock
// around every change and notification.
#include "engine/core/Array.h"
#include "engine/input/InputListener.h"
#include "platform/win32/WinTypes.h"

class InputListenerList {
public:
    // E_INVALIDARG when an equal record is present already; otherwise appended.
    HRESULT Add(const InputListener& listener);
    // Removes the last equal record, moving the later ones down; E_INVALIDARG when there is none.
    HRESULT Remove(const InputListener& listener);

    // Calls every listener, first registered first. The list is read again at each step, so a callback
    // that adds or removes listeners on the same thread never leaves the walk on freed storage.
    template <typename... Args>
    void NotifyFirstToLast(Args... args) const
    {
        for (uint32_t i = 0; i < records.count; ++i) {
            InputListener listener = records.items[i];
            listener.Call<Args...>(args...);
        }
    }

    // Calls every listener, last registered first, with the same re-reading: a listener removed before
    // the walk reaches it is not called, one added during the walk is not called by it.
    template <typename... Args>
    void NotifyLastToFirst(Args... args) const
    {
        uint32_t i = records.count;
        while (i > 0) {
            --i;
            if (i >= records.count) {
                i = records.count;
                continue;
            }
            InputListener listener = records.items[i];
            listener.Call<Args...>(args...);
        }
    }

    uint32_t Count() const { return records.count; }
    const InputListener& operator[](uint32_t i) const { return records.items[i]; }

private:
    Array<InputListener> records;
};
