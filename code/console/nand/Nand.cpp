/*
 * Emulates the console's asynchronous storage calls on top of the save-state cache. Each public
 * operation packs its arguments into a callable record and posts it to the resource loop, where
 * the matching Run function does the work and hands the result to the callback. The return value
 * of an operation therefore says nothing about its outcome. NandInit must come first to obtain the
 * cache; without it, creating, opening, closing and moving complete with an error. An open stores
 * the stream in the caller's file info, transfers use it from there, and a close clears it and
 * flushes the cache.
 */
#include "console/nand/Nand.h"

#include "engine/app/SaveState.h"
#include "engine/app/SaveStateManager.h"
#include "engine/core/Format.h"
#include "engine/files/FileSystem.h"
#include "engine/files/ResourceLoader.h"

namespace {

// The storage's cache. Set by NandInit on the initialising thread before any operation is posted; read
// and used only on the resource loop's thread afterwards.
ComPtr<SaveState> cache;

constexpr int32_t kNoCache = -1;

void Complete(NANDAsyncCallback callback, int32_t result, void* user)
{
    // The callback is optional; without one the result is dropped.
    if (callback != nullptr)
        callback(result, user);
}

void RunCreate(const String& path, NANDAsyncCallback callback, void* user)
{
    if (!cache) {
        Complete(callback, kNoCache, user);
        return;
    }
    // Opening with true makes the file if need be. The stream is not handed to the caller, who
    // still has to open the path to read or write it.
    MemoryStream* file = cache->Open(path, true);
    file->Seek(0, SeekStart);
    file->Truncate();
    DebugLog("[NAND] CreateAsync '%s' succeeded", path.CStr());
    Complete(callback, NAND_RESULT_OK, user);
}

void RunOpen(const String& path, NANDFileInfo* info, uint8_t access, NANDAsyncCallback callback, void* user)
{
    if (!cache) {
        Complete(callback, kNoCache, user);
        return;
    }
    // Existence is tested before opening, so that a writable open of a missing path reports an
    // error instead of reaching the cache. info is left as it was on this path.
    if (!cache->Exists(path)) {
        DebugLog("[NAND] OpenAsync: %s not found!", path.CStr());
        Complete(callback, NAND_RESULT_NOEXISTS, user);
        return;
    }
    // Any access value other than NAND_ACCESS_READ asks for a writable stream. info belongs to the
    // caller and must stay alive until the callback has run.
    info->file = cache->Open(path, access != NAND_ACCESS_READ);
    DebugLog("[NAND] OpenAsync: %s succeeded!", path.CStr());
    Complete(callback, NAND_RESULT_OK, user);
}

// A read or write on a closed file info moves nothing.
void RunTransfer(NANDFileInfo* info, void* bytes, uint32_t length, bool write, NANDAsyncCallback callback, void* user)
{
    uint32_t done = 0;
    if (info->file != nullptr && length != 0) {
        done = write ? info->file->Write(bytes, length) : info->file->Read(bytes, length);
        // A failed transfer is reported as 0 bytes, the same result as for a closed file or a
        // length of 0; the callback never receives the error value itself.
        if (done == kFileError32)
            done = 0;
    }
    Complete(callback, int32_t(done), user);
}

void RunClose(NANDFileInfo* info, NANDAsyncCallback callback, void* user)
{
    // Cleared before anything can fail, so the info counts as closed even when the callback
    // reports an error.
    info->file = nullptr;
    if (!cache) {
        Complete(callback, kNoCache, user);
        return;
    }
    // Transfers do not flush, so the result of flushing earlier writes first shows up here.
    Complete(callback, cache->FlushCacheThread() ? NAND_RESULT_OK : NAND_RESULT_WRITE_FAILED, user);
}

void RunMove(const String& path, const String& directory, NANDAsyncCallback callback, void* user)
{
    if (!cache) {
        Complete(callback, kNoCache, user);
        return;
    }
    RefPtr<FileSystem> files = FileSystem::Instance();
    String target;
    // directory names the destination folder and the file keeps its own name. Without a file
    // system or host, target stays empty and the move is answered as not found.
    if (files && files->host)
        target = files->host->JoinPath(directory, files->host->GetFileName(path), false);
    if (target.IsEmpty() || !cache->Move(path, target)) {
        DebugLog("[NAND] MoveAsync: %s not found!", path.CStr());
        Complete(callback, NAND_RESULT_NOEXISTS, user);
        return;
    }
    // The move has already taken place in the cache at this point and is not undone when the flush
    // fails.
    if (!cache->FlushCacheThread()) {
        Complete(callback, NAND_RESULT_WRITE_FAILED, user);
        return;
    }
    DebugLog("[NAND] MoveAsync '%s' -> '%s' succeeded", path.CStr(), directory.CStr());
    Complete(callback, NAND_RESULT_OK, user);
}

// The records below share this pattern: the constructor stores the arguments, Invoke passes them
// on to a Run function or completes directly, and Size and Invoke both return the size of the
// whole record. As the classes are final, sizeof(*this) is the full object.
class CreateCall final : public LoopCallableBase {
public:
    CreateCall(uint32_t permissions, NANDAsyncCallback callback, void* user, const char* path)
        : permissions(permissions), callback(callback), user(user), path(path)
    {
    }
    uint32_t Size() const override { return sizeof(*this); }
    uint32_t Invoke() override
    {
        RunCreate(path, callback, user);
        return sizeof(*this);
    }

private:
    uint32_t permissions;
    NANDAsyncCallback callback;
    void* user;
    String path;
};

class OpenCall final : public LoopCallableBase {
public:
    OpenCall(NANDFileInfo* info, uint8_t access, NANDAsyncCallback callback, void* user, const char* path)
        : info(info), access(access), callback(callback), user(user), path(path)
    {
    }
    uint32_t Size() const override { return sizeof(*this); }
    uint32_t Invoke() override
    {
        RunOpen(path, info, access, callback, user);
        return sizeof(*this);
    }

private:
    NANDFileInfo* info;
    uint8_t access;
    NANDAsyncCallback callback;
    void* user;
    String path;
};

// Reads (Write false) or writes (Write true).
template <bool Write>
class TransferCall final : public LoopCallableBase {
public:
    // info and bytes are held as plain pointers, so the caller keeps both valid, and the buffer
    // undisturbed, until the callback runs.
    TransferCall(NANDFileInfo* info, void* bytes, uint32_t length, NANDAsyncCallback callback, void* user)
        : info(info), bytes(bytes), length(length), callback(callback), user(user)
    {
    }
    uint32_t Size() const override { return sizeof(*this); }
    uint32_t Invoke() override
    {
        RunTransfer(info, bytes, length, Write, callback, user);
        return sizeof(*this);
    }

private:
    NANDFileInfo* info;
    void* bytes;
    uint32_t length;
    NANDAsyncCallback callback;
    void* user;
};

class CloseCall final : public LoopCallableBase {
public:
    CloseCall(NANDFileInfo* info, NANDAsyncCallback callback, void* user) : info(info), callback(callback), user(user) {}
    uint32_t Size() const override { return sizeof(*this); }
    uint32_t Invoke() override
    {
        RunClose(info, callback, user);
        return sizeof(*this);
    }

private:
    NANDFileInfo* info;
    NANDAsyncCallback callback;
    void* user;
};

// Answers without consulting the cache, so a check succeeds even when NandInit has failed or was
// not called. The answer is always 0.
class CheckCall final : public LoopCallableBase {
public:
    CheckCall(uint32_t* answer, NANDAsyncCallback callback, void* user) : answer(answer), callback(callback), user(user) {}
    uint32_t Size() const override { return sizeof(*this); }
    uint32_t Invoke() override
    {
        // answer is written before the callback runs, so the callback can already read it.
        if (answer != nullptr)
            *answer = 0;
        Complete(callback, NAND_RESULT_OK, user);
        return sizeof(*this);
    }

private:
    uint32_t* answer;
    NANDAsyncCallback callback;
    void* user;
};

class MoveCall final : public LoopCallableBase {
public:
    MoveCall(NANDAsyncCallback callback, void* user, const char* path, const char* directory)
        : callback(callback), user(user), path(path), directory(directory)
    {
    }
    uint32_t Size() const override { return sizeof(*this); }
    uint32_t Invoke() override
    {
        RunMove(path, directory, callback, user);
        return sizeof(*this);
    }

private:
    NANDAsyncCallback callback;
    void* user;
    String path;
    String directory;
};

// Pins the record sizes for 4-byte pointers: CloseCall, for example, is a virtual table pointer
// and three pointers, 16 bytes. A new or wider field trips this check and the number must be
// updated with it.
static_assert(sizeof(CreateCall) == 28 && sizeof(OpenCall) == 32 && sizeof(TransferCall<false>) == 24 && sizeof(TransferCall<true>) == 24 &&
              sizeof(CloseCall) == 16 && sizeof(MoveCall) == 36);

// On the resource loop in post order; at once when the loop runs calls inline or there is no loop.
template <typename T, typename... Args>
int32_t Post(Args... args)
{
    ResourceLoader* loop = ResourceLoader::Instance();
    // Every record here is far below the ring's largest payload, so posting to a loop does not fail.
    if (loop == nullptr || !loop->PostCallable<T>(args...)) {
        // Here the callback runs before the public function returns, so a caller must have its
        // state ready before it starts an operation.
        T call(args...);
        call.Invoke();
    }
    return NAND_RESULT_OK;
}

} // namespace

