/*
 * Implements the save system's storage interface by forwarding each request to the console layer's
 * asynchronous NAND calls. Paths, file blocks, buffers, completions and contexts pass through
 * unchanged, and the call's immediate return code goes straight back to the caller.
 */
#include "game2/save/FlashStorage.h"

namespace {

class Nand final : public FlashStorage {
public:
    int32_t Start() override { return NandInit(); }
    int32_t Open(const char* path, NANDFileInfo* file, NANDAsyncCallback completion, void* context) override
    {
        // Opened for reading and writing alike, since the interface has no access argument and
        // callers use the same open before a read or a write.
        return NandOpenAsync(path, file, NAND_ACCESS_RW, completion, context);
    }
    int32_t Read(NANDFileInfo* file, void* buffer, uint32_t size, NANDAsyncCallback completion, void* context) override
    {
        return NandReadAsync(file, buffer, size, completion, context);
    }
    int32_t Write(NANDFileInfo* file, const void* data, uint32_t size, NANDAsyncCallback completion,
                  void* context) override
    {
        return NandWriteAsync(file, data, size, completion, context);
    }
    int32_t Close(NANDFileInfo* file, NANDAsyncCallback completion, void* context) override
    {
        return NandCloseAsync(file, completion, context);
    }
    int32_t Create(const char* path, uint16_t permissions, NANDAsyncCallback completion, void* context) override
    {
        // Only the low eight bits of the permissions are passed on: 0x0134 would arrive as 0x34.
        return NandCreateAsync(path, uint8_t(permissions), 0, completion, context);
    }
    int32_t Check(uint32_t blocks, uint32_t entries, uint32_t* answer, NANDAsyncCallback completion,
                  void* context) override
    {
        return NandCheckAsync(blocks, entries, answer, completion, context);
    }
    int32_t Move(const char* path, const char* destination, NANDAsyncCallback completion, void* context) override
    {
        return NandMoveAsync(path, destination, completion, context);
    }
};

} // namespace

FlashStorage& NandFlashStorage()
{
    // Built on the first call and shared by all callers; it holds no state of its own.
    static Nand nand;
    return nand;
}
