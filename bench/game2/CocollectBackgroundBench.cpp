// The coconut job's background as it is submitted every frame: the sky's 160 cells in one sprite batch and
// the seven rows of 1600 cells after it in one batch of 11,200 quads (the clouds on screen beside them),
// through the game's 2D drawing and the graphics emulation's batch path (without a device the vertices go
// to its ring and the batches are dropped at each frame end). Target: the frame's 11,360 quads within a
// quarter of the 16.7 ms frame natively; the first iterations build the pipeline and are not the steady cost.
#include <benchmark/benchmark.h>

#include <memory>

#include "console/gx/GxPipelineSelection.h"
#include "console/gx/GxContext.h"
#include "console/gx/GxStateBlock.h"
#include "console/gx/GxTexCache.h"
#include "engine/files/FileSystem.h"
#include "engine/files/ResourceLoader.h"
#include "game2/jobmission/CocollectJob.h"
#include "game2/system/gfx/GcGameDraw2D.h"
#include "game2/system/minigame/MiniGameScreen.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "support/Gct0Writer.h"
#include "support/engine/FakeD3D11Device.h"
#include "support/engine/MemoryArchive.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/ravav/RslWriter.h"

namespace {

void BM_CocollectBackgroundFrame(benchmark::State& bench)
{
    RefPtr<MemoryArchive> archive = MemoryArchive::MountNew();
    RefPtr<ResourceLoader> loop = new ResourceLoader();
    FakeGameSoundSlots sound;
    SetGameSoundSlots(&sound);
    GcRenderInit(nullptr);
    // Textures are made on a device that keeps them in memory; the draws reach no device.
    FakeDevice* device = new FakeDevice();
    GxCtx().device = device;
    auto cache = std::make_unique<GXCache>(nullptr, nullptr, String());
    GxSetTextureCache(cache.get());
    SetGameDraw(&GcGameDraw2D());
    Gct0Writer sheet;
    sheet.width = 256;
    sheet.height = 256;
    RslWriter textures;
    for (int i = 0; i < 8; ++i)
        textures.Item("SHEET" + std::to_string(i), sheet.Build());
    textures.Item("2x_SM_FONT.BIN", sheet.Build());
    archive->Add("SubMission/SM03/SM03.rsl", RslWriter().Table("TEXTURE", textures).Build(true));
    auto job = std::make_unique<CocollectJob>();
    for (int i = 0; i < 100 && !job->Load(3, false); ++i)
        loop->Update();
    job->Prepare();
    if (job->Texture(0) == nullptr) {
        bench.SkipWithError("the background sheet did not load");
    } else {
        for (auto _ : bench) {
            job->cameraOffset -= 1;
            ++job->frameCounter;
            job->DrawBackground();
            GcEndFrame();
        }
    }
    bench.SetItemsProcessed(bench.iterations() * (CocollectJob::kSkyCells + CocollectJob::kBackgroundRows * CocollectJob::kRowCells));
    job->ReleaseLevel();
    job->ReleaseResources();
    job.reset();
    MiniGameScreen::Instance().Release();
    SetGameDraw(nullptr);
    GxSetTextureCache(nullptr);
    cache.reset();
    GxCtx().device = nullptr;
    device->Release();
    GxShutdownEmulation();
    SetGameSoundSlots(nullptr);
    loop.Reset();
    FileSystem::Shutdown();
}
BENCHMARK(BM_CocollectBackgroundFrame)->Unit(benchmark::kMicrosecond);

} // namespace
