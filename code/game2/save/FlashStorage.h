#pragma once
// The console flash storage as the save system's storage requests use it: each call returns 0 when the
// request was taken (anything else refuses it, and its completion never runs) and completes through the
// completion with the result code, in the order the requests were taken. NandFlashStorage is the
// program's; tests put their own in its place.
#include <cstdint>

#include "console/nand/Nand.h"

class FlashStorage {
public:
    // The storage's own service start: takes the platform's current save state as its cache, releasing
    // the one held before.
    virtual int32_t Start() = 0;
    virtual int32_t Open(const char* path, NANDFileInfo* file, NANDAsyncCallback completion, void* context) = 0;
    virtual int32_t Read(NANDFileInfo* file, void* buffer, uint32_t size, NANDAsyncCallback completion,
                         void* context) = 0;
    virtual int32_t Write(NANDFileInfo* file, const void* data, uint32_t size, NANDAsyncCallback completion,
                          void* context) = 0;
    virtual int32_t Close(NANDFileInfo* file, NANDAsyncCallback completion, void* context) = 0;
    virtual int32_t Create(const char* path, uint16_t permissions, NANDAsyncCallback completion, void* context) = 0;
    virtual int32_t Check(uint32_t blocks, uint32_t entries, uint32_t* answer, NANDAsyncCallback completion,
                          void* context) = 0;
    virtual int32_t Move(const char* path, const char* destination, NANDAsyncCallback completion, void* context) = 0;

protected:
    ~FlashStorage() = default;
};

// The emulated flash storage of the console layer (its requests run on the resource loop).
FlashStorage& NandFlashStorage();
