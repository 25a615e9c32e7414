// Device creation with feature-level lists, the multithread lock, private data and format support.
#include "support/D3d11TestKit.h"

#include <atomic>

#include "support/WaitWatch.h"

namespace {

// The first two tests check which feature level D3D11CreateDevice grants for a given list, and the
// rest question a device that has been made. The level tests depend on a highest runtime level
// held outside the device, so RuntimeLevel sets it for one scope and puts it back. The device
// tests stop at once if GpuTestDevice cannot be created. Out values usually start at something the
// call must overwrite, so an answer that was not written shows up as a failure.
constexpr D3D_FEATURE_LEVEL kAllLevels[] = {D3D_FEATURE_LEVEL_11_1, D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1,
    D3D_FEATURE_LEVEL_10_0, D3D_FEATURE_LEVEL_9_3, D3D_FEATURE_LEVEL_9_2, D3D_FEATURE_LEVEL_9_1};

// Restores the runtime of the day when a test has aged it.
struct RuntimeLevel {
    // The level has to be set before D3D11CreateDevice is called, so the object is declared ahead
    // of the call it affects.
    explicit RuntimeLevel(D3D_FEATURE_LEVEL level) { SetD3D11RuntimeHighestLevel(level); }
    // The destructor also runs when an ASSERT leaves the test early. It sets 11.1 and not the
    // earlier value, so a nested RuntimeLevel would end the outer one's effect too.
    ~RuntimeLevel() { SetD3D11RuntimeHighestLevel(D3D_FEATURE_LEVEL_11_1); }
};

// An interface whose references can be counted from outside.
struct Counted final : IUnknown {
    // The count starts at 1 for the test's own hold on the object, so reading 1 again means that
    // the device has let go.
    std::atomic<ULONG> refs{1};
    HRESULT QueryInterface(REFIID, void** out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs; }
    // Reaching zero deletes nothing: the object lives on the test's stack, and its count can still
    // be read after the device is gone.
    ULONG Release() override { return --refs; }
};

// The two GUIDs differ, so the byte entry and the interface entry live side by side in the
// device's store.
constexpr GUID kBytesName = {0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};
constexpr GUID kObjectName = {0x44444444, 0x5555, 0x6666, {1, 2, 3, 4, 5, 6, 7, 9}};

} // namespace

