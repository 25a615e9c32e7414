/*
 * Replaces an entry's content with a byte copy or a referenced interface; both setters secure the
 * new content before ReleaseContent gives up the old.
 */
#include "engine/input/PrivateDataEntry.h"

#include <cstring>

#include "engine/core/Memory.h"

bool PrivateDataEntry::SetBytes(uint32_t n, const void* bytes)
{
    void* copy = AlignedAlloc(n, 4);
    // Copying before the release allows bytes to point into the entry's own old content.
    if (copy != nullptr)
        memcpy(copy, bytes, n);
    ReleaseContent();
    if (copy == nullptr)
        return false;
    isInterface = false;
    size = n;
    data = copy;
    return true;
}

void PrivateDataEntry::SetInterface(IUnknown* object)
{
    object->AddRef(); // before the old content goes, in case the old content is this same object
    ReleaseContent();
    isInterface = true;
    size = sizeof(IUnknown*);
    data = object;
}

void PrivateDataEntry::ReleaseContent()
{
    // The fields are emptied before Release, because Release may run an object's destructor.
    void* old = data;
    bool wasInterface = isInterface;
    data = nullptr;
    size = 0;
    isInterface = false;
    if (old == nullptr)
        return;
    if (wasInterface)
        static_cast<IUnknown*>(old)->Release();
    else
        AlignedFree(old);
}
