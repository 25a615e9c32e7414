/*
 * Keeps the process's single connection to the store library's achievements and statistics. Create
 * registers the callbacks and requests the statistics. Until they arrive, reported unlocks and
 * progress wait in two pending lists; the answer fills the table, replays the lists through Unlock
 * and Progress and then runs the achievements-changed function. The static functions forward to
 * the one instance and do nothing, or give false or null, while there is none. Shutdown ends the
 * client and is needed before Create can succeed again.
 */
#include "engine/app/StoreClient.h"

#include <cstdio>
#include <cstring>

#include "engine/app/AchievementReports.h"
#include "engine/app/Language.h"
#include "platform/win32/DebugOutput.h"

namespace {

StoreClient* g_storeClient = nullptr;

bool SameKey(const String& entry, const char* key)
{
    return strcmp(entry.CStr(), key) == 0;
}

// Looks the instance up at each call, so the language source holds no pointer to a client.
const char* LanguageOfRunningClient()
{
    return StoreClient::GetCurrentGameLanguage();
}

} // namespace

StoreClient::StoreClient(const StoreContext& context)
    : user(context.user),
      userStats(context.userStats),
      apps(context.apps),
      statsReceived(this, &StoreClient::OnUserStatsReceived),
      achievementStored(this, &StoreClient::OnAchievementStored)
{
}

StoreClient::~StoreClient() = default;

// Null when a client already exists. Shutdown deletes the returned object, so the caller must not.
StoreClient* StoreClient::Create(const StoreContext& context, const char* appName)
{
    if (g_storeClient != nullptr)
        return nullptr;
    auto* client = new StoreClient(context);
    client->helper = new AchievementsHelper();
    // Only the low 24 bits are kept: 0x01000005 would give 5. OnUserStatsReceived compares a
    // payload's gameId with this value.
    client->gameId = context.utils ? context.utils->GetAppID() & 0xFFFFFFu : 0;
    // Registered before the request below, so that its answer finds a receiver.
    StoreAPI_RegisterCallback(&client->statsReceived, kStoreUserStatsReceivedId);
    StoreAPI_RegisterCallback(&client->achievementStored, kStoreUserAchievementStoredId);
    if (client->userStats)
        client->userStats->RequestCurrentStats();
    g_storeClient = client;
    AchievementsHelper* helper = client->helper;
    const char* overallKey = OverallAchievementKey(appName);
    // Captures the helper as a bare pointer, so the function must be gone before the helper is
    // deleted; Shutdown keeps that order.
    client->achievementsChanged = [helper, overallKey] { helper->CheckOverallAchievement(overallKey); };
    SetStoreLanguageSource(LanguageOfRunningClient);
    return client;
}

void StoreClient::Shutdown()
{
    StoreClient* client = g_storeClient;
    if (client == nullptr)
        return;
    SetStoreLanguageSource(nullptr);
    StoreAPI_Shutdown();
    // Dropped while the helper it points to still exists.
    client->achievementsChanged = nullptr;
    // The library forgets its registrations when it shuts down; a client whose library was never started
    // may still hold them.
    if (client->achievementStored.callbackFlags & kStoreCallbackRegistered)
        StoreAPI_UnregisterCallback(&client->achievementStored);
    if (client->statsReceived.callbackFlags & kStoreCallbackRegistered)
        StoreAPI_UnregisterCallback(&client->statsReceived);
    g_storeClient = nullptr;
    // Read out first, because the pointer is a member of the client deleted next.
    AchievementsHelper* helper = client->helper;
    delete client;
    delete helper;
}

StoreClient* StoreClient::Instance()
{
    return g_storeClient;
}

// Answers for another game are ignored. A failed one leaves tableFilled as it was, so on a first
// failure reports go on waiting. The order on success matters: the replay needs the filled table,
// and the changed function should see the replayed unlocks.
void StoreClient::OnUserStatsReceived(StoreUserStatsReceived* payload)
{
    if (userStats == nullptr || payload->gameId != gameId)
        return;
    if (payload->result != kStoreResultOK) {
        char text[128];
        snprintf(text, sizeof text, "StoreClient -- UserStatsReceived - failed, %d\n", int(payload->result));
        OutputDebugStringA(text);
        return;
    }
    OutputDebugStringA("StoreClient -- Received stats and achievements from Store\n");
    FillTable();
    ApplyPending();
    RunAchievementsChanged();
}

void StoreClient::OnAchievementStored(StoreUserAchievementStored*)
{
    if (userStats != nullptr)
        RunAchievementsChanged();
}

