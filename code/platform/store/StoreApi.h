#pragma once
// The game-store client library as the program calls it: flat functions, the callback objects the library
// dispatches to, the payloads of the two callbacks the program registers, and the interfaces handed out by
// version name.
//
// This build's library is local: the product's achievements and statistics are listed by a StoreProduct,
// and the user's values live in one file in a storage folder (beside the saves), replaced atomically by
// StoreStats. Callbacks are queued by the library and delivered, in order, inside StoreAPI_RunCallbacks on
// the calling thread. Everything but the crash-report entry is meant for one thread: the library takes no
// locks.
#include <cstdint>

#include "platform/store/StoreProduct.h"

using HStoreUser = int32_t;
using StoreAPICall = uint64_t;

// Results carried by callbacks.
constexpr int32_t kStoreResultOK = 1;
constexpr int32_t kStoreResultFail = 2;

// Callback ids.
constexpr int kStoreUserStatsReceivedId = 1101;
constexpr int kStoreUserAchievementStoredId = 1103;

// The answer to RequestCurrentStats.
struct StoreUserStatsReceived {
    uint64_t gameId;
    int32_t result;
    uint32_t reserved;
    uint64_t userId;
};
static_assert(sizeof(StoreUserStatsReceived) == 24);

// Sent when an unlocked achievement has been stored, and for each progress report (then with the current
// and highest progress; both 0 for an unlock).
struct StoreUserAchievementStored {
    uint64_t gameId;
    uint8_t groupAchievement;
    char achievementName[128];
    uint32_t currentProgress;
    uint32_t maxProgress;
    uint32_t reserved;
};
static_assert(sizeof(StoreUserAchievementStored) == 152);

// Bit of StoreCallbackBase::callbackFlags that the library sets while the object is registered.
constexpr uint8_t kStoreCallbackRegistered = 0x01;

// An object the library calls with a payload of its callback id. The library owns the flags and the id
// while the object is registered; the owner must unregister it before it dies.
class StoreCallbackBase {
public:
    virtual void Run(void* payload) = 0;
    virtual void Run(void* payload, bool ioFailure, StoreAPICall call) = 0;
    virtual int GetCallbackSizeBytes() = 0;

    uint8_t callbackFlags = 0;
    int callbackId = 0;

protected:
    ~StoreCallbackBase() = default;
};

// A callback that calls a member function of its owner with the typed payload.
template <class Owner, class Payload>
class StoreMemberCallback final : public StoreCallbackBase {
public:
    using Function = void (Owner::*)(Payload*);

    StoreMemberCallback(Owner* owner, Function function) : owner(owner), function(function) {}
    // The library keeps the object's address while it is registered.
    StoreMemberCallback(const StoreMemberCallback&) = delete;
    StoreMemberCallback& operator=(const StoreMemberCallback&) = delete;

    void Run(void* payload) override { (owner->*function)(static_cast<Payload*>(payload)); }
    void Run(void* payload, bool, StoreAPICall) override { Run(payload); }
    int GetCallbackSizeBytes() override { return int(sizeof(Payload)); }

private:
    Owner* owner;
    Function function;
};

// Interfaces, by the version names the library hands them out under.
constexpr const char* kStoreUserVersion = "StoreUser021";
constexpr const char* kStoreUserStatsVersion = "STOREUSERSTATS_INTERFACE_VERSION012";
constexpr const char* kStoreAppsVersion = "STOREAPPS_INTERFACE_VERSION008";
constexpr const char* kStoreUtilsVersion = "StoreUtils010";
constexpr const char* kStoreClientVersion = "StoreClient020";

class IStoreUser {
public:
    virtual uint64_t GetStoreID() = 0;

protected:
    ~IStoreUser() = default;
};