TEST(D3d11CreateDevice, AnswersFeatureLevelListsAsTheRuntimeDoes)
{
    // A valid 11.0 follows the unknown entry, so the refusal shows that one unknown level spoils
    // the list and is not skipped.
    const D3D_FEATURE_LEVEL bogus[] = {D3D_FEATURE_LEVEL(0xc000), D3D_FEATURE_LEVEL_11_0};
    struct Case {
        const char* what;
        D3D_FEATURE_LEVEL runtime;
        D3D_DRIVER_TYPE type;
        // Kept apart from the count because null with 0 asks for the default list, while a real
        // pointer with 0 is an error.
        const D3D_FEATURE_LEVEL* levels;
        UINT count;
        UINT sdk;
        HRESULT result;
        D3D_FEATURE_LEVEL obtained;
    };
    // The lists are slices of kAllLevels, which runs from highest to lowest. Adding 3 with a count
    // of 4 leaves 10.0, 9.3, 9.2 and 9.1, so 10.0 is granted. The default list stops at 11.0 even
    // where the runtime knows 11.1.
    const Case cases[] = {
        {"all seven on a current runtime", D3D_FEATURE_LEVEL_11_1, D3D_DRIVER_TYPE_HARDWARE, kAllLevels, 7, 7,
            S_FALSE, D3D_FEATURE_LEVEL_11_1},
        {"all seven without 11.1", D3D_FEATURE_LEVEL_11_0, D3D_DRIVER_TYPE_HARDWARE, kAllLevels, 7, 7,
            E_INVALIDARG, D3D_FEATURE_LEVEL(0)},
        {"six from 11.0 without 11.1", D3D_FEATURE_LEVEL_11_0, D3D_DRIVER_TYPE_HARDWARE, kAllLevels + 1, 6, 7,
            S_FALSE, D3D_FEATURE_LEVEL_11_0},
        {"the default list", D3D_FEATURE_LEVEL_11_1, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, 7, S_FALSE,
            D3D_FEATURE_LEVEL_11_0},
        {"starting lower", D3D_FEATURE_LEVEL_11_1, D3D_DRIVER_TYPE_HARDWARE, kAllLevels + 3, 4, 7, S_FALSE,
            D3D_FEATURE_LEVEL_10_0},
        {"a list of no levels", D3D_FEATURE_LEVEL_11_1, D3D_DRIVER_TYPE_HARDWARE, kAllLevels, 0, 7, E_INVALIDARG,
            D3D_FEATURE_LEVEL(0)},
        {"an unknown level", D3D_FEATURE_LEVEL_11_1, D3D_DRIVER_TYPE_HARDWARE, bogus, 2, 7, E_INVALIDARG,
            D3D_FEATURE_LEVEL(0)},
        {"another SDK version", D3D_FEATURE_LEVEL_11_1, D3D_DRIVER_TYPE_HARDWARE, kAllLevels, 7, 6, E_INVALIDARG,
            D3D_FEATURE_LEVEL(0)},
        {"no adapter with the unknown type", D3D_FEATURE_LEVEL_11_1, D3D_DRIVER_TYPE_UNKNOWN, kAllLevels, 7, 7,
            E_INVALIDARG, D3D_FEATURE_LEVEL(0)},
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so a row's runtime level does not leak into the next
        // row.
        RuntimeLevel runtime(c.runtime);
        D3D_FEATURE_LEVEL obtained = D3D_FEATURE_LEVEL(0);
        // Without device and context pointers the call only answers whether it would succeed.
        EXPECT_EQ(D3D11CreateDevice(nullptr, c.type, nullptr, 0, c.levels, c.count, c.sdk, nullptr, &obtained,
                      nullptr),
            c.result)
            << c.what;
        EXPECT_EQ(obtained, c.obtained) << c.what;
    }
}

TEST(D3d11CreateDevice, RetryWithoutElevenOneGivesADeviceAtElevenZero)
{
    SelectHeadlessGl();
    // Declared before the device and context owners, so it is destroyed after them and the level
    // stays lowered for as long as they exist.
    RuntimeLevel runtime(D3D_FEATURE_LEVEL_11_0);
    ID3D11Device* rawDevice = nullptr;
    ID3D11DeviceContext* rawContext = nullptr;
    D3D_FEATURE_LEVEL obtained = D3D_FEATURE_LEVEL_11_0;
    // The caller's order: all seven levels first, then the six from 11.0 after E_INVALIDARG.
    HRESULT hr = D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, kAllLevels, 7, D3D11_SDK_VERSION,
        &rawDevice, &obtained, &rawContext);
    // The test must stop here if the first call succeeds, because the retry would overwrite the
    // pointers to the objects just made.
    ASSERT_EQ(hr, E_INVALIDARG);
    EXPECT_EQ(rawDevice, nullptr);
    EXPECT_EQ(rawContext, nullptr);
    hr = D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, kAllLevels + 1, 6, D3D11_SDK_VERSION,
        &rawDevice, &obtained, &rawContext);
    // With out pointers given, success is S_OK; the S_FALSE of the table above belongs to calls
    // that create nothing.
    ASSERT_EQ(hr, S_OK);
    Owned<ID3D11Device> device(rawDevice);
    Owned<ID3D11DeviceContext> context(rawContext);
    EXPECT_EQ(obtained, D3D_FEATURE_LEVEL_11_0);
    // The variable already held 11.0 before the calls, so the device itself is asked as well.
    EXPECT_EQ(device->GetFeatureLevel(), D3D_FEATURE_LEVEL_11_0);
    void* context1 = nullptr;
    ASSERT_EQ(context->QueryInterface(IID_ID3D11DeviceContext1, &context1), S_OK);
    // QueryInterface added a reference for the caller, which is given back at once.
    static_cast<IUnknown*>(context1)->Release();
}