// A second answer (the statistics requested again) replaces the table rather than adding to it, so that
// each key has one entry and the overall check can count them.
void StoreClient::FillTable()
{
    table.Clear();
    uint32_t count = userStats->GetNumAchievements();
    for (uint32_t i = 0; i < count; ++i) {
        AchievementEntry entry;
        const char* key = userStats->GetAchievementName(i);
        entry.key = key ? key : "";
        bool achieved = false;
        userStats->GetAchievement(entry.key.CStr(), &achieved);
        entry.achieved = achieved ? 1 : 0;
        userStats->GetAchievementAchievedPercent(entry.key.CStr(), &entry.globalAchievedPercent);
        const char* name = userStats->GetAchievementDisplayAttribute(entry.key.CStr(), "name");
        const char* description = userStats->GetAchievementDisplayAttribute(entry.key.CStr(), "desc");
        entry.displayName = name ? name : "";
        entry.description = description ? description : "";
        table.Append(entry);
    }
    // Set even when the count is 0; from here on a report with an unknown key is dropped instead
    // of queued.
    tableFilled = true;
}

// Unlocks go first: with an unlock of A and progress 3 of 10 for A both waiting, A is already
// achieved when its progress is replayed, and that report is skipped.
void StoreClient::ApplyPending()
{
    Array<String> unlocks = std::move(pendingUnlocks);
    Array<PendingProgress> progress = std::move(pendingProgress);
    for (const String& key : unlocks)
        Unlock(key.CStr());
    for (const PendingProgress& report : progress)
        Progress(report.key.CStr(), report.current, report.maximum);
}

void StoreClient::RunAchievementsChanged()
{
    if (achievementsChanged)
        achievementsChanged();
}

// Before the table is filled a key is queued once, however often it is reported. Afterwards an
// unknown or already achieved key sends nothing.
void StoreClient::Unlock(const char* key)
{
    if (!tableFilled) {
        for (const String& pending : pendingUnlocks) {
            if (SameKey(pending, key))
                return;
        }
        pendingUnlocks.Append(String(key));
        return;
    }
    for (AchievementEntry& entry : table) {
        if (!SameKey(entry.key, key) || entry.achieved)
            continue;
        // Marked at once, so IsAchievementUnlocked gives true without waiting for the stored
        // callback.
        entry.achieved = 1;
        if (userStats) {
            userStats->SetAchievement(key);
            userStats->StoreStats();
        }
    }
}

// Reaching the maximum, say 10 of 10, does not mark the entry achieved here; only Unlock does
// that.
void StoreClient::Progress(const char* key, uint32_t current, uint32_t maximum)
{
    if (!tableFilled) {
        // Only the latest report of a key matters once the table is there.
        for (PendingProgress& pending : pendingProgress) {
            if (SameKey(pending.key, key)) {
                pending.current = current;
                pending.maximum = maximum;
                return;
            }
        }
        pendingProgress.Append(PendingProgress{String(key), current, maximum});
        return;
    }
    for (const AchievementEntry& entry : table) {
        if (SameKey(entry.key, key) && !entry.achieved && userStats)
            userStats->IndicateAchievementProgress(key, current, maximum);
    }
}

void StoreClient::UnlockAchievement(const char* key)
{
    if (g_storeClient && key)
        g_storeClient->Unlock(key);
}

void StoreClient::IndicateProgress(const char* key, uint32_t current, uint32_t maximum)
{
    if (g_storeClient && key)
        g_storeClient->Progress(key, current, maximum);
}

// Also false for an unknown key and for an unlock still waiting for the table.
bool StoreClient::IsAchievementUnlocked(const char* key)
{
    if (g_storeClient == nullptr || key == nullptr)
        return false;
    for (const AchievementEntry& entry : g_storeClient->table) {
        if (SameKey(entry.key, key))
            return entry.achieved != 0;
    }
    return false;
}

// Replaces the overall check that Create installs, so it takes effect only after Create.
void StoreClient::SetAchievementsChangedFunction(AchievementsChangedFunction function)
{
    if (g_storeClient)
        g_storeClient->achievementsChanged = std::move(function);
}

// On false for want of a client or statistics interface, value is left untouched.
bool StoreClient::GetStat(const char* name, int32_t& value)
{
    return g_storeClient && g_storeClient->userStats && g_storeClient->userStats->GetStat(name, &value);
}

bool StoreClient::GetStat(const char* name, float& value)
{
    return g_storeClient && g_storeClient->userStats && g_storeClient->userStats->GetStat(name, &value);
}

// Does not call StoreStats, unlike Unlock; the caller does that separately.
bool StoreClient::SetStat(const char* name, int32_t value)
{
    return g_storeClient && g_storeClient->userStats && g_storeClient->userStats->SetStat(name, value);
}

bool StoreClient::SetStat(const char* name, float value)
{
    return g_storeClient && g_storeClient->userStats && g_storeClient->userStats->SetStat(name, value);
}

bool StoreClient::StoreStats()
{
    return g_storeClient && g_storeClient->userStats && g_storeClient->userStats->StoreStats();
}

const char* StoreClient::GetCurrentGameLanguage()
{
    if (g_storeClient == nullptr || g_storeClient->apps == nullptr)
        return nullptr;
    return g_storeClient->apps->GetCurrentGameLanguage();
}

void StoreClient::RunCallbacks()
{
    if (g_storeClient)
        StoreAPI_RunCallbacks();
}
