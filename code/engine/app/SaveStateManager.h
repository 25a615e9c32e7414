#pragma once
// Hands out the save state of each user. At its start it makes the save state of the current user (its
// folder made on the host, its files preloaded) and keeps it as the current save state.
#include "engine/app/SaveState.h"
#include "engine/core/CriticalSection.h"

extern const TypeInfoRecord SaveStateManagerTypeInfo;

class SaveStateManager : public InputObject {
public:
    SaveStateManager() = default;

    HRESULT QueryInterface(REFIID riid, void** object) override;
    // With a reference for the caller; E_FAIL when there is none.
    HRESULT GetCurrentSaveState(SaveState** state);
    const TypeInfoRecord* GetTypeInfo() const override { return &SaveStateManagerTypeInfo; }
    // A new save state of {userId, folder} with a reference for the caller; its folder and the folder's
    // parents are made on the host.
    HRESULT CreateSaveState(uint32_t userId, const String& folder, SaveState** state);

    // Asks the locator's user manager for the current user; when there is one, its save state over the
    // Saved Games folder joined with relativeFolder becomes the current save state.
    void Init(const String& relativeFolder);
    // The listed save state of userId, or a new one over folder (preloaded and listed). The list keeps
    // the reference; null only when the save state cannot be made.
    SaveState* GetOrCreateSaveState(uint32_t userId, const String& folder);

protected:
    ~SaveStateManager() override = default;

private:
    CriticalSection lock;
    ComPtr<SaveState> currentState;
    Array<ComPtr<SaveState>> states;
};
