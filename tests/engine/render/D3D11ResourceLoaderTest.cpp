/*
 * Tests a reference-counted texture loader that reads DDS data from a stream and creates D3D11
 * textures, using a fake device in place of a GPU. The tests begin with the loader alone
 * (interface queries, counts, destruction hooks), go on to direct loads from a memory stream, and
 * end with a resource loader that reaches the texture loader through the graphics object and the
 * render device. The destruction hooks and the loader maker are set through static functions, so a
 * test that sets them puts them back to null. The last test relies on this, because it expects a
 * freshly started device to carry no loader.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/files/MemoryStream.h"
#include "engine/files/ResourceKinds.h"
#include "engine/files/ResourceLoader.h"
#include "engine/render/D3D11ResourceGraphics.h"
#include "engine/render/D3D11ResourceLoader.h"
#include "support/engine/DdsWriter.h"
#include "support/engine/FakeD3D11Device.h"
#include "support/engine/MemoryArchive.h"

namespace {

// The bytes go into a malloc block that is handed to the stream, so the stream does not depend on
// the vector's lifetime. Nothing here frees the block.
RefPtr<MemoryStream> StreamOf(const std::vector<uint8_t>& bytes)
{
    auto* copy = static_cast<uint8_t*>(malloc(bytes.size()));
    memcpy(copy, bytes.data(), bytes.size());
    return RefPtr<MemoryStream>(new MemoryStream(copy, uint32_t(bytes.size()), uint32_t(bytes.size()), true));
}

TEST(D3D11ResourceLoader, AnswersItsOwnInterfacesOnly)
{
    EXPECT_EQ(D3D11ResourceLoader::kInterfaceId.Data1, 0x70347360u);
    EXPECT_EQ(D3D11ResourceLoader::kInterfaceId.Data2, 0xee46u);
    EXPECT_EQ(D3D11ResourceLoader::kInterfaceId.Data3, 0x4edeu);
    const uint8_t tail[8] = {0xb6, 0x7c, 0x75, 0x6d, 0xb1, 0x4d, 0xda, 0xfc};
    EXPECT_EQ(memcmp(D3D11ResourceLoader::kInterfaceId.Data4, tail, 8), 0);

    auto* loader = new D3D11ResourceLoader(nullptr);
    EXPECT_STREQ(loader->TypeName()->name, "D3D11ResourceLoader");
    void* answered = nullptr;
    EXPECT_EQ(loader->QueryInterface(IID_IUnknown, &answered), S_OK);
    EXPECT_EQ(answered, static_cast<void*>(loader));
    EXPECT_EQ(loader->QueryInterface(D3D11ResourceLoader::kInterfaceId, &answered), S_OK);
    EXPECT_EQ(answered, static_cast<void*>(loader));
    // A non-null start value shows that the failed query itself clears the pointer.
    answered = loader;
    EXPECT_EQ(loader->QueryInterface(IID_ID3D11Device, &answered), E_NOINTERFACE);
    EXPECT_EQ(answered, nullptr);
    EXPECT_EQ(loader->QueryInterface(IID_IUnknown, nullptr), E_INVALIDARG);
    // The count starts at 1 and the two successes raise it to 3, so the releases answer 2, 1 and
    // 0. The failed queries must add nothing.
    EXPECT_EQ(loader->Release(), 2u) << "two successful queries added references";
    EXPECT_EQ(loader->Release(), 1u);
    EXPECT_EQ(loader->Release(), 0u);
}

// The hooks are lambdas without captures, so they report through this shared list.
std::vector<D3D11ResourceLoader*> destroyed;

TEST(D3D11ResourceLoader, ReleaseAtZeroGoesThroughTheReplaceableHooks)
{
    destroyed.clear();
    // The second hook receives the first one as its deleter. It pushes a null marker before
    // calling it, which gives the order null, then loader.
    D3D11ResourceLoader::SetDestroyHooks({[](D3D11ResourceLoader* loader) {
                                              destroyed.push_back(loader);
                                              delete loader;
                                          },
                                          [](D3D11ResourceLoader::Deleter deleter, D3D11ResourceLoader* loader) {
                                              destroyed.push_back(nullptr);
                                              deleter(loader);
                                          }});
    auto* loader = new D3D11ResourceLoader(nullptr);
    loader->AddRef();
    loader->Release();
    EXPECT_TRUE(destroyed.empty());
    loader->Release();
    // Reset before the ASSERT below, which would leave the test on failure and let later tests run
    // with these hooks.
    D3D11ResourceLoader::SetDestroyHooks({nullptr, nullptr});
    ASSERT_EQ(destroyed.size(), 2u);
    EXPECT_EQ(destroyed[0], nullptr) << "the invoker runs the deleter";
    EXPECT_EQ(destroyed[1], loader);
}

TEST(D3D11ResourceLoader, LoadsFromTheStreamPositionAndHonoursTheSrgbFlag)
{
    FakeDevice* device = new FakeDevice();
    auto* loader = new D3D11ResourceLoader(device);

    // Two filler bytes put the file at offset 2, so a loader that read from the start of the
    // stream would fail.
    std::vector<uint8_t> bytes = {'x', 'y'};
    const std::vector<uint8_t> file = DdsWriter::Rgba8File(2, 2);
    bytes.insert(bytes.end(), file.begin(), file.end());
    RefPtr<MemoryStream> stream = StreamOf(bytes);
    stream->Seek(2, SeekStart);
    ID3D11Resource* texture = nullptr;
    // Size -1 takes what is left after the current position, and 0x4 is the sRGB bit.
    ASSERT_EQ(loader->LoadTextureFromFile(&texture, 0x4, stream.Get(), -1), S_OK);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(device->textures.back().Format, DXGI_FORMAT_R8G8B8A8_UNORM_SRGB);
    texture->Release();

    stream->Seek(2, SeekStart);
    ASSERT_EQ(loader->LoadTextureFromFile(&texture, 0x3, stream.Get(), int32_t(file.size())), S_OK);
    EXPECT_EQ(device->textures.back().Format, DXGI_FORMAT_R8G8B8A8_UNORM) << "only bit 2 asks for sRGB";
    texture->Release();

    stream->Seek(2, SeekStart);
    // 100 bytes cannot hold even the 128 bytes of magic and header. The pointer still has its old
    // value here, so the null check proves it was cleared.
    EXPECT_EQ(loader->LoadTextureFromFile(&texture, 0, stream.Get(), 100), E_FAIL) << "a cut file";
    EXPECT_EQ(texture, nullptr);
    stream->Seek(0, SeekEnd);
    EXPECT_EQ(loader->LoadTextureFromFile(&texture, 0, stream.Get(), -1), E_INVALIDARG) << "nothing left to read";
    EXPECT_EQ(loader->LoadTextureFromFile(&texture, 0, nullptr, -1), E_INVALIDARG);

    // The generic form checks the magic and leaves the position alone when it is wrong.
    stream->Seek(0, SeekStart);
    // At position 0 the first four bytes are 'x', 'y', 'D', 'D', which is not the magic.
    EXPECT_EQ(loader->LoadCheckingMagic(&texture, 0, stream.Get(), -1), E_FAIL);
    EXPECT_EQ(stream->Tell(), 0u);
    stream->Seek(2, SeekStart);
    ASSERT_EQ(loader->LoadCheckingMagic(&texture, 0, stream.Get(), -1), S_OK);
    texture->Release();

    loader->Release();
    device->Release();
}

// The render device attaches the loader under its id; resource loads find it there and make textures.
TEST(D3D11ResourceLoader, TextureResourcesLoadThroughTheDevicesLoader)
{
    // The maker must be installed before the device starts, since the loader is attached during
    // the start.
    InstallD3D11TextureLoader();
    StartedFakeDevice started;
    // Cleared before the first ASSERT, so an early exit cannot leave it to the next test.
    D3D11RenderDevice::SetTextureLoaderMaker(nullptr);
    ASSERT_TRUE(started.Started());
    ASSERT_EQ(started.Fake().privateInterfaces.size(), 1u);
    EXPECT_TRUE(started.Fake().privateInterfaces[0].first == D3D11ResourceLoader::kInterfaceId);

    RefPtr<MemoryArchive> archive = MemoryArchive::MountNew();
    archive->Add("stage/sky.dds", DdsWriter::Rgba8File(4, 2));
    archive->Add("stage/bad.dds", std::string("not a texture at all, just text that is long enough to be read"));
    {
        // This block releases the loader, the graphics object and the resources before the file
        // system shuts down.
        RefPtr<ResourceLoader> loader(new ResourceLoader());
        // Inline loading finishes inside RequestLoad, so the state can be checked on the next
        // line.
        loader->SetInline(true);
        RefPtr<D3D11ResourceGraphics> graphics(new D3D11ResourceGraphics());
        loader->SetGraphics(graphics.Get());

        ResourceTextureLoader* found = graphics->GetTextureLoader();
        ASSERT_NE(found, nullptr);
        EXPECT_STREQ(static_cast<D3D11ResourceLoader*>(found)->TypeName()->name, "D3D11ResourceLoader");
        // GetTextureLoader hands out a reference that the caller must give back.
        found->Release();

        RefPtr<Resource> sky = loader->FindTexture(String("stage/sky.dds"));
        loader->RequestLoad(sky.Get());
        ASSERT_EQ(sky->State(), uint32_t(kResourceLoaded));
        ID3D11Resource* texture = static_cast<TextureResource*>(sky.Get())->Texture();
        ASSERT_NE(texture, nullptr);
        D3D11_TEXTURE2D_DESC desc = {};
        static_cast<ID3D11Texture2D*>(texture)->GetDesc(&desc);
        EXPECT_EQ(desc.Width, 4u);
        EXPECT_EQ(desc.Height, 2u);

        RefPtr<Resource> bad = loader->FindTexture(String("stage/bad.dds"));
        loader->RequestLoad(bad.Get());
        // A failed load leaves the resource in the not-loaded state.
        EXPECT_EQ(bad->State(), uint32_t(kResourceNotLoaded));
        loader->ClearCaches();
    }
    FileSystem::Shutdown();
}

TEST(D3D11ResourceGraphics, HasNoTextureLoaderWithoutADeviceOrAnAttachedLoader)
{
    D3D11ResourceGraphics graphics;
    EXPECT_EQ(graphics.GetTextureLoader(), nullptr) << "no render device";
    StartedFakeDevice started;
    ASSERT_TRUE(started.Started());
    EXPECT_EQ(graphics.GetTextureLoader(), nullptr) << "the device started without a loader maker";
}

} // namespace
