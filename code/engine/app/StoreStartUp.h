#pragma once
// The store's part of the process start-up and of the structured-exception translator: the library is
// started for this program's product with the user's values kept beside the saves, its warnings go to the
// debugger output, and the one StoreClient is created. Shutting down is StoreClient::Shutdown.
#include "engine/core/String.h"
#include "platform/win32/ExceptionGuard.h"

// savesFolder is relative to the user's Saved Games folder ("KVZ2\saves"); appName chooses the overall
// achievement. False, with no client, when the library cannot start (its folder cannot be made).
bool StartStoreClient(const String& savesFolder, const char* appName);

// Sets the store's crash-report comment and writes its report of the exception (build id 0).
void WriteStoreCrashReport(uint32_t exceptionCode, EXCEPTION_POINTERS* exception);
