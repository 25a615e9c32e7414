#pragma once
// The platform objects: the process-wide services that exist before the application starts, and the
// loops they run on threads of their own. Platform is the generic part (timer, host file system and
// FileSystem, the console and audio loop entries), PlatformWin32 the desktop part (COM, sockets, input
// manager, render device with its render loop, resource loop, platform services), AppPlatform the
// program's own (the saves folder for the platform services).
//
// Init starts, in this order: the engine time base, console code page, COM and sockets; the host file
// system and the FileSystem; the platform services; the input manager; the render device with the
// "ZQ RenderLoop" thread; the resource loop with the "ZQ ResourceLoop" thread. A part that cannot be
// made leaves its field empty and the start goes on; every user tests for presence.
//
// The console and audio loops have their thread descriptors but are made only for a console
// device or an audio device, which no platform here provides: neither thread ever exists.
#include <cstdint>

#include "engine/app/CommandLoop.h"
#include "engine/app/LoopThread.h"
#include "engine/app/PlatformServices.h"
#include "engine/app/PlatformInput.h"
#include "engine/app/RenderLoop.h"
#include "engine/app/ThreadDescriptor.h"
#include "engine/core/RefCounted.h"
#include "engine/core/String.h"
#include "engine/files/FileSystemDriver.h"
#include "engine/files/ResourceLoader.h"
#include "engine/render/RenderDevice.h"

// Platform flags.
constexpr uint32_t kPlatformMountFolders = 0x1; // mount program folder, base folder, current directory
constexpr uint32_t kPlatformComApartment = 0x2; // COM as a single-threaded apartment

// A date and time split out of a 64-bit file time.
struct FileTimeParts {
    uint16_t year;
    uint16_t month;
    uint16_t day;
    uint16_t hour;
    uint16_t minute;
    uint16_t second;
    uint16_t millisecond;
};

class Platform : public RefCounted {
public:
    static constexpr uint32_t kMainLoopRingBytes = 1 << 20;

    explicit Platform(uint32_t flags);
    ~Platform() override;

    virtual bool Init();
    virtual void Update(float step) {}
    virtual void PostUpdate(float step) {}
    virtual void Shutdown();
    virtual bool InitTimer();
    virtual void ReleaseSystem() {}
    virtual RefPtr<FileSystemDriver> CreateHostFileSystem() { return {}; }
    // No platform here has a system service, a console device or an audio device.
    virtual RefPtr<RefCounted> CreateSystemService() { return {}; }
    virtual RefPtr<RefCounted> CreateConsoleDevice() { return {}; }
    virtual RefPtr<RefCounted> CreateAudioDevice() { return {}; }

    static const char* GetPlatformName() { return "WIN32"; }
    // The current directory and the program file (at most 260 bytes), in Windows form.
    static String CurrentDirectory();
    static String ProgramFileName();
    // The local time as 100-nanosecond intervals since 1601, and its parts.
    static uint64_t LocalFileTime();
    static bool SplitFileTime(uint64_t fileTime, FileTimeParts* parts);

    uint32_t Flags() const { return flags; }
    uint32_t MainLoopRingSize() const { return mainLoopRingSize; }
    FileSystemDriver* HostFileSystem() const { return hostFileSystem.Get(); }

    // A loop the platform may run on a thread of its own.
    struct LoopEntry {
        RefPtr<RefCounted> device;
        RefPtr<CommandLoop> loop;
        ThreadDescriptor descriptor;
        RefPtr<LoopThread> thread;
        uint32_t ringSize;
    };
    const LoopEntry& ConsoleLoop() const { return console; }
    const LoopEntry& AudioLoop() const { return audio; }

protected:
    // Tells the loop to stop, joins its thread, then drops both.
    template <typename T>
    static void StopLoop(RefPtr<T>& loop, RefPtr<LoopThread>& thread);

    uint32_t flags;
    uint32_t mainLoopRingSize = kMainLoopRingBytes;
    RefPtr<FileSystemDriver> hostFileSystem;
    RefPtr<RefCounted> systemService;
    LoopEntry console;
    LoopEntry audio;
};

class PlatformWin32 : public Platform {
public:
    // Makers of the parts that later layers provide; a null maker gives no part. The input maker starts
    // as the raw-input manager's (CreateRawInputPlatformInput), the render device maker as null.
    using InputMaker = RefPtr<PlatformInput> (*)(HWND window);
    using RenderDeviceMaker = RefPtr<RenderDevice> (*)(uint32_t options, uint32_t flags);
    static void SetInputMaker(InputMaker maker);
    static void SetRenderDeviceMaker(RenderDeviceMaker maker);

    struct RenderLoopSettings {
        ThreadDescriptor descriptor;
        uint32_t ringSize;
        uint32_t jobRingSize;
    };
    struct ResourceLoopSettings {
        ThreadDescriptor descriptor;
        uint32_t ringSize;
        uint32_t reserved;
    };

    explicit PlatformWin32(uint32_t flags);
    ~PlatformWin32() override;

    bool Init() override;
    // The input manager's update, then the platform services'.
    void Update(float step) override;
    void PostUpdate(float step) override;
    // Stops the resource loop, then the render loop, drops input and services, then the generic part.
    void Shutdown() override;
    bool InitTimer() override;
    void ReleaseSystem() override;
    RefPtr<FileSystemDriver> CreateHostFileSystem() override;
    virtual RefPtr<PlatformInput> CreateInputManager();
    virtual RefPtr<RenderDevice> CreateRenderDevice();
    virtual RefPtr<ResourceLoader> CreateResourceLoop();
    virtual ComPtr<PlatformServices> CreateServices();

    // Set by the application window once its window exists; the input manager is made for it.
    void SetWindowHandle(HWND window) { windowHandle = window; }
    HWND WindowHandle() const { return windowHandle; }

    const RenderLoopSettings& RenderSettings() const { return renderSettings; }
    const ResourceLoopSettings& ResourceSettings() const { return resourceSettings; }
    PlatformInput* Input() const { return input.Get(); }
    RenderDevice* Device() const { return device.Get(); }
    RenderLoop* GetRenderLoop() const { return renderLoop.Get(); }
    LoopThread* RenderThread() const { return renderThread.Get(); }
    ResourceLoader* ResourceLoop() const { return resourceLoop.Get(); }
    LoopThread* ResourceThread() const { return resourceThread.Get(); }
    PlatformServices* Services() const { return services.Get(); }
    uint32_t RenderOutputId() const { return renderOutputId; }

protected:
    RenderLoopSettings renderSettings;
    ResourceLoopSettings resourceSettings;
    RefPtr<PlatformInput> input;
    RefPtr<RenderDevice> device;
    RefPtr<RenderLoop> renderLoop;
    RefPtr<LoopThread> renderThread;
    uint32_t renderOutputId = 0;
    RefPtr<ResourceLoader> resourceLoop;
    RefPtr<LoopThread> resourceThread;
    ComPtr<PlatformServices> services;
    HWND windowHandle = nullptr;
};

class AppPlatform : public PlatformWin32 {
public:
    AppPlatform(uint32_t flags, const String& savesFolder);
    ~AppPlatform() override;

    // The platform services for the saves folder; they become the process's services object.
    ComPtr<PlatformServices> CreateServices() override;

    const String& SavesFolder() const { return savesFolder; }

private:
    String savesFolder;
};
