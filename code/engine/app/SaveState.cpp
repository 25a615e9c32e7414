/*
 * Puts one user's save folder into the virtual file system and takes it out again; Unmount drops
 * the newest mount, whichever it is, so calls must nest.
 */
#include "engine/app/SaveState.h"

#include "engine/files/FileSystem.h"

const TypeInfoRecord SaveStateTypeInfo = {"SaveState", 0};

SaveState::SaveState(uint32_t userId, const String& folder) : record{userId, folder} {}

HRESULT SaveState::QueryInterface(REFIID riid, void** object)
{
    return QueryServiceObject(this, IID_SaveState, riid, object);
}

bool SaveState::Mount(bool writable)
{
    FileSystem::MountFolder(writable, record.folder);
    return true;
}

void SaveState::Unmount()
{
    FileSystem::UnmountLast();
}
