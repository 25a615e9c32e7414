// Fuzz target of the controller bodies' tables. The first byte picks the kind (bit 0: a sheet, else a
// chain) and the strand count of a sheet (bits 1 and 2: 1 to 4); then come the parameter words as the
// table stores them (node count, two weights, name mode, operator type, C, D, E to H: 44 bytes), the
// first description record's index (1 byte) and a wind record (16 bytes); the rest is the description table
// (108-byte records) as the data pack stores it. The names of the records are fixed so that the set-up
// reaches the strands: four strands of six nodes below a scaled parent. The body then runs six frames,
// switched off and on, pushed, and with the camera warping every other frame; every node matrix stays finite.
#include <cstdint>
#include <cstring>
#include <string>

#include "game2/dynamics/DynControllerKinds.h"
#include "game2/model/BoneControllerSet.h"
#include "game2/system/data/GdPack.h"
#include "support/GdPackWriter.h"
#include "support/game2/DynControllerParamWriter.h"
#include "support/game2/FakeGameCameraScene.h"
#include "support/game2/FakeNodeTreeModel.h"

namespace {

constexpr size_t kWordBytes = 44;

Matrix44 ControllerOffset(float x, float y, float z, float scale = 1.0f)
{
    Matrix44 m = kMatrix44Identity;
    for (int r = 0; r < 3; ++r)
        m.m[r][r] = scale;
    m.SetRow(3, {x, y, z, 1.0f});
    return m;
}

template <typename T>
T ControllerTake(const uint8_t*& p)
{
    uint32_t word;
    memcpy(&word, p, 4);
    p += 4;
    word = __builtin_bswap32(word); // the words arrive as stored
    T value;
    memcpy(&value, &word, 4);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 + kWordBytes + 1 + 16)
        return 0;
    const uint8_t* p = data;
    const bool sheet = (*p & 1) != 0;
    const int32_t strands = 1 + ((*p >> 1) & 3);
    ++p;
    const int32_t nodeCount = ControllerTake<int32_t>(p);
    const float weightA = ControllerTake<float>(p);
    const float weightB = ControllerTake<float>(p);
    const int32_t nameMode = ControllerTake<int32_t>(p);
    const int32_t operatorType = ControllerTake<int32_t>(p);
    const int32_t c = ControllerTake<int32_t>(p);
    const int32_t d = ControllerTake<int32_t>(p);
    float values[4];
    for (float& v : values)
        v = ControllerTake<float>(p);
    const uint8_t firstRecord = *p++;
    const Bytes wind(p, p + 16);
    p += 16;
    const Bytes table(p, data + size);

    FakeNodeTreeModel model;
    model.logWrites = false;
    const int32_t root = model.Add("ROOT", -1);
    const int32_t hips = model.Add("HIPS", root, ControllerOffset(0, 10, 0, 1.5f));
    model.Add("ThighL", hips, ControllerOffset(0.5f, -1, 0));
    model.Add("ThighR", hips, ControllerOffset(-0.5f, -1, 0));
    for (int32_t r = 0; r < 4; ++r) {
        int32_t parent = model.Add("S" + std::to_string(r) + "R", hips, ControllerOffset(float(r), -0.5f, 0));
        for (int32_t k = 5; k >= 0; --k)
            parent = model.Add("S" + std::to_string(r) + "C" + std::to_string(k), parent, ControllerOffset(0, -1, 0));
    }

    model.KeepPose();

    GdPackWriter writer;
    writer.Add("strandDesc.gd", table);
    writer.Add("windT.gd", wind);
    if (sheet) {
        SheetBodyParamRecord params;
        params.nodeCount = nodeCount;
        params.weightBase = weightA;
        params.weightMix = weightB;
        params.windItem = "windT";
        params.nameMode = nameMode;
        params.operatorType = operatorType;
        params.operatorNameA = "ThighL";
        params.operatorC = c;
        params.operatorD = d;
        memcpy(params.operatorValues, values, sizeof values);
        params.controllerRecord = firstRecord;
        std::vector<std::string> names;
        for (int32_t r = 0; r < strands; ++r)
            names.push_back("S" + std::to_string(r) + "C0");
        writer.Add("prm.gd", params.Build());
        writer.Add("strandNames.gd", DynStrandTable(names));
    } else {
        ChainBodyParamRecord params;
        params.nodeCount = nodeCount;
        params.weightAEnd = weightA;
        params.weightBEnd = weightB;
        params.windItem = "windT";
        params.nameMode = nameMode;
        params.tipBlend = 1;
        params.operatorType = operatorType;
        params.operatorNameA = "ThighL";
        params.operatorNameB = "ThighR";
        params.operatorC = c;
        params.operatorD = d;
        memcpy(params.operatorValues, values, sizeof values);
        params.controllerRecord = firstRecord;
        writer.Add("prm.gd", params.Build());
    }
    const Bytes image = writer.Build();
    Bytes packBytes = image;
    GdPack pack;
    if (!pack.Index(packBytes.data(), uint32_t(packBytes.size())))
        return 0;

    FakeGameCameraScene scene;
    SetDynamicsStep(1.0f / 60.0f);
    DynControllerChain chain;
    DynControllerSheet sheetBody;
    DynControllerBody& body = sheet ? static_cast<DynControllerBody&>(sheetBody) : chain;
    GameDataRef ref;
    ref.Open(&pack, sheet ? kControllerData101 : kControllerData100, DynParamField("prm", 0).c_str());
    body.Setup(model, ref);
    for (int frame = 0; frame < 6; ++frame) {
        scene.warp = frame % 2 == 0 ? 0 : -1;
        if (frame == 2)
            body.Deactivate();
        if (frame == 4)
            body.Activate();
        body.PushFirst(1.0f, {0.0f, 0.0f, 1.0f, 0.0f});
        body.PreStep(model);
        body.Step(model);
        body.PostStep(model);
        if (!model.AllFinite())
            __builtin_trap();
        model.RestorePose();
    }
    return 0;
}
