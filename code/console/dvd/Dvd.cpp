#include "console/dvd/Dvd.h"

#include <cstring>

#include "console/dvd/DvdEntryTable.h"
#include "console/os/OsReport.h"
#include "engine/files/FileSystem.h"
#include "engine/files/ResourceLoader.h"
#include "platform/win32/Thread.h"

namespace {

// A read in the resource loop's ring: 24 bytes, posting allocates nothing.
class DvdReadCall final : public LoopCallableBase {
public:
    DvdReadCall(DvdFileInfo* info, void* buffer, int32_t length, int32_t offset, DvdCallback callback)
        : info(info), buffer(buffer), length(length), offset(offset), callback(callback)
    {
    }

    uint32_t Size() const override { return sizeof(DvdReadCall); }
    uint32_t Invoke() override
    {
        Run(info, buffer, length, offset, callback);
        return sizeof(DvdReadCall);
    }

    static void Run(DvdFileInfo* info, void* buffer, int32_t length, int32_t offset, DvdCallback callback)
    {
        int32_t count = DvdRead(info, buffer, length, offset);
        if (callback != nullptr)
            callback(count, info);
    }

private:
    DvdFileInfo* info;
    void* buffer;
    int32_t length;
    int32_t offset;
    DvdCallback callback;
};

class DvdCancelCall final : public LoopCallableBase {
public:
    DvdCancelCall(DvdFileInfo* info, DvdCallback callback) : info(info), callback(callback) {}

    uint32_t Size() const override { return sizeof(DvdCancelCall); }
    uint32_t Invoke() override
    {
        callback(kDvdResultCancelled, info);
        return sizeof(DvdCancelCall);
    }

private:
    DvdFileInfo* info;
    DvdCallback callback;
};

static_assert(sizeof(void*) != 4 || sizeof(DvdReadCall) == 24);
static_assert(sizeof(void*) != 4 || sizeof(DvdCancelCall) == 12);

// The loop that takes posted work, or null when the work must run on the calling thread.
ResourceLoader* PostingLoop()
{
    ResourceLoader* loader = ResourceLoader::Instance();
    return loader != nullptr && !loader->IsInline() ? loader : nullptr;
}

} // namespace

int32_t DVDConvertPathToEntrynum(const char* path)
{
    return DvdEntryTable::Global().Convert(path);
}

bool DvdFastOpen(int32_t entry, DvdFileInfo* info)
{
    String path;
    if (!DvdEntryTable::Global().PathOf(entry, path))
        return false;
    return DVDOpen(path.CStr(), info);
}

bool DVDOpen(const char* path, DvdFileInfo* info)
{
    if (path == nullptr || info == nullptr)
        return false;
    RefPtr<File> file = FileSystem::Open(String(path), kOpenRead);
    if (!file) {
        OsLogFormat("*** DVDOpen: %s file not found", path);
        return false;
    }
    if (info->file != nullptr)
        info->file->Release();
    memset(info->reserved0, 0, sizeof info->reserved0);
    memset(info->reserved1, 0, sizeof info->reserved1);
    info->busy.store(0);
    file->AddRef();
    info->file = file.Get();
    return true;
}

int32_t DvdRead(DvdFileInfo* info, void* buffer, int32_t length, int32_t offset)
{
    uint32_t wanted = length > 0 ? uint32_t(length) : 0;
    int32_t result = kDvdResultFailed;
    if (info->file != nullptr) {
        uint32_t count = 0;
        if (info->file->Seek(int64_t(offset), SeekStart) != kFileError64)
            count = wanted != 0 ? info->file->Read(buffer, wanted) : 0;
        if (count != kFileError32 && count <= wanted) {
            memset(static_cast<uint8_t*>(buffer) + count, 0, wanted - count);
            result = int32_t(count);
        }
    }
    if (result == kDvdResultFailed && wanted != 0)
        memset(buffer, 0, wanted);
    info->busy.store(0, std::memory_order_release);
    return result;
}

int32_t DvdReadAsync(DvdFileInfo* info, void* buffer, int32_t length, int32_t offset, DvdCallback callback)
{
    info->busy.store(1);
    ResourceLoader* loop = PostingLoop();
    if (loop == nullptr || !loop->PostCallable<DvdReadCall>(info, buffer, length, offset, callback))
        DvdReadCall::Run(info, buffer, length, offset, callback);
    return 1;
}

int32_t DvdPostCancel(DvdFileInfo* info, DvdCallback callback)
{
    if (callback == nullptr)
        return 1;
    ResourceLoader* loop = PostingLoop();
    if (loop == nullptr || !loop->PostCallable<DvdCancelCall>(info, callback))
        callback(kDvdResultCancelled, info);
    return 1;
}

int32_t DvdFileRelease(DvdFileInfo* info)
{
    while (info->busy.load(std::memory_order_acquire) == 1)
        Sleep(1);
    if (info->file != nullptr) {
        info->file->Release();
        info->file = nullptr;
    }
    return 1;
}
