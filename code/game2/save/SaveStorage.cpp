/*
 * Passes the save sequences' storage requests to the flash backend, all through one shared file
 * handle and context. Each request returns at once and says only whether the backend took it; the
 * outcome arrives later through a completion callback. Since the file handle is shared, Open has
 * to complete before Read, Write or Close use it.
 */
#include "game2/save/SaveStorage.h"

#include "game2/save/QeSave.h"

SaveStorage& SaveStorage::Instance()
{
    static SaveStorage storage;
    return storage;
}

void SaveStorage::SetBackend(FlashStorage* storage)
{
    // Only the pointer is kept, so the backend must outlive its use; null goes back to the NAND
    // storage.
    backend = storage;
}

void SaveStorage::DefaultCompletion(int32_t result, void*)
{
    // Stores into the single instance and ignores the context argument, so it suits requests whose
    // caller gave no completion.
    Instance().defaultResult = result;
}

FlashStorage& SaveStorage::Flash()
{
    return backend != nullptr ? *backend : NandFlashStorage();
}

bool SaveStorage::Taken(int32_t result)
{
    // Kept so that the caller can look up why a request was refused after seeing false.
    issueResult = result;
    return result == 0;
}

bool SaveStorage::Open(const char* path, NANDAsyncCallback completion)
{
    FlashStorage& flash = Flash();
    return Taken(flash.Open(path, &file, completion != nullptr ? completion : DefaultCompletion, &context));
}

bool SaveStorage::Read(void* buffer, uint32_t size)
{
    FlashStorage& flash = Flash();
    return Taken(flash.Read(&file, buffer, size, OnSaveReadDone, &context));
}

bool SaveStorage::Write(const void* data, uint32_t size, NANDAsyncCallback completion)
{
    FlashStorage& flash = Flash();
    return Taken(flash.Write(&file, data, size, completion != nullptr ? completion : DefaultCompletion, &context));
}

bool SaveStorage::Close(NANDAsyncCallback completion)
{
    FlashStorage& flash = Flash();
    // Without a completion, closing reports to OnSaveCloseDone, unlike Open, Write and Move, which
    // fall back to DefaultCompletion.
    return Taken(flash.Close(&file, completion != nullptr ? completion : OnSaveCloseDone, &context));
}

bool SaveStorage::Create(const char* path)
{
    FlashStorage& flash = Flash();
    return Taken(flash.Create(path, kCreatePermissions, OnSaveCreateDone, &context));
}

bool SaveStorage::Check(uint32_t blocks, uint32_t entries)
{
    FlashStorage& flash = Flash();
    return Taken(flash.Check(blocks, entries, &spaceAnswer, OnSaveCheckDone, &context));
}

bool SaveStorage::Move(const char* path, NANDAsyncCallback completion)
{
    FlashStorage& flash = Flash();
    return Taken(flash.Move(path, "", completion != nullptr ? completion : DefaultCompletion, &context));
}

bool SaveStorage::WriteBanner(NANDAsyncCallback completion, uint32_t icons)
{
    // More icons than the image holds would send bytes from past its end.
    if (icons > kMaxBannerIcons)
        icons = kMaxBannerIcons;
    return Write(banner, SaveBannerSize(icons), completion);
}

void SaveStorage::StartService()
{
    FlashStorage& flash = Flash();
    flash.Start();
    // Clears the code left by an earlier refused request.
    issueResult = 0;
}