// Every call but RequestCurrentStats fails (false, or null) until the statistics have been requested.
class IStoreUserStats {
public:
    // Loads the user's values; the answer is queued as callback 1101.
    virtual bool RequestCurrentStats() = 0;
    // False for a name the product does not list, or one of the other type.
    virtual bool GetStat(const char* name, int32_t* value) = 0;
    virtual bool GetStat(const char* name, float* value) = 0;
    // Changes the value in memory; StoreStats keeps it.
    virtual bool SetStat(const char* name, int32_t value) = 0;
    virtual bool SetStat(const char* name, float value) = 0;
    virtual bool GetAchievement(const char* name, bool* achieved) = 0;
    // Marks the achievement unlocked in memory; StoreStats keeps it.
    virtual bool SetAchievement(const char* name) = 0;
    // Writes every value to the user's file (a new file renamed over the old one), then queues a callback
    // 1103 for each achievement unlocked since the last store. False when the file cannot be written.
    virtual bool StoreStats() = 0;
    // Queues a callback 1103 carrying the progress; false for an unknown or unlocked achievement.
    virtual bool IndicateAchievementProgress(const char* name, uint32_t current, uint32_t maximum) = 0;
    virtual uint32_t GetNumAchievements() = 0;
    // The index-th achievement's key; empty text past the end.
    virtual const char* GetAchievementName(uint32_t index) = 0;
    // "name" or "desc" of an achievement; empty text for anything else.
    virtual const char* GetAchievementDisplayAttribute(const char* name, const char* key) = 0;
    virtual bool GetAchievementAchievedPercent(const char* name, float* percent) = 0;

protected:
    ~IStoreUserStats() = default;
};

class IStoreApps {
public:
    // The store's name of the language the game runs in ("english", "japanese"...).
    virtual const char* GetCurrentGameLanguage() = 0;

protected:
    ~IStoreApps() = default;
};

class IStoreUtils {
public:
    virtual uint32_t GetAppID() = 0;

protected:
    ~IStoreUtils() = default;
};

// severity 0 message, 1 warning.
using StoreWarningMessageHook = void (*)(int severity, const char* text);

class IStoreClient {
public:
    // The library reports its own troubles (a statistics file it cannot read or write) through the hook.
    virtual void SetWarningMessageHook(StoreWarningMessageHook hook) = 0;

protected:
    ~IStoreClient() = default;
};

// Starts the library for a product, keeping the user's values in a file in storageFolder (Windows form,
// UTF-8). False when it is already running or the arguments are unusable. The product's listing must
// outlive the library.
bool StoreAPI_Init(const StoreProduct* product, const char* storageFolder);
// Stops the library: queued callbacks are dropped, registered objects forgotten (their flags cleared),
// interfaces invalid.
void StoreAPI_Shutdown();
// Registers the object for a callback id; an object already registered is left as it is.
void StoreAPI_RegisterCallback(StoreCallbackBase* callback, int callbackId);
void StoreAPI_UnregisterCallback(StoreCallbackBase* callback);
// Delivers the callbacks queued before the call, in order, to every object registered for their id. What
// the callbacks queue meanwhile waits for the next call.
void StoreAPI_RunCallbacks();
// The comment and the report written by StoreAPI_WriteMiniDump. Both may be called from a fault handler:
// they allocate nothing and keep to plain system calls. The report goes to a file beside the statistics.
void StoreAPI_SetMiniDumpComment(const char* comment);
// exceptionInfo is the EXCEPTION_POINTERS of the fault, or null.
void StoreAPI_WriteMiniDump(uint32_t exceptionCode, void* exceptionInfo, uint32_t buildId);
// 0 while the library is not running.
HStoreUser StoreAPI_GetHStoreUser();

// Queues a callback for delivery by StoreAPI_RunCallbacks; the payload is copied. The library's own
// interfaces queue through it.
void StoreInternal_QueueCallback(int callbackId, const void* payload, uint32_t size);
// The interface of a version name for a user (utilities take user 0); null for a version the library does
// not have, or while it is not running.
void* StoreInternal_FindOrCreateUserInterface(HStoreUser user, const char* version);
void* StoreInternal_CreateInterface(const char* version);

// The interfaces of the running library, looked up by version name.
struct StoreContext {
    IStoreUser* user = nullptr;
    IStoreUserStats* userStats = nullptr;
    IStoreApps* apps = nullptr;
    IStoreUtils* utils = nullptr;
    IStoreClient* client = nullptr;
};

// Fills a caller's context on first use and again after each StoreAPI_Init; the pointers are null while the
// library is not running. Returns the context.
struct StoreContextSlot {
    uint32_t filledForRun = 0;
    StoreContext context;
};
const StoreContext& StoreInternal_ContextInit(StoreContextSlot* slot);

// The process's context.
inline const StoreContext& StoreAPI_Context()
{
    static StoreContextSlot slot;
    return StoreInternal_ContextInit(&slot);
}
