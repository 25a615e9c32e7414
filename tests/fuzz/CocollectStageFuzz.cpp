// Fuzz target of the coconut job's stage texts: any bytes as the text of a stage. Reading must come to an
// end inside the text, never place more steps on a bee than it has room for, and leave no figure behind
// once the job removes its figures.
#include <cstdint>

#include "FuzzInput.h"
#include "game2/jobmission/CocoSprite.h"
#include "game2/jobmission/CocollectJob.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/data/AdjParamText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCopy text(data, size);
    if (text.bytes() == nullptr)
        return 0;
    // Without a job list the reader keeps the text it was given.
    CollectGameLink* const installed = DaRidiziVude::collectGame;
    DaRidiziVude::collectGame = nullptr;
    {
        CocollectJob job;
        job.reader->SetName(CocollectJob::StageTextName(0));
        job.reader->SetText(reinterpret_cast<const char*>(text.bytes()), int32_t(text.size()));
        const bool read = job.ReadStage();
        if (job.reader->Position() < 0 || job.reader->Position() > int32_t(size))
            __builtin_trap();
        ForEachCoco<CocoBee>([](const CocoBee& bee) {
            if (bee.moveCount < 0 || bee.moveCount > CocoBee::kMaxMoves)
                __builtin_trap();
        });
        if (read && job.CountPlaced() < 0)
            __builtin_trap();
        CocollectJob::DeleteSprites();
        bool left = false;
        ForEachCoco<CocoSprite>([&](const CocoSprite&) { left = true; });
        if (left)
            __builtin_trap();
    }
    DaRidiziVude::collectGame = installed;
    return 0;
}
