#pragma once
// The GUID-keyed private data of a device or DXGI object: byte copies, or interfaces that the store
// holds a reference on. Safe to use from any thread; references are released outside the lock, so a
// released object may call back into its holder.
#include "platform/d3d11/Unknown.h"

#include <mutex>
#include <vector>

class ComPrivateData {
public:
    ComPrivateData() = default;
    ComPrivateData(const ComPrivateData&) = delete;
    ComPrivateData& operator=(const ComPrivateData&) = delete;
    ~ComPrivateData();

    // No data (or size 0) removes the entry.
    HRESULT SetData(REFGUID name, UINT size, const void* data);
    // A null interface removes the entry.
    HRESULT SetInterface(REFGUID name, const IUnknown* unknown);
    // Bytes, or for an interface entry the pointer with a reference added. With no buffer only the size
    // is reported; a buffer smaller than the entry gives DXGI_ERROR_MORE_DATA with the size needed;
    // an unknown name DXGI_ERROR_NOT_FOUND with size 0.
    HRESULT Get(REFGUID name, UINT* size, void* data);

private:
    struct Entry {
        GUID name;
        std::vector<uint8_t> bytes;
        IUnknown* unknown = nullptr;
    };
    // Puts the entry in place of any of the same name; returns the interface the old entry held.
    IUnknown* Replace(Entry entry, bool remove);

    std::mutex mutex;
    std::vector<Entry> entries;
};
