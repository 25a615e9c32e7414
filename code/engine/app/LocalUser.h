#pragma once
// The local users of the platform services: the user manager signs in one default user (id 1, "Player")
// when it is made, and that user stays signed in. Listener lists and user lists are guarded by the
// manager's critical section; listeners are called while it is held.
#include "engine/app/PlatformServices.h"
#include "engine/core/Array.h"
#include "engine/core/CriticalSection.h"

extern const TypeInfoRecord LocalUserTypeInfo;
extern const TypeInfoRecord LocalUserManagerTypeInfo;

struct LocalUserRecord {
    uint32_t userId;
    String name;
};

class LocalUser : public InputObject {
public:
    LocalUser(uint32_t userId, const String& name);

    HRESULT QueryInterface(REFIID riid, void** object) override;
    const LocalUserRecord& GetRecord() const { return record; }
    bool IsSignedIn() const { return signedIn; }
    const TypeInfoRecord* GetTypeInfo() const override { return &LocalUserTypeInfo; }

private:
    friend class LocalUserManager;

    LocalUserRecord record;
    bool signedIn = false;
};

// Called with the listener's user data and the user that signed in or out.
using LocalUserCallback = void (*)(void* userData, LocalUser* user);

class LocalUserManager : public InputObject {
public:
    // Signs in the default user.
    LocalUserManager();

    HRESULT QueryInterface(REFIID riid, void** object) override;

    // E_INVALIDARG when the same {callback, user data} pair is registered already.
    HRESULT AddSignInListener(LocalUserCallback callback, void* userData);
    // E_INVALIDARG when the pair is not registered.
    HRESULT RemoveSignInListener(LocalUserCallback callback, void* userData);
    HRESULT AddSignOutListener(LocalUserCallback callback, void* userData);
    HRESULT RemoveSignOutListener(LocalUserCallback callback, void* userData);

    // With a reference for the caller; E_FAIL when there is no current user.
    HRESULT GetCurrentUser(LocalUser** user);
    uint32_t GetSignedInUserCount();
    // With a reference for the caller; E_INVALIDARG when index is out of range.
    HRESULT GetSignedInUser(uint32_t index, LocalUser** user);
    // With a reference for the caller; E_INVALIDARG when no signed-in user has the id.
    HRESULT GetSignedInUserById(uint32_t userId, LocalUser** user);
    // The console's two user-service readiness queries; a desktop always answers true.
    bool IsReady() { return true; }
    bool IsAvailable() { return true; }
    // Per-frame update; users do not change on their own here, so there is nothing to do.
    void Update() {}

    const TypeInfoRecord* GetTypeInfo() const override { return &LocalUserManagerTypeInfo; }

    // Makes user 1 ("Player", created on first use) current and signed in, and tells the sign-in
    // listeners.
    void SignInDefaultUser();
    // Takes the user off the signed-in list and tells the sign-out listeners.
    void SignOut(LocalUser* user);

protected:
    ~LocalUserManager() override;

private:
    struct Listener {
        LocalUserCallback callback;
        void* userData;
    };

    static HRESULT AddListener(Array<Listener>& list, LocalUserCallback callback, void* userData);
    static HRESULT RemoveListener(Array<Listener>& list, LocalUserCallback callback, void* userData);

    CriticalSection lock;
    ComPtr<LocalUser> currentUser;
    Array<ComPtr<LocalUser>> knownUsers;
    Array<ComPtr<LocalUser>> signedInUsers;
    Array<Listener> signInListeners;
    Array<Listener> signOutListeners;
};
