/*
 * Starts the game-store library in the user's save folder, routes its warnings to the debugger and
 * then creates the client; the first step that fails ends the start with false.
 */
#include "engine/app/StoreStartUp.h"

#include "engine/app/Language.h"
#include "engine/app/StoreClient.h"
#include "engine/files/HostFileSystem.h"
#include "platform/store/StoreApi.h"
#include "platform/win32/DebugOutput.h"

namespace {

void PassWarningOn(int, const char* text)
{
    OutputDebugStringA(text);
}

} // namespace

bool StartStoreClient(const String& savesFolder, const char* appName)
{
    HostFileSystem host;
    String folder = host.JoinPath(GetSavedGamesFolder(), savesFolder, false);
    // The empty-path test comes first, so the library is not started without a folder.
    if (folder.IsEmpty() || !StoreAPI_Init(&GameStoreProduct(), folder.CStr()))
        return false;
    // Hooked before the client is created, so that warnings raised during its creation are passed
    // on too.
    if (IStoreClient* client = StoreAPI_Context().client)
        client->SetWarningMessageHook(PassWarningOn);
    if (StoreClient::Create(StoreAPI_Context(), appName) == nullptr) {
        StoreAPI_Shutdown();
        return false;
    }
    return true;
}

void WriteStoreCrashReport(uint32_t exceptionCode, EXCEPTION_POINTERS* exception)
{
    StoreAPI_SetMiniDumpComment("Minidump comment: StoreExample.exe\n");
    StoreAPI_WriteMiniDump(exceptionCode, exception, 0);
}
