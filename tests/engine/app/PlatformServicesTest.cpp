/*
 * Exercises the service locator, the user and save-state managers behind it, and the objects those
 * managers hand out. Tests ask the locator for a manager by interface ID, then ask the manager for
 * the current user or save state; a successful call gives the caller a reference to release. The
 * managers are reachable through the locator once its Init has run. The current save state depends
 * on the current user, so a save-state manager started without a user manager has none to give.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/LocalUser.h"
#include "engine/app/PlatformServices.h"
#include "engine/app/SaveStateManager.h"
#include "engine/files/FileSystem.h"
#include "engine/files/HostFileSystem.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"
#include "support/Zlib.h"

namespace {

// A process with the host file system and the Saved Games folder in a temporary folder.
class PlatformServicesTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.Ok());
        // Set before the file system and the services are created, so that a Saved Games path
        // worked out from here on lies in the temporary folder.
        env.Set("XDG_DATA_HOME", temp.Path().c_str());
        ASSERT_TRUE(FileSystem::Create(RefPtr<FileSystemDriver>(new HostFileSystem())));
        services = ComPtr<PlatformServices>(new PlatformServices());
    }
    void TearDown() override
    {
        // The services go first, while the file system they were started over still exists.
        services.Reset();
        FileSystem::Shutdown();
    }

    // Members are destroyed in reverse order, so the folder outlives the environment and the
    // services pointer declared after it.
    TempFolder temp;
    ScopedEnvironment env;
    ComPtr<PlatformServices> services;
};

TEST_F(PlatformServicesTest, LocatorAnswersEachServiceAndRefusesTheRest)
{
    // The locator is already registered as the instance here, although Init has not run;
    // constructing it is enough.
    EXPECT_EQ(PlatformServices::Instance(), services.Get());
    void* out = nullptr;
    EXPECT_EQ(services->QueryInterface(IID_SaveStateManager, &out), E_NOINTERFACE) << "before Init";

    services->Init(String("KVZ2\\saves"));
    // The locator answers for itself and its two managers. A single user or save state is not a
    // service, so those IDs are refused even though the managers can supply such objects.
    struct Case {
        IID iid;
        HRESULT expected;
    } cases[] = {
        {IID_IUnknown, S_OK},
        {IID_PlatformServices, S_OK},
        {IID_LocalUserManager, S_OK},
        {IID_SaveStateManager, S_OK},
        {IID_LocalUser, E_NOINTERFACE},
        {IID_SaveState, E_NOINTERFACE},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a pointer left by the previous query cannot satisfy the null
        // check below.
        out = nullptr;
        EXPECT_EQ(services->QueryInterface(c.iid, &out), c.expected);
        if (SUCCEEDED(c.expected)) {
            ASSERT_NE(out, nullptr);
            // A successful query adds a reference that has to be given back. The void pointer
            // holds an IUnknown address, so it is cast back to exactly that type.
            static_cast<IUnknown*>(out)->Release();
        }
    }
    ComPtr<LocalUserManager> users;
    ASSERT_EQ(QueryInto(services.Get(), IID_LocalUserManager, users), S_OK);
    EXPECT_STREQ(users->GetTypeInfo()->name, "LocalUserManager");
    EXPECT_STREQ(services->GetTypeInfo()->name, "PlatformServices");
}

TEST_F(PlatformServicesTest, QueryWithANullOutIsRefusedWithoutTouchingTheCount)
{
    services->Init(String("KVZ2\\saves"));
    ComPtr<LocalUserManager> users;
    ASSERT_EQ(QueryInto(services.Get(), IID_LocalUserManager, users), S_OK);
    ComPtr<SaveStateManager> saves;
    ASSERT_EQ(QueryInto(services.Get(), IID_SaveStateManager, saves), S_OK);
    LocalUser* user = nullptr;
    ASSERT_EQ(users->GetCurrentUser(&user), S_OK);
    ComPtr<LocalUser> userHolder;
    // Attach takes over the reference GetCurrentUser added without adding another, so the holder's
    // release balances the call.
    userHolder.Attach(user);
    SaveState* state = nullptr;
    ASSERT_EQ(saves->GetCurrentSaveState(&state), S_OK);
    ComPtr<SaveState> stateHolder;
    stateHolder.Attach(state);

    // The two arrays run in parallel: entry i of ownIds is the ID that objects[i] answers to.
    InputObject* objects[] = {services.Get(), users.Get(), saves.Get(), user, state};
    IID ownIds[] = {IID_PlatformServices, IID_LocalUserManager, IID_SaveStateManager, IID_LocalUser, IID_SaveState};
    for (int i = 0; i < 5; ++i) {
        int32_t before = objects[i]->RefCount();
        // The null check has to come before the reference is added. Otherwise the count would stay
        // one too high, since the caller receives no pointer to release.
        EXPECT_EQ(objects[i]->QueryInterface(ownIds[i], nullptr), E_INVALIDARG) << i;
        EXPECT_EQ(objects[i]->RefCount(), before) << i;
        void* out = nullptr;
        EXPECT_EQ(objects[i]->QueryInterface(ownIds[i], &out), S_OK) << i;
        EXPECT_EQ(out, static_cast<IUnknown*>(objects[i])) << i;
        EXPECT_EQ(objects[i]->RefCount(), before + 1) << i;
        objects[i]->Release();
        // Each object is also asked for a foreign ID: the locator for a save state, the other four
        // for the locator. A manager therefore does not lead back to the locator through a query.
        EXPECT_EQ(objects[i]->QueryInterface(IID_PlatformServices == ownIds[i] ? IID_SaveState : IID_PlatformServices,
                                             &out),
                  E_NOINTERFACE)
            << i;
    }
}

struct Heard {
    std::vector<std::pair<void*, uint32_t>> calls;
};

// The user data is the Heard that was registered, so one callback can serve several listeners and
// each writes to its own list.
void Listen(void* userData, LocalUser* user)
{
    static_cast<Heard*>(userData)->calls.emplace_back(userData, user->GetRecord().userId);
}

TEST_F(PlatformServicesTest, DefaultUserIsSignedInOnceAndListenersAreUniquePairs)
{
    // This manager is separate from the locator. It has a signed-in user straight after
    // construction, with no call to SignInDefaultUser.
    ComPtr<LocalUserManager> users(new LocalUserManager());
    ASSERT_EQ(users->GetSignedInUserCount(), 1u);
    LocalUser* user = nullptr;
    ASSERT_EQ(users->GetSignedInUser(0, &user), S_OK);
    ComPtr<LocalUser> first;
    first.Attach(user);
    EXPECT_EQ(first->GetRecord().userId, 1u);
    EXPECT_STREQ(first->GetRecord().name.CStr(), "Player");
    EXPECT_TRUE(first->IsSignedIn());
    // Signed-in users are indexed from 0 but their IDs start at 1, so the same user is index 0 and
    // ID 1, while index 1 and ID 2 find nobody.
    EXPECT_EQ(users->GetSignedInUser(1, &user), E_INVALIDARG);
    EXPECT_EQ(users->GetSignedInUserById(2, &user), E_INVALIDARG);
    ASSERT_EQ(users->GetSignedInUserById(1, &user), S_OK);
    EXPECT_EQ(user, first.Get());
    // The lookup by ID added a second reference to the user that first already holds, and this
    // gives it back.
    user->Release();

    Heard a;
    Heard b;
    EXPECT_EQ(users->AddSignInListener(Listen, &a), S_OK);
    EXPECT_EQ(users->AddSignInListener(Listen, &a), E_INVALIDARG) << "same pair twice";
    EXPECT_EQ(users->AddSignInListener(Listen, &b), S_OK) << "same callback, other user data";
    // Sign-in and sign-out listeners are kept apart: the pair already registered for sign-in is
    // accepted here, and b, known just for sign-in, cannot be removed from sign-out.
    EXPECT_EQ(users->AddSignOutListener(Listen, &a), S_OK);
    EXPECT_EQ(users->RemoveSignOutListener(Listen, &b), E_INVALIDARG);

    users->SignOut(first.Get());
    EXPECT_FALSE(first->IsSignedIn());
    EXPECT_EQ(users->GetSignedInUserCount(), 0u);
    ASSERT_EQ(a.calls.size(), 1u) << "sign-out listener only";

    // Signing in again reaches the sign-in listeners, so a goes from one call to two and b gets
    // its first.
    users->SignInDefaultUser();
    EXPECT_TRUE(first->IsSignedIn()) << "the known user 1 is reused";
    EXPECT_EQ(users->GetSignedInUserCount(), 1u);
    EXPECT_EQ(a.calls.size(), 2u);
    ASSERT_EQ(b.calls.size(), 1u);
    EXPECT_EQ(b.calls[0].second, 1u);

    EXPECT_EQ(users->RemoveSignInListener(Listen, &a), S_OK);
    EXPECT_EQ(users->RemoveSignInListener(Listen, &a), E_INVALIDARG);
}

TEST_F(PlatformServicesTest, StartMakesThePreloadedSaveStateOfUserOneInsideSavedGames)
{
    // The file is written before Init, so the save state finds it when it is created and
    // preloaded.
    temp.Write("KVZ2/saves/savedata.bin", ZlibCompress("progress"));
    services->Init(String("KVZ2\\saves"));
    ComPtr<SaveStateManager> saves;
    ASSERT_EQ(QueryInto(services.Get(), IID_SaveStateManager, saves), S_OK);
    SaveState* current = nullptr;
    ASSERT_EQ(saves->GetCurrentSaveState(&current), S_OK);
    ComPtr<SaveState> holder;
    holder.Attach(current);
    EXPECT_EQ(current->GetRecord().userId, 1u);
    EXPECT_EQ(std::string(current->GetRecord().folder.CStr()), temp.WinPath("KVZ2/saves"));
    EXPECT_TRUE(current->Exists(String("savedata.bin")));

    // The user ID alone decides which save state is returned; for a user who already has one, a
    // different folder changes nothing.
    EXPECT_EQ(saves->GetOrCreateSaveState(1, String("elsewhere")), current) << "one save state per user";
    EXPECT_EQ(saves->GetOrCreateSaveState(1, current->GetRecord().folder), current);
    SaveState* other = saves->GetOrCreateSaveState(2, String(temp.WinPath("two").c_str()));
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, current);
    EXPECT_TRUE(temp.Exists("two")) << "creating a save state makes its folder";
}

TEST_F(PlatformServicesTest, WithoutACurrentUserThereIsNoCurrentSaveState)
{
    ComPtr<SaveStateManager> saves(new SaveStateManager());
    saves->Init(String("KVZ2\\saves")); // the locator has no user manager yet
    SaveState* state = nullptr;
    EXPECT_EQ(saves->GetCurrentSaveState(&state), E_FAIL);
    EXPECT_FALSE(temp.Exists("KVZ2"));
}

} // namespace
