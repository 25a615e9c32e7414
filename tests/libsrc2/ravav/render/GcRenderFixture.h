#pragma once
// The render layer started as the game's init starts it (null video mode), over a graphics emulation
// without a device and a file system holding only what the test adds. The emulation's last start step
// (the texture cache) is left out. Each test starts from a fresh layer and emulation.
#include <gtest/gtest.h>

#include "console/gx/GxContext.h"
#include "console/gx/GxPipelineSelection.h"
#include "console/gx/GxStateBlock.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "libsrc2/ravav/render/GcStateCache.h"
#include "support/engine/MemoryArchive.h"

class GcRenderFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        archive = MemoryArchive::MountNew();
        GxSetStartHook([] { ++Starts(); });
        Starts() = 0;
        // As in a fresh process: the layer's globals are zero before its start-up.
        GcCache = GcStateCache{};
        GcRenderInit(nullptr);
    }
    void TearDown() override
    {
        GcZModeLock = 0;
        GcModelCullLock = 0;
        GxShutdownEmulation();
        GxSetStartHook(nullptr);
        FileSystem::Shutdown();
    }

    // The cache as the game runs it once the model lighting code has cleared the start-up's force flag.
    static void StopForcing() { GcCache.force = 0; }

    static int& Starts()
    {
        static int starts = 0;
        return starts;
    }

    RefPtr<MemoryArchive> archive;
};
