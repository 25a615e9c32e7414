// The configuration tool: a separate program that edits the settings file. It runs as a child process
// watched from a thread of its own; meanwhile the frame runs no game tick and the emulated audio output
// is paused. Exit code 0 means the file is to be reloaded and its changes applied to the window; any
// other code, or a program that cannot be started, changes nothing.
#include <cstring>

#include "console/ax/AxSystem.h"
#include "engine/app/CommandLoop.h"
#include "engine/app/Settings.h"
#include "engine/core/Format.h"
#include "platform/win32/FileApi.h"
#include "platform/win32/HostPath.h"
#include "platform/win32/KernelHandle.h"
#include "platform/win32/LastError.h"
#include "platform/win32/Locale.h"
#include "platform/win32/Process.h"
#include "platform/win32/Wait.h"

namespace {

constexpr ThreadDescriptor kToolThreadDescriptor = {kThreadPriorityNormal, 0x4000, "Launch Tool",
                                                    kNoPreferredProcessor, 0, 0};
constexpr const char* kToolProgram = "ConfigurationTool.exe";
constexpr uint32_t kCurrentDirectoryChars = 100;

// "ja" on a Japanese first start, "en" otherwise.
const char* ToolLanguage(bool firstRun)
{
    if (firstRun) {
        WCHAR name[LOCALE_NAME_MAX_LENGTH] = {};
        if (GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) != 0 && name[0] == u'j' && name[1] == u'a')
            return "ja";
    }
    return "en";
}

void LogLaunchFailure()
{
    char message[512] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, GetLastError(), 0, message,
                   sizeof(message), nullptr);
    WCHAR wide[kCurrentDirectoryChars] = {};
    String directory;
    if (GetCurrentDirectoryW(kCurrentDirectoryChars, wide) < kCurrentDirectoryChars)
        directory = String(HostUtf8FromWide(wide).c_str());
    DebugLog("Error Mess:  %s", message);
    DebugLog("Trying to find the ConfigurationTool.exe at path: %s", directory.CStr());
}

} // namespace

void Settings::LaunchConfigurationTool(bool firstRun)
{
    // The emulated audio output is paused for as long as the tool runs.
    AxSystem::PauseInstanceOutput();
    toolFirstRun = firstRun;
    toolRunning = 1;
    toolSucceeded = 0;
    if (!toolThread.Start(ToolThreadEntry, this, false, true, &kToolThreadDescriptor)) {
        // Without its thread the tool cannot run: end the launch as a failed start would.
        AxSystem::ResumeInstanceOutput();
        toolRunning = 0;
    }
}

uint32_t Settings::ToolThreadEntry(void* argument)
{
    static_cast<Settings*>(argument)->RunConfigurationTool();
    return 0;
}

void Settings::RunConfigurationTool()
{
    bool firstRun = toolFirstRun.load() != 0;
    bool windowFullScreen = window != nullptr && window->IsFullScreen();
    bool reapplyMode = !firstRun && windowFullScreen && !window->IsBorderlessFullScreen();

    String commandText = String::Format("%s %s", kToolProgram, ToolLanguage(firstRun));
    char commandLine[64];
    memcpy(commandLine, commandText.CStr(), commandText.Length() + 1);
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process = {};

    if (!CreateProcessA(kToolProgram, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        LogLaunchFailure();
    } else {
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD exitCode = 0;
        if (!GetExitCodeProcess(process.hProcess, &exitCode))
            exitCode = 0;
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);

        if (exitCode == 0) {
            bool oldFullScreen = fullScreen != 0;
            int32_t oldAspect = force169 * 2 + force43;
            bool reloaded = Load(true);
            if (reloaded && !firstRun && window != nullptr) {
                bool newFullScreen = fullScreen != 0;
                if (newFullScreen != oldFullScreen && newFullScreen != windowFullScreen) {
                    PostWindowOperation([](void* w) { static_cast<SettingsWindow*>(w)->ToggleFullScreen(); });
                } else {
                    if (reapplyMode)
                        PostWindowOperation([](void* w) { static_cast<SettingsWindow*>(w)->ApplyWindowMode(); });
                    if (force169 * 2 + force43 != oldAspect && presentation != nullptr)
                        presentation->RequestPresentationUpdate();
                }
            }
            if (reloaded)
                toolSucceeded = 1;
        }
    }

    AxSystem::ResumeInstanceOutput();
    toolRunning = 0;
}

void Settings::PostWindowOperation(void (*operation)(void* window))
{
    CommandLoop* loop = window->WindowLoop();
    if (loop != nullptr)
        loop->PostCall(window, operation);
    else
        operation(window);
}

void Settings::HandleHotKeys(const KeyStates& keys)
{
    if (keys.WasPressed(kKeyF9)) {
        force43 = force43 == 0;
        if (presentation != nullptr)
            presentation->RequestPresentationUpdate();
    } else if (keys.WasPressed(kKeyF10)) {
        antiAliasing = antiAliasing != 0 ? 0 : 1;
    } else if (keys.WasPressed(kKeyF11)) {
        LaunchConfigurationTool(false);
    }
}
