// Fuzz target of a job's resource list as the job base loads it: any bytes as "SubMission/SM90/SM90.rsl"
// on the disc, loaded step by step through the file reader, the table opener and the font binding, then
// the title and play drawn and everything given back. A list the loader refuses must end the job; a loaded
// one must bind its font to an image inside the loaded block.
#include <cstdint>
#include <vector>

#include "engine/files/FileSystem.h"
#include "engine/files/ResourceLoader.h"
#include "game2/jobmission/JobFont.h"
#include "game2/jobmission/JobGame.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "support/engine/MemoryArchive.h"
#include "support/game2/FakeGameDraw2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BuildSinTable();
    {
        RefPtr<MemoryArchive> archive = MemoryArchive::MountNew();
        if (!archive)
            __builtin_trap();
        archive->Add("SubMission/SM90/SM90.rsl", std::vector<uint8_t>(data, data + size));
        RefPtr<ResourceLoader> loop(new ResourceLoader());
        FakeGameDraw2D draw;
        {
            BareJob job;
            bool loaded = false;
            for (int step = 0; step < 16 && !loaded && job.phase != JobGame::kPhaseFinished; ++step) {
                loaded = job.Load(90, false);
                loop->Update();
            }
            if (!loaded && job.phase != JobGame::kPhaseFinished)
                __builtin_trap();
            if (loaded) {
                if (job.Resources() == nullptr)
                    __builtin_trap();
                for (const void* image : draw.images)
                    if (image != nullptr &&
                        (static_cast<const uint8_t*>(image) < job.listBlock ||
                         static_cast<const uint8_t*>(image) >= job.listBlock + job.listSize))
                        __builtin_trap();
                job.Draw();
                job.ChangeSubPhase(JobGame::kPlay);
                job.Draw();
            }
            job.ReleaseResources();
            if (JobFont::Texture() != nullptr)
                __builtin_trap();
        }
        loop.Reset();
    }
    FileSystem::Shutdown();
    JobFont::ResetSettings();
    return 0;
}
