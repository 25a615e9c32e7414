// Fuzz target of the bike's loader: any bytes as the stage's resource list, whose "BIKE" table (model and
// motions) builds a bike on one of the three bike stages; every motion of the table is then played, the
// lean layers started and the bike released and destroyed.
#include <cstdint>

#include "FuzzInput.h"
#include "game2/model/Model.h"
#include "game2/player/Bike.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "support/game2/FakeGameLinks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    BuildSinTable();
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    FakeStageManager stage;
    stage.stageList = RslTable::Open(copy.bytes(), uint32_t(size));
    const int32_t stages[3] = {41, 46, 72};
    stage.stageId = stages[size % 3];
    Bike bike(0.0f, 0.0f, 0.0f, 0.0f);
    if (bike.LoadResources()) {
        if (bike.model == nullptr)
            __builtin_trap();
        for (int32_t i = -1; i <= Bike::kMotionSlots; ++i)
            bike.PlayBikeMotion(i, (i & 1) != 0, i, true, (i & 2) != 0);
        bike.PlayLeanLayers();
        bike.model->UpdateMotion(0.0f, nullptr);
    } else if (bike.model != nullptr) {
        __builtin_trap();
    }
    bike.Release();
    return 0;
}
