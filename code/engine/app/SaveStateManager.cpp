/*
 * Keeps a list of save states, one per user id, and marks one of them as current. Init gets the
 * user from the service locator, works out the folder and has GetOrCreateSaveState find or build
 * the state; until it succeeds, GetCurrentSaveState returns E_FAIL. The lock guards both the list
 * and the current pointer.
 */
#include "engine/app/SaveStateManager.h"

#include "engine/app/Language.h"
#include "engine/app/LocalUser.h"
#include "engine/files/FileSystem.h"

const TypeInfoRecord SaveStateManagerTypeInfo = {"SaveStateManager", 0};

HRESULT SaveStateManager::QueryInterface(REFIID riid, void** object)
{
    return QueryServiceObject(this, IID_SaveStateManager, riid, object);
}

HRESULT SaveStateManager::GetCurrentSaveState(SaveState** state)
{
    if (state == nullptr)
        return E_INVALIDARG;
    CriticalSectionLock hold(&lock);
    if (!currentState)
        return E_FAIL;
    // The reference is added under the lock, so a change of the current state cannot drop the
    // object first.
    currentState->AddRef();
    *state = currentState.Get();
    return S_OK;
}

HRESULT SaveStateManager::CreateSaveState(uint32_t userId, const String& folder, SaveState** state)
{
    if (state == nullptr)
        return E_INVALIDARG;
    RefPtr<FileSystem> files = FileSystem::Instance();
    if (files && files->host && !folder.IsEmpty())
        files->host->CreateDirectories(folder);
    auto* made = new SaveState(userId, folder);
    made->AddRef();
    *state = made;
    return S_OK;
}

void SaveStateManager::Init(const String& relativeFolder)
{
    PlatformServices* services = PlatformServices::Instance();
    if (services == nullptr)
        return;
    ComPtr<LocalUserManager> users;
    if (FAILED(QueryInto(services, IID_LocalUserManager, users)))
        return;
    ComPtr<LocalUser> user;
    LocalUser* found = nullptr;
    if (SUCCEEDED(users->GetCurrentUser(&found)))
        user.Attach(found);
    if (!user)
        return;
    String folder = relativeFolder;
    RefPtr<FileSystem> files = FileSystem::Instance();
    if (files && files->host)
        folder = files->host->JoinPath(GetSavedGamesFolder(), relativeFolder, false);
    SaveState* state = GetOrCreateSaveState(user->GetRecord().userId, folder);
    CriticalSectionLock hold(&lock);
    currentState = ComPtr<SaveState>(state);
}

SaveState* SaveStateManager::GetOrCreateSaveState(uint32_t userId, const String& folder)
{
    // Held through the preload too: a second thread asking for the same user waits and then finds
    // the listed state instead of building a duplicate.
    CriticalSectionLock hold(&lock);
    // Only the id is compared; for a listed user the folder argument has no effect.
    for (const ComPtr<SaveState>& state : states) {
        if (state->GetRecord().userId == userId)
            return state.Get();
    }
    SaveState* made = nullptr;
    if (FAILED(CreateSaveState(userId, folder, &made)))
        return nullptr;
    ComPtr<SaveState> state;
    state.Attach(made);
    if (state->Mount(false)) {
        state->PreloadFolder(folder);
        state->Unmount();
    }
    states.Append(state);
    return state.Get();
}
