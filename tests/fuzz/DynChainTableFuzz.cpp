// Fuzz target of the chain tables of the body dynamics: the first byte is the record a body names, the rest
// the table as the data pack stores it. A chain is built from it on a small node tree, stepped with and
// without input for ten seconds of frames (a bad spring runs off only after a few hundred) and written back
// at rest; every node matrix it writes stays finite.
#include <cstdint>
#include <vector>

#include "game2/dynamics/DynChain.h"
#include "game2/model/BoneControllerSet.h"
#include "game2/system/data/GdPack.h"
#include "support/GdPackWriter.h"
#include "support/game2/DynChainTableWriter.h"
#include "support/game2/FakeNodeTreeModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    GdPackWriter writer;
    writer.Add("chainF.gd", Bytes(data + 1, data + size));
    Bytes image = writer.Build();
    GdPack pack;
    if (!pack.Index(image.data(), uint32_t(image.size())))
        return 0;

    FakeNodeTreeModel model;
    Matrix44 up = kMatrix44Identity;
    up.SetRow(3, {0.0f, 1.0f, 0.0f, 1.0f});
    const int32_t root = model.Add("ROOT", -1);
    const int32_t neck = model.Add("NECK", root, up);
    model.Add("HAIR", model.Add("HEAD", neck, up), up);
    model.logWrites = false;
    SetDynamicsStep(1.0f / 60.0f);

    GameDataRef ref;
    const std::string field = DynChainField("chainF", data[0]);
    ref.Open(&pack, kDynChainData, field.c_str());
    DynBody body;
    body.points.measureLengths = 1;
    body.points.Setup(model, ref, nullptr);
    Matrix44 input;
    Matrix44::RotateByOrder(input, kMatrix44Identity, {0.3f, 0.1f, -0.2f, 0.0f}, 0);
    for (uint32_t frame = 0; frame < 600; ++frame) {
        const uint32_t order = frame % 4;
        body.StepChain(model, frame % 2 == 0, input, order);
        body.StepSingle(model, true, {0.1f, 0.2f, 0.3f, 0.0f}, order);
        if (!model.AllFinite())
            __builtin_trap();
    }
    body.points.WriteRestPose(model);
    if (!model.AllFinite())
        __builtin_trap();
    if (body.points.ChainLength() < 0.0f)
        __builtin_trap();
    if (body.points.NodeCount() > model.GetNodeCount())
        __builtin_trap();
    return 0;
}
