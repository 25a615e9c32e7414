/*
 * Brings the platform up and down in a fixed order: timer and system libraries, file system,
 * services, input, then the render and resource loops with their threads. The base class runs the
 * common steps, and derived classes supply the parts through virtual creators; a null part is
 * absent, and later steps pass over it. Shutdown stops the loops first and releases the system
 * libraries last.
 */
#include "engine/app/Platform.h"

#include "engine/app/EngineTimer.h"
#include "engine/core/WideString.h"
#include "engine/files/FileSystem.h"
#include "engine/files/HostFileSystem.h"
#include "engine/input/RawInputManager.h"
#include "platform/win32/FileApi.h"
#include "platform/win32/SystemStartup.h"

namespace {

// The desktop input manager unless a test puts its own maker (or none) in place.
PlatformWin32::InputMaker inputMaker = &CreateRawInputPlatformInput;
// Null until a maker is set; Init then makes neither a render device nor a render loop.
PlatformWin32::RenderDeviceMaker renderDeviceMaker = nullptr;

// Options the render device is created with.
constexpr uint32_t kRenderDeviceOptions = 1;
constexpr uint32_t kRenderDeviceFlags = 0xB000;

constexpr uint32_t kMaxProgramPathBytes = 260;

ThreadDescriptor Describe(uint32_t priorityClass, uint32_t stackSize, const char* name, int32_t preferred,
                          uint32_t mask)
{
    // Starting from the default descriptor gives the fields not set below their usual values.
    ThreadDescriptor descriptor = kDefaultThreadDescriptor;
    descriptor.priorityClass = priorityClass;
    descriptor.stackSize = stackSize;
    descriptor.name = name;
    descriptor.preferredProcessor = preferred;
    descriptor.processorMask = mask;
    descriptor.reserved = 0;
    return descriptor;
}

} // namespace

Platform::Platform(uint32_t flags) : flags(flags)
{
    console.descriptor = Describe(kThreadPriorityIdle, 0x10000, "ZQ ConsoleLoop", 2, 4);
    console.ringSize = 0x10000;
    audio.descriptor = Describe(kThreadPriorityTimeCritical, 0x20000, "ZQ AudioLoop", 2, 4);
    audio.ringSize = 1 << 20;
}

Platform::~Platform() = default;

template <typename T>
void Platform::StopLoop(RefPtr<T>& loop, RefPtr<LoopThread>& thread)
{
    // Stop joins the thread, so nothing runs in the loop when the references go. A thread that was
    // never made, or failed to start, is null and skipped.
    if (thread)
        thread->Stop();
    thread = nullptr;
    loop = nullptr;
}

bool Platform::InitTimer()
{
    EngineTimer::Init();
    return true;
}

bool Platform::Init()
{
    // A virtual call: on Windows it also starts COM and Winsock, before any part that may need
    // them is created.
    InitTimer();
    hostFileSystem = CreateHostFileSystem();
    if (hostFileSystem) {
        // Whatever file system is in place is taken down before the new one is created on the host
        // driver.
        FileSystem::Shutdown();
        FileSystem::Create(hostFileSystem);
        if (flags & kPlatformMountFolders) {
            FileSystem::MountProgramFolder();
            FileSystem::MountBaseFolder();
            FileSystem::MountCurrentDirectory();
        }
    }
    // No platform here gives any of the three, so no console or audio loop is made.
    systemService = CreateSystemService();
    console.device = CreateConsoleDevice();
    audio.device = CreateAudioDevice();
    return true;
}

void Platform::Shutdown()
{
    StopLoop(audio.loop, audio.thread);
    StopLoop(console.loop, console.thread);
    systemService = nullptr;
    FileSystem::Shutdown();
    // Last, because it ends the system libraries that the parts released above may have used.
    ReleaseSystem();
}

String Platform::CurrentDirectory()
{
    WCHAR units[1024];
    DWORD n = GetCurrentDirectoryW(1024, units);
    // On success the result is the length without the terminator. Zero is a failure, and a result
    // of 1024 or more is the size a longer path would need; both give an empty string.
    if (n == 0 || n >= 1024)
        return String();
    return String::FromWide(WideString(units, n));
}

String Platform::ProgramFileName()
{
    String path = ::HostFileSystem::ModulePath();
    // The program path fits the classic path limit, or is cut to it.
    if (path.Length() >= kMaxProgramPathBytes)
        return path.Substring(0, kMaxProgramPathBytes - 1);
    return path;
}

uint64_t Platform::LocalFileTime()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    FILETIME fileTime{0, 0};
    SystemTimeToFileTime(&now, &fileTime);
    // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
    // SystemTimeToFileTime does no time zone conversion, so the result stays in local time.
    return uint64_t(fileTime.dwHighDateTime) << 32 | fileTime.dwLowDateTime;
}

