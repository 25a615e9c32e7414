#pragma once
// The resource loop ("ZQ ResourceLoop"): the engine's background CommandLoop. It fills named resources
// (textures, shaders, sounds) off the main thread and runs other slow work posted to it in ring order:
// disc reads and cancels, flash-storage operations, settings saves (PostCall / PostCallable of the base).
// Waiting for everything posted so far: Synchronise. With the inline flag set (SetInline), posted work
// and loads run at once on the posting thread.
//
// One instance per process, reachable through Instance() from construction to destruction.
#include <cstdint>

#include "engine/app/CommandLoop.h"
#include "engine/core/CriticalSection.h"
#include "engine/core/RefCounted.h"
#include "engine/core/String.h"
#include "engine/files/Resource.h"
#include "engine/files/ResourceFactory.h"
#include "engine/files/ResourceGraphics.h"

class ResourceLoader : public CommandLoop {
public:
    static constexpr uint32_t kRingBytes = 128 * 1024;
    static constexpr uint32_t kStackBytes = 0x40000;
    static constexpr const char* kThreadName = "ZQ ResourceLoop";

    // A producer lock and an endless idle wait; creates the three factories with empty caches.
    explicit ResourceLoader(uint32_t ringSize = kRingBytes);
    ~ResourceLoader() override;

    // The loader, or null when none exists.
    static ResourceLoader* Instance();

    // Posts the attach record; with wait, synchronises twice, so the caller returns once the loop's
    // thread has attached and taken everything posted before.
    void Start(bool wait) override;
    // Records the loop's thread and takes a per-thread context from the graphics device, if any.
    void AttachToCurrentThread() override;
    // Gives that context back.
    void OnStop() override;

    bool IsLoaderThread() const { return IsOnLoopThread(); }

    // Asks for one load of the resource and returns at once (on an inline loop, after the load). Does
    // nothing unless the resource is in state 0. Once the loop is stopping, the request leaves state 0.
    void RequestLoad(Resource* resource);

    // The cached resource of that path, or a new one in state 0; not loaded.
    RefPtr<Resource> FindShader(const String& path);
    RefPtr<Resource> FindTexture(const String& path);
    void ClearCaches();

    ResourceFactory* TextureFactory() const { return textures.Get(); }
    ResourceFactory* ShaderFactory() const { return shaders.Get(); }
    ResourceFactory* SoundFactory() const { return sounds.Get(); }

    // Guards every change of a resource's state.
    CriticalSection& LoaderLock() { return *loaderLock; }

    // The services loads use; set by the platform before loads are requested. Null: loads of textures
    // and shaders fail.
    void SetGraphics(ResourceGraphics* device) { graphics = device; }
    ResourceGraphics* Graphics() const { return graphics.Get(); }
    // Null: sound loads fail.
    void SetSoundMaker(ResourceSoundMaker maker) { soundMaker = maker; }
    ResourceSoundMaker SoundMaker() const { return soundMaker; }
    uintptr_t ThreadContext() const { return threadContext; }

    // Whether the application has been asked to quit; pending loads are then dropped (state 0) without
    // opening their files. The main loop installs it; without one, quit is never requested.
    using QuitProbe = bool (*)();
    static void SetQuitProbe(QuitProbe probe);
    static bool QuitRequested();

private:
    RefPtr<ResourceFactory> textures;
    RefPtr<ResourceFactory> shaders;
    RefPtr<ResourceFactory> sounds;
    CriticalSection* loaderLock = nullptr;
    RefPtr<ResourceGraphics> graphics;
    ResourceSoundMaker soundMaker = nullptr;
    uintptr_t threadContext = 0;
};
