// The platform objects: what Init starts and in which order, the loop threads, updates and shut-down.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "AppTestDoubles.h"
#include "engine/app/Platform.h"
#include "engine/files/FileSystem.h"
#include "engine/files/HostFileSystem.h"
#include "support/engine/FakeRenderDevice.h"
#include "support/TempFolder.h"

namespace {

// Points at the running fixture's steps between SetUp and TearDown. OrderPlatform writes through
// it without a null check, so its Init has to run inside that fixture.
std::vector<std::string>* order = nullptr;

// Hands out a fixed output number that the test can recognise later, and keeps what is given back
// so that a missing or repeated release shows.
class OutputDevice : public RecordingRenderDevice {
public:
    uint32_t AcquireOutput() override { return 77; }
    void ReleaseOutput(uint32_t output) override { released.push_back(output); }
    std::vector<uint32_t> released;
};

// The makers below are plain functions with no access to the fixture, so they leave what they made
// in these globals. The pointers own nothing and are valid just as long as somebody else holds a
// reference.
OutputDevice* lastDevice = nullptr;
RecordingInput* lastInput = nullptr;
HWND inputWindow = nullptr;

RefPtr<RenderDevice> MakePlatformDevice(uint32_t options, uint32_t flags)
{
    // Checks the two values the platform passes on its way through CreateRenderDevice, before any
    // device is made.
    EXPECT_EQ(options, 1u);
    EXPECT_EQ(flags, 0xB000u);
    lastDevice = new OutputDevice;
    return RefPtr<RenderDevice>(lastDevice);
}

RefPtr<PlatformInput> MakeInput(HWND window)
{
    inputWindow = window;
    lastInput = new RecordingInput;
    return RefPtr<PlatformInput>(lastInput);
}

// Notes each start step, then does what the program's platform does.
class OrderPlatform : public AppPlatform {
public:
    OrderPlatform() : AppPlatform(0x2, String("KVZ2\\saves")) {}
    bool InitTimer() override
    {
        // Each override notes its step before calling the base, so the list gives the order in
        // which steps begin, and a step that fails is still listed.
        order->push_back("timer");
        return AppPlatform::InitTimer();
    }
    RefPtr<FileSystemDriver> CreateHostFileSystem() override
    {
        order->push_back("files");
        return AppPlatform::CreateHostFileSystem();
    }
    ComPtr<PlatformServices> CreateServices() override
    {
        order->push_back("services");
        return AppPlatform::CreateServices();
    }
    RefPtr<PlatformInput> CreateInputManager() override
    {
        order->push_back("input");
        return AppPlatform::CreateInputManager();
    }
    RefPtr<RenderDevice> CreateRenderDevice() override
    {
        order->push_back("render");
        return AppPlatform::CreateRenderDevice();
    }
    RefPtr<ResourceLoader> CreateResourceLoop() override
    {
        order->push_back("resource");
        return AppPlatform::CreateResourceLoop();
    }
};

class PlatformObjects : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
        order = &steps;
    }
    // The makers are static and would otherwise carry over into the next test, which would then
    // get a device or input it did not ask for.
    void TearDown() override
    {
        order = nullptr;
        PlatformWin32::SetRenderDeviceMaker(nullptr);
        PlatformWin32::SetInputMaker(nullptr);
    }

    TempFolder data;
    std::vector<std::string> steps;
};

TEST_F(PlatformObjects, InitStartsInOrderWithExactlyTheRenderAndResourceLoopThreads)
{
    // Both makers and the window handle have to be in place before Init, which calls the makers
    // and passes the window on.
    PlatformWin32::SetRenderDeviceMaker(MakePlatformDevice);
    PlatformWin32::SetInputMaker(MakeInput);
    RefPtr<OrderPlatform> platform(new OrderPlatform);
    HWND window = reinterpret_cast<HWND>(uintptr_t(0x1234));
    platform->SetWindowHandle(window);
    // Loop threads are looked up for the whole process, so one left by an earlier test would spoil
    // the exact list expected after Init.
    ASSERT_TRUE(LoopThreadNames().empty());

    ASSERT_TRUE(platform->Init());
    EXPECT_EQ(steps, (std::vector<std::string>{"timer", "files", "services", "input", "render", "resource"}));
    EXPECT_EQ(LoopThreadNames(), (std::vector<std::string>{"ZQ RenderLoop", "ZQ ResourceLoop"}));
    EXPECT_NE(FileSystem::Instance().Get(), nullptr);
    EXPECT_NE(platform->Services(), nullptr);
    EXPECT_EQ(inputWindow, window) << "the input manager is made for the window";
    EXPECT_EQ(platform->RenderOutputId(), 77u);
    // The console and audio loops have descriptors and ring sizes, but Init starts no thread for
    // them.
    EXPECT_EQ(platform->ConsoleLoop().thread.Get(), nullptr);
    EXPECT_EQ(platform->AudioLoop().thread.Get(), nullptr);

    // The step 0.25 is exact in binary, so the recorded floats can be compared for equality.
    platform->Update(0.25f);
    platform->PostUpdate(0.25f);
    EXPECT_EQ(lastInput->updates, std::vector<float>{0.25f});
    EXPECT_EQ(lastInput->postUpdates, std::vector<float>{0.25f});

    // The test takes its own reference before Shutdown, because the checks after it still read the
    // device that the platform lets go of.
    RefPtr<OutputDevice> device(lastDevice);
    platform->Shutdown();
    EXPECT_TRUE(SettledLoopThreadNames({}).empty()) << "both loops are stopped and joined";
    // The number the device handed out comes back exactly once.
    EXPECT_EQ(device->released, std::vector<uint32_t>{77});
    EXPECT_EQ(device->ended.load(), 1u);
    EXPECT_EQ(FileSystem::Instance().Get(), nullptr);
    EXPECT_EQ(platform->ResourceLoop(), nullptr);
}