int32_t NandInit()
{
    // The old cache is released first, so a failure in any later step leaves none behind, and
    // operations that need it answer kNoCache.
    cache.Reset();
    PlatformServices* services = PlatformServices::Instance();
    if (services == nullptr)
        return kNoCache;
    ComPtr<SaveStateManager> manager;
    if (FAILED(QueryInto(services, IID_SaveStateManager, manager)))
        return kNoCache;
    SaveState* state = nullptr;
    if (FAILED(manager->GetCurrentSaveState(&state)))
        return kNoCache;
    // Attach takes over the reference received from GetCurrentSaveState without adding another, so
    // the pointer must not be released separately.
    cache.Attach(state);
    return NAND_RESULT_OK;
}

void NandShutdown()
{
    // Files should be closed before this: a close that runs afterwards skips the flush and reports
    // kNoCache.
    cache.Reset();
}

// The unnamed third argument is accepted for the interface and has no effect.
int32_t NandCreateAsync(const char* path, uint8_t permissions, uint8_t, NANDAsyncCallback callback, void* user)
{
    DebugLog("[NAND] CreateAsync '%s'", path);
    return Post<CreateCall>(uint32_t(permissions), callback, user, path);
}

int32_t NandOpenAsync(const char* path, NANDFileInfo* info, uint8_t access, NANDAsyncCallback callback, void* user)
{
    DebugLog("[NAND] OpenAsync '%s', acc=%u", path, unsigned(access));
    return Post<OpenCall>(info, access, callback, user, path);
}

int32_t NandReadAsync(NANDFileInfo* info, void* buffer, uint32_t length, NANDAsyncCallback callback, void* user)
{
    return Post<TransferCall<false>>(info, buffer, length, callback, user);
}

int32_t NandWriteAsync(NANDFileInfo* info, const void* data, uint32_t length, NANDAsyncCallback callback, void* user)
{
    // Reads and writes share one record layout with a non-const pointer, hence the cast. With
    // Write true, RunTransfer hands the bytes to the stream's Write and not to Read.
    return Post<TransferCall<true>>(info, const_cast<void*>(data), length, callback, user);
}

int32_t NandCloseAsync(NANDFileInfo* info, NANDAsyncCallback callback, void* user)
{
    return Post<CloseCall>(info, callback, user);
}

// The two unnamed arguments do not influence the answer.
int32_t NandCheckAsync(uint32_t, uint32_t, uint32_t* answer, NANDAsyncCallback callback, void* user)
{
    return Post<CheckCall>(answer, callback, user);
}

int32_t NandMoveAsync(const char* path, const char* directory, NANDAsyncCallback callback, void* user)
{
    DebugLog("[NAND] MoveAsync '%s' -> '%s'", path, directory);
    return Post<MoveCall>(callback, user, path, directory);
}