TEST(D3d11Device, MultithreadProtectionGuardsEnterAndLeave)
{
    GpuTestDevice t;
    ASSERT_TRUE(t.Create());
    void* raw = nullptr;
    ASSERT_EQ(t.device->QueryInterface(IID_ID3D10Multithread, &raw), S_OK);
    Owned<ID3D10Multithread> multithread(static_cast<ID3D10Multithread*>(raw));
    // The setter returns the previous state: FALSE here because protection starts off, and TRUE
    // when it is set a second time.
    EXPECT_EQ(multithread->SetMultithreadProtected(TRUE), FALSE);
    EXPECT_EQ(multithread->GetMultithreadProtected(), TRUE);
    EXPECT_EQ(multithread->SetMultithreadProtected(TRUE), TRUE);

    // While this thread holds the lock (twice: it is recursive) another thread's Enter waits.
    multithread->Enter();
    multithread->Enter();
    WaitWatch watch;
    std::atomic<bool> entered{false};
    // The lambda captures by reference, so the lock and the flag must outlive the thread; both are
    // declared before it.
    WatchedThread other(watch, [&] {
        multithread->Enter();
        entered = true;
        multithread->Leave();
    });
    // Two Enters less one Leave still leaves the lock held once, so the other thread must not get
    // in yet.
    multithread->Leave();
    // The flag is read once the other thread is known to be waiting. Read earlier, false could
    // just mean that the thread had not started.
    EXPECT_TRUE(watch.UntilWaiting(other)) << "entered while this thread still held the lock once";
    EXPECT_FALSE(entered.load());
    // This brings the hold count to zero. It has to come before Join, or this thread would wait
    // for one that is waiting for the lock.
    multithread->Leave();
    other.Join();
    EXPECT_TRUE(entered.load());
}

TEST(D3d11Device, PrivateDataKeepsBytesAndInterfacesUnderTheirGuids)
{
    GpuTestDevice t;
    ASSERT_TRUE(t.Create());
    ID3D11Device* device = t.device.get();
    void* raw = nullptr;
    ASSERT_EQ(device->QueryInterface(IID_IDXGIDevice, &raw), S_OK);
    Owned<IDXGIDevice> dxgi(static_cast<IDXGIDevice*>(raw));

    const uint32_t bytes[2] = {0xCAFEF00D, 42};
    EXPECT_EQ(device->SetPrivateData(kBytesName, sizeof(bytes), bytes), S_OK);
    UINT size = 0;
    // A null data pointer asks for the size alone, here 8 bytes for two 32-bit words.
    EXPECT_EQ(dxgi->GetPrivateData(kBytesName, &size, nullptr), S_OK) << "the DXGI face sees the same store";
    EXPECT_EQ(size, sizeof(bytes));
    uint32_t small = 0;
    size = sizeof(small);
    // Four bytes cannot hold the eight stored, so the call fails and reports the size needed. The
    // size is input as well as output, which is why it is set again before the next read.
    EXPECT_EQ(device->GetPrivateData(kBytesName, &size, &small), DXGI_ERROR_MORE_DATA);
    EXPECT_EQ(size, sizeof(bytes));
    uint32_t back[2] = {};
    size = sizeof(back);
    EXPECT_EQ(device->GetPrivateData(kBytesName, &size, back), S_OK);
    EXPECT_EQ(back[0], bytes[0]);
    EXPECT_EQ(back[1], bytes[1]);

    Counted object;
    EXPECT_EQ(device->SetPrivateDataInterface(kObjectName, &object), S_OK);
    EXPECT_EQ(object.refs.load(), 2u) << "the device holds a reference";
    IUnknown* fetched = nullptr;
    // An interface entry is read back as a pointer, so the buffer offered is the size of one.
    size = sizeof(fetched);
    EXPECT_EQ(device->GetPrivateData(kObjectName, &size, &fetched), S_OK);
    EXPECT_EQ(fetched, &object);
    EXPECT_EQ(object.refs.load(), 3u) << "fetching adds one for the caller";
    fetched->Release();
    // A null interface removes the entry. The count had gone 1, 2, 3 and back to 2 with the
    // fetched reference released, so it ends at 1.
    EXPECT_EQ(device->SetPrivateDataInterface(kObjectName, nullptr), S_OK);
    EXPECT_EQ(object.refs.load(), 1u) << "detaching releases the device's reference";
    size = 4;
    EXPECT_EQ(device->GetPrivateData(kObjectName, &size, &fetched), DXGI_ERROR_NOT_FOUND);
    EXPECT_EQ(size, 0u);

    // An entry still attached when the device goes is released with it.
    EXPECT_EQ(device->SetPrivateDataInterface(kObjectName, &object), S_OK);
    // The DXGI interface is a reference to the same device, so it has to go too before the device
    // can be destroyed.
    dxgi.reset();
    t.context.reset();
    t.device.reset();
    EXPECT_EQ(object.refs.load(), 1u);
}

