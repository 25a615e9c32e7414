#pragma once
// The running local store library, shared by the files that make it up. One per process; touched from one
// thread only (the crash-report entry reads the fixed buffers and nothing else).
#include <string>
#include <vector>

#include "platform/store/StoreApi.h"
#include "platform/store/StoreUserFile.h"

struct LocalStoreState {
    // 0 while the library is down; a new number for each StoreAPI_Init, so contexts filled in an earlier
    // run are filled again.
    uint32_t run = 0;
    const StoreProduct* product = nullptr;
    std::string userFilePath;

    // What Init found in the user's file; the statistics calls open once they have been requested.
    StoreFileResult loadResult = StoreFileResult::Missing;
    StoreUserValues values;
    bool statsRequested = false;
    // Unlocked since the last StoreStats, in order: each gets its callback once it has been stored.
    std::vector<std::string> unlockedSinceStore;

    struct Queued {
        int id;
        std::vector<uint8_t> payload;
    };
    std::vector<Queued> queue;
    // A slot emptied while callbacks are being delivered is removed after the delivery.
    std::vector<StoreCallbackBase*> registered;
    bool delivering = false;

    StoreWarningMessageHook warningHook = nullptr;

    // Read by the crash-report entry: fixed buffers, filled before any fault can need them.
    char miniDumpPath[1024] = {};
    char miniDumpComment[256] = {};
};

LocalStoreState& LocalStore();

uint64_t LocalStoreGameId();
void LocalStoreWarn(const char* text);
const StoreAchievementInfo* LocalStoreFindAchievement(const char* key);
const StoreStatInfo* LocalStoreFindStat(const char* name);

// The interfaces, one object each for the whole process.
IStoreUser* LocalStoreUserInterface();
IStoreUserStats* LocalStoreUserStatsInterface();
IStoreApps* LocalStoreAppsInterface();
IStoreUtils* LocalStoreUtilsInterface();
IStoreClient* LocalStoreClientInterface();
