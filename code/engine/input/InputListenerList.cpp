/*
 * Keeps the listener records unique on adding and in registration order on removal, by linear
 * search.
 */
#include "engine/input/InputListenerList.h"

#include <cstring>

HRESULT InputListenerList::Add(const InputListener& listener)
{
    for (const InputListener& present : records) {
        if (present == listener)
            return E_INVALIDARG;
    }
    records.Append(listener);
    return S_OK;
}

HRESULT InputListenerList::Remove(const InputListener& listener)
{
    for (uint32_t i = records.count; i-- > 0;) {
        if (records.items[i] == listener) {
            // Removing index 1 of 4 moves 4 - 1 - 1 = 2 records down; for the last record the size
            // is 0.
            memmove(static_cast<void*>(records.items + i), records.items + i + 1,
                    (records.count - i - 1) * sizeof(InputListener));
            --records.count;
            return S_OK;
        }
    }
    return E_INVALIDARG;
}