TEST(D3d11Device, FormatSupportTellsMipGenerationAndResolve)
{
    GpuTestDevice t;
    ASSERT_TRUE(t.Create());
    struct Case {
        DXGI_FORMAT format;
        HRESULT result;
        UINT present; // bits that must be set
        UINT absent;  // bits that must not be set
    };
    constexpr UINT kAutogen = D3D11_FORMAT_SUPPORT_MIP_AUTOGEN, kResolve = D3D11_FORMAT_SUPPORT_MULTISAMPLE_RESOLVE;
    // Integer texels can be rendered to but not filtered, so sampling, mip generation and resolve
    // must be absent. Bits named in neither mask are left unchecked.
    const Case cases[] = {
        {DXGI_FORMAT_B8G8R8A8_UNORM, S_OK, kAutogen | kResolve | D3D11_FORMAT_SUPPORT_RENDER_TARGET |
            D3D11_FORMAT_SUPPORT_DISPLAY, 0},
        {DXGI_FORMAT_R16G16B16A16_FLOAT, S_OK, kAutogen | kResolve | D3D11_FORMAT_SUPPORT_SHADER_SAMPLE, 0},
        {DXGI_FORMAT_R8G8B8A8_UINT, S_OK, D3D11_FORMAT_SUPPORT_RENDER_TARGET,
            kAutogen | kResolve | D3D11_FORMAT_SUPPORT_SHADER_SAMPLE},
        {DXGI_FORMAT_BC1_UNORM, S_OK, D3D11_FORMAT_SUPPORT_SHADER_SAMPLE | D3D11_FORMAT_SUPPORT_TEXTURE2D,
            kAutogen | kResolve | D3D11_FORMAT_SUPPORT_RENDER_TARGET},
        {DXGI_FORMAT_D24_UNORM_S8_UINT, S_OK, D3D11_FORMAT_SUPPORT_DEPTH_STENCIL, kAutogen | kResolve},
        {DXGI_FORMAT_R8G8B8A8_TYPELESS, S_OK, D3D11_FORMAT_SUPPORT_TEXTURE2D,
            kAutogen | kResolve | D3D11_FORMAT_SUPPORT_RENDER_TARGET},
        {DXGI_FORMAT_UNKNOWN, E_FAIL, 0, ~0u},
    };
    for (const Case& c : cases) {
        // A non-zero start makes the unknown format's row meaningful: its absent mask covers every
        // bit, so the call itself must write 0.
        UINT support = 0xDEADBEEF;
        EXPECT_EQ(t.device->CheckFormatSupport(c.format, &support), c.result) << c.format;
        EXPECT_EQ(support & c.present, c.present) << c.format;
        EXPECT_EQ(support & c.absent, 0u) << c.format;
    }
}