bool Platform::SplitFileTime(uint64_t fileTime, FileTimeParts* parts)
{
    // The low 32 bits come first in the structure. When the system cannot split the time, the
    // caller's parts stay unchanged.
    FILETIME time{DWORD(fileTime), DWORD(fileTime >> 32)};
    SYSTEMTIME split;
    if (parts == nullptr || !FileTimeToSystemTime(&time, &split))
        return false;
    *parts = FileTimeParts{split.wYear, split.wMonth, split.wDay, split.wHour, split.wMinute, split.wSecond,
                           split.wMilliseconds};
    return true;
}

// Init reads the makers when it creates the parts, so they must be set before it to take effect.
void PlatformWin32::SetInputMaker(InputMaker maker) { inputMaker = maker; }
void PlatformWin32::SetRenderDeviceMaker(RenderDeviceMaker maker) { renderDeviceMaker = maker; }

PlatformWin32::PlatformWin32(uint32_t flags) : Platform(flags)
{
    renderSettings.descriptor = Describe(kThreadPriorityNormal, 0x10000, "ZQ RenderLoop", 1, 2);
    renderSettings.ringSize = RenderLoop::kRingBytes;
    renderSettings.jobRingSize = RenderLoop::kJobRingBytes;
    resourceSettings.descriptor = Describe(kThreadPriorityNormal, 0x40000, "ZQ ResourceLoop", 2, 6);
    resourceSettings.ringSize = 0x20000;
    resourceSettings.reserved = 0;
}

PlatformWin32::~PlatformWin32() = default;

bool PlatformWin32::InitTimer()
{
    Platform::InitTimer();
    SetConsoleOutputCP(CP_UTF8);
    if (flags & kPlatformComApartment)
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    else
        CoInitialize(nullptr);
    WSADATA data;
    // Requests Winsock 2.2; ReleaseSystem holds the matching cleanup.
    WSAStartup(0x0202, &data);
    return true;
}

void PlatformWin32::ReleaseSystem()
{
    WSACleanup();
    // COM is initialised per thread, so this must run on the thread that called InitTimer.
    CoUninitialize();
}

bool PlatformWin32::Init()
{
    Platform::Init();
    services = CreateServices();
    input = CreateInputManager();
    device = CreateRenderDevice();
    if (device) {
        renderLoop = new RenderLoop(device.Get(), renderSettings.ringSize, renderSettings.jobRingSize);
        renderThread = new LoopThread(renderLoop.Get());
        // Start returns once the loop is attached to its thread, so the output is acquired with
        // the render loop already running.
        if (renderThread->Start(&renderSettings.descriptor)) {
            renderOutputId = device->AcquireOutput();
        } else {
            // Dropping both lets the program go on without rendering, and the null loop tells
            // Shutdown that there is no output to release.
            renderThread = nullptr;
            renderLoop = nullptr;
        }
    }
    resourceLoop = CreateResourceLoop();
    if (resourceLoop) {
        resourceThread = new LoopThread(resourceLoop.Get());
        if (!resourceThread->Start(&resourceSettings.descriptor))
            resourceThread = nullptr;
    }
    return true;
}

void PlatformWin32::Update(float step)
{
    if (input)
        input->Update(step);
    if (services)
        services->Update();
}

void PlatformWin32::PostUpdate(float step)
{
    if (input)
        input->PostUpdate(step);
}

void PlatformWin32::Shutdown()
{
    StopLoop(resourceLoop, resourceThread);
    // Mirrors Init: the output goes while the render loop still runs, then the loop is stopped,
    // and only then is the device let go.
    if (device && renderLoop)
        device->ReleaseOutput(renderOutputId);
    StopLoop(renderLoop, renderThread);
    device = nullptr;
    input = nullptr;
    services.Reset();
    Platform::Shutdown();
}

RefPtr<FileSystemDriver> PlatformWin32::CreateHostFileSystem() { return RefPtr<FileSystemDriver>(new ::HostFileSystem); }

RefPtr<PlatformInput> PlatformWin32::CreateInputManager()
{
    // The maker gets the window handle as it stands when Init runs.
    return inputMaker != nullptr ? inputMaker(windowHandle) : RefPtr<PlatformInput>();
}

RefPtr<RenderDevice> PlatformWin32::CreateRenderDevice()
{
    return renderDeviceMaker != nullptr ? renderDeviceMaker(kRenderDeviceOptions, kRenderDeviceFlags)
                                        : RefPtr<RenderDevice>();
}

RefPtr<ResourceLoader> PlatformWin32::CreateResourceLoop()
{
    return RefPtr<ResourceLoader>(new ResourceLoader(resourceSettings.ringSize));
}

// No services by default; Update then skips them.
ComPtr<PlatformServices> PlatformWin32::CreateServices() { return {}; }

AppPlatform::AppPlatform(uint32_t flags, const String& savesFolder) : PlatformWin32(flags), savesFolder(savesFolder) {}

AppPlatform::~AppPlatform() = default;

// Reached through the virtual call in Init, not from a base constructor, so this override is the
// one called and savesFolder is already set.
ComPtr<PlatformServices> AppPlatform::CreateServices()
{
    ComPtr<PlatformServices> created(new PlatformServices);
    created->Init(savesFolder);
    return created;
}
