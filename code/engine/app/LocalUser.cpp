/*
 * Keeps the platform services' users: one list of those created so far, one of those signed in,
 * and the current user. The constructor signs in the default user, so a new manager has a current
 * user before a listener can be registered. Registration, lookup, sign-in and sign-out each take
 * the manager's lock and work on this shared state under it. The static list helpers take no lock
 * themselves and rely on their callers for it.
 */
#include "engine/app/LocalUser.h"

#include "engine/core/Format.h"

const TypeInfoRecord LocalUserTypeInfo = {"LocalUser", 0};
const TypeInfoRecord LocalUserManagerTypeInfo = {"LocalUserManager", 0};

namespace {

constexpr uint32_t kDefaultUserId = 1;

// Callers hold the manager's lock and have checked out. The added reference belongs to whoever
// asked, who must release it.
HRESULT GiveUser(LocalUser* user, LocalUser** out)
{
    user->AddRef();
    *out = user;
    return S_OK;
}

} // namespace

LocalUser::LocalUser(uint32_t userId, const String& name) : record{userId, name} {}

HRESULT LocalUser::QueryInterface(REFIID riid, void** object)
{
    return QueryServiceObject(this, IID_LocalUser, riid, object);
}

LocalUserManager::LocalUserManager()
{
    SignInDefaultUser();
}

LocalUserManager::~LocalUserManager() = default;

HRESULT LocalUserManager::QueryInterface(REFIID riid, void** object)
{
    return QueryServiceObject(this, IID_LocalUserManager, riid, object);
}

// Both halves of the pair must match for a refusal, so one callback may be registered twice with
// different user data. New pairs go to the end, which makes the calling order the order of
// registration.
HRESULT LocalUserManager::AddListener(Array<Listener>& list, LocalUserCallback callback, void* userData)
{
    for (const Listener& listener : list) {
        if (listener.callback == callback && listener.userData == userData)
            return E_INVALIDARG;
    }
    list.Append(Listener{callback, userData});
    return S_OK;
}

HRESULT LocalUserManager::RemoveListener(Array<Listener>& list, LocalUserCallback callback, void* userData)
{
    for (uint32_t i = 0; i < list.Count(); ++i) {
        if (list[i].callback == callback && list[i].userData == userData) {
            // Closing the gap one by one keeps the calling order of the rest: removing index 1 of
            // 4 moves 2 and 3 down to 1 and 2, then drops the last.
            for (uint32_t j = i + 1; j < list.Count(); ++j)
                list[j - 1] = list[j];
            list.PopBack();
            return S_OK;
        }
    }
    return E_INVALIDARG;
}

HRESULT LocalUserManager::AddSignInListener(LocalUserCallback callback, void* userData)
{
    CriticalSectionLock hold(&lock);
    return AddListener(signInListeners, callback, userData);
}

HRESULT LocalUserManager::RemoveSignInListener(LocalUserCallback callback, void* userData)
{
    CriticalSectionLock hold(&lock);
    return RemoveListener(signInListeners, callback, userData);
}

HRESULT LocalUserManager::AddSignOutListener(LocalUserCallback callback, void* userData)
{
    CriticalSectionLock hold(&lock);
    return AddListener(signOutListeners, callback, userData);
}

HRESULT LocalUserManager::RemoveSignOutListener(LocalUserCallback callback, void* userData)
{
    CriticalSectionLock hold(&lock);
    return RemoveListener(signOutListeners, callback, userData);
}

HRESULT LocalUserManager::GetCurrentUser(LocalUser** user)
{
    if (user == nullptr)
        return E_INVALIDARG;
    CriticalSectionLock hold(&lock);
    if (!currentUser)
        return E_FAIL;
    return GiveUser(currentUser.Get(), user);
}

// The lock is released on return, so the count may be out of date by the time the caller uses it.
uint32_t LocalUserManager::GetSignedInUserCount()
{
    CriticalSectionLock hold(&lock);
    return signedInUsers.Count();
}

HRESULT LocalUserManager::GetSignedInUser(uint32_t index, LocalUser** user)
{
    if (user == nullptr)
        return E_INVALIDARG;
    CriticalSectionLock hold(&lock);
    // Indices are positions in the list and shift down when an earlier user signs out. An empty
    // list refuses every index.
    if (index >= signedInUsers.Count())
        return E_INVALIDARG;
    return GiveUser(signedInUsers[index].Get(), user);
}

HRESULT LocalUserManager::GetSignedInUserById(uint32_t userId, LocalUser** user)
{
    if (user == nullptr)
        return E_INVALIDARG;
    CriticalSectionLock hold(&lock);
    for (const ComPtr<LocalUser>& candidate : signedInUsers) {
        if (candidate->GetRecord().userId == userId)
            return GiveUser(candidate.Get(), user);
    }
    // On this path the caller's pointer is left as it was.
    return E_INVALIDARG;
}

void LocalUserManager::SignInDefaultUser()
{
    CriticalSectionLock hold(&lock);
    ComPtr<LocalUser> user;
    // A user who signed out is still known, so signing in again brings back the same object
    // instead of a second one with the same id.
    for (const ComPtr<LocalUser>& known : knownUsers) {
        if (known->GetRecord().userId == kDefaultUserId)
            user = known;
    }
    if (!user) {
        user = ComPtr<LocalUser>(new LocalUser(kDefaultUserId, String("Player")));
        knownUsers.Append(user);
    }
    currentUser = user;
    DebugLog("User %s signed in", user->GetRecord().name.CStr());
    // Signing in a user who is signed in already would list them twice.
    bool listed = false;
    for (const ComPtr<LocalUser>& signedIn : signedInUsers)
        listed = listed || signedIn.Get() == user.Get();
    if (!listed)
        signedInUsers.Append(user);
    // Set before the listeners run, so that they see the user as signed in. They are told even
    // when the user was listed already.
    user->signedIn = true;
    for (const Listener& listener : signInListeners)
        listener.callback(listener.userData, user.Get());
}

void LocalUserManager::SignOut(LocalUser* user)
{
    if (user == nullptr)
        return;
    CriticalSectionLock hold(&lock);
    // The list may hold the only other reference; keep the user alive for the listeners.
    ComPtr<LocalUser> keep(user);
    DebugLog("User %s signed out", user->GetRecord().name.CStr());
    for (uint32_t i = 0; i < signedInUsers.Count(); ++i) {
        if (signedInUsers[i].Get() == user) {
            // Later users move down one place, keeping their order; a user is listed at most once,
            // so the search can end here.
            for (uint32_t j = i + 1; j < signedInUsers.Count(); ++j)
                signedInUsers[j - 1] = signedInUsers[j];
            signedInUsers.PopBack();
            break;
        }
    }
    // By now the user is off the list and the flag is cleared, so listeners see the finished
    // sign-out. They are also told about a user who was not on the list.
    user->signedIn = false;
    for (const Listener& listener : signOutListeners)
        listener.callback(listener.userData, user);
}
