/*
 * Implements the media type as a small vector of entries searched in order. Getters go through
 * Find and check the entry's kind before copying the value out; setters go through Place, which
 * finds or appends the entry, and then write both kind and value.
 */
#include <new>
#include <vector>

#include "platform/d3d11/ComObject.h"
#include "platform/win32/MediaFoundationReader.h"

namespace {

// A media type as a list of keyed values, each a 32-bit number or a GUID. Setting a key again replaces
// its value and kind.
class MediaTypeAttributes final : public ComObject<IMFMediaType> {
public:
    HRESULT GetUINT32(REFGUID key, UINT32* value) override
    {
        if (value == nullptr)
            return E_POINTER;
        const Entry* entry = Find(key);
        if (entry == nullptr)
            return MF_E_ATTRIBUTENOTFOUND;
        // A value is not converted between kinds: a key last set by SetGUID fails here and leaves
        // *value untouched.
        if (entry->isGuid)
            return MF_E_INVALIDTYPE;
        *value = entry->number;
        return S_OK;
    }
    HRESULT GetGUID(REFGUID key, GUID* value) override
    {
        if (value == nullptr)
            return E_POINTER;
        const Entry* entry = Find(key);
        if (entry == nullptr)
            return MF_E_ATTRIBUTENOTFOUND;
        if (!entry->isGuid)
            return MF_E_INVALIDTYPE;
        *value = entry->guid;
        return S_OK;
    }
    HRESULT SetUINT32(REFGUID key, UINT32 value) override
    {
        // The reference points into the vector and is good only until the next append, so it is
        // used at once.
        Entry& entry = Place(key);
        entry.isGuid = false;
        entry.number = value;
        return S_OK;
    }
    HRESULT SetGUID(REFGUID key, REFGUID value) override
    {
        Entry& entry = Place(key);
        entry.isGuid = true;
        entry.guid = value;
        return S_OK;
    }

private:
    // isGuid says which of number and guid counts; after a key changes kind, the other member
    // keeps its old content.
    struct Entry {
        GUID key;
        bool isGuid;
        UINT32 number;
        GUID guid;
    };

    Entry* Find(REFGUID key)
    {
        for (Entry& entry : entries)
            if (entry.key == key)
                return &entry;
        return nullptr;
    }
    // Searching before appending keeps one entry per key, which Find relies on when it returns the
    // first match.
    Entry& Place(REFGUID key)
    {
        if (Entry* found = Find(key))
            return *found;
        // The number 0 is a placeholder that the calling setter overwrites.
        entries.push_back(Entry{key, false, 0, GUID_NULL});
        return entries.back();
    }

    std::vector<Entry> entries;
};

} // namespace

HRESULT MFCreateMediaType(IMFMediaType** type)
{
    if (type == nullptr)
        return E_POINTER;
    *type = new (std::nothrow) MediaTypeAttributes();
    return *type != nullptr ? S_OK : E_OUTOFMEMORY;
}