TEST_F(PlatformObjects, WithoutRenderDeviceOrInputOnlyTheResourceLoopRuns)
{
    PlatformWin32::SetInputMaker(nullptr);
    RefPtr<OrderPlatform> platform(new OrderPlatform);
    // A missing device or input is no failure: Init still succeeds, and the calls below have to
    // cope with null pointers for both.
    ASSERT_TRUE(platform->Init());
    EXPECT_EQ(LoopThreadNames(), std::vector<std::string>{"ZQ ResourceLoop"});
    EXPECT_EQ(platform->Device(), nullptr);
    EXPECT_EQ(platform->GetRenderLoop(), nullptr);
    EXPECT_EQ(platform->Input(), nullptr);
    platform->Update(0.1f);
    platform->PostUpdate(0.1f);
    platform->Shutdown();
    EXPECT_TRUE(SettledLoopThreadNames({}).empty());
}

TEST(PlatformTable, LoopDescriptorsAndSizes)
{
    // Init is not called, so the values checked here are those the platform holds from
    // construction.
    RefPtr<PlatformWin32> platform(new PlatformWin32(0));
    struct Row {
        // A reference to the platform's own descriptor, not a copy, so the platform has to outlive
        // the rows.
        const ThreadDescriptor& descriptor;
        ThreadDescriptor expected;
    };
    // The values follow the member order of ThreadDescriptor; the sixth is not compared below. In
    // the masks, 4 has just bit 2 set and goes with preferred processor 2, 2 has bit 1 and goes
    // with processor 1, and the resource loop's 6 has bits 1 and 2.
    const Row rows[] = {
        {platform->ConsoleLoop().descriptor, {1, 0x10000, "ZQ ConsoleLoop", 2, 4, 0}},
        {platform->AudioLoop().descriptor, {5, 0x20000, "ZQ AudioLoop", 2, 4, 0}},
        {platform->RenderSettings().descriptor, {3, 0x10000, "ZQ RenderLoop", 1, 2, 0}},
        {platform->ResourceSettings().descriptor, {3, 0x40000, "ZQ ResourceLoop", 2, 6, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected.name);
        EXPECT_EQ(row.descriptor.priorityClass, row.expected.priorityClass);
        EXPECT_EQ(row.descriptor.stackSize, row.expected.stackSize);
        EXPECT_STREQ(row.descriptor.name, row.expected.name);
        EXPECT_EQ(row.descriptor.preferredProcessor, row.expected.preferredProcessor);
        EXPECT_EQ(row.descriptor.processorMask, row.expected.processorMask);
    }
    // Sizes are written as in the checks: 0x10000 is 65536, 1 << 20 is 1048576 and 16 << 20 is
    // 16777216.
    EXPECT_EQ(platform->ConsoleLoop().ringSize, 0x10000u);
    EXPECT_EQ(platform->AudioLoop().ringSize, 1u << 20);
    EXPECT_EQ(platform->RenderSettings().ringSize, 16u << 20);
    EXPECT_EQ(platform->RenderSettings().jobRingSize, 8192u);
    EXPECT_EQ(platform->ResourceSettings().ringSize, 0x20000u);
    EXPECT_EQ(platform->MainLoopRingSize(), 1u << 20);
    EXPECT_STREQ(Platform::GetPlatformName(), "WIN32");
}

TEST(PlatformHelpers, BaseFolderOfProgramPath)
{
    // The path is cut after its last backslash, which is kept, so a file name can be appended
    // directly. Without a backslash, or with an empty path, the result is a single backslash.
    const struct {
        const char* path;
        const char* base;
    } cases[] = {
        {"C:\\Games\\kvz2.exe", "C:\\Games\\"},
        {"kvz2.exe", "\\"},
        {"\\kvz2.exe", "\\"},
        {"", "\\"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(HostFileSystem::BaseFolderOf(String(c.path)).CStr(), c.base) << c.path;
}

TEST(PlatformHelpers, FileTimeSplitsIntoCalendarParts)
{
    FileTimeParts parts{};
    // 2024-02-29 13:45:07.123 is 133536879071230000 intervals after 1601-01-01.
    ASSERT_TRUE(Platform::SplitFileTime(133536879071230000ull, &parts));
    // An interval is 100 ns, so a second has 10,000,000 of them. The last seven digits of the
    // input, 1230000, are therefore the 123 ms, and the date is a leap day.
    EXPECT_EQ(parts.year, 2024);
    EXPECT_EQ(parts.month, 2);
    EXPECT_EQ(parts.day, 29);
    EXPECT_EQ(parts.hour, 13);
    EXPECT_EQ(parts.minute, 45);
    EXPECT_EQ(parts.second, 7);
    EXPECT_EQ(parts.millisecond, 123);
    // Zero is a valid time, the first moment of 1601, and not an error value.
    ASSERT_TRUE(Platform::SplitFileTime(0, &parts));
    EXPECT_EQ(parts.year, 1601);
    EXPECT_EQ(parts.month, 1);
    EXPECT_EQ(parts.day, 1);
    // The highest bit is set, which would be negative as a signed 64-bit number; such times are
    // refused.
    EXPECT_FALSE(Platform::SplitFileTime(0x8000000000000000ull, &parts));

    FileTimeParts now{};
    // The current time varies, so the test asks for a successful split and a plausible lower bound
    // on the year.
    ASSERT_TRUE(Platform::SplitFileTime(Platform::LocalFileTime(), &now));
    EXPECT_GE(now.year, 2020);
}

} // namespace