TEST(D3d11Device, MultisampleLevelsFollowTheTargetsTextureCreationAccepts)
{
    GpuTestDevice t;
    ASSERT_TRUE(t.Create());
    UINT support = 0;
    ASSERT_EQ(t.device->CheckFormatSupport(DXGI_FORMAT_B8G8R8A8_UNORM, &support), S_OK);
    const bool multisample = (support & D3D11_FORMAT_SUPPORT_MULTISAMPLE_RENDERTARGET) != 0;

    // The largest count with a level must make a multisampled target, and the next must not.
    UINT largest = 1;
    // Counts between the supported ones may report no levels, so the loop goes on to 32 and keeps
    // the last hit. If 2, 4 and 8 have levels, the largest is 8.
    for (UINT count = 2; count <= 32; ++count) {
        UINT levels = 7;
        ASSERT_EQ(t.device->CheckMultisampleQualityLevels(DXGI_FORMAT_B8G8R8A8_UNORM, count, &levels), S_OK);
        if (levels != 0)
            largest = count;
    }
    EXPECT_EQ(largest > 1, multisample);
    // With a largest count of 8 this tries 8 and then 9. Without multisampling it tries 1, which
    // makes an ordinary target, and 2, which must fail.
    for (UINT count : {largest, largest + 1}) {
        D3D11_TEXTURE2D_DESC desc{};
        desc.Width = 16;
        desc.Height = 16;
        desc.MipLevels = 1;
        desc.ArraySize = 1;
        desc.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
        desc.SampleDesc.Count = count;
        desc.Usage = D3D11_USAGE_DEFAULT;
        desc.BindFlags = D3D11_BIND_RENDER_TARGET;
        ID3D11Texture2D* texture = nullptr;
        const HRESULT hr = t.device->CreateTexture2D(&desc, nullptr, &texture);
        EXPECT_EQ(SUCCEEDED(hr), count == largest) << count;
        // The pointer began as null, so a refused count leaves nothing to release.
        if (texture)
            texture->Release();
    }

    struct Case {
        DXGI_FORMAT format;
        UINT count;
        HRESULT result;
        UINT levels;
    };
    // Depth formats are expected to offer two samples exactly when the colour format tested above
    // does.
    const UINT two = largest >= 2 ? 1 : 0;
    // A single sample has one level even for a compressed format. Counts 0 and 33 fall just
    // outside the accepted range of 1 to 32 and are errors, while an unsupported count within it
    // succeeds with no levels.
    const Case cases[] = {
        {DXGI_FORMAT_D32_FLOAT, 2, S_OK, two},
        {DXGI_FORMAT_D24_UNORM_S8_UINT, 2, S_OK, two},
        {DXGI_FORMAT_R8G8B8A8_UNORM, 1, S_OK, 1},
        {DXGI_FORMAT_BC1_UNORM, 1, S_OK, 1},
        {DXGI_FORMAT_BC1_UNORM, 2, S_OK, 0},         // compressed: never a target
        {DXGI_FORMAT_R8G8B8A8_TYPELESS, 2, S_OK, 0}, // no view format yet
        {DXGI_FORMAT_UNKNOWN, 2, S_OK, 0},
        {DXGI_FORMAT_B8G8R8A8_UNORM, 0, E_INVALIDARG, 0},
        {DXGI_FORMAT_B8G8R8A8_UNORM, 33, E_INVALIDARG, 0},
    };
    for (const Case& c : cases) {
        // The error rows expect 0 as well, so a failing call has to write the count too.
        UINT levels = 7;
        EXPECT_EQ(t.device->CheckMultisampleQualityLevels(c.format, c.count, &levels), c.result) << c.format;
        EXPECT_EQ(levels, c.levels) << c.format << " x" << c.count;
    }
    EXPECT_EQ(t.device->CheckMultisampleQualityLevels(DXGI_FORMAT_B8G8R8A8_UNORM, 1, nullptr), E_INVALIDARG);
}
