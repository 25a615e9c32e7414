/*
 * Checks ResourceLoader from the lookup of a texture, shader or sound, through the posted load
 * request, to the finished or failed payload. The files come from an archive in memory, and small
 * fakes stand in for the graphics device and the sound decoder, accepting data by its first bytes.
 * In most tests a request only posts a record, and the test's own call to Update runs it, so the
 * states before and after can be checked without timing. Two tests run the loop on a real thread,
 * and one runs it inline.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "engine/app/LoopThread.h"
#include "engine/files/ResourceKinds.h"
#include "engine/files/ResourceLoader.h"
#include "support/engine/MemoryArchive.h"
#include "support/engine/OsLogCapture.h"

namespace {

// A COM object of the graphics layer that only counts its references.
template <typename Interface>
class FakeChild final : public Interface {
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return ULONG(++refs); }
    ULONG Release() override
    {
        // The new count goes into a local because the object may be gone after the delete and refs
        // could no longer be read.
        int32_t left = --refs;
        if (left == 0)
            delete this;
        return ULONG(left);
    }
    void GetDevice(ID3D11Device** device) override { *device = nullptr; }

private:
    // Starts at 1: whoever creates the object holds the first reference and has to release it.
    std::atomic<int32_t> refs{1};
};

// Dimension 3 is the two-dimensional texture in Direct3D 11.
struct TextureInterface : ID3D11Resource {
    void GetType(D3D11_RESOURCE_DIMENSION* dimension) override { *dimension = D3D11_RESOURCE_DIMENSION(3); }
};

class FakeTextureLoader final : public ResourceTextureLoader {
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return ULONG(++refs); }
    // Unlike FakeChild, this never deletes itself, since it is a member of FakeGraphics. The count
    // starts at 0, so it returns to 0 exactly when each AddRef has met its Release.
    ULONG Release() override { return ULONG(--refs); }
    HRESULT LoadTextureFromFile(ID3D11Resource** texture, uint32_t, File* file, int32_t) override
    {
        char magic[4] = {};
        // Fewer than four bytes or another signature is refused, which is how "PNG page" fails
        // while "DDS page" loads.
        if (file == nullptr || file->Read(magic, 4) != 4 || std::string(magic, 4) != "DDS ")
            return E_FAIL;
        *texture = new FakeChild<TextureInterface>();
        return S_OK;
    }
    std::atomic<int32_t> refs{0};
};

// Accepts bytecode that starts with "ok".
class FakeGraphics final : public ResourceGraphics {
public:
    // Contexts are numbered from 1, so a released value of 0 means that nothing has been given
    // back yet.
    uintptr_t AcquireThreadContext() override { return ++contexts; }
    void ReleaseThreadContext(uintptr_t context) override { released = context; }
    ResourceTextureLoader* GetTextureLoader() override
    {
        // The reference is added for the caller, who must release it after the load; the outcome
        // test checks that the count is back at 0.
        textureLoader.AddRef();
        return &textureLoader;
    }
    ID3D11DeviceChild* CreateShader(ShaderStage stage, const void* bytes, size_t size) override
    {
        // The size is tested first so that no more bytes are read than were handed over.
        if (size < 2 || std::string(static_cast<const char*>(bytes), 2) != "ok")
            return nullptr;
        // Set only for accepted bytecode, so a refused shader leaves the previous stage in place.
        lastStage = stage;
        return new FakeChild<ID3D11DeviceChild>();
    }

    FakeTextureLoader textureLoader;
    uintptr_t contexts = 0;
    uintptr_t released = 0;
    ShaderStage lastStage = kShaderStageNone;
};

class FakeSound final : public ResourceSound {
public:
    bool LoadFromFile(File& file) override
    {
        char head[4] = {};
        return file.Read(head, 4) == 4 && std::string(head, 4) == "OggS";
    }
};

// Has the plain function form that SetSoundMaker takes, and makes a new sound on each call.
RefPtr<ResourceSound> MakeFakeSound()
{
    return RefPtr<ResourceSound>(new FakeSound());
}

// Atomic because the loop may run on a thread of its own while the test changes the flag. It is
// global because the probe is a plain function with no object to reach it through.
std::atomic<bool> quitRequested{false};
bool ProbeQuit()
{
    return quitRequested.load();
}

// A loader whose records the test runs itself (Update on the test's thread), over an archive in memory.
class ResourceLoaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        archive = MemoryArchive::MountNew();
        ASSERT_TRUE(archive);
        archive->Add("shaders/copy.vs", "ok vertex");
        archive->Add("shaders/copy.ps", "ok pixel");
        archive->Add("shaders/bad.ps", "refused");
        archive->Add("shaders/copy.gs", "ok geometry");
        archive->Add("fonts/page0.dds", "DDS page");
        archive->Add("fonts/broken.dds", "PNG page");
        archive->Add("sounds/hit.ogg", "OggS....");
        archive->Add("sounds/noise.ogg", "RIFF....");
        graphics = new FakeGraphics();
        loader = new ResourceLoader();
        loader->SetGraphics(graphics.Get());
        loader->SetSoundMaker(MakeFakeSound);
        // The flag and the probe outlive a single test, so both are set anew here; a leftover true
        // would drop the loads of the next test.
        quitRequested = false;
        ResourceLoader::SetQuitProbe(ProbeQuit);
    }
    void TearDown() override
    {
        ResourceLoader::SetQuitProbe(nullptr);
        // The loader goes first, while the file system its loads read from is still up.
        loader.Reset();
        FileSystem::Shutdown();
    }
    RefPtr<Resource> Sound(const char* path) { return loader->SoundFactory()->FindOrCreate(String(path)); }

    RefPtr<MemoryArchive> archive;
    RefPtr<FakeGraphics> graphics;
    RefPtr<ResourceLoader> loader;
};

TEST_F(ResourceLoaderTest, LookupsNormaliseThePathAndShareTheLiveObject)
{
    // The leading slash is dropped, the backslash becomes a slash and capitals become small, so
    // both spellings end up as "fonts/page0.dds".
    RefPtr<Resource> first = loader->FindTexture(String("/Fonts\\PAGE0.DDS"));
    RefPtr<Resource> second = loader->FindTexture(String("fonts/page0.dds"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(first->Kind(), kResourceTexture);
    EXPECT_STREQ(first->Source()->Name().CStr(), "fonts/page0.dds");

    // The two names share their first 255 bytes and differ from byte 256 on, where the key has
    // already been cut.
    std::string longPath(255, 'x');
    RefPtr<Resource> a = loader->FindTexture(String((longPath + "A.dds").c_str()));
    RefPtr<Resource> b = loader->FindTexture(String((longPath + "B.dds").c_str()));
    EXPECT_EQ(a.Get(), b.Get()) << "only the first 255 bytes name the resource";
    // Textures and shaders keep separate caches.
    EXPECT_NE(loader->FindShader(String("fonts/page0.dds")).Get(), first.Get());
}

TEST_F(ResourceLoaderTest, ADroppedResourceIsReplacedByAFreshOneOnTheNextLookup)
{
    RefPtr<Resource> shader = loader->FindShader(String("shaders/copy.vs"));
    loader->RequestLoad(shader.Get());
    loader->Update();
    ASSERT_EQ(shader->State(), kResourceLoaded);
    // The token needs a reference of its own here, because it is read after the resource has been
    // destroyed.
    RefPtr<LivenessToken> token(shader->Token());
    // This destroys the resource: the factory's entry does not keep it alive, it only notices
    // through the token that it is gone.
    shader.Reset();
    EXPECT_EQ(token->alive.load(), 0);

    RefPtr<Resource> again = loader->FindShader(String("SHADERS/COPY.VS"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->State(), kResourceNotLoaded);
    EXPECT_EQ(loader->ShaderFactory()->EntryCount(), 1u) << "the stale entry is reused";
}

TEST_F(ResourceLoaderTest, OnlyAResourceInStateZeroPostsALoad)
{
    RefPtr<Resource> texture = loader->FindTexture(String("fonts/page0.dds"));
    // The write offset of the record queue moves when a record is posted, so comparing it shows
    // whether a request did anything.
    uint32_t before = loader->WriteOffset();
    loader->RequestLoad(texture.Get());
    // The state changes within the request itself, before any load runs; that is what stops a
    // second request from posting again.
    EXPECT_EQ(texture->State(), kResourcePending);
    uint32_t afterFirst = loader->WriteOffset();
    EXPECT_NE(afterFirst, before);

    loader->RequestLoad(texture.Get());
    texture->Request();
    EXPECT_EQ(loader->WriteOffset(), afterFirst) << "a pending resource posts nothing";

    loader->Update();
    ASSERT_EQ(texture->State(), kResourceLoaded);
    loader->RequestLoad(texture.Get());
    texture->Request();
    EXPECT_EQ(loader->WriteOffset(), afterFirst) << "a loaded resource posts nothing";
    // Four further requests were made, yet the file was opened once.
    EXPECT_EQ(archive->Opened().size(), 1u);
}

// Each load's outcome: the state it ends in and what it leaves as payload.
TEST_F(ResourceLoaderTest, LoadsEndLoadedOnlyWhenThePayloadWasMade)
{
    struct Case {
        const char* path;
        ResourceKind kind;
        uint32_t state;
    } cases[] = {
        {"shaders/copy.vs", kResourceShader, kResourceLoaded},
        {"shaders/copy.ps", kResourceShader, kResourceLoaded},
        {"shaders/bad.ps", kResourceShader, kResourceNotLoaded},    // bytecode the device refuses
        {"shaders/copy.gs", kResourceShader, kResourceNotLoaded},   // no stage
        {"shaders/COPY.VS", kResourceShader, kResourceLoaded},      // the path is lower-cased first
        {"shaders/missing.vs", kResourceShader, kResourceNotLoaded},
        {"fonts/page0.dds", kResourceTexture, kResourceLoaded},
        {"fonts/broken.dds", kResourceTexture, kResourceNotLoaded}, // the texture loader refuses it
        {"fonts/missing.dds", kResourceTexture, kResourceNotLoaded},
        {"sounds/hit.ogg", kResourceSound, kResourceLoaded},
        {"sounds/noise.ogg", kResourceSound, kResourceNotLoaded},   // does not decode
        {"sounds/missing.ogg", kResourceSound, kResourceNotLoaded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        RefPtr<Resource> resource = c.kind == kResourceShader    ? loader->FindShader(String(c.path))
                                    : c.kind == kResourceTexture ? loader->FindTexture(String(c.path))
                                                                 : Sound(c.path);
        ASSERT_TRUE(resource);
        // The request posts the record and Update runs it on this thread, so the final state can
        // be read straight after.
        resource->Request();
        loader->Update();
        EXPECT_EQ(resource->State(), c.state);
        // State and payload are checked together: a resource marked loaded without its payload
        // would hand null to its user, and a payload on a failed load would go unnoticed.
        bool hasPayload = false;
        if (c.kind == kResourceShader)
            hasPayload = static_cast<ShaderResource*>(resource.Get())->Shader() != nullptr;
        else if (c.kind == kResourceTexture)
            hasPayload = static_cast<TextureResource*>(resource.Get())->Texture() != nullptr;
        else
            hasPayload = static_cast<SoundResource*>(resource.Get())->Sound() != nullptr;
        EXPECT_EQ(hasPayload, c.state == kResourceLoaded);
    }
    EXPECT_EQ(graphics->textureLoader.refs.load(), 0) << "every fetched loader was released";
}

// A screen program that is not there is named, once, where the person running the program reads it; one
// the device refuses is not taken for a missing file.
TEST_F(ResourceLoaderTest, AMissingShaderFileIsReportedByName)
{
    OsLogCapture log;
    // One shader loads, one is found but refused by the device, and one does not exist; the last
    // is the only one that may produce a line.
    for (const char* path : {"shaders/copy.vs", "shaders/bad.ps", "shaders/missing.vs"}) {
        RefPtr<Resource> shader = loader->FindShader(String(path));
        shader->Request();
        loader->Update();
    }
    EXPECT_TRUE(log.lines.empty());
    ASSERT_EQ(log.userLines.size(), 1u);
    EXPECT_EQ(log.userLines[0], "shaders/missing.vs: the screen program is missing");
}

TEST_F(ResourceLoaderTest, WaitLoadedOnAMissingFileFailsAndCanBeRetried)
{
    RefPtr<LoopThread> thread(new LoopThread(loader.Get()));
    ThreadDescriptor descriptor = {kThreadPriorityNormal, ResourceLoader::kStackBytes, ResourceLoader::kThreadName,
                                   kNoPreferredProcessor, 0, 0};
    ASSERT_TRUE(thread->Start(&descriptor));
    // The count is read right after Start, so the loop must have taken its context before Start
    // returns.
    EXPECT_EQ(graphics->contexts, 1u) << "the loop took a context for its thread";

    RefPtr<Resource> shader = loader->FindShader(String("shaders/late.ps"));
    // WaitLoaded posts the load itself and blocks until the loader's thread has finished it. A
    // failed load has to end the wait as well, or this call would never return.
    EXPECT_FALSE(shader->WaitLoaded());
    EXPECT_EQ(shader->State(), kResourceNotLoaded);

    // The failure put the state back to not loaded, so the next wait posts a new load and finds
    // the file that has arrived in the meantime.
    archive->Add("shaders/late.ps", "ok late");
    EXPECT_TRUE(shader->WaitLoaded());
    EXPECT_EQ(shader->State(), kResourceLoaded);
    // The test's thread is a different one from the loop's; a wait on the loop's own thread would
    // be waiting for itself.
    EXPECT_FALSE(loader->IsLoaderThread());

    ASSERT_TRUE(thread->Stop());
    EXPECT_EQ(graphics->released, 1u) << "and gave it back when it stopped";
}

TEST_F(ResourceLoaderTest, LoadsAfterQuitOrStopAreDroppedWithoutOpeningTheFile)
{
    RefPtr<Resource> beforeQuit = loader->FindShader(String("shaders/copy.vs"));
    loader->RequestLoad(beforeQuit.Get());
    // Set between the two requests, so one load is already queued when the quit arrives and the
    // other is asked for afterwards. Both must go back to not loaded without a file being opened.
    quitRequested = true;
    RefPtr<Resource> afterQuit = loader->FindShader(String("shaders/copy.ps"));
    loader->RequestLoad(afterQuit.Get());
    loader->Update();
    EXPECT_EQ(beforeQuit->State(), kResourceNotLoaded);
    EXPECT_EQ(afterQuit->State(), kResourceNotLoaded);
    EXPECT_TRUE(archive->Opened().empty());
    quitRequested = false;

    // A load pending when the loop is stopped, and one requested afterwards, both end in state 0, so
    // their waiters return.
    RefPtr<LoopThread> thread(new LoopThread(loader.Get()));
    ASSERT_TRUE(thread->Start(nullptr));
    RefPtr<Resource> pending = loader->FindTexture(String("fonts/page0.dds"));
    loader->RequestLoad(pending.Get());
    ASSERT_TRUE(thread->Stop());
    RefPtr<Resource> late = loader->FindTexture(String("fonts/broken.dds"));
    // With the loop stopped nobody would run a new record, so the wait has to fail at once instead
    // of blocking.
    EXPECT_FALSE(late->WaitLoaded());
    // The loop may reach the record before the stop does, so a finished load is possible here too;
    // what must not remain is the pending state.
    EXPECT_NE(pending->State(), kResourcePending);
}

TEST_F(ResourceLoaderTest, AnInlineLoopLoadsBeforeTheRequestReturns)
{
    loader->SetInline(true);
    RefPtr<Resource> shader = loader->FindShader(String("shaders/copy.ps"));
    uint32_t before = loader->WriteOffset();
    loader->RequestLoad(shader.Get());
    EXPECT_EQ(shader->State(), kResourceLoaded);
    EXPECT_EQ(graphics->lastStage, kShaderStagePixel);
    // Nothing went through the queue: the load ran inside the request, so no Update is needed.
    EXPECT_EQ(loader->WriteOffset(), before);
    // A request holds a reference to keep the resource alive until its load has run. Just the
    // test's own is left, so nothing leaks.
    EXPECT_EQ(shader->RefCount(), 1) << "the request's reference is gone";
}

TEST_F(ResourceLoaderTest, TheLoaderIsReachableOnlyWhileItLives)
{
    // Instance gives a plain pointer and adds no reference, so the reset below really destroys the
    // loader, which then has to clear the pointer.
    EXPECT_EQ(ResourceLoader::Instance(), loader.Get());
    loader.Reset();
    EXPECT_EQ(ResourceLoader::Instance(), nullptr);
}

} // namespace
