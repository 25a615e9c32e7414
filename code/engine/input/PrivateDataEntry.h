#pragma once
// One keyed piece of private data: a heap copy of bytes, or an interface holding one reference. The
// entry owns its content and gives it up when it is replaced or destroyed.
#include "engine/core/RefCounted.h"
#include "platform/d3d11/Unknown.h"

class PrivateDataEntry : public RefCounted {
public:
    explicit PrivateDataEntry(const GUID& key) : key(key) {}

    // False when the copy cannot be allocated; the entry is then empty.
    bool SetBytes(uint32_t size, const void* bytes);
    // Takes a reference on object.
    void SetInterface(IUnknown* object);

    bool isInterface = false;
    // 4 for an interface.
    uint32_t size = 0;
    // The heap copy or the interface.
    void* data = nullptr;
    GUID key;

protected:
    ~PrivateDataEntry() override { ReleaseContent(); }

private:
    void ReleaseContent();
};
