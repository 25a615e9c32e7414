#include "engine/app/Bootstrap.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/nand/Nand.h"
#include "console/os/OsLanguage.h"
#include "engine/app/App.h"
#include "engine/app/AppWindow.h"
#include "engine/app/CrashDump.h"
#include "engine/app/Language.h"
#include "engine/app/PipelineKeyRecord.h"
#include "engine/app/PlatformAppParts.h"
#include "engine/app/ProgramLog.h"
#include "engine/app/RenderLoop.h"
#include "engine/app/ScreenshotWriter.h"
#include "engine/app/StoreClient.h"
#include "engine/app/StoreStartUp.h"
#include "engine/audio/EngineAudioDecoders.h"
#include "engine/core/Utf.h"
#include "engine/files/FileSystem.h"
#include "engine/files/ResourceLoader.h"
#include "engine/render/D3D11RenderDevice.h"
#include "engine/render/D3D11ResourceGraphics.h"
#include "platform/crash/MiniDump.h"
#include "platform/d3d11/GraphicsDriver.h"
#include "platform/win32/DebugOutput.h"
#include "platform/win32/EndSignals.h"
#include "platform/win32/HostPath.h"
#include "platform/win32/SingleInstance.h"
#include "platform/win32/WinUser.h"

namespace {

constexpr const char* kSavesFolder = "KVZ2\\saves";
constexpr WORD kIconResource = 101;

// The platform hands its maker no window; the device is made for the one window the loop has by then.
RefPtr<RenderDevice> MakeRenderDevice(uint32_t, uint32_t)
{
    MainLoop* loop = MainLoop::Instance();
    HWND window = loop != nullptr ? loop->GetWindowHandle() : nullptr;
    return RefPtr<RenderDevice>(new D3D11RenderDevice(window));
}

uint32_t UserLocaleCode() { return uint32_t(GetUserLocaleCode()); }

// The device starts as the render loop's first command; once that has run, a failed start ends the program.
const char* RenderDeviceStartError(PlatformWin32& platform)
{
    RenderLoop* loop = platform.GetRenderLoop();
    RenderDevice* device = platform.Device();
    if (loop == nullptr || device == nullptr)
        return "no render device";
    loop->FlushBatch(true);
    return device->StartError();
}

// The game cannot run without its two data archives: each must be found through the file system's
// mounts. The mounts are host folders at this point of the start-up, which the message names.
bool ReportMissingDataArchives()
{
    RefPtr<FileSystem> files = FileSystem::Instance();
    if (!files)
        return false;
    // The program's folder is mounted twice (as itself and as the base folder "."): named once.
    std::vector<std::string> looked;
    for (uint32_t i = 0; i < files->folders.Count(); ++i) {
        std::string folder = TranslateWindowsPath(Utf8ToWideTemp(files->folders[i].CStr()));
        if (folder.size() > 2 && folder.compare(folder.size() - 2, 2, "/.") == 0)
            folder.resize(folder.size() - 2);
        if (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        if (std::find(looked.begin(), looked.end(), folder) == looked.end())
            looked.push_back(folder);
    }
    std::string folders;
    for (const std::string& folder : looked)
        folders += (folders.empty() ? "" : ", ") + folder;
    bool missing = false;
    for (const char* name : {"data.vfs", "world.vfs"}) {
        uint32_t kind = 0;
        if (!FileSystem::Exists(String(name), kind)) {
            // Shown on the error output and kept in the log, where a user whose terminal is gone looks.
            const std::string line = std::string("kvz2: the data archive \"") + name +
                                     "\" is missing; looked for it in " +
                                     (folders.empty() ? std::string("no folder") : folders) + "\n";
            ProgramLogShow(line);
            missing = true;
        }
    }
    if (missing)
        ProgramLogShow("kvz2: start the game from the folder that holds data.vfs and world.vfs");
    return missing;
}

// The process entry's translator of structured exceptions: a fault on the main thread leaves the store's
// crash report, then goes on to the crash-dump filter. It runs inside the fault's signal handler.
LONG WriteStoreReportAndGoOn(EXCEPTION_POINTERS* exception, LPVOID)
{
    WriteStoreCrashReport(exception->ExceptionRecord->ExceptionCode, exception);
    return EXCEPTION_CONTINUE_SEARCH;
}

// StartUp inside the catch-all, so that no exception leaves the guarded call.
DWORD GuardedStartUp(LPVOID hooks)
{
    try {
        return DWORD(StartUp(*static_cast<const GameHookTable*>(hooks)));
    } catch (...) {
        return DWORD(-1);
    }
}

uint32_t FrameLimitFromEnvironment()
{
    const char* text = getenv(kFrameLimitVariable);
    if (text == nullptr)
        return 0;
    const long value = strtol(text, nullptr, 10);
    return value > 0 ? uint32_t(value) : 0;
}

} // namespace

GameHookTable ProgramGameHooks(bool (*init)(), bool (*tick)(), bool (*frameBegin)(), void (*frameClear)())
{
    GameHookTable hooks{};
    hooks.init = init;
    hooks.tick = tick;
    hooks.frameBegin = frameBegin;
    hooks.frameClear = frameClear;
    hooks.appName = "KVZ2";
    hooks.settingsFileName = "kvz2.ini";
    hooks.movieExtension = ".webm";
    return hooks;
}

void ApplyProgramArguments(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) {
            SelectGraphicsDriver(GraphicsDriver::Null);
            // Read by SDL when its subsystems start, which is later.
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
        } else if (std::strcmp(argv[i], "--record-pipeline-keys") == 0) {
            RecordNewPipelineKeys();
        } else if (std::strcmp(argv[i], "--screenshots") == 0 && i + 1 < argc) {
            ++i;
            if (!StartScreenshots(argv[i]))
                fprintf(stderr, "kvz2: the screenshot folder \"%s\" cannot be made; no screenshots are written\n",
                        argv[i]);
        } else {
            fprintf(stderr, "kvz2: unknown argument \"%s\" ignored\n", argv[i]);
        }
    }
}

