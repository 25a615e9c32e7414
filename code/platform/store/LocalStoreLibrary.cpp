// The library's flat functions: start and stop, the callback queue and its delivery, interface lookup.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/store/LocalStoreState.h"
#include "platform/win32/HostPath.h"

namespace {

LocalStoreState state;
uint32_t lastRun = 0;

// Creates the folder and any missing parent.
bool EnsureFolder(const std::string& path)
{
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
        if (!part.empty() && mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void CopyText(char* to, size_t size, const std::string& text)
{
    if (text.size() >= size) {
        to[0] = 0;
        return;
    }
    memcpy(to, text.c_str(), text.size() + 1);
}

} // namespace

LocalStoreState& LocalStore()
{
    return state;
}

uint64_t LocalStoreGameId()
{
    return state.product ? state.product->appId & 0xFFFFFFu : 0;
}

void LocalStoreWarn(const char* text)
{
    if (state.warningHook)
        state.warningHook(1, text);
}

bool StoreAPI_Init(const StoreProduct* product, const char* storageFolder)
{
    if (state.run != 0 || product == nullptr || storageFolder == nullptr || storageFolder[0] == 0)
        return false;
    std::string folder = HostPathFor(WideFromHostUtf8(storageFolder).c_str());
    if (!EnsureFolder(folder))
        return false;

    // Both files end in ".vdf", the extension the save-file cache leaves alone in the folder it shares.
    char name[64];
    snprintf(name, sizeof name, "/store_%08x.vdf", unsigned(product->appId));
    state.product = product;
    state.userFilePath = folder + name;
    snprintf(name, sizeof name, "/store_%08x_crash.vdf", unsigned(product->appId));
    CopyText(state.miniDumpPath, sizeof state.miniDumpPath, folder + name);
    state.values = StoreUserValues();
    state.loadResult = ReadStoreUserFile(state.userFilePath, state.values);
    state.run = ++lastRun;
    return true;
}

void StoreAPI_Shutdown()
{
    if (state.run == 0)
        return;
    for (StoreCallbackBase* callback : state.registered) {
        if (callback)
            callback->callbackFlags &= uint8_t(~kStoreCallbackRegistered);
    }
    // The registry and queue are dropped whole; a delivery that shuts the library down from a callback
    // finds them empty when it resumes.
    state = LocalStoreState();
}

void StoreAPI_RegisterCallback(StoreCallbackBase* callback, int callbackId)
{
    if (state.run == 0 || callback == nullptr || (callback->callbackFlags & kStoreCallbackRegistered))
        return;
    callback->callbackFlags |= kStoreCallbackRegistered;
    callback->callbackId = callbackId;
    state.registered.push_back(callback);
}

void StoreAPI_UnregisterCallback(StoreCallbackBase* callback)
{
    if (callback == nullptr || !(callback->callbackFlags & kStoreCallbackRegistered))
        return;
    callback->callbackFlags &= uint8_t(~kStoreCallbackRegistered);
    for (size_t i = 0; i < state.registered.size(); ++i) {
        if (state.registered[i] != callback)
            continue;
        if (state.delivering)
            state.registered[i] = nullptr;
        else
            state.registered.erase(state.registered.begin() + ptrdiff_t(i));
        return;
    }
}

void StoreAPI_RunCallbacks()
{
    if (state.run == 0 || state.delivering)
        return;
    const uint32_t run = state.run;
    std::vector<LocalStoreState::Queued> due;
    due.swap(state.queue);
    state.delivering = true;
    for (LocalStoreState::Queued& item : due) {
        // Objects registered by an earlier callback of this delivery are called too; objects unregistered
        // meanwhile have left an empty slot.
        for (size_t i = 0; i < state.registered.size() && state.run == run; ++i) {
            StoreCallbackBase* callback = state.registered[i];
            if (callback && callback->callbackId == item.id)
                callback->Run(item.payload.data());
        }
        if (state.run != run)
            return; // shut down by a callback: the rest of the delivery went with it
    }
    state.delivering = false;
    std::erase(state.registered, nullptr);
}

void StoreInternal_QueueCallback(int callbackId, const void* payload, uint32_t size)
{
    if (state.run == 0)
        return;
    LocalStoreState::Queued item{callbackId, {}};
    if (size != 0) {
        const auto* bytes = static_cast<const uint8_t*>(payload);
        item.payload.assign(bytes, bytes + size);
    }
    state.queue.push_back(std::move(item));
}

HStoreUser StoreAPI_GetHStoreUser()
{
    return state.run != 0 ? 1 : 0;
}

void* StoreInternal_FindOrCreateUserInterface(HStoreUser user, const char* version)
{
    if (state.run == 0 || version == nullptr)
        return nullptr;
    if (strcmp(version, kStoreUtilsVersion) == 0)
        return LocalStoreUtilsInterface();
    if (user != StoreAPI_GetHStoreUser())
        return nullptr;
    if (strcmp(version, kStoreUserVersion) == 0)
        return LocalStoreUserInterface();
    if (strcmp(version, kStoreUserStatsVersion) == 0)
        return LocalStoreUserStatsInterface();
    if (strcmp(version, kStoreAppsVersion) == 0)
        return LocalStoreAppsInterface();
    return nullptr;
}

void* StoreInternal_CreateInterface(const char* version)
{
    if (state.run == 0 || version == nullptr || strcmp(version, kStoreClientVersion) != 0)
        return nullptr;
    return LocalStoreClientInterface();
}

const StoreContext& StoreInternal_ContextInit(StoreContextSlot* slot)
{
    if (state.run == 0) {
        *slot = StoreContextSlot();
        return slot->context;
    }
    if (slot->filledForRun != state.run) {
        HStoreUser user = StoreAPI_GetHStoreUser();
        StoreContext& context = slot->context;
        context.user = static_cast<IStoreUser*>(StoreInternal_FindOrCreateUserInterface(user, kStoreUserVersion));
        context.userStats =
            static_cast<IStoreUserStats*>(StoreInternal_FindOrCreateUserInterface(user, kStoreUserStatsVersion));
        context.apps = static_cast<IStoreApps*>(StoreInternal_FindOrCreateUserInterface(user, kStoreAppsVersion));
        context.utils = static_cast<IStoreUtils*>(StoreInternal_FindOrCreateUserInterface(0, kStoreUtilsVersion));
        context.client = static_cast<IStoreClient*>(StoreInternal_CreateInterface(kStoreClientVersion));
        slot->filledForRun = state.run;
    }
    return slot->context;
}
