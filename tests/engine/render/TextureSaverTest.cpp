/*
 * Checks a reference-counted texture saver from two sides. Its interface answers, counting and
 * destroy hooks are tried on bare objects, while its saves run with a temporary folder on disk
 * and, where a texture is needed, a fake Direct3D 11 device. The fixture mounts a host driver that
 * records the flags of its opens and shuts the file system down after the test. A save can
 * therefore be judged by its result code, by how it opened the file and by the bytes left in the
 * folder.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/FileSystem.h"
#include "engine/files/HostFileSystem.h"
#include "engine/render/GpuTexture.h"
#include "engine/render/TextureSaver.h"
#include "support/engine/FakeD3D11Device.h"
#include "support/TempFolder.h"

namespace {

// The host driver, noting the flags of every open.
class NotingHost final : public HostFileSystem {
public:
    RefPtr<File> Open(const String& path, uint32_t flags) override
    {
        opens.push_back(flags);
        return HostFileSystem::Open(path, flags);
    }
    std::vector<uint32_t> opens;
};

class TextureSaverTest : public testing::Test {
protected:
    // A fatal failure here makes googletest skip the test body, so no save runs without a folder
    // and a mounted driver. TearDown still runs.
    void SetUp() override
    {
        ASSERT_TRUE(folder.Ok());
        ASSERT_TRUE(FileSystem::Create(RefPtr<FileSystemDriver>(host.Get())));
    }
    void TearDown() override { FileSystem::Shutdown(); }

    TempFolder folder;
    // The test keeps its own reference to the driver it mounts, so it can read and clear `opens`
    // while the file system uses the same object.
    RefPtr<NotingHost> host{new NotingHost};
};

TEST(TextureSaver, AnswersItsInterfacesAndCountsReferences)
{
    constexpr GUID kSaverId = {0x57842603, 0x9AC8, 0x40D8, {0x82, 0xE2, 0xC7, 0xA1, 0xCB, 0x36, 0x66, 0xC5}};
    EXPECT_TRUE(TextureSaver::kInterfaceId == kSaverId);
    // Differs from kSaverId in the last byte alone (C6 against C5), so a comparison that stops
    // short of the whole GUID would be caught.
    constexpr GUID kOther = {0x57842603, 0x9AC8, 0x40D8, {0x82, 0xE2, 0xC7, 0xA1, 0xCB, 0x36, 0x66, 0xC6}};

    TextureSaver* saver = new TextureSaver(nullptr);
    struct Case {
        const GUID* id;
        HRESULT expected;
    } cases[] = {{&IID_IUnknown, S_OK}, {&kSaverId, S_OK}, {&kOther, E_NOINTERFACE}, {&IID_ID3D11Resource, E_NOINTERFACE}};
    for (const Case& c : cases) {
        // Starts non-null so that a refused query has to write null itself to pass.
        void* answered = reinterpret_cast<void*>(1);
        EXPECT_EQ(saver->QueryInterface(*c.id, &answered), c.expected);
        EXPECT_EQ(answered, c.expected == S_OK ? static_cast<void*>(static_cast<TextureSaverInterface*>(saver)) : nullptr);
    }
    // A null result pointer must be refused before a reference is added; otherwise the count of 4
    // expected next would be 5.
    EXPECT_EQ(saver->QueryInterface(kSaverId, nullptr), E_INVALIDARG);
    // One reference of its own plus the two answers.
    EXPECT_EQ(saver->AddRef(), 4u);
    EXPECT_EQ(saver->Release(), 3u);
    saver->Release();
    saver->Release();
    EXPECT_EQ(saver->Release(), 0u);
}

TEST(TextureSaver, GoesThroughTheDestroyHooksAtZero)
{
    // Static because the hook lambdas capture nothing and can still reach static locals. They
    // outlive one run of the test, hence the clearing below.
    static std::vector<TextureSaver*> deleted;
    static int invoked = 0;
    deleted.clear();
    invoked = 0;
    TextureSaver::SetDestroyHooks({[](TextureSaver* saver) { deleted.push_back(saver); },
                                   [](TextureSaver::Deleter deleter, TextureSaver* saver) {
                                       ++invoked;
                                       deleter(saver);
                                   }});
    // A saver on the stack works because the first hook records the pointer instead of deleting
    // it. The count goes 1, 2, 1, 0, and the hooks may fire at 0 alone.
    TextureSaver kept(nullptr);
    kept.AddRef();
    EXPECT_EQ(kept.Release(), 1u);
    EXPECT_TRUE(deleted.empty());
    EXPECT_EQ(kept.Release(), 0u);
    EXPECT_EQ(invoked, 1);
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0], &kept);
    // The hooks are shared by all savers, so they are taken out again before other tests release
    // theirs.
    TextureSaver::SetDestroyHooks({nullptr, nullptr});
}

TEST_F(TextureSaverTest, SavesATextureThroughAHostWriteOpen)
{
    StartedFakeDevice started(D3D_FEATURE_LEVEL_11_1, 64, 32);
    ASSERT_TRUE(started.Started());
    FakeDevice& device = started.Fake();
    device.formatSupport = D3D11_FORMAT_SUPPORT_TEXTURE2D | D3D11_FORMAT_SUPPORT_MULTISAMPLE_RESOLVE;
    // 8 by 4 texels of 4 bytes make 128 bytes, in rows of 32. Multiplying by 3 modulo 256 gives
    // 128 different values, so a shifted or swapped row cannot go unnoticed.
    std::vector<uint8_t> texels(8 * 4 * 4);
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = uint8_t(i * 3);
    const D3D11_TEXTURE2D_DESC desc = {8, 4, 1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}, D3D11_USAGE_DEFAULT,
                                       D3D11_BIND_SHADER_RESOURCE, 0, 0};
    const D3D11_SUBRESOURCE_DATA initial = {texels.data(), 32, 128};
    ID3D11Texture2D* texture = nullptr;
    ASSERT_EQ(device.CreateTexture2D(&desc, &initial, &texture), S_OK);

    TextureSaver* saver = new TextureSaver(texture);
    const std::string path = folder.WinPath("saved.dds");
    host->opens.clear();
    EXPECT_EQ(saver->SaveToPath(String(path.c_str()), 7), S_OK);
    EXPECT_EQ(host->opens, std::vector<uint32_t>{0x4000E});
    saver->Release();

    const std::string file = folder.Read("saved.dds");
    // A DDS file opens with a 4-byte magic and a 124-byte header, so the texels begin at 128 and
    // the whole file is 256 bytes.
    ASSERT_EQ(file.size(), 128u + texels.size());
    EXPECT_EQ(file.substr(0, 4), "DDS ");
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 128, file.end()), texels);

    // The engine texture reaches the same saver.
    std::filesystem::remove(folder.Path("saved.dds"));
    {
        // The inner scope ends the engine texture before the raw texture is released below.
        RefPtr<GpuTexture> engineTexture = new GpuTexture(texture);
        EXPECT_TRUE(engineTexture->SaveDds(String(path.c_str()), 0));
    }
    // The first file was removed, so equal bytes mean SaveDds wrote a complete new one, although
    // it was given 0 where the direct save got 7.
    EXPECT_EQ(folder.Read("saved.dds"), file);
    texture->Release();
}

TEST_F(TextureSaverTest, LeavesTheOpenedFileEmptyWhenTheCaptureFails)
{
    // No render device: the capture cannot run, but the file was opened (and emptied) first.
    folder.Write("old.dds", "previous contents");
    TextureSaver* saver = new TextureSaver(nullptr);
    EXPECT_TRUE(FAILED(saver->SaveToPath(String(folder.WinPath("old.dds").c_str()), 0)));
    EXPECT_EQ(folder.Read("old.dds"), "");

    // A path that cannot be opened.
    EXPECT_EQ(saver->SaveToPath(String(folder.WinPath("missing/folder/x.dds").c_str()), 0), E_FAIL);
    // A failed open must not leave a half-made folder path behind.
    EXPECT_FALSE(std::filesystem::exists(folder.Path("missing")));
    saver->Release();
}

} // namespace
