// Fuzz target of the shooting mini-game's resource list "BJ/BJ.RSL" as the game takes its assets from it:
// any bytes opened as a list, then every ship, backdrop and enemy model made, posed, stepped and asked for
// its motions and nodes, and the schedule parsed. A list short of a part is refused; every texture and
// text the assets hand out lies inside the list.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzInput.h"
#include "game2/jobmission/berry/BerryAssets.h"
#include "game2/jobmission/berry/BerryEnemySets.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcTexture.h"

namespace berry_list_fuzz {

void Exercise(BerryModel* model)
{
    if (model == nullptr)
        return;
    model->SetPose({1.0f, 2.0f, 3.0f}, {0.1f, 0.2f, 0.3f});
    for (int32_t motion = -1; motion < 8; ++motion) {
        model->PlayMotion(motion, motion % 2 == 0, 0.5f);
        model->Advance();
        model->MotionPlaying();
    }
    for (const char* name : {"Shot", "HandL1", "spnA", "ROOT"}) {
        const int32_t node = model->FindNode(name);
        model->NodePosition(node);
        model->SetNodeShown(node, false);
        model->SetNodeRotation(node, {0.5f, 0.0f, 0.0f});
        model->NodeShown(node);
    }
    model->SetColor(0x4C4C4CFFu);
    model->Advance();
}

} // namespace berry_list_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace berry_list_fuzz;
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    RslTable* list = RslTable::Open(copy.bytes(), copy.size());
    if (list == nullptr)
        return 0;
    std::string why;
    std::unique_ptr<BerryAssets> assets = OpenBerryAssets(list, &why);
    if (assets == nullptr) {
        if (why.empty())
            abort();
        return 0;
    }
    for (GcTexture* texture : assets->Textures())
        if (texture != nullptr && !copy.Inside(texture->image, kGcTextureHeaderSize))
            abort();
    const std::string_view schedule = assets->EnemySetsText();
    const std::string_view param = assets->StageParamText();
    if (!copy.Inside(schedule.data(), schedule.size()) || !copy.Inside(param.data(), param.size()))
        abort();
    ParseBerryEnemySets(schedule.data(), uint32_t(schedule.size()));
    for (int32_t i = -1; i <= BerryAssets::kShips; ++i)
        Exercise(assets->Ship(i).get());
    for (int32_t i = -1; i <= 2; ++i)
        Exercise(assets->SelectBackdrop(i).get());
    Exercise(assets->Backdrop().get());
    for (int32_t i = -1; i <= 10; ++i)
        for (int32_t table = -1; table <= 3; ++table)
            Exercise(assets->Enemy(i, table).get());
    assets.reset();
    return 0;
}