int Bootstrap(const GameHookTable& hooks)
{
    if (HWND running = FindWindowA(AppWindow::kClassName, nullptr)) {
        SetFocus(running);
        const bool raised = ShowWindow(running, SW_SHOWMAXIMIZED) && SetForegroundWindow(running);
        // One line, so that a start that seems to do nothing says why.
        if (raised)
            fprintf(stderr, "kvz2: a copy is already running; its window \"%s\" was brought to the front\n",
                    AppWindow::kTitle);
        else
            fprintf(stderr, "kvz2: a copy is already running (it holds %s); its window did not answer\n",
                    InstanceLockPath(AppWindow::kClassName).c_str());
        return -1;
    }
    GameHooks = hooks;
    GameHooks.shutdown = nullptr;
    // After the single-instance check: a second copy must not empty the running one's log.
    if (!StartProgramLog())
        fprintf(stderr, "kvz2: the log file %s cannot be made; reports go to the error output only\n",
                ProgramLogPath().empty() ? "(no data folder)" : ProgramLogPath().c_str());

    SetOsLocaleCodeSource(UserLocaleCode);
    InstallD3D11TextureLoader();
    InstallEngineAudioDecoders();
    PlatformWin32::SetRenderDeviceMaker(MakeRenderDevice);

    RefPtr<AppPlatform> platform(new AppPlatform(kPlatformMountFolders | kPlatformComApartment, String(kSavesFolder)));
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIconResource));
    RefPtr<AppWindow> window(new AppWindow(platform.Get(), icon, LoadCursorA(nullptr, IDC_ARROW)));
    // The parts and the App live as long as the process: it ends inside App::Quit.
    PlatformAppParts* parts = new PlatformAppParts(*platform);
    RefPtr<App> app(new App(*window, *parts));
    app->SetFrameLimit(FrameLimitFromEnvironment());

    // The application runs on the main thread: no "ZQ AppThread" is made from this descriptor.
    window->AppThreadDescriptor() = ThreadDescriptor{kThreadPriorityNormal, 0x80000, "ZQ AppThread",
                                                     kNoPreferredProcessor, 0, 0};
    window->SetFormats(DXGI_FORMAT_B8G8R8A8_UNORM, DXGI_FORMAT_D24_UNORM_S8_UINT);
    InstallCrashDumpFilter(MiniDumpWriteDump);

    window->SetApp(app.Get());
    window->SetInline(true);
    window->Start();
    // Before the window is shown: whatever later mounts the archives, a game without them only runs black.
    if (ReportMissingDataArchives()) {
        StoreClient::Shutdown();
        std::quick_exit(1);
    }
    if (const char* error = RenderDeviceStartError(*platform)) {
        // The device reports its own failure as it happens; only its absence is told here.
        if (platform->Device() == nullptr)
            fprintf(stderr, "kvz2: %s\n", error);
        StoreClient::Shutdown();
        std::quick_exit(1);
    }
    if (ResourceLoader* resources = platform->ResourceLoop())
        resources->SetGraphics(new D3D11ResourceGraphics);
    // The graphics services: buffer rings, screen programs, quad renderer and font engine.
    parts->StartScreenPasses();
    NandInit();
    window->InitApp();
    window->Run();
    window->QuitApp();
    return 0;
}

int StartUp(const GameHookTable& hooks)
{
    StartStoreClient(String(kSavesFolder), hooks.appName);
    const int result = Bootstrap(hooks);
    StoreClient::Shutdown();
    return result;
}

int RunProgram(const GameHookTable& hooks)
{
    // Before any thread exists, so that every thread inherits the blocked signals.
    RouteEndSignalsToWindowClose();
    if (IsDebuggerPresent())
        return StartUp(hooks);
    GameHookTable table = hooks;
    return int(CallWithExceptionFilter(GuardedStartUp, &table, WriteStoreReportAndGoOn, nullptr, DWORD(-1)));
}
